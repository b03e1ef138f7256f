// The file-wide content rules: familiar answers by the frequency list, few repeats, many
// different words, and no letter set used twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/levelkit/ContentRules.h"
#include "tools/levelkit/FrequencyList.h"

namespace {

using namespace levelkit;

// Ranks: CAT 1, ACT 2, DOG 3, GOD 4, RAT 5, ART 6, TAR 7; TACO is not listed.
FrequencyList frequencies() {
    // parse refuses a list whose counts rise, so they fall from 9 to 3; the rank is the place in
    // the list, not the count.
    return FrequencyList::parse(R"([{"word": "cat", "count": 9}, {"word": "act", "count": 8},
        {"word": "dog", "count": 7}, {"word": "god", "count": 6}, {"word": "rat", "count": 5},
        {"word": "art", "count": 4}, {"word": "tar", "count": 3}])", "1");
}

LevelContent level(const std::string& wheel, const std::vector<std::string>& answers) {
    LevelContent l;
    // Each character becomes a tile of its own. The answers below get no cells, as these tests
    // need no layout.
    for (char ch : wheel) l.wheel.emplace_back(1, ch);
    for (const auto& a : answers) l.answers.push_back(AnswerEntry{a, {}});
    return l;
}

LevelFileContent file(const std::vector<std::vector<LevelContent>>& categories) {
    LevelFileContent f;
    int number = 0;
    for (const auto& levels : categories) {
        CategoryContent c;
        // Numbers start at 1 and follow the order given, so the first inner list is the easy
        // category when easyCategories is 1.
        c.number = ++number;
        c.levels = levels;
        f.categories.push_back(c);
    }
    return f;
}

TEST(ContentRules, EachRuleFailsTheFileThatBreaksIt) {
    ContentRules::Limits limits;
    limits.commonRank = 6;     // TAR (7) and TACO (unlisted) are rare
    limits.easyCategories = 1;
    limits.easyRank = 2;       // in category 1 only CAT and ACT count as common
    // Two uses of an answer are allowed, a third is reported.
    limits.maxRepeats = 2;
    limits.minDistinct = 0.5;
    limits.minWithinCommon = 0.75;
    limits.minEasyWithin = 0.5;
    struct Case {
        const char* what;
        LevelFileContent content;
        std::vector<std::string> rules;  // the rules reported, in order
    };
    // In "rare answers" TAR and TACO fall outside rank 6, which leaves 4 of 6 answers, 0.67
    // against 0.75. In "the same two words everywhere" 2 of 6 are different, 0.33 against 0.5, and
    // CAT and ACT each come three times, hence two repeats. In the last case only CAT of four
    // answers is within rank 2, 0.25 against 0.5.
    const Case cases[] = {
        {"clean", file({{level("CAT", {"CAT", "ACT"})}, {level("DOG", {"DOG", "GOD"}),
                                                          level("ART", {"RAT", "ART"})}}),
         {}},
        {"letter set twice",
         file({{level("CAT", {"CAT", "ACT"})}, {level("TCA", {"CAT", "ACT"}), level("DOG", {"DOG", "GOD"})}}),
         {"letter set"}},
        {"answer three times", file({{level("CAT", {"CAT", "ACT"})}, {level("CATS", {"CAT", "GOD"}),
                                                                     level("CATX", {"CAT", "DOG"})}}),
         {"repeats"}},
        {"the same two words everywhere",
         file({{level("CAT", {"CAT", "ACT"})}, {level("CATS", {"CAT", "ACT"}), level("CATX", {"CAT", "ACT"})}}),
         {"variety", "repeats", "repeats"}},
        {"rare answers", file({{level("CAT", {"CAT", "ACT"})}, {level("RAT", {"TAR", "RAT"}),
                                                               level("ACOT", {"TACO", "ACT"})}}),
         {"frequency"}},
        {"first categories not common enough",
         file({{level("DOG", {"DOG", "GOD"}), level("CAT", {"CAT", "RAT"})}, {}}), {"frequency"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> rules;
        std::string text;
        // The rules are gathered in the order reported, so a finding too many, one missing or a
        // wrong order all fail; the text is kept for the failure message.
        for (const auto& f : ContentRules::check(c.content, frequencies(), limits)) {
            rules.push_back(f.rule);
            text += f.format() + "\n";
        }
        EXPECT_EQ(rules, c.rules) << c.what << ":\n" << text;
    }
}

TEST(ContentRules, VarietyCountsDifferentWordsAmongAllAnswers) {
    ContentRules::Limits limits;
    // Rank 100 takes in the whole list of seven, so word frequency adds no finding here.
    limits.commonRank = 100;
    limits.easyRank = 100;
    limits.minDistinct = 0.6;
    // 5 answers, 3 different words: exactly 60 % passes; one more repeat fails.
    const auto atLimit = file({{level("CAT", {"CAT", "ACT"}), level("CATS", {"CAT", "ACT", "DOG"})}});
    EXPECT_TRUE(ContentRules::check(atLimit, frequencies(), limits).empty());
    // The second DOG makes six answers with still three different ones, 3 / 6 = 50.0%, below 0.6.
    const auto below = file({{level("CAT", {"CAT", "ACT"}), level("CATS", {"CAT", "ACT", "DOG", "DOG"})}});
    const auto findings = ContentRules::check(below, frequencies(), limits);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].rule, "variety");
    EXPECT_EQ(findings[0].text, "50.0%");
}

}  // namespace
