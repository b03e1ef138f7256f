#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/levelkit/FrequencyList.h"
#include "tools/levelkit/GenerationPlan.h"
#include "tools/levelkit/LevelModel.h"
#include "tools/levelkit/Rng.h"
#include "tools/levelkit/WordList.h"

namespace levelkit {

// What the categories made so far have taken: letter sets (never used twice) and how often
// each word has been an answer.
struct GenerationState {
    explicit GenerationState(const WordList& words)
        : setUsed(words.letterSets().size(), false), answerUses(words.words().size(), 0) {}
    std::vector<bool> setUsed;   // by index into WordList::letterSets()
    std::vector<int> answerUses;  // by index into WordList::words()
};

// How many levels a category could have made when its turn came: the free letter sets that
// hold a base word and enough answers under its plan and the repeat limit.
struct CategorySupply {
    int number = 0;
    int letterSets = 0;
    int made = 0;
};

// Makes the level file from a ranked word list and a plan. For each level: a base word of
// the category's length gives the wheel; answers are common words spelled from those
// letters, laid out as a crossword with the base word in; every other real word becomes an
// extra. No letter set is used twice in a file and no word is an answer more than
// maxRepeats times. The same seed, word lists and plan give the same file.
class LevelGenerator {
public:
    // The seed of the shipped assets/text/levels.xml.
    static constexpr std::uint64_t kShippedSeed = 20240611;
    static constexpr const char* kDefaultWordDir = "/usr/share/dict/scowl";

    // The word list levelgen uses: english-words.NN up to maxGrade, 3 to 6 letters, less the
    // blocklist and the skip list, ranked by the frequency list (the proper-name lists up to
    // maxGrade tell the names apart).
    static WordList standardWords(const std::filesystem::path& wordDir, int maxGrade,
                                  const std::filesystem::path& blocklist,
                                  const std::filesystem::path& skipList,
                                  const FrequencyList& frequencies);

    // The lists named in the file's note: what regenerating the file needs.
    static std::string listNote(const FrequencyList& frequencies);

    struct Options {
        std::uint64_t seed = 1;
        int attempts = 10;     // crossword orders tried per level
        // Times one word may be an answer in the whole file. The file's rule allows 6; 3
        // spreads the answers over more words and still fills the built-in plan.
        int maxRepeats = 3;
        // Order points a candidate loses for each time it already was an answer, so that
        // fresh words are laid first.
        double repeatPenalty = 3.0;
        std::string listNote;  // the word lists' names and versions, for the file's note
        bool allowShort = false;  // a category the supply cannot fill gets fewer levels
                                  // instead of an error (to try out a plan)
    };

    LevelGenerator(const WordList& words, Options options);

    // Throws std::runtime_error when a category cannot get all its levels. `supply`, when
    // given, receives each category's supply.
    LevelFileContent generate(const GenerationPlan& plan,
                              std::vector<CategorySupply>* supply = nullptr) const;

    // One category; letter sets and answers taken are added to `state`.
    CategoryContent generateCategory(const CategoryPlan& plan, GenerationState& state, Rng& rng,
                                     CategorySupply* supply = nullptr) const;

    // One level from the letter set (an index into WordList::letterSets()), or none when it
    // cannot meet the plan.
    std::optional<LevelContent> makeLevel(std::size_t set, const CategoryPlan& plan,
                                          const GenerationState& state, Rng& rng) const;

private:
    bool answerable(std::size_t word, int maxRank, const CategoryPlan& plan,
                    const GenerationState& state) const;

    const WordList& words_;
    Options options_;
};

}  // namespace levelkit
