#pragma once
#include <cstdint>

#include "engine/Component.h"

namespace engine {

// Motion for a panel or dialog that the game shows and hides with its active flag: it grows
// and fades in when shown, and its afterimage shrinks and fades out when hidden. The flag
// changes at once, as the game sets it; only drawing follows over `seconds`.
class PanelMotion : public Component {
public:
    float seconds = 0.2f;
    float fromScale = 0.88f;  // drawn scale it grows from and shrinks to

    void onCreated() override;
    void onActiveChanged(bool active) override;

private:
    // A screen's own setting up (hiding its dialogs as it starts) shows no motion: changes
    // in the frame the panel was made and the next are let be.
    std::uint64_t quietUntilFrame_ = 0;
};

}  // namespace engine
