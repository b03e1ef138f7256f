// The word frequency list: ranks in list order without regard to case, the first entry of a
// word wins, and anything but the package's JSON shape is refused with its offset.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tools/levelkit/FrequencyList.h"
#include "tools/levelkit/WordList.h"

namespace {

using levelkit::FrequencyList;

const char* kList = R"([
  {"word": "you", "count": 900},
  {"word": "I", "count": 800},
  {"word": "Bill", "count": 700},
  {"word": "cat", "count": 600},
  {"word": "bill", "count": 500},
  {"word": "Where", "count": 500},
  {"word": "caf\u00e9", "count": 3}
])";

TEST(FrequencyList, RanksInListOrderIgnoringCase) {
    const auto list = FrequencyList::parse(kList, "2.0.0");
    EXPECT_EQ(list.size(), 7u);
    EXPECT_EQ(list.version(), "2.0.0");
    struct Case {
        const char* word;
        int rank;  // 0: not in the list
        bool capital;
    };
    for (const Case c : {Case{"you", 1, false}, Case{"YOU", 1, false}, Case{"i", 2, true},
                         Case{"BILL", 3, true}, Case{"cat", 4, false}, Case{"where", 6, true},
                         Case{"dog", 0, false}, Case{"", 0, false}}) {
        const auto rank = list.rankOf(c.word);
        EXPECT_EQ(rank.value_or(0), c.rank) << c.word;
        EXPECT_EQ(list.writtenCapitalised(c.word), c.capital) << c.word;
    }
}

TEST(FrequencyList, MalformedTextIsRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "expected '['"},
        {"[", "expected '{'"},
        {R"([{"word": "a", "count": 1},])", "expected '{'"},
        {R"([{"word": "a"}])", "without"},
        {R"([{"count": 1}])", "without"},
        {R"([{"word": "a", "count": -1}])", "whole number"},
        {R"([{"word": "a", "count": 01}])", "leading zero"},
        {R"([{"word": "a", "count": 1, "word": "b"}])", "twice"},
        {R"([{"word": "a", "count": 1}] x)", "after the array"},
        {R"([{"word": "a, "count": 1}])", "expected '}'"},
        {R"([{"word" "a", "count": 1}])", "expected ':'"},
        {R"([{"word": "a", "count": 1}, {"word": "b", "count": 2}])", "not sorted"},
        {"[{\"word\": \"a\nb\", \"count\": 1}]", "control character"},
        {R"([{"word": "\q", "count": 1}])", "unknown escape"},
        {R"([{"word": "a", "count": 99999999999999999999}])", "too large"},
    };
    for (const auto& [text, why] : cases) {
        try {
            FrequencyList::parse(text, "1");
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << text << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("offset"), std::string::npos) << e.what();
        }
    }
}

TEST(FrequencyList, LoadNamesWhatIsMissing) {
    try {
        FrequencyList::load("/nonexistent/frequencies");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("levels-setup.sh"), std::string::npos) << e.what();
    }
}

// A word spoken mostly as a name ranks as not listed, so it is never an answer; a word the
// list writes with a capital only because it starts sentences keeps its rank.
TEST(FrequencyList, NamesStayUnrankedInTheWordList) {
    auto words = levelkit::WordList::fromWords({{"bill", 10}, {"cat", 10}, {"where", 10}, {"dog", 10}});
    words.rankBy(FrequencyList::parse(kList, "1"), {"bill", "where"});
    auto rank = [&](const char* w) { return words.words().at(*words.indexOf(w)).rank; };
    EXPECT_EQ(rank("BILL"), 0);
    EXPECT_EQ(rank("CAT"), 4);
    EXPECT_EQ(rank("DOG"), 0);
    // With no name spelled so, the capital only means the word starts sentences.
    words.rankBy(FrequencyList::parse(kList, "1"), {"bill"});
    EXPECT_EQ(rank("WHERE"), 6);
}

}  // namespace
