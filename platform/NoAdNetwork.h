#pragma once
#include "platform/AdNetwork.h"

namespace platform {

// The desktop's network: nothing ever loads. Each load fails at the next poll with
// kError, so a caller that loads anyway logs why and stays without ads, the same as a
// real network without fill; show does nothing.
class NoAdNetwork final : public AdNetwork {
public:
    static constexpr const char* kError = "No ad network on this platform";

protected:
    void created(AdId, AdFormat, const std::string&, int) override {}
    void hostRegistered(AdId, const std::string&) override {}
    void loadRequested(AdId id) override { queue(id, EventKind::Failed, now(), kError); }
    void showRequested(AdId) override {}
    void disposed(AdId) override {}
};

}  // namespace platform
