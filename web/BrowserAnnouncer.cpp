// Announcements go to the page, which puts them in its polite live region.
#include <emscripten.h>

#include "app/Announcer.h"

namespace {
EM_JS(void, ww_page_announce, (const char* text), {
  if (Module.wwAnnounce) Module.wwAnnounce(UTF8ToString(text));
});
}  // namespace

namespace app {

void announce(const std::string& text) { ww_page_announce(text.c_str()); }

}  // namespace app
