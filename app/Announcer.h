#pragma once
#include <string>

namespace app {

// Says a short text to a screen reader: in the browser through the page's polite live region.
// The desktop has no reader's channel yet; there it does nothing.
void announce(const std::string& text);

}  // namespace app
