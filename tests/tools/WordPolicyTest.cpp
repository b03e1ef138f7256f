// The designer's word lists: the policy's groups and how far each reaches, the strict
// one-word-a-line reading of the policy and the skip list, the shipped files' reviewed
// choices, and both spellings of a word read from the word lists.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/tools/TestWords.h"
#include "tools/levelkit/GenerationPlan.h"
#include "tools/levelkit/LevelGenerator.h"
#include "tools/levelkit/MeaningsFile.h"
#include "tools/levelkit/TextFile.h"
#include "tools/levelkit/WordList.h"
#include "tools/levelkit/WordPolicy.h"
#include "tools/levelkit/WordRules.h"

namespace {

using namespace levelkit;

TEST(WordPolicy, GroupsKeepWordsOutOfAnswersOrOutOfLevels) {
    const auto policy = WordPolicy::parse(
        "# comment\n"
        "[archaic: not an answer] Forms out of speech.\n"
        "doth\n"
        "  thine  \n"
        "\n"
        "[crude: never shown] Bodily words.\n"
        "snot\n");
    ASSERT_EQ(policy.groups().size(), 2u);
    EXPECT_EQ(policy.groups()[0].reason, "Forms out of speech.");
    struct Case {
        const char* word;
        bool answer, shown;
    };
    for (const Case c : {Case{"doth", false, true}, Case{"THINE", false, true}, Case{"snot", false, false},
                         Case{"SNOT", false, false}, Case{"dote", true, true}, Case{"snots", true, true}}) {
        EXPECT_EQ(policy.allowsAnswer(c.word), c.answer) << c.word;
        EXPECT_EQ(policy.allowsShowing(c.word), c.shown) << c.word;
    }
    ASSERT_NE(policy.groupOf("snot"), nullptr);
    EXPECT_EQ(policy.groupOf("snot")->name, "crude");
}

TEST(WordPolicy, MalformedLinesAreRejectedWithTheirNumber) {
    const std::string head = "[archaic: not an answer] Old forms.\n";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"doth\n", "before the first group"},
        {head + "gonna wanna\n", "one word a line"},
        {head + "Doth\n", "lower-case"},
        {head + "do-th\n", "lower-case"},
        {head + "[chat: maybe] Why.\n", "\"not an answer\" or \"never shown\""},
        {head + "[chat: never shown]\n", "needs its reason"},
        {head + "[: never shown] Why.\n", "needs a name"},
        {head + "[chat never shown] Why.\n", "group header"},
        {head + "[chat: never shown Why.\n", "ends with ]"},
        {head + "doth\n[chat: never shown] Why.\ndoth\n", "already in the group archaic"},
    };
    for (const auto& [text, why] : cases) {
        try {
            WordPolicy::parse(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(why), std::string::npos) << what;
            EXPECT_NE(what.find(" line "), std::string::npos) << what;
        }
    }
}

// The skip list is read strictly: a line of several words is an error, not one entry that
// keeps none of them out.
TEST(SkipList, IsOneWordALineStrictly) {
    EXPECT_EQ(readStrictWordLines("# odd forms\nhes\n  tis \n\nyous\n", "skip list"),
              (std::vector<std::string>{"hes", "tis", "yous"}));
    for (const char* bad : {"hes\ngonna wanna gotta\n", "hes\nHes\n", "hes\nhe's\n"}) {
        try {
            readStrictWordLines(bad, "skip list");
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("skip list line 2"), std::string::npos) << e.what();
        }
    }
}

// The reviewed lists: everyday words are off the skip list, and the policy's groups keep the
// words a player should not meet as answers.
TEST(SkipList, ShippedListsReadAndKeepEverydayWords) {
    const auto skip = readStrictWordLines(readTextFile(LevelGenerator::kDefaultSkipList), "skip list");
    for (const char* everyday : {"ups", "wed", "ill", "shed"}) {
        EXPECT_EQ(std::count(skip.begin(), skip.end(), everyday), 0) << everyday;
    }
    const auto policy = WordPolicy::load(LevelGenerator::kDefaultPolicy);
    for (const char* word : {"doth", "shalt", "thine", "dunno", "sorta", "betcha", "whats", "eights",
                             "threes", "napalm", "gunned", "bong"}) {
        EXPECT_FALSE(policy.allowsAnswer(word)) << word;
        EXPECT_TRUE(policy.allowsShowing(word)) << word << " may still be an extra word";
    }
    for (const char* word : {"snot", "barf", "enema", "herpes", "nip", "bra"}) {
        EXPECT_FALSE(policy.allowsShowing(word)) << word;
    }
    for (const char* word : {"eye", "shoe", "line", "tile", "listen", "silent"}) {
        EXPECT_TRUE(policy.allowsAnswer(word)) << word;
    }
}

