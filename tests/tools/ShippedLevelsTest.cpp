// The shipped level file: clean under the checker, generated shape kept, the numbers the
// game and the home screen rely on, difficulty rising, and no blocked word anywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "tools/levelkit/Blocklist.h"
#include "tools/levelkit/ContentRules.h"
#include "tools/levelkit/FrequencyList.h"
#include "tools/levelkit/CrosswordRules.h"
#include "tools/levelkit/HomeScreenNames.h"
#include "tools/levelkit/LevelChecker.h"
#include "tools/levelkit/LevelFileReader.h"
#include "tools/levelkit/ScreenCells.h"
#include "tools/levelkit/LevelGenerator.h"
#include "tools/levelkit/WordList.h"
#include "tools/levelkit/WordPolicy.h"
#include "tools/levelkit/WordRules.h"

namespace {

using namespace levelkit;

// The level file is read once and shared by the tests in both of its forms: the raw one, which the
// checker judges, and the converted content, which the other rules walk through. The tests reach
// them through const references, so one test cannot change what the next one sees.
class ShippedFile : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto read = LevelFileReader::readFile(WW_SHIPPED_LEVELS);
        ASSERT_TRUE(read.ok) << read.error;
        // The raw file must be in place first, because the content is built from it on the next
        // line.
        raw_ = new RawLevelFile(std::move(read.file));
        content_ = new LevelFileContent(LevelFileReader::toContent(*raw_));
    }
    // Clearing the pointers after the deletes leaves no dangling address behind once the suite has
    // ended.
    static void TearDownTestSuite() {
        delete raw_;
        delete content_;
        raw_ = nullptr;
        content_ = nullptr;
    }
    // Valid only between the suite's set-up and tear-down, as the pointer is null outside that
    // span.
    static const RawLevelFile& raw() { return *raw_; }
    static const LevelFileContent& content() { return *content_; }

private:
    static RawLevelFile* raw_;
    static LevelFileContent* content_;
};

RawLevelFile* ShippedFile::raw_ = nullptr;
LevelFileContent* ShippedFile::content_ = nullptr;

TEST_F(ShippedFile, PassesTheChecker) {
    const auto findings = LevelChecker(ScreenCells::builtIn()).check(raw());
    std::string text;
    // At most 20 findings are printed so that a badly broken file stays readable. The failure
    // message still gives the full count.
    for (std::size_t i = 0; i < findings.size() && i < 20; ++i) text += findings[i].format() + "\n";
    EXPECT_TRUE(findings.empty()) << findings.size() << " findings, first ones:\n" << text;
}

TEST_F(ShippedFile, EveryLevelIsATrueCentredCrossword) {
    int flawed = 0;
    for (const auto& c : content().categories) {
        for (std::size_t i = 0; i < c.levels.size(); ++i) {
            // The size matches the built-in grid of 64 cells used by the checker test above.
            const auto flaws = CrosswordRules::flaws(c.levels[i], 8, 8);
            // The count goes up only for a flawed level, since the right side is skipped when the
            // list is empty. The first five get a message of their own: with 12 flawed levels
            // there are five messages, and the final check reports 12.
            if (!flaws.empty() && ++flawed <= 5) {
                ADD_FAILURE() << "Cat_" << c.number << " LVL_" << i + 1 << ": " << flaws.front();
            }
        }
    }
    EXPECT_EQ(flawed, 0);
}

TEST_F(ShippedFile, CategoriesMatchTheHomeScreenAndPricesClimb) {
    const auto& cats = content().categories;
    // Fatal, because the loop uses one index for both lists. Equal sizes keep it within the home
    // screen's names.
    ASSERT_EQ(cats.size(), HomeScreenNames::all().size());
    int total = 0;
    for (std::size_t i = 0; i < cats.size(); ++i) {
        SCOPED_TRACE("category " + std::to_string(i + 1));
        EXPECT_EQ(cats[i].name, HomeScreenNames::all()[i]);
        EXPECT_GE(cats[i].levels.size(), 40u);
        total += static_cast<int>(cats[i].levels.size());
        // The first category has no predecessor, so it is held to a fixed price, and this branch
        // keeps the index i - 1 from being used at zero.
        if (i == 0) {
            EXPECT_EQ(cats[i].cost, 0) << "the first category is free";
        } else {
            // Equal prices fail as well: 0, 300, 300 would be stopped at the third category.
            EXPECT_GT(cats[i].cost, cats[i - 1].cost) << "each category dearer than the last";
        }
    }
    EXPECT_GE(total, 1500);
    // A new player has 500 coins and must be able to open the second category at once,
    // since unlocking needs more coins than the price.
    EXPECT_LT(cats.at(1).cost, 500);
}

