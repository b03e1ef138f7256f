// The page's safe-area insets (env(safe-area-inset-top/bottom)), which the page reads again
// on every resize and rotation.
#include <emscripten.h>

#include "app/PlatformSafeArea.h"

namespace {
EM_JS(double, ww_page_inset, (int bottom), {
  const insets = Module.wwSafeArea;
  return insets ? insets[bottom ? 1 : 0] : 0;
});
}  // namespace

namespace app {

std::optional<SafeAreaPoints> platformSafeArea() {
    return SafeAreaPoints{static_cast<float>(ww_page_inset(0)), static_cast<float>(ww_page_inset(1))};
}

}  // namespace app
