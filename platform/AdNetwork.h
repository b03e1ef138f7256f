#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Ad.h"
#include "platform/AdTypes.h"

namespace platform {

// The ad network SDK as the game's ad service uses it: banner, interstitial and rewarded
// video, each created with a placement identifier, registered with a host, loaded, shown
// and disposed. Events (loaded, failed with an error text, impression logged, clicked,
// closed) are queued by the backend and handed out only by poll(), which the host calls
// once a frame on the main thread: so handlers never run on another thread or in the
// middle of a game operation.
class AdNetwork {
public:
    // The standard banner height, in the network's units.
    static constexpr int kStandardBannerHeight = 50;

    AdNetwork();
    virtual ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    std::unique_ptr<Ad> createBanner(const std::string& placementId,
                                     int height = kStandardBannerHeight);
    std::unique_ptr<Ad> createInterstitial(const std::string& placementId);
    std::unique_ptr<Ad> createRewardedVideo(const std::string& placementId);

    // Hands out, in order, the events due at nowSeconds (the engine clock). Events that the
    // handlers cause wait for the next poll. Delays of loads and shows count from the
    // latest poll. A handler that throws stops the poll; the events after it stay queued.
    void poll(double nowSeconds);
    // The time of the latest poll (0 before the first).
    double now() const { return now_; }
    // The due time of the earliest queued event; infinity when none is queued.
    double nextEventDue() const;
    // Ads created and not yet disposed.
    std::size_t liveAdCount() const { return ads_.size(); }

protected:
    enum class EventKind { Loaded, Failed, Impression, Clicked, Closed };

    // What each backend does when an ad is asked for something.
    virtual void created(AdId id, AdFormat format, const std::string& placementId,
                         int height) = 0;
    virtual void hostRegistered(AdId id, const std::string& host) = 0;
    virtual void loadRequested(AdId id) = 0;
    virtual void showRequested(AdId id) = 0;
    // Its queued events are already dropped.
    virtual void disposed(AdId id) = 0;
    // Just before an event's handler runs, so that the backend's state matches what the
    // handler is told.
    virtual void delivering(AdId /*id*/, EventKind /*kind*/) {}

    // Queues an event, handed out by the first poll at or after `due`.
    void queue(AdId id, EventKind kind, double due, std::string error = {});
    // Drops the ad's queued events of that kind that are due after `after`.
    void dropQueued(AdId id, EventKind kind, double after);
    bool isLive(AdId id) const { return ads_.count(id) != 0; }
    std::optional<AdFormat> formatOf(AdId id) const;

private:
    friend class Ad;
    struct Record {
        AdFormat format;
        AdEventHandlers handlers;
    };
    struct Queued {
        AdId id;
        EventKind kind;
        double due;
        std::uint64_t order;
        std::string error;
        bool dropped = false;
    };

    std::unique_ptr<Ad> create(AdFormat format, const std::string& placementId, int height);
    void registerHostOf(AdId id, const std::string& host);
    void setHandlersOf(AdId id, AdEventHandlers handlers);
    void loadOf(AdId id);
    void showOf(AdId id);
    void disposeOf(AdId id);
    void deliver(const Queued& event);

    // Ads hold this cell; it turns null when the network goes, so they never dangle.
    std::shared_ptr<AdNetwork*> self_;
    std::map<AdId, Record> ads_;
    std::vector<Queued> queue_;
    // The events a poll is handing out; dropQueued reaches them too.
    std::vector<Queued> batch_;
    AdId nextId_ = 1;
    std::uint64_t nextOrder_ = 0;
    double now_ = 0.0;
    bool polling_ = false;
};

}  // namespace platform
