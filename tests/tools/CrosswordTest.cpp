// The crossword layout: every word crosses another, words touch only where they cross, the
// base word is always in, and the whole fits and is centred in the 8 x 8 grid. Checked on
// generated levels, and the shape rules themselves on hand-made grids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/TestWords.h"
#include "tools/levelkit/CrosswordBuilder.h"
#include "tools/levelkit/CrosswordRules.h"
#include "tools/levelkit/GenerationPlan.h"
#include "tools/levelkit/LevelGenerator.h"
#include "tools/levelkit/ScreenCells.h"

namespace {

using levelkit::AnswerEntry;
using levelkit::CrosswordBuilder;
using levelkit::CrosswordRules;
using levelkit::LevelContent;
using levelkit::Rng;

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "  " + l + "\n";
    return out;
}

// Runs the builder and stores its layout in a level, as the generator's levels would hold it. The
// seed fixes the random choices, so a failing layout can be made again from the seed and word
// limit in the trace.
LevelContent laidOut(const std::string& base, const std::vector<std::string>& candidates,
                     int maxWords, std::uint64_t seed) {
    CrosswordBuilder::Options options;
    options.maxWords = maxWords;
    Rng rng(seed);
    LevelContent level;
    CrosswordRules::fill(CrosswordBuilder(options).build(base, candidates, rng), 8, 8, level);
    // The base-word rule asks for an answer that uses the whole wheel, so the wheel must hold the
    // base's letters before the flaws are looked for.
    for (char ch : base) level.wheel.emplace_back(1, ch);
    return level;
}

TEST(Crossword, LaidOutWordsKeepEveryShapeRule) {
    const std::vector<std::string> candidates = {
        "MAST", "MATES", "MEAT", "TEAM", "TAME", "MARE", "REAM", "STEM", "TERM", "TRAM",
        "RATE", "TEAR", "EARS", "ARMS", "ATE", "EAT", "TEA", "ARM", "RAM", "SET", "SEA",
        "MAT", "MET", "STEAM", "TEAMS", "RATES", "TEARS", "STARE", "SMART", "STREAM"};
    // Counts the layouts that reached their word limit, out of 60 seeds times 4 limits, 240 in
    // all.
    int full = 0;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        for (int maxWords : {2, 5, 9, 12}) {
            const auto level = laidOut("MASTER", candidates, maxWords, seed);
            SCOPED_TRACE("seed " + std::to_string(seed) + ", up to " + std::to_string(maxWords));
            EXPECT_EQ(CrosswordRules::flaws(level, 8, 8), std::vector<std::string>{})
                << joined(CrosswordRules::flaws(level, 8, 8));
            EXPECT_LE(static_cast<int>(level.answers.size()), maxWords);
            if (static_cast<int>(level.answers.size()) == maxWords) ++full;
        }
    }
    // Without this floor, a builder that gave up after a few words would still pass the shape and
    // size checks above.
    EXPECT_GT(full, 150) << "a rich letter set should usually fill the crossword it is asked for";
}

// With no candidates the layout is one row of three cells. Of 8 columns 5 stay free, 2 to the left
// and 3 to the right; of 8 rows 7 stay free, 3 above and 4 below. The odd cell goes to the right
// and the bottom, so the word starts at r3c2.
TEST(Crossword, BaseWordAloneIsCentred) {
    const auto level = laidOut("CAT", {}, 4, 7);
    ASSERT_EQ(level.answers.size(), 1u);
    EXPECT_EQ(level.answers[0].cells, (std::vector<std::string>{"r3c2", "r3c3", "r3c4"}));
    // The grid is stored row by row, so r3c2 is index 26 of 64; "~" marks a cell without a letter.
    EXPECT_EQ(level.grid.at(3 * 8 + 2), "C");
    EXPECT_EQ(level.grid.at(0), "~");
    EXPECT_EQ(level.grid.size(), 64u);
}

// The limit of 5 leaves room for all four words, so BUZZ and FIZZ are missing only because they
// have no letter to cross on. ACT comes before CAT by the alphabet, although CAT is the base.
TEST(Crossword, WordSharingNoLetterIsNeverLaid) {
    const auto level = laidOut("CAT", {"BUZZ", "FIZZ", "ACT"}, 5, 3);
    ASSERT_EQ(level.answers.size(), 2u);
    EXPECT_EQ(level.answers[0].word, "ACT");
    EXPECT_EQ(level.answers[1].word, "CAT");
}

