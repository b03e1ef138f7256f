#pragma once
#include <string>
#include <vector>

namespace engine {
class World;
}

class PuzzleController;

// Judges a swiped word (an answer, a repeated answer, an extra word, a repeated extra word or
// a wrong word) and shows the verdict: the notice, the line's colour, the sound, the word's
// grow and the clean-up after it.
class WordJudge {
public:
    explicit WordJudge(PuzzleController& puzzle) : puzzle_(puzzle) {}

    void checkWord(std::string word);
    // The answer is complete in the grid already (through hints or crossing answers).
    bool doneByHint(const std::string& answer) const;
    void setNotificationText(std::string text);
    void hideNotification();
    // The swiped word's display after its grow; the level ends here once nothing is left.
    void scaleBackToNormal();
    void setTextToNormal();
    // The praise for a found answer: sized by the word's length and the answers found in a
    // row (`streak`, this one included), the first of that size in the shuffled list.
    static const std::string& praiseFor(const std::string& word, int streak, const std::vector<std::string>& shuffled);
    // Shuffles the list in place with the game's seeded numbers; returns it.
    std::vector<std::string>& shuffledList(std::vector<std::string>& list);

private:
    // The verdicts, each with all it shows.
    void repeated(const std::string& word);
    void answerFound(const std::string& word);
    void extraWordFound(const std::string& word);
    void wrongWord();
    // The swiped tiles' letters fly from where they stand to the answer's cells.
    void flyLettersFromTiles();
    bool cellsShow(const std::string& cells) const;
    engine::World& world() const;

    PuzzleController& puzzle_;
    int answerStreak_ = 0;  // answers found since the last wrong word
};