// Both spellings of a word come from the word lists (COLOR and COLOUR), as words of their
// own grades; the policy's never-shown words are not read at all.
TEST(WordLists, AmericanAndBritishSpellingsAreBothWords) {
    testing_support::TempDir dir;
    const auto write = [&](const char* name, const char* text) {
        std::ofstream(dir.path() / name) << text;
    };
    write("english-words.10", "cat\nsnot\nact\n");
    write("american-words.10", "color\ngray\n");
    write("british-words.20", "colour\ngrey\n");
    write("american-words.95", "colr\n");  // above the grade asked for
    write("canadian-words.10", "colour\n");
    const auto policy = WordPolicy::parse("[crude: never shown] Why.\nsnot\n");
    const auto words = WordList::load(dir.path(), 50, 3, 6, Blocklist{}, {}, policy);
    std::vector<std::string> texts;
    for (const auto& w : words.words()) texts.push_back(w.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"ACT", "CAT", "COLOR", "COLOUR", "GRAY", "GREY"}));
    EXPECT_EQ(words.gradeOf("COLOUR"), 20);
    EXPECT_EQ(words.gradeOf("COLOR"), 10);
}

// The checker's word rules: a word of the wheel missing from its level, an answer the policy
// keeps out, a never-shown word among the extras.
TEST(WordRules, ReportMissingWordsAndPolicyBreaches) {
    const auto words = tools_test::testWords();  // CAT, ACT, TAC spell from C A T
    const auto policy = WordPolicy::parse("[odd: not an answer] Why.\ntac\n[crude: never shown] Why.\nact\n");
    const auto level = [](std::vector<std::string> answers, std::vector<std::string> extras) {
        LevelContent l;
        l.wheel = {"T", "A", "C"};
        for (auto& a : answers) l.answers.push_back(AnswerEntry{a, {}});
        l.extras = std::move(extras);
        LevelFileContent f;
        f.categories.push_back(CategoryContent{1, "Word Baby", 0, {l}});
        return f;
    };
    struct Case {
        const char* what;
        LevelFileContent file;
        std::vector<std::string> found;  // rule: text
    };
    const Case cases[] = {
        {"every word in, each where the policy lets it", level({"CAT"}, {"TAC", "ACT"}),
         {"policy: ACT"}},
        {"a word left out", level({"CAT"}, {"TAC"}), {"missing word: ACT"}},
        {"an answer the policy keeps out", level({"CAT", "TAC"}, {"ACT"}), {"policy: TAC", "policy: ACT"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> found;
        for (const auto& f : WordRules::check(c.file, words, policy)) found.push_back(f.rule + ": " + f.text);
        EXPECT_EQ(found, c.found) << c.what;
    }
}

}  // namespace

// The designer's files of one entry a line share one reader: each skips the same blank and
// comment lines (spaces, tabs, CRs, an indented '#') and names the same line of a bad entry.
TEST(EntryLines, EveryFileSkipsTheSameLinesAndNamesTheBadOnesLine) {
    const std::string preamble = "# a comment\r\n  \t \n\t# an indented comment\r\n\n";
    const struct {
        const char* file;
        std::function<void(const std::string&)> read;
        std::string good;  // the entries of a file that reads
        std::string bad;   // an entry that does not, on line 5
    } cases[] = {
        {"skip list", [](const std::string& t) { readStrictWordLines(t, "skip list"); }, "hes\r\n", "Hes\n"},
        {"word policy", [](const std::string& t) { WordPolicy::parse(t); },
         "[odd: not an answer] archaic\r\ndoth\n", "[odd: maybe] archaic\n"},
        {"glosses", [](const std::string& t) { MeaningsFile::parseGlosses(t); }, "hey i hello\r\n", "hey\n"},
        {"plan", [](const std::string& t) { GenerationPlan::parse(t); }, GenerationPlan::builtIn().toText(),
         "not the header\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_NO_THROW(c.read(preamble + c.good));
        try {
            c.read(preamble + c.bad);
            ADD_FAILURE() << "accepted: " << c.bad;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(std::string(c.file) + " line 5: "), std::string::npos) << e.what();
        }
    }
}
