#pragma once
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine {
class TextLabel;
}

namespace progress {
enum class Tip;
}

// A first game that teaches. On level 1 of category 1, until the player's first find, a hand
// traces the first answer over the tiles, again and again, resting while a finger is down.
// A tip shows once each, when its thing first matters: the hints when the player is stuck
// (three wrong words in a row, or 20 s without a find), shuffle the next time, the star when
// the first extra word lands, the meaning card on the level after the first one done. Tips
// take no touch (the game under them keeps every one) and cost nothing; each is remembered
// as seen the moment it shows. The bubble stands where it covers neither the grid nor the
// wheel and its controls (play/TipPlacement), its pointer towards what it introduces; in the
// band of the swiped word it steps aside while a word or its praise shows there, and its
// four seconds count only while it shows.
class FirstGameGuide : public engine::Component {
public:
    static constexpr int kWrongInARow = 3;
    static constexpr float kSecondsWithoutFind = 20.0f;
    static constexpr float kTipSeconds = 4.0f;

    engine::ObjectRef hand;                 // the teaching hand
    engine::ObjectRef tip;                  // the tip's bubble
    engine::Ref<engine::TextLabel> tipText;
    engine::ObjectRef pointer;              // the bubble's pointer, a child of it pointing down

    void start() override;
    void update() override;

    // From the word check.
    void answerFound();
    void extraWordFound();
    void wrongWord();

private:
    void found();
    void showTip(progress::Tip which);
    // Places the bubble and its pointer; whether it may show now.
    bool placeTip();
    void stuck();
    engine::Routine traceFirstAnswer();

    bool handOn_ = false;      // the hand teaches until the first find
    int wrongRun_ = 0;
    float sinceFind_ = 0;
    std::optional<progress::Tip> tipOn_;  // the tip showing or stepped aside
    float tipLeft_ = 0;                    // seconds it still shows
};
