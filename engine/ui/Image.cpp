#include "engine/ui/Image.h"

#include "engine/World.h"

namespace engine {

void Image::setNativeSize() {
    // Without a picture there is no native size: the rectangle stays as it is.
    if (picture) gameObject().setSize(picture->nativeSize);
}

}  // namespace engine
