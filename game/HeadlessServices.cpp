/*
 * Hands out plain pointers, several into this object, so it must outlive the bundle's users.
 */
#include "game/HeadlessServices.h"

namespace game {

engine::Services HeadlessServices::bundle() {
    engine::Services s;
    s.log = &log;
    s.store = store_;
    s.random = random_;
    s.localClock = clock_;
    s.app = &app;
    s.audio = audio_;
    s.ads = ads_;
    return s;
}

}  // namespace game
