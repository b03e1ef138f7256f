// The file-wide content rules: familiar answers by the frequency list, repeats spaced and
// capped, extra words in every level, and no letter set used twice.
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

LevelContent level(const std::string& wheel, const std::vector<std::string>& answers,
                   std::vector<std::string> extras = {"TA", "AT"}) {
    LevelContent l;
    for (char ch : wheel) l.wheel.emplace_back(1, ch);
    for (const auto& a : answers) l.answers.push_back(AnswerEntry{a, {}});
    l.extras = std::move(extras);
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
    limits.maxUses = 2;
    limits.spacing = 2;
    limits.minWithinCommon = 0.75;
    limits.minEasyWithin = 0.5;
    struct Case {
        const char* what;
        LevelFileContent content;
        std::vector<std::string> rules;  // the rules reported, in order
    };
    const Case cases[] = {
        {"clean", file({{level("CAT", {"CAT", "ACT"})}, {level("DOG", {"DOG", "GOD"}),
                                                          level("ART", {"RAT", "ART"})}}),
         {}},
        {"letter set twice",
         file({{level("CAT", {"CAT", "ACT"})}, {level("TCA", {"DOG", "GOD"}), level("ART", {"RAT", "ART"})}}),
         {"letter set"}},
        {"answer three times", file({{level("CAT", {"CAT", "ACT"})}, {level("DOG", {"DOG", "GOD"}),
                                                                     level("CATS", {"CAT", "RAT"}),
                                                                     level("ARTS", {"ART", "GOD"}),
                                                                     level("CATX", {"CAT", "DOG"})}}),
         {"repeats"}},
        {"answer back in the next level, across categories",
         file({{level("CAT", {"CAT", "ACT"})}, {level("CATS", {"CAT", "GOD"}), level("DOG", {"DOG", "GOD"})}}),
         {"spacing", "spacing"}},
        {"a level with one extra word",
         file({{level("CAT", {"CAT", "ACT"}, {"TA"})}, {level("DOG", {"DOG", "GOD"})}}), {"extras"}},
        {"rare answers", file({{level("CAT", {"CAT", "ACT"})}, {level("RAT", {"TAR", "RAT"}),
                                                               level("ACOT", {"TACO", "ACT"})}}),
         {"frequency"}},
        {"first categories not common enough",
         file({{level("DOG", {"DOG", "GOD"}), level("CAT", {"CAT", "RAT"})}, {}}), {"frequency"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> rules;
        std::string text;
        for (const auto& f : ContentRules::check(c.content, frequencies(), limits)) {
            rules.push_back(f.rule);
            text += f.format() + "\n";
        }
        EXPECT_EQ(rules, c.rules) << c.what << ":\n" << text;
    }
}

// Spacing counts levels of play order: an answer may come back exactly `spacing` levels on,
// not one sooner, and the count runs on across a category's end.
TEST(ContentRules, SpacingCountsLevelsOfPlayOrder) {
    ContentRules::Limits limits;
    limits.commonRank = 100;
    limits.easyRank = 100;
    limits.spacing = 3;
    const auto filler = [](int n) {
        std::vector<LevelContent> out;
        for (int i = 0; i < n; ++i) out.push_back(level("DOG" + std::string(1, static_cast<char>('A' + i)), {"DOG"}));
        return out;
    };
    // CAT at play order 0 and 3 (two levels between): spaced; at 0 and 2: too soon.
    auto spaced = file({{level("CAT", {"CAT"})}, {level("DOGX", {"GOD"})}, {level("DOGY", {"ART"})},
                        {level("CATS", {"CAT"})}});
    EXPECT_TRUE(ContentRules::check(spaced, frequencies(), limits).empty());
    auto soon = file({{level("CAT", {"CAT"}), level("DOGX", {"GOD"})}, {level("CATS", {"CAT"})}});
    const auto findings = ContentRules::check(soon, frequencies(), limits);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].rule, "spacing");
    EXPECT_EQ(findings[0].category, "Cat_2");
    EXPECT_EQ(findings[0].text, "CAT");
    EXPECT_NE(findings[0].message.find("2 levels after Cat_1 LVL_1"), std::string::npos)
        << findings[0].message;
    // A word in every level is flagged each time it comes back too soon.
    EXPECT_EQ(ContentRules::check(file({filler(5)}), frequencies(), limits).size(), 4u);
}

}  // namespace
