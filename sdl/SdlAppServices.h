#pragma once
#include <string>

#include "platform/AppServices.h"

namespace platform {
class Log;
}

namespace sdl {

// Open a URL through the system's browser, quit, the platform the game believes it runs on
// (desktop unless started as android, to run the ad flows), and network reachability.
class SdlAppServices final : public platform::AppServices {
public:
    SdlAppServices(platform::Log& log, platform::PlatformId platform)
        : log_(log), platform_(platform) {}

    void openUrl(const std::string& url) override;
    void quit() override { quitRequested_ = true; }
    platform::PlatformId platform() const override { return platform_; }
    // Desktop: any network interface other than loopback that is up. Browser: the
    // browser says it is online.
    bool networkReachable() const override;
    // Browser: the page's vibration call (phones buzz, others ignore it). Desktop: nothing.
    void vibrate(int milliseconds) override;

    bool quitRequested() const { return quitRequested_; }

private:
    platform::Log& log_;
    platform::PlatformId platform_;
    bool quitRequested_ = false;
};

}  // namespace sdl
