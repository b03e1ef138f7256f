#pragma once
#include <memory>
#include <string>

#include "platform/AdTypes.h"

namespace platform {

class AdNetwork;

// One ad object of the network, made by AdNetwork::create* and owned by whoever asked for
// it. Destroying it disposes it. Once disposed, or once its network is gone, every call does
// nothing and its events (queued ones too) never arrive.
class Ad {
public:
    ~Ad();
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    AdId id() const { return id_; }
    AdFormat format() const { return format_; }
    const std::string& placementId() const { return placementId_; }

    // The host is the object the ad belongs to, by name: the network needs no engine types.
    void registerHost(const std::string& host);
    void setHandlers(AdEventHandlers handlers);
    void load();
    // A banner shows at the bottom of the screen; the others over the whole screen.
    void show();
    void dispose();
    bool isDisposed() const { return disposed_; }

private:
    friend class AdNetwork;
    Ad(std::shared_ptr<AdNetwork*> network, AdId id, AdFormat format, std::string placementId);
    // The network while the ad and the network both live, else null.
    AdNetwork* network() const;

    std::shared_ptr<AdNetwork*> network_;
    AdId id_;
    AdFormat format_;
    std::string placementId_;
    bool disposed_ = false;
};

}  // namespace platform
