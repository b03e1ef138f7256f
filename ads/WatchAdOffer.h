#pragma once
#include <cstdint>
#include <functional>

#include "engine/Handle.h"
#include "engine/Registry.h"

namespace engine {
class World;
}

// The coins-for-a-video dialog that the home screen and the puzzle screen share: one dialog
// with three alternative contents (the offer, no network, no video) and the flow behind its
// watch button. The screens keep the dialog's objects (WatchAdParts, below) and make a view
// of them when a button is pressed.
class WatchAdOffer {
public:
    using Callback = std::function<void()>;

    static constexpr std::int32_t kRewardCoins = 50;
    static constexpr std::int32_t kFlyingCoins = 3;

    enum class Content { Offer, NoInternet, NoVideo };
    // What the watch button did.
    enum class Outcome { NoNetwork, NoVideo, VideoShown };

    WatchAdOffer(engine::ObjectRef dialog, engine::ObjectRef offer, engine::ObjectRef noInternet,
                 engine::ObjectRef noVideo);

    // Shows the dialog with only that content.
    void show(Content content) const;
    void hide() const;

    // The watch button: no network shows the no-network content and asks the ad service
    // nothing; with a network but no video ready (or no ad service on this screen) the
    // no-video content; else the video is shown and the dialog hidden. The outcome of a
    // shown video comes later through exactly one of the two callbacks.
    Outcome watch(engine::World& world, Callback success, Callback failed) const;

    // A watched video's coins: logs "Ad watched fully", adds them to the saved "Coins" (0
    // when absent) and saves. Returns the new count.
    static std::int32_t payReward(engine::World& world);
    // Flies the coins from the centre of the screen to its coin counter.
    static void flyCoins(engine::World& world);

    // A callback to an operation of the screen that asked. A screen may be gone by the time
    // its video closes (a screen load during the video); then `whenGone` runs instead.
    template <class Screen>
    static Callback bound(engine::Ref<Screen> screen, void (Screen::*operation)(),
                          void (*whenGone)(engine::World&)) {
        return [screen, operation, whenGone] {
            if (Screen* live = screen.tryGet()) {
                (live->*operation)();
            } else if (engine::World* world = screen.untyped().world()) {
                whenGone(*world);
            }
        };
    }
    // What a video that paid does when the screen that asked is gone: the coins are saved
    // all the same, and the coin flight of the screen now showing, if it has one, shows them.
    static void payForGoneScreen(engine::World& world);
    // A video that did not pay, for a screen that is gone: only the log line.
    static void closedForGoneScreen(engine::World& world);

private:
    engine::ObjectRef dialog_;
    engine::ObjectRef offer_;
    engine::ObjectRef noInternet_;
    engine::ObjectRef noVideo_;
};

// The dialog's four design references, held as a base by each screen that shows it.
struct WatchAdParts {
    engine::ObjectRef watchAdDialog;
    engine::ObjectRef watchAdOfferPanel;  // the offer content
    engine::ObjectRef noInternetNotice;
    engine::ObjectRef noVideoNotice;

    WatchAdOffer watchAdOffer() const {
        return {watchAdDialog, watchAdOfferPanel, noInternetNotice, noVideoNotice};
    }
};

// The four design fields of a component that holds the dialog.
template <class T>
void addWatchAdFields(engine::TypeBuilder<T>& type) {
    type.field("watchAdDialog", &WatchAdParts::watchAdDialog)
        .field("watchAdOfferPanel", &WatchAdParts::watchAdOfferPanel)
        .field("noInternetNotice", &WatchAdParts::noInternetNotice)
        .field("noVideoNotice", &WatchAdParts::noVideoNotice);
}
