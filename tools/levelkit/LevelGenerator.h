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
#include "tools/levelkit/WordPolicy.h"

namespace levelkit {

// What the levels made so far have taken: letter sets (never used twice), how often each word
// has been an answer and at which level of play order it last was.
struct GenerationState {
    explicit GenerationState(const WordList& words)
        : setUsed(words.letterSets().size(), false),
          answerUses(words.words().size(), 0),
          lastAnswerAt(words.words().size(), -1) {}
    // The same letter sets taken, the answers forgotten: for a second file (the daily pool)
    // whose letters differ from the first's.
    void forgetAnswers() {
        std::fill(answerUses.begin(), answerUses.end(), 0);
        std::fill(lastAnswerAt.begin(), lastAnswerAt.end(), -1);
        levelsMade = 0;
    }
    std::vector<bool> setUsed;    // by index into WordList::letterSets()
    std::vector<int> answerUses;  // by index into WordList::words()
    std::vector<int> lastAnswerAt;  // play-order index of the level, -1: never an answer
    int levelsMade = 0;             // play-order index of the next level
};

// How many levels a category could have made when its turn came: the free letter sets that
// hold a base word and enough answers under its plan.
struct CategorySupply {
    int number = 0;
    int letterSets = 0;
    int made = 0;
};

// Makes the level file from a ranked word list and a plan. For each level: a base word of
// the category's length gives the wheel; every word of the letters common enough for the
// category (its answer rank) is an answer where the crossword takes it, laid with the base
// word in; every other real word becomes an extra. No letter set is used twice, no word is an
// answer within `spacing` levels of its last time or more than `maxUses` times. The same
// seed, word lists and plan give the same file.
class LevelGenerator {
public:
    // The seed of the shipped assets/text/levels.xml.
    static constexpr std::uint64_t kShippedSeed = 20240611;
    static constexpr const char* kDefaultWordDir = "/usr/share/dict/scowl";

    // The word list levelgen uses: SCOWL's english-, american- and british-words.NN up to
    // maxGrade, 3 to 6 letters, less the blocklist, the skip list and the words the policy
    // never shows, ranked by the frequency list (the proper-name lists up to maxGrade tell
    // the names apart).
    static WordList standardWords(const std::filesystem::path& wordDir, int maxGrade,
                                  const std::filesystem::path& blocklist,
                                  const std::filesystem::path& skipList,
                                  const std::filesystem::path& policy,
                                  const FrequencyList& frequencies);
    static constexpr const char* kDefaultPolicy = WW_TOOLS_DIR "/levelgen/wordpolicy.txt";
    // The same words, unranked, as the checker reads them: the standard lists, blocklist and
    // skip list, less what the policy never shows.
    static WordList listWords(const std::filesystem::path& wordDir, const WordPolicy& policy);
    static constexpr const char* kDefaultSkipList = WW_TOOLS_DIR "/levelgen/skipwords.txt";
    static constexpr const char* kDefaultBlocklist = WW_TOOLS_DIR "/blocklist.txt";

    // The lists named in the file's note: what regenerating the file needs.
    static std::string listNote(const FrequencyList& frequencies);

    struct Options {
        std::uint64_t seed = 1;
        int attempts = 120;    // crossword orders tried per level
        int maxUses = 12;      // times one word may be an answer in the whole file
        int spacing = 50;      // levels of play order before an answer may come back
        int minExtras = 2;     // extra words a level needs, so that every level has some
        std::string listNote;  // the word lists' names and versions, for the file's note
        bool allowShort = false;  // a category the supply cannot fill gets fewer levels
                                  // instead of an error (to try out a plan)
    };

    LevelGenerator(const WordList& words, Options options);

    // Throws std::runtime_error when a category cannot get all its levels. `supply`, when
    // given, receives each category's supply; `state`, when given, what the file took.
    LevelFileContent generate(const GenerationPlan& plan,
                              std::vector<CategorySupply>* supply = nullptr,
                              GenerationState* state = nullptr) const;
    // The daily pool: one category whose levels take turns among the pool plan's rows (one
    // row per wheel length), from the letter sets the level file left free (`taken`, as
    // generate() gave it back). Its answers are spaced and capped on their own.
    LevelFileContent generateDaily(const GenerationPlan& pool, GenerationState taken,
                                   CategorySupply* supply = nullptr) const;

    // One category; letter sets and answers taken are added to `state`.
    CategoryContent generateCategory(const CategoryPlan& plan, GenerationState& state, Rng& rng,
                                     CategorySupply* supply = nullptr) const;

    // One level from the letter set (an index into WordList::letterSets()), or none when it
    // cannot meet the plan.
    std::optional<LevelContent> makeLevel(std::size_t set, const CategoryPlan& plan,
                                          const GenerationState& state, Rng& rng) const;

private:
    struct SetCandidate;
    std::vector<SetCandidate> candidates(const CategoryPlan& plan, const GenerationState& state) const;
    // Levels in play order, slot k following plans[k % plans.size()].
    std::vector<LevelContent> makeLevels(const std::vector<CategoryPlan>& plans, int levels,
                                         GenerationState& state, Rng& rng,
                                         CategorySupply* supply) const;
    bool answerable(std::size_t word, int maxRank, const CategoryPlan& plan,
                    const GenerationState& state) const;

    const WordList& words_;
    Options options_;
};

}  // namespace levelkit
