// placeholder: replaced by the UI element implementations
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
namespace engine {
void Image::setNativeSize() {}
void GridLayout::layout() {}
}  // namespace engine
