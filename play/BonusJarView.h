#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

// The bonus-word jar on the puzzle screen, by the extra words' star: its fill as "7/10" and
// as a bar, and in the extra words' list. An extra word found on a level that counts (the
// category's newest, or today's daily puzzle) goes into the jar; the tenth pays 25 coins,
// which fly from the jar to the coin counter.
class BonusJarView : public engine::Component {
public:
    engine::Ref<engine::TextLabel> fillText;  // "7/10" by the jar
    engine::Ref<engine::Image> fillBar;       // the jar's bar, filled from the left
    engine::Ref<engine::TextLabel> listText;  // the same count in the extra words' list

    void start() override;

    // An extra word of the level was just found (the word check calls it once per word).
    void wordFound(const std::string& word);

    // Where the current level's words are kept: "<category>-<level>" or "daily-<day>";
    // empty when the level does not count (an older level replayed).
    std::string place() const;

private:
    void show();
};
