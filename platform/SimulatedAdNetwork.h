#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/AdNetwork.h"

namespace platform {

// A network that tests script and the desktop demo draws as a full-screen test ad. Per
// format it fills or fails, after a load latency; a shown ad logs its impression after a
// delay unless the player closes it first. The player's close and clicks are calls here.
// Every call made on it is kept as a line of text, e.g. "load interstitial 123_456".
class SimulatedAdNetwork final : public AdNetwork {
public:
    struct Behaviour {
        bool fills = true;
        std::string error = "No fill";  // the failed event's text when it does not fill
        double loadLatency = 0.5;       // seconds from load to loaded or failed
        double impressionDelay = 0.0;   // seconds from show to impression logged
        bool showFails = false;         // show leaves the ad off screen: no impression, no close
    };
    // What is on screen.
    struct ShownAd {
        AdId id = 0;
        AdFormat format = AdFormat::Banner;
        std::string placementId;
        std::string host;
        double shownAt = 0.0;
        bool impressionLogged = false;
    };

    // Fill everywhere; impressions at once, but 2 s into a rewarded video.
    SimulatedAdNetwork();

    Behaviour& behaviour(AdFormat format);
    void setFill(AdFormat format, bool fills, const std::string& error = "No fill");
    void setLoadLatency(AdFormat format, double seconds);
    void setImpressionDelay(AdFormat format, double seconds);
    void setShowFails(AdFormat format, bool fails);

    // The interstitial or rewarded video on screen, if any (one at a time).
    std::optional<ShownAd> fullScreenAd() const;
    std::optional<ShownAd> bannerAd() const;

    // The player closes the full-screen ad: it leaves the screen now, its impression is
    // never logged if not yet due, and "closed" comes with the next poll. False if none.
    bool close();
    // The player taps the full-screen ad or the banner; "clicked" comes with the next poll.
    bool clickFullScreen();
    bool clickBanner();

    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // Whether an ad of that placement has loaded and is not yet shown or disposed.
    bool isReady(const std::string& placementId) const;

protected:
    void created(AdId id, AdFormat format, const std::string& placementId, int height) override;
    void hostRegistered(AdId id, const std::string& host) override;
    void loadRequested(AdId id) override;
    void showRequested(AdId id) override;
    void disposed(AdId id) override;
    void delivering(AdId id, EventKind kind) override;

private:
    enum class State { Created, Loading, Ready, Failed, Shown, ShowFailed, Closed };
    struct SimAd {
        AdFormat format;
        std::string placementId;
        std::string host;
        State state = State::Created;
        double shownAt = 0.0;
        bool impressionLogged = false;
    };

    void record(const std::string& what, const SimAd& ad, const std::string& extra = {});
    std::optional<ShownAd> describe(AdId id) const;
    bool click(AdId id);

    std::map<AdFormat, Behaviour> behaviour_;
    std::map<AdId, SimAd> ads_;
    AdId fullScreen_ = 0;
    AdId banner_ = 0;
    std::vector<std::string> calls_;
};

}  // namespace platform
