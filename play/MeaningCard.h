#pragma once
#include <memory>
#include <optional>
#include <string>

#include "content/Meanings.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Registry.h"
#include "engine/Resources.h"

namespace engine {
class TextLabel;
}
class ExtraWordsPager;

// A word's meaning one tap away. Sits on a clear button over the crossword: a tap on a cell
// of an answer whose letters all show opens a card with the word and a short meaning from
// the meaning dictionary; the star button lists the extra words found so far, newest first,
// and a tap on one opens its card. A tap anywhere closes the card. It never opens while a
// swipe is under way, never touches the puzzle's input switch and keeps nothing in the
// store. A word the dictionary lacks opens no card.
class MeaningCard : public engine::Component {
public:
    // ---- set by the screen design
    engine::ObjectRef card;                      // the card panel, hidden
    engine::Ref<engine::TextLabel> wordText;
    engine::Ref<engine::TextLabel> meaningText;
    engine::ObjectRef extraPanel;                // the found extra words, hidden
    engine::ObjectRef extraContent;              // their buttons' grid
    engine::TemplateRef extraEntry;              // one word's button; its first child the label
    engine::ObjectRef extraNone;                 // "none yet" note
    engine::Ref<ExtraWordsPager> extraPager;     // optional: shows the list a page at a time
    std::string dictionary = "meanings";         // the text resource
    // A used cell takes taps within a square of this size (design pixels of the screen)
    // around its centre, where no other cell is nearer, so a small cell is finger-sized.
    float cellTapSize = 144;

    void start() override;
    void onPointerUp(const engine::PointerEvent& event) override;

    // The card for a word; false (and nothing shown) when the dictionary lacks it.
    bool showWord(const std::string& word);
    // The card for the extra word of a list button (its name).
    void showEntry(engine::ObjectRef entry);
    void showExtraWords();
    void close();

    // The used cell that takes a tap at this world point: the nearest one whose tap square
    // holds it; null when none does.
    const engine::GameObject* cellAt(engine::Vec2 worldPoint) const;
    // The revealed answer through the cell at this world point, or none.
    std::optional<std::string> answerAt(engine::Vec2 worldPoint) const;
    bool open() const;

private:
    const content::Meanings& meanings();
    bool swipeUnderWay() const;

    std::shared_ptr<const content::Meanings> meanings_;
};
