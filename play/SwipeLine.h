#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Registry.h"

// The connecting line of a swipe, on "CLine_WorkSpace" next to its line drawer. firstPoint
// stands on the pressed tile; each further tile gets a pinned point; the last point of
// points (latestPoint) follows the finger. All points lie at z = -1.
class SwipeLine : public engine::Component {
public:
    engine::TemplateRef pointPrefab;
    engine::ObjectRef firstPoint;
    engine::ObjectRef latestPoint;
    std::vector<engine::ObjectRef> buttons;  // the tiles; nothing reads it
    bool updateRun = false;
    std::vector<engine::ObjectRef> points;

    void setFirstPoint(engine::Vec3 pos);
    void setPoint(engine::Vec3 pos);
    void createPoint();
    void finishLine();
    void resetLine();
    // A swipe's step back: the moving end goes, and the point pinned on the tile taken off
    // follows the finger again.
    void takeBackLatestPoint();

    // The moving end follows the finger; the drawer gets the line's points.
    void update() override;

private:
    engine::Vec3 fingerPoint() const;
    // Fills the line drawer from firstPoint, the pinned points and latestPoint, as they stand.
    void drawLine();
};