// Levels grow through the game: two or three answers at first, five on average from
// category 6, seven and 35 letters to find over the last seven categories; letters to find
// never fall from one category to the next, and each category ends harder than it starts.
TEST_F(ShippedFile, DifficultyRisesWithTheCategory) {
    std::size_t lastLetters = 0;
    double lastFind = 0, lastAnswers = 0, lateAnswers = 0, lateFind = 0;
    std::size_t lateLevels = 0;
    for (const auto& c : content().categories) {
        SCOPED_TRACE("category " + std::to_string(c.number));
        const std::size_t letters = c.levels.front().wheel.size();
        double answers = 0, find = 0;
        const std::size_t tenth = std::max<std::size_t>(1, c.levels.size() / 10);
        double firstTenth = 0, lastTenth = 0;
        for (std::size_t i = 0; i < c.levels.size(); ++i) {
            const auto& l = c.levels[i];
            EXPECT_EQ(l.wheel.size(), letters) << "one letter count per category";
            std::size_t longest = 0;
            for (const auto& a : l.answers) {
                find += static_cast<double>(a.word.size());
                longest = std::max(longest, a.word.size());
            }
            EXPECT_EQ(longest, letters) << "the longest answer uses every wheel letter, level " << i + 1;
            if (c.number <= 2) {
                EXPECT_GE(l.answers.size(), 2u);
                EXPECT_LE(l.answers.size(), 3u);
            }
            answers += static_cast<double>(l.answers.size());
            if (i < tenth) firstTenth += static_cast<double>(l.answers.size());
            if (i >= c.levels.size() - tenth) lastTenth += static_cast<double>(l.answers.size());
        }
        EXPECT_GT(lastTenth, firstTenth) << "the category's last levels have more answers";
        if (c.number >= 15) {
            lateAnswers += answers;
            lateFind += find;
            lateLevels += c.levels.size();
        }
        answers /= static_cast<double>(c.levels.size());
        find /= static_cast<double>(c.levels.size());
        if (c.number >= 6) {
            EXPECT_GE(answers, 5.0);
        }
        EXPECT_GE(letters, lastLetters);
        EXPECT_GE(find + 0.5, lastFind) << "letters to find fall";
        EXPECT_GE(answers + 0.15, lastAnswers) << "answers per level fall";
        lastLetters = letters;
        lastFind = find;
        lastAnswers = answers;
    }
    ASSERT_GT(lateLevels, 0u);
    EXPECT_GE(lateAnswers / static_cast<double>(lateLevels), 7.0);
    EXPECT_GE(lateFind / static_cast<double>(lateLevels), 35.0);
    EXPECT_EQ(content().categories.front().levels.front().wheel.size(), 4u);
    EXPECT_EQ(lastLetters, 6u);
}

// The goals the file is made for: players know the answers, an answer comes back only
// after a long while, every level has extra words, and there are many levels. They need the frequency list that the level tools' set-up installs.
TEST_F(ShippedFile, AnswersAreFamiliarAndSeldomRepeat) {
    if (!FrequencyList::installedIn(FrequencyList::kDefaultDir)) {
        GTEST_SKIP() << "no word frequencies in " << FrequencyList::kDefaultDir
                     << " (scripts/levels-setup.sh installs them; CI runs it)";
    }
    const auto frequencies = FrequencyList::load(FrequencyList::kDefaultDir);
    std::string text;
    for (const auto& f : ContentRules::check(content(), frequencies)) text += f.format() + "\n";
    EXPECT_TRUE(text.empty()) << text;
    std::size_t levels = 0;
    for (const auto& c : content().categories) levels += c.levels.size();
    EXPECT_GE(levels, 2000u);
}

// Every real word a wheel spells is in its level, as an answer or an extra; no answer is a
// word the policy keeps out and no word it never shows is there. Needs the SCOWL lists.
TEST_F(ShippedFile, KeepsEveryWordOfItsWheelsAndTheWordPolicy) {
    const std::filesystem::path dir = LevelGenerator::kDefaultWordDir;
    if (!std::filesystem::exists(dir / "english-words.10")) {
        GTEST_SKIP() << "no SCOWL lists in " << dir << " (scripts/setup.sh installs scowl)";
    }
    const auto policy = WordPolicy::load(LevelGenerator::kDefaultPolicy);
    const auto words = LevelGenerator::listWords(dir, policy);
    auto daily = LevelFileReader::readFile(WW_ASSET_TEXT_DIR "/daily.xml");
    ASSERT_TRUE(daily.ok) << daily.error;
    const auto pool = LevelFileReader::toContent(daily.file);
    for (const LevelFileContent* file : {&content(), &pool}) {
        std::string text;
        const auto findings = WordRules::check(*file, words, policy);
        for (std::size_t i = 0; i < findings.size() && i < 20; ++i) text += findings[i].format() + "\n";
        EXPECT_TRUE(findings.empty()) << findings.size() << " findings, first ones:\n" << text;
    }
}

