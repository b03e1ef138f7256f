#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Resources.h"

namespace engine {

// A picture filling its object's rectangle, tinted by colour. fillAmount (0..1) cuts the
// picture horizontally from the left. With no picture a plain rectangle of the colour is drawn.
class Image : public Component {
public:
    PictureRef picture;
    Color color{};
    float fillAmount = 1;
    bool visible = true;

    // Sizes the rectangle to the picture's own size in pixels.
    void setNativeSize();
};

}  // namespace engine
