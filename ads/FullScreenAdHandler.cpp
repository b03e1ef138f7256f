/*
 * Runs one full-screen ad at a time through loading, loaded and showing, with isLoaded_ and
 * showing_ as the state that the network's events and the per-frame timeout both act on. A show
 * ends in finishShow, reached from the close event or the timeout, which answers the request
 * through the subclass and asks for the next load.
 */
#include "ads/FullScreenAdHandler.h"

#include <utility>

#include "ads/AdHost.h"
#include "engine/World.h"
#include "platform/AdNetwork.h"

FullScreenAdHandler::FullScreenAdHandler(std::string format, std::string closedLine)
    : format_(std::move(format)), closedLine_(std::move(closedLine)) {}

void FullScreenAdHandler::setAdId(engine::ObjectRef host, std::string id) {
    host_ = host;
    adId_ = std::move(id);
}

void FullScreenAdHandler::load() {
    if (ads::isUnset(adId_)) return;
    beforeLoad();
    if (ad_) return;
    platform::AdNetwork* network = ads::networkOf(host_);
    if (network == nullptr) return;

    ad_ = create(*network);
    ad_->registerHost(ads::hostText(host_));
    const platform::AdId id = ad_->id();
    // Events of an ad that is no longer this wrapper's are ignored.
    auto mine = [this, id] { return ad_ && ad_->id() == id; };
    platform::AdEventHandlers handlers;
    handlers.loaded = [this, mine] {
        // A late load event during a show would mark the ad on screen as ready to be shown again.
        if (!mine() || showing_) return;
        ads::logTo(host_, format_ + " ad loaded.");
        isLoaded_ = true;
    };
    handlers.failed = [this, mine](const std::string& error) {
        // Dropping the ad during a show would leave its request unanswered.
        if (!mine() || showing_) return;
        ads::logTo(host_, format_ + " ad failed to load with error: " + error);
        // Loads start only at start-up and after a close: this format stays without ads.
        isLoaded_ = false;
        ad_.reset();
    };
    handlers.impression = [this, mine] {
        if (!mine()) return;
        ads::logTo(host_, format_ + " ad logged impression.");
        if (showing_) impressionSeen_ = true;
    };
    handlers.clicked = [this, mine] {
        if (mine()) ads::logTo(host_, format_ + " ad clicked.");
    };
    handlers.closed = [this, mine] {
        // Only a shown ad closes; a close of one never shown answers no request.
        if (mine() && showing_) finishShow(closedLine_);
    };
    ad_->setHandlers(std::move(handlers));
    ad_->load();
}

bool FullScreenAdHandler::showLoaded(const std::function<void()>& keepRequest) {
    engine::World* world = host_.world();
    if (!isLoaded_ || !ad_ || world == nullptr) return false;
    keepRequest();
    isLoaded_ = false;
    // Set before show(), since a close event raised inside it counts only while showing_ is true.
    showing_ = true;
    impressionSeen_ = false;
    shownAt_ = world->time();
    ad_->show();
    return true;
}

void FullScreenAdHandler::finishShow(const std::string& why) {
    ads::logTo(host_, why);
    ad_.reset();
    showing_ = false;
    isLoaded_ = false;
    // The state is cleared before the answer: the callback may ask for another ad at once and must
    // find nothing loaded, not the finished one.
    const bool seen = impressionSeen_;
    impressionSeen_ = false;
    answerShown(seen);
    load();
}

void FullScreenAdHandler::checkShowTimeout() {
    engine::World* world = host_.world();
    if (!showing_ || impressionSeen_ || world == nullptr) return;
    // Shown at 100, the ad is still waited for at 109.9 and given up at 110.
    if (world->time() - shownAt_ < kShowTimeoutSeconds) return;
    finishShow(format_ + " ad never came on screen; given up.");
}
