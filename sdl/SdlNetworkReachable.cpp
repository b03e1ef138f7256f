// Network reachability on a desktop system: its interfaces. The browser has its own
// (web/BrowserNetworkReachable.cpp).
#include <ifaddrs.h>
#include <net/if.h>

#include "sdl/SdlAppServices.h"

namespace sdl {

bool SdlAppServices::networkReachable() const {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* i = list; i != nullptr && !up; i = i->ifa_next) {
        if (i->ifa_addr == nullptr) continue;
        const unsigned flags = i->ifa_flags;
        up = (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
    }
    freeifaddrs(list);
    return up;
}

}  // namespace sdl
