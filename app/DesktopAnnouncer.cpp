#include "app/Announcer.h"

namespace app {

void announce(const std::string&) {}

}  // namespace app
