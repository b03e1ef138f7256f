#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"

namespace engine {
class World;
}

class PuzzleController;

// Hints bought with coins: one letter (30) or one whole answer (60), paid before they show,
// refused with nothing to sell, and the not-enough-coins panel when the coins are short.
class HintShop {
public:
    explicit HintShop(PuzzleController& puzzle) : puzzle_(puzzle) {}

    // The letter-hint lists, parallel: one letter and its cell per position of the answers.
    std::vector<std::string> singleHintLetters;
    std::vector<std::string> singleHintPos;

    // The letter-hint lists from the answer entries.
    void getSingleHint();
    // Letter hint, 30 coins: the next hidden cell in answer order.
    void showHint();
    // Word hint, 60 coins: the first answer not yet complete, whole.
    void showWordHint();
    void closeNotEnoughCoins();

private:
    // Position in the letter-hint lists of the next hidden cell, from the hint cursor on;
    // none when every listed cell shows a letter.
    std::optional<std::size_t> nextHiddenHint();
    void showSingleHint();
    // The answers complete already, from the front, count as found.
    void countCompleteAnswers();
    // Coins fly from the counter to a hint button once the hint is paid (drawing only).
    void flyPaidCoins(const engine::ObjectRef& to);
    engine::World& world() const;

    PuzzleController& puzzle_;
};
