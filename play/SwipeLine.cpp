#include "play/SwipeLine.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/LineDrawer.h"

namespace {
constexpr float kLineDepth = -1.0f;

// A point the line uses: alive and not on its way out (a finished moving end stays
// listed until the reset, but is no longer part of the line).
const engine::GameObject* linePoint(const engine::ObjectRef& ref) {
    const engine::GameObject* o = ref.tryGet();
    return o != nullptr && !o->destroying() ? o : nullptr;
}
}  // namespace

engine::Vec3 SwipeLine::fingerPoint() const {
    engine::Vec3 p = world().camera().screenToWorld(world().input().pointerPosition());
    p.z = kLineDepth;
    return p;
}

void SwipeLine::createPoint() {
    engine::ObjectRef point = world().instantiate(pointPrefab, object());
    engine::GameObject& p = point.get("line point");
    p.setPosition(fingerPoint());
    // No rotation in the world, whatever the parent's.
    p.setLocalRotation(p.localRotation() - p.rotation());
    latestPoint = point;
    points.push_back(point);
    drawLine();
}

void SwipeLine::setFirstPoint(engine::Vec3 pos) {
    firstPoint.get("FirstPoint").setPosition({pos.x, pos.y, kLineDepth});
    createPoint();
    updateRun = true;
}

void SwipeLine::setPoint(engine::Vec3 pos) {
    // The moving end stays on the tile it reached; a new one takes over the finger.
    if (engine::GameObject* latest = latestPoint.tryGet()) latest->setPosition({pos.x, pos.y, kLineDepth});
    createPoint();
}

void SwipeLine::finishLine() {
    updateRun = false;
    world().destroy(latestPoint);
    drawLine();
}

void SwipeLine::resetLine() {
    for (const engine::ObjectRef& point : points) world().destroy(point);
    points.clear();
    buttons.clear();
    drawLine();
}

void SwipeLine::takeBackLatestPoint() {
    const engine::ObjectRef pinned = points.at(points.size() - 2);
    world().destroy(points.back());
    points.pop_back();
    latestPoint = pinned;
    drawLine();
}

void SwipeLine::update() {
    if (updateRun) {
        if (engine::GameObject* latest = latestPoint.tryGet()) latest->setPosition(fingerPoint());
    }
    drawLine();
}

void SwipeLine::drawLine() {
    auto* drawer = gameObject().getComponent<engine::LineDrawer>();
    if (drawer == nullptr) return;
    drawer->points.clear();
    bool any = false;
    for (const engine::ObjectRef& ref : points) {
        if (const engine::GameObject* p = linePoint(ref)) {
            if (!any) {
                if (const engine::GameObject* first = linePoint(firstPoint))
                    drawer->points.push_back(first->position());
                any = true;
            }
            drawer->points.push_back(p->position());
        }
    }
}
