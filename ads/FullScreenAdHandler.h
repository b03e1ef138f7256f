#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "platform/Ad.h"

namespace platform {
class AdNetwork;
}

// What the interstitial and the rewarded video share: one ad at a time, created and loaded,
// shown when asked, and after its close the next one loaded; a failed load is not retried in
// this run; a shown ad that logs no impression within kShowTimeoutSeconds never came on
// screen and is given up. Each format answers its shown request its own way (answerShown).
class FullScreenAdHandler {
public:
    using Callback = std::function<void()>;
    static constexpr double kShowTimeoutSeconds = 10.0;

    FullScreenAdHandler(const FullScreenAdHandler&) = delete;
    FullScreenAdHandler& operator=(const FullScreenAdHandler&) = delete;

    void setAdId(engine::ObjectRef host, std::string id);
    const std::string& adId() const { return adId_; }
    // Finished loading and not shown yet.
    bool isLoaded() const { return isLoaded_; }
    // Shown and not yet closed.
    bool isShowing() const { return showing_; }
    // Called every frame: gives up a show that never came on screen.
    void checkShowTimeout();

protected:
    // `format` starts the ad's event lines ("Interstitial" -> "Interstitial ad loaded.");
    // `closedLine` and `gaveUpLine` end a show.
    FullScreenAdHandler(std::string format, std::string closedLine);
    virtual ~FullScreenAdHandler() = default;

    virtual std::unique_ptr<platform::Ad> create(platform::AdNetwork& network) = 0;
    // The shown ad's request is over: `impressionSeen` tells whether it came on screen.
    virtual void answerShown(bool impressionSeen) = 0;
    // Runs at every load asked for while the format has an identifier, before the check for
    // an ad already there.
    virtual void beforeLoad() {}

    // Creates and loads an ad unless one is loading, loaded or on screen.
    void load();
    // Shows the loaded ad: true when shown, after `keepRequest` has kept the request (before
    // the network may answer); false, keeping nothing, when none is loaded.
    bool showLoaded(const std::function<void()>& keepRequest);

    engine::ObjectRef host_;

private:
    // The shown ad's request is over: answered, and the next ad loads.
    void finishShow(const std::string& why);

    std::string format_;
    std::string closedLine_;
    std::string adId_;
    std::unique_ptr<platform::Ad> ad_;
    bool isLoaded_ = false;
    bool showing_ = false;
    double shownAt_ = 0.0;
    // The ad on screen has logged an impression.
    bool impressionSeen_ = false;
};
