#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace engine {

// Motion for a panel or dialog that the game shows and hides with its active flag: it fades in
// while its card (the child named `card`, else the panel itself) grows in, and its afterimage
// fades out when hidden. The flag changes at once, as the game sets it; only drawing follows
// over `seconds`. A full-window dim behind the card only fades.
class PanelMotion : public Component {
public:
    float seconds = 0.2f;
    float fromScale = 0.88f;  // drawn scale the card grows from
    std::string card;

    void onCreated() override;
    void onActiveChanged(bool active) override;

private:
    // A screen's own setting up (hiding its dialogs as it starts) shows no motion: changes
    // in the frame the panel was made and the next are let be.
    std::uint64_t quietUntilFrame_ = 0;
};

}  // namespace engine
