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
// as seen the moment it shows.
class FirstGameGuide : public engine::Component {
public:
    static constexpr int kWrongInARow = 3;
    static constexpr float kSecondsWithoutFind = 20.0f;
    static constexpr float kTipSeconds = 4.0f;

    engine::ObjectRef hand;                 // the teaching hand
    engine::ObjectRef tip;                  // the tip's bubble
    engine::Ref<engine::TextLabel> tipText;

    void start() override;
    void update() override;

    // From the word check.
    void answerFound();
    void extraWordFound();
    void wrongWord();

private:
    void found();
    void showTip(progress::Tip which);
    void stuck();
    engine::Routine traceFirstAnswer();

    bool handOn_ = false;      // the hand teaches until the first find
    int wrongRun_ = 0;
    float sinceFind_ = 0;
    double tipEndsAt_ = -1;
};
