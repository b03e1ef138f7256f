#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "tools/levelkit/GenerationPlan.h"
#include "tools/levelkit/LevelModel.h"
#include "tools/levelkit/Rng.h"
#include "tools/levelkit/WordList.h"

namespace levelkit {

// Makes the level file from a word list and a plan. For each level: a base word of the
// category's length gives the wheel; answers are words spelled from those letters, laid out
// as a crossword with the base word in; the other real words become extras. No letter set
// is used twice in a file. The same seed, word list and plan give the same file.
class LevelGenerator {
public:
    // The seed of the shipped assets/text/levels.xml.
    static constexpr std::uint64_t kShippedSeed = 20240611;
    static constexpr const char* kDefaultWordDir = "/usr/share/dict/scowl";

    // The word list levelgen uses: english-words.NN up to maxGrade, 3 to 6 letters, less the
    // blocklist and the skip list.
    static WordList standardWords(const std::filesystem::path& wordDir, int maxGrade,
                                  const std::filesystem::path& blocklist,
                                  const std::filesystem::path& skipList);

    struct Options {
        std::uint64_t seed = 1;
        int attempts = 10;  // crossword orders tried per level
    };

    LevelGenerator(const WordList& words, Options options);

    // Throws std::runtime_error when a category cannot get all its levels.
    LevelFileContent generate(const GenerationPlan& plan) const;

    // One category; letter sets taken are added to `usedKeys`.
    CategoryContent generateCategory(const CategoryPlan& plan, std::set<std::string>& usedKeys,
                                     Rng& rng) const;

    // One level from the letter set `key`, or none when it cannot meet the plan.
    std::optional<LevelContent> makeLevel(const std::string& key, const CategoryPlan& plan,
                                          Rng& rng) const;

private:
    const WordList& words_;
    Options options_;
};

}  // namespace levelkit
