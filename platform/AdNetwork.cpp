/*
 * Keeps the live ads by id and turns backend events into handler calls. Ad forwards to the private
 * methods ending in Of, which check that the id is live before acting on it or calling the
 * backend's virtual hooks. The backend answers through queue(), and poll() moves the due events to
 * batch_ and delivers them in order. Disposal and dropQueued() must act on both queue_ and batch_,
 * since an event may be waiting in either. Nothing here locks, so all calls belong on one thread.
 */
#include "platform/AdNetwork.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace platform {

AdNetwork::AdNetwork() : self_(std::make_shared<AdNetwork*>(this)) {}

AdNetwork::~AdNetwork() { *self_ = nullptr; }

std::unique_ptr<Ad> AdNetwork::createBanner(const std::string& placementId, int height) {
    return create(AdFormat::Banner, placementId, height);
}

std::unique_ptr<Ad> AdNetwork::createInterstitial(const std::string& placementId) {
    return create(AdFormat::Interstitial, placementId, 0);
}

std::unique_ptr<Ad> AdNetwork::createRewardedVideo(const std::string& placementId) {
    return create(AdFormat::RewardedVideo, placementId, 0);
}

std::unique_ptr<Ad> AdNetwork::create(AdFormat format, const std::string& placementId, int height) {
    const AdId id = nextId_++;
    // Recorded before created() runs, so a backend may already queue events for the new id there;
    // queue() ignores ids that are not live.
    ads_[id] = Record{format, {}};
    created(id, format, placementId, height);
    return std::unique_ptr<Ad>(new Ad(self_, id, format, placementId));
}

std::optional<AdFormat> AdNetwork::formatOf(AdId id) const {
    const auto it = ads_.find(id);
    if (it == ads_.end()) return std::nullopt;
    return it->second.format;
}

void AdNetwork::registerHostOf(AdId id, const std::string& host) {
    if (isLive(id)) hostRegistered(id, host);
}

void AdNetwork::setHandlersOf(AdId id, AdEventHandlers handlers) {
    const auto it = ads_.find(id);
    if (it != ads_.end()) it->second.handlers = std::move(handlers);
}

void AdNetwork::loadOf(AdId id) {
    if (isLive(id)) loadRequested(id);
}

void AdNetwork::showOf(AdId id) {
    if (isLive(id)) showRequested(id);
}

void AdNetwork::disposeOf(AdId id) {
    // Erasing first makes a repeated disposal do nothing and stops queue() from taking new events
    // for the id.
    if (ads_.erase(id) == 0) return;
    std::erase_if(queue_, [id](const Queued& e) { return e.id == id; });
    // Marked, not erased: this call may come from a handler while poll() is walking batch_ by
    // index.
    for (auto& e : batch_) {
        if (e.id == id) e.dropped = true;
    }
    disposed(id);
}

void AdNetwork::queue(AdId id, EventKind kind, double due, std::string error) {
    if (!isLive(id)) return;
    queue_.push_back(Queued{id, kind, due, nextOrder_++, std::move(error)});
}

void AdNetwork::dropQueued(AdId id, EventKind kind, double after) {
    // The comparison is strict: an event due exactly at that time stays.
    std::erase_if(queue_, [&](const Queued& e) { return e.id == id && e.kind == kind && e.due > after; });
    for (auto& e : batch_) {
        if (e.id == id && e.kind == kind && e.due > after) e.dropped = true;
    }
}

double AdNetwork::nextEventDue() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const Queued& q : queue_)
        if (!q.dropped) soonest = std::min(soonest, q.due);
    return soonest;
}

void AdNetwork::poll(double nowSeconds) {
    if (polling_) return;  // a handler that polls again gets nothing new
    now_ = nowSeconds;
    // Moves the events not yet due to the front, in their order; those from the returned position
    // on go to batch_. At time 5, events due at 4, 6 and 5 leave only the 6 in queue_.
    auto due = std::stable_partition(queue_.begin(), queue_.end(),
                                     [&](const Queued& e) { return e.due > nowSeconds; });
    batch_.assign(std::make_move_iterator(due), std::make_move_iterator(queue_.end()));
    queue_.erase(due, queue_.end());
    std::sort(batch_.begin(), batch_.end(), [](const Queued& a, const Queued& b) {
        // Equal due times go by the order of queueing.
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });

    polling_ = true;
    std::size_t next = 0;
    try {
        while (next < batch_.size()) {
            // next moves on before the delivery, so if the handler throws, this event counts as
            // handed out and only the later ones return to queue_.
            const Queued event = batch_.at(next++);
            if (!event.dropped) deliver(event);
        }
    } catch (...) {
        for (std::size_t i = next; i < batch_.size(); ++i) {
            if (!batch_.at(i).dropped) queue_.push_back(std::move(batch_.at(i)));
        }
        batch_.clear();
        // Cleared on this path too, or every later poll would return at once.
        polling_ = false;
        throw;
    }
    batch_.clear();
    polling_ = false;
}

void AdNetwork::deliver(const Queued& event) {
    const auto it = ads_.find(event.id);
    if (it == ads_.end()) return;
    delivering(event.id, event.kind);
    // A copy: the handler may dispose its own ad, which destroys the stored one.
    const AdEventHandlers handlers = it->second.handlers;
    switch (event.kind) {
        case EventKind::Loaded:
            if (handlers.loaded) handlers.loaded();
            break;
        case EventKind::Failed:
            if (handlers.failed) handlers.failed(event.error);
            break;
        case EventKind::Impression:
            if (handlers.impression) handlers.impression();
            break;
        case EventKind::Clicked:
            if (handlers.clicked) handlers.clicked();
            break;
        case EventKind::Closed:
            if (handlers.closed) handlers.closed();
            break;
    }
}

}  // namespace platform