// The comparison is strict, so the same word laid twice would fail as well.
TEST(Crossword, AnswersAreOrderedByLengthThenAlphabet) {
    const auto level = laidOut("GARDEN", {"RED", "GRAND", "AND", "DEAR", "AGE", "EARN", "END"},
                               8, 11);
    for (std::size_t i = 1; i < level.answers.size(); ++i) {
        const auto& a = level.answers[i - 1].word;
        const auto& b = level.answers[i].word;
        EXPECT_TRUE(a.size() < b.size() || (a.size() == b.size() && a < b)) << a << " " << b;
    }
}

// The shape rules must catch each bad grid, or the layout tests above prove nothing.
TEST(Crossword, ShapeRulesCatchBadGrids) {
    // Builds a level from given cells, past the builder, so that it can hold layouts the builder
    // should not make.
    auto level = [](std::vector<AnswerEntry> answers, std::string wheel) {
        LevelContent l;
        for (char ch : wheel) l.wheel.emplace_back(1, ch);
        l.answers = std::move(answers);
        return l;
    };
    // The flaw is a part of the expected message, not the whole of it.
    struct Case {
        const char* what;
        LevelContent level;
        const char* flaw;
    };
    // The cells are chosen to break the named rule. Rows 3 and 5 have an empty row between them,
    // so those words do not touch but do not cross either; c5 follows straight on c4, so two words
    // read as one run; the wheel CATS has an S that CAT leaves unused; and column 8 is one past
    // the last, since columns run from 0 to 7.
    const std::vector<Case> cases = {
        {"parallel words side by side",
         level({{"CAT", {"r3c2", "r3c3", "r3c4"}}, {"ACT", {"r4c2", "r4c3", "r4c4"}}}, "CAT"),
         "touch without being an answer"},
        {"word that crosses nothing",
         level({{"CAT", {"r3c2", "r3c3", "r3c4"}}, {"ACT", {"r5c2", "r5c3", "r5c4"}}}, "CAT"),
         "crosses no other word"},
        {"word running on from another's end",
         level({{"CAT", {"r3c2", "r3c3", "r3c4"}}, {"ACT", {"r3c5", "r3c6", "r3c7"}}}, "CAT"),
         "touch without being an answer"},
        {"bent word", level({{"CAT", {"r3c2", "r3c3", "r4c3"}}}, "CAT"), "not a straight run"},
        {"off centre", level({{"CAT", {"r0c0", "r0c1", "r0c2"}}}, "CAT"), "not centred"},
        {"no base word", level({{"CAT", {"r3c2", "r3c3", "r3c4"}}}, "CATS"), "all the wheel"},
        {"outside the grid", level({{"CAT", {"r3c6", "r3c7", "r3c8"}}}, "CAT"),
         "outside the grid"},
    };
    for (const auto& c : cases) {
        const auto flaws = CrosswordRules::flaws(c.level, 8, 8);
        // One matching message is enough, because a bad grid may break several rules at once.
        bool found = false;
        for (const auto& f : flaws) found = found || f.find(c.flaw) != std::string::npos;
        EXPECT_TRUE(found) << c.what << ":\n" << joined(flaws);
    }
}

TEST(Crossword, GeneratedLevelsKeepEveryShapeRule) {
    const auto words = tools_test::testWords();
    levelkit::CategoryPlan plan;
    plan.number = 1;
    plan.name = "Word Baby";
    plan.letters = 6;
    plan.levels = 2;
    // Ranks are places in a frequency order, with 1 the most common, so the base word here has to
    // be more common than the other answers.
    plan.baseRank = 1000;
    plan.answerRank = 3500;
    plan.extraGrade = 50;
    plan.minAnswers = 3;
    plan.maxAnswers = 9;
    plan.lengthWeight = 150;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        levelkit::LevelGenerator::Options options;
        options.seed = seed;
        // The test words are few, so a level is not required to have extra words left over.
        options.minExtras = 0;
        // Made anew for each seed, so letter sets used up by one run do not narrow the next.
        levelkit::GenerationState state(words);
        Rng rng(seed);
        const auto category = levelkit::LevelGenerator(words, options).generateCategory(plan, state, rng);
        ASSERT_EQ(category.levels.size(), 2u);
        for (const auto& l : category.levels) {
            EXPECT_EQ(CrosswordRules::flaws(l, 8, 8), std::vector<std::string>{})
                << joined(CrosswordRules::flaws(l, 8, 8));
            EXPECT_GE(l.answers.size(), 3u);
        }
    }
}

}  // namespace
