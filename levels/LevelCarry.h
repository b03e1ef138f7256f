#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

// The level selection screen's locked-level dialog, its loading overlay and the way home
// (the home button and the back key).
class LevelCarry : public engine::Component {
public:

    engine::ObjectRef lockedLevelDialog;  // the locked-level dialog
    engine::ObjectRef loadingScreen;  // shown while the home screen loads
    bool isGameStarted = false;       // the start's own hiding of the dialog stays silent

    void onCreated() override;
    void start() override;
    // The back key leads home. An overlay still up a frame after it was shown means the
    // home screen did not load (the load is logged): it goes, so the screen stays usable.
    void update() override;

    void setDialogVisible(bool visible);
    // The dialog's close button; it clicks, and the hiding clicks again.
    void closeClicked();
    // The home button.
    void goToCategories();

private:
    // Shows the overlay and asks for the home screen.
    void goHome();

    std::uint64_t loadingSince_ = 0;  // frame in which the overlay was shown
};
