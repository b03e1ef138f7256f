#pragma once
#include <string>
#include <vector>

namespace platform {

enum class PlatformId { Desktop, Android };

// Open a URL, quit, the platform's identity, network reachability.
class AppServices {
public:
    virtual ~AppServices() = default;
    virtual void openUrl(const std::string& url) = 0;
    virtual void quit() = 0;
    virtual PlatformId platform() const = 0;
    virtual bool networkReachable() const = 0;
    // A short buzz where the device has one (a phone's browser); nothing elsewhere.
    virtual void vibrate(int /*milliseconds*/) {}
};

// Records what the game asked for; platform and reachability are set by the test.
class HeadlessAppServices final : public AppServices {
public:
    void openUrl(const std::string& url) override { openedUrls.push_back(url); }
    void quit() override { ++quitRequests; }
    PlatformId platform() const override { return platformId; }
    bool networkReachable() const override { return reachable; }
    void vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }

    PlatformId platformId = PlatformId::Desktop;
    bool reachable = true;
    std::vector<std::string> openedUrls;
    int quitRequests = 0;
    std::vector<int> vibrations;
};

}  // namespace platform
