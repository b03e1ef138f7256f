/*
 * Forwards each call on an ad to its network by id, through a shared cell that the network empties
 * when it is destroyed. network() is the one gate: it gives null after disposal or without a
 * network, and the call then does nothing.
 */
#include "platform/Ad.h"

#include <utility>

#include "platform/AdNetwork.h"

namespace platform {

Ad::Ad(std::shared_ptr<AdNetwork*> network, AdId id, AdFormat format, std::string placementId)
    : network_(std::move(network)), id_(id), format_(format), placementId_(std::move(placementId)) {}

Ad::~Ad() { dispose(); }

AdNetwork* Ad::network() const { return disposed_ || !network_ ? nullptr : *network_; }

void Ad::registerHost(const std::string& host) {
    if (AdNetwork* n = network()) n->registerHostOf(id_, host);
}

void Ad::setHandlers(AdEventHandlers handlers) {
    if (AdNetwork* n = network()) n->setHandlersOf(id_, std::move(handlers));
}

void Ad::load() {
    if (AdNetwork* n = network()) n->loadOf(id_);
}

void Ad::show() {
    if (AdNetwork* n = network()) n->showOf(id_);
}

void Ad::dispose() {
    // Fetched before disposed_ is set, since network() gives null from then on; a second dispose()
    // therefore does nothing.
    AdNetwork* n = network();
    disposed_ = true;
    if (n != nullptr) n->disposeOf(id_);
}

}  // namespace platform
