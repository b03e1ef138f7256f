/*
 * Plays an ad network by script: requests move each ad through its states and queue events with a
 * due time, and the ad's state follows again when an event is delivered. A load therefore makes an
 * ad showable only once its Loaded event has gone out. fullScreen_ and banner_ hold the ids on
 * screen, 0 for none, and must name entries of ads_. Requests and player actions on known ads are
 * also kept as text lines.
 */
#include "platform/SimulatedAdNetwork.h"

namespace platform {

SimulatedAdNetwork::SimulatedAdNetwork() {
    behaviour_[AdFormat::Banner] = Behaviour{};
    behaviour_[AdFormat::Interstitial] = Behaviour{};
    Behaviour video;
    video.impressionDelay = 2.0;
    behaviour_[AdFormat::RewardedVideo] = video;
}

SimulatedAdNetwork::Behaviour& SimulatedAdNetwork::behaviour(AdFormat format) {
    // at() throws for a format that the constructor did not set up.
    return behaviour_.at(format);
}

void SimulatedAdNetwork::setFill(AdFormat format, bool fills, const std::string& error) {
    // Read when a load is requested, so a change leaves outcomes already queued as they are.
    behaviour(format).fills = fills;
    behaviour(format).error = error;
}

void SimulatedAdNetwork::setLoadLatency(AdFormat format, double seconds) {
    behaviour(format).loadLatency = seconds;
}

void SimulatedAdNetwork::setImpressionDelay(AdFormat format, double seconds) {
    behaviour(format).impressionDelay = seconds;
}

void SimulatedAdNetwork::setShowFails(AdFormat format, bool fails) {
    behaviour(format).showFails = fails;
}

void SimulatedAdNetwork::record(const std::string& what, const SimAd& ad, const std::string& extra) {
    std::string line = what + " " + toText(ad.format) + " " + ad.placementId;
    if (!extra.empty()) line += " " + extra;
    calls_.push_back(std::move(line));
}

void SimulatedAdNetwork::created(AdId id, AdFormat format, const std::string& placementId,
                                 int height) {
    // A fresh entry starts in State::Created, which cannot be shown before a load succeeds.
    SimAd& ad = ads_[id] = SimAd{format, placementId, {}};
    record("create", ad, format == AdFormat::Banner ? "height " + std::to_string(height) : "");
}

void SimulatedAdNetwork::hostRegistered(AdId id, const std::string& host) {
    SimAd& ad = ads_.at(id);
    ad.host = host;
    record("register", ad, "host " + host);
}

void SimulatedAdNetwork::loadRequested(AdId id) {
    SimAd& ad = ads_.at(id);
    // Recorded before the state check, so a load that is then ignored still appears in calls().
    record("load", ad);
    // One outcome per load; a load while loading or on screen changes nothing.
    if (ad.state == State::Loading || ad.state == State::Shown) return;
    // Failed, closed and even ready ads may load again; a ready one is not showable until the new
    // outcome arrives.
    const Behaviour& b = behaviour(ad.format);
    ad.state = State::Loading;
    if (b.fills)
        queue(id, EventKind::Loaded, now() + b.loadLatency);
    else
        queue(id, EventKind::Failed, now() + b.loadLatency, b.error);
}

void SimulatedAdNetwork::showRequested(AdId id) {
    SimAd& ad = ads_.at(id);
    const bool banner = ad.format == AdFormat::Banner;
    record("show", ad, banner ? "at bottom" : "");
    // Showing too early is recorded but has no other effect, and it is not made up for when the ad
    // loads later.
    if (ad.state != State::Ready) return;
    if (!banner && fullScreen_ != 0) return;  // one full-screen ad at a time
    const Behaviour& b = behaviour(ad.format);
    if (b.showFails) {
        // The ad takes no screen slot and queues no event; it needs another load before it can be
        // shown.
        ad.state = State::ShowFailed;
        return;
    }
    ad.state = State::Shown;
    ad.shownAt = now();
    (banner ? banner_ : fullScreen_) = id;
    queue(id, EventKind::Impression, now() + b.impressionDelay);
}

void SimulatedAdNetwork::disposed(AdId id) {
    const auto it = ads_.find(id);
    // An unknown id is ignored here, while the other requests throw on one.
    if (it == ads_.end()) return;
    record("dispose", it->second);
    // The slots are cleared along with the entry, or describe() would throw on a stale id.
    if (fullScreen_ == id) fullScreen_ = 0;
    if (banner_ == id) banner_ = 0;
    ads_.erase(it);
}

// Keeps the ad's state in step with the events; Clicked and Closed change nothing, as close() has
// already set its state.
void SimulatedAdNetwork::delivering(AdId id, EventKind kind) {
    SimAd& ad = ads_.at(id);
    switch (kind) {
        case EventKind::Loaded: ad.state = State::Ready; break;
        case EventKind::Failed: ad.state = State::Failed; break;
        case EventKind::Impression: ad.impressionLogged = true; break;
        case EventKind::Clicked:
        case EventKind::Closed: break;
    }
}

std::optional<SimulatedAdNetwork::ShownAd> SimulatedAdNetwork::describe(AdId id) const {
    if (id == 0) return std::nullopt;
    const SimAd& ad = ads_.at(id);
    return ShownAd{id, ad.format, ad.placementId, ad.host, ad.shownAt, ad.impressionLogged};
}

std::optional<SimulatedAdNetwork::ShownAd> SimulatedAdNetwork::fullScreenAd() const {
    return describe(fullScreen_);
}

std::optional<SimulatedAdNetwork::ShownAd> SimulatedAdNetwork::bannerAd() const {
    return describe(banner_);
}

// With the default 2 s delay, a rewarded video shown at 10.0 and closed at 11.0 loses its
// impression; closed at 12.5, it keeps one still waiting in the queue.
bool SimulatedAdNetwork::close() {
    if (fullScreen_ == 0) return false;
    // Copied because fullScreen_ is reset before the Closed event is queued.
    const AdId id = fullScreen_;
    SimAd& ad = ads_.at(id);
    record("close", ad);
    // An impression already due still comes first; a later one never comes.
    dropQueued(id, EventKind::Impression, now());
    ad.state = State::Closed;
    fullScreen_ = 0;
    queue(id, EventKind::Closed, now());
    return true;
}

// The ad stays on screen, so each further click queues another event.
bool SimulatedAdNetwork::click(AdId id) {
    if (id == 0) return false;
    record("click", ads_.at(id));
    queue(id, EventKind::Clicked, now());
    return true;
}

bool SimulatedAdNetwork::clickFullScreen() { return click(fullScreen_); }

bool SimulatedAdNetwork::clickBanner() { return click(banner_); }

bool SimulatedAdNetwork::isReady(const std::string& placementId) const {
    for (const auto& [id, ad] : ads_) {
        // Several ads may share a placement; one that is ready is enough.
        if (ad.placementId == placementId && ad.state == State::Ready) return true;
    }
    return false;
}

}  // namespace platform