TEST_F(ShippedFile, NoLetterSetIsUsedTwice) {
    // One map spans all categories, so a repeat is caught even when the two levels lie far apart.
    // It keeps the place of first use for the message.
    std::map<std::string, std::string> seen;
    for (const auto& c : content().categories) {
        for (std::size_t i = 0; i < c.levels.size(); ++i) {
            std::string letters;
            for (const auto& tile : c.levels[i].wheel) letters += tile;
            const std::string where = "Cat_" + std::to_string(c.number) + " LVL_" + std::to_string(i + 1);
            // On a repeat the insertion fails and the iterator points to the earlier entry, which
            // lets the message name both levels.
            const auto [it, fresh] = seen.emplace(WordList::keyOf(letters), where);
            EXPECT_TRUE(fresh) << where << " repeats the letters of " << it->second;
        }
    }
}

TEST_F(ShippedFile, HoldsNoBlockedWord) {
    const auto blocklist = Blocklist::load(WW_TOOLS_DIR "/blocklist.txt");
    // Answers and extras go into one set, so a word used in many levels is looked up once and
    // reported once.
    std::set<std::string> shown;
    for (const auto& c : content().categories) {
        for (const auto& l : c.levels) {
            for (const auto& a : l.answers) shown.insert(a.word);
            shown.insert(l.extras.begin(), l.extras.end());
        }
    }
    // Guards the loop below, which would pass without testing anything if no words had been
    // collected.
    EXPECT_GT(shown.size(), 3000u);
    for (const auto& word : shown) EXPECT_FALSE(blocklist.blocks(word)) << word;
}

}  // namespace

namespace {

using namespace levelkit;

// The daily puzzles' pool (assets/text/daily.xml): the level file's format, one category
// "Daily", enough levels for more than a year of days, each a mid-game puzzle.
TEST(ShippedDailyPool, PassesTheCheckerAndHoldsMidGamePuzzles) {
    auto read = LevelFileReader::readFile(WW_ASSET_TEXT_DIR "/daily.xml");
    ASSERT_TRUE(read.ok) << read.error;
    const auto findings = LevelChecker(ScreenCells::builtIn(), {LevelChecker::dailyName()}).check(read.file);
    std::string text;
    for (std::size_t i = 0; i < findings.size() && i < 20; ++i) text += findings[i].format() + "\n";
    EXPECT_TRUE(findings.empty()) << findings.size() << " findings, first ones:\n" << text;
    const auto pool = LevelFileReader::toContent(read.file);
    ASSERT_EQ(pool.categories.size(), 1u);
    EXPECT_EQ(pool.categories.front().name, "Daily");
    EXPECT_GE(pool.categories.front().levels.size(), 400u);
    for (const auto& l : pool.categories.front().levels) {
        EXPECT_GE(l.wheel.size(), 5u);
        EXPECT_LE(l.wheel.size(), 6u);
        EXPECT_GE(l.answers.size(), 5u);
        EXPECT_LE(l.answers.size(), 8u);
        EXPECT_TRUE(CrosswordRules::flaws(l, 8, 8).empty());
    }
}

// The pool's letters are never a level's of the level file, and its answers follow the
// file's content rules (bar the first categories' one, which has no meaning here).
TEST(ShippedDailyPool, TakesNoLetterSetOfTheLevelsAndKeepsTheContentRules) {
    auto levels = LevelFileReader::readFile(WW_SHIPPED_LEVELS);
    auto daily = LevelFileReader::readFile(WW_ASSET_TEXT_DIR "/daily.xml");
    ASSERT_TRUE(levels.ok && daily.ok);
    const auto keys = [](const LevelFileContent& file) {
        std::map<std::string, std::string> out;
        for (const auto& c : file.categories) {
            for (std::size_t i = 0; i < c.levels.size(); ++i) {
                std::string letters;
                for (const auto& tile : c.levels[i].wheel) letters += tile;
                out.emplace(WordList::keyOf(letters), "Cat_" + std::to_string(c.number) + " LVL_" + std::to_string(i + 1));
            }
        }
        return out;
    };
    const auto pool = LevelFileReader::toContent(daily.file);
    const auto used = keys(LevelFileReader::toContent(levels.file));
    for (const auto& [key, where] : keys(pool)) {
        EXPECT_EQ(used.count(key), 0u) << "daily " << where << " has the letters of levels.xml's " << used.at(key);
    }
    if (!FrequencyList::installedIn(FrequencyList::kDefaultDir)) {
        GTEST_SKIP() << "no word frequencies in " << FrequencyList::kDefaultDir;
    }
    ContentRules::Limits limits;
    limits.easyCategories = 0;
    std::string text;
    for (const auto& f : ContentRules::check(pool, FrequencyList::load(FrequencyList::kDefaultDir), limits)) {
        text += f.format() + "\n";
    }
    EXPECT_TRUE(text.empty()) << text;
}

}  // namespace
