/*
 * Walks a level file once in play order and collects findings about it. Repeated letter sets,
 * missing extras and answers that return too soon are reported as the walk meets them. The same
 * walk fills counters for the checks that need the whole file: the two frequency shares and the
 * number of uses of a word. Findings tied to a level therefore come first in the result, and the
 * file-wide ones follow with empty category and level.
 */
#include "tools/levelkit/ContentRules.h"

#include <cstdio>
#include <map>
#include <string>

#include "tools/levelkit/WordList.h"

namespace levelkit {

namespace {

// Keeps one decimal, so 0.9634 gives 96.3%. The text is for messages; limits are compared with the
// unrounded share.
std::string percent(double share) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f%%", 100 * share);
    return buf;
}

}  // namespace

std::vector<Finding> ContentRules::check(const LevelFileContent& file,
                                         const FrequencyList& frequencies, const Limits& limits) {
    std::vector<Finding> out;
    std::map<std::string, int> uses;
    std::map<std::string, std::pair<int, std::string>> lastAnswer;  // play-order index, where
    int played = 0;
    std::map<std::string, std::string> firstLevelOfSet;
    std::size_t answers = 0, common = 0, easyAnswers = 0, easyCommon = 0;
    for (const auto& c : file.categories) {
        const std::string category = "Cat_" + std::to_string(c.number);
        const bool easy = c.number >= 1 && c.number <= limits.easyCategories;
        for (std::size_t i = 0; i < c.levels.size(); ++i) {
            const auto& l = c.levels[i];
            const std::string level = "LVL_" + std::to_string(i + 1);
            std::string letters;
            for (const auto& tile : l.wheel) letters += tile;
            const std::string key = WordList::keyOf(letters);
            // emplace leaves an existing entry alone, so a third level with the same key is still
            // reported against the first one, not the second.
            const auto [it, fresh] = firstLevelOfSet.emplace(key, category + " " + level);
            if (!fresh) {
                out.push_back(Finding{category, level, 0, "letter set", letters,
                                      "the same letters as " + it->second});
            }
            if (static_cast<int>(l.extras.size()) < limits.minExtras) {
                out.push_back(Finding{category, level, 0, "extras", std::to_string(l.extras.size()),
                                      "fewer extra words than " + std::to_string(limits.minExtras)});
            }
            for (const auto& a : l.answers) {
                ++uses[a.word];
                const std::string here = category + " " + level;
                // A word met for the first time is stored and skips the distance test. With a
                // spacing of 50, an answer at play index 10 is reported again at index 59 (49
                // levels) but not at 60.
                const auto [last, first] = lastAnswer.try_emplace(a.word, played, here);
                if (!first) {
                    if (played - last->second.first < limits.spacing) {
                        out.push_back(Finding{category, level, 0, "spacing", a.word,
                                              "an answer again " +
                                                  std::to_string(played - last->second.first) +
                                                  " levels after " + last->second.second +
                                                  " (at least " + std::to_string(limits.spacing) +
                                                  ")"});
                    }
                    // Moves on even after a finding, so the next gap is measured from the latest
                    // use.
                    last->second = {played, here};
                }
                // A word the list does not rank gets 0, which the tests for rank 1 and up leave
                // out. It still counts in the total, so it lowers the share.
                const int rank = frequencies.rankOf(a.word).value_or(0);
                ++answers;
                if (rank >= 1 && rank <= limits.commonRank) ++common;
                if (easy) {
                    ++easyAnswers;
                    if (rank >= 1 && rank <= limits.easyRank) ++easyCommon;
                }
            }
            // Runs on across categories, so spacing also holds between the end of one and the
            // start of the next.
            ++played;
        }
    }
    // Without answers the division would be by zero. A share equal to the minimum passes: 97 of
    // 100 meets 0.97, 96 of 100 does not.
    if (answers > 0) {
        const double share = static_cast<double>(common) / static_cast<double>(answers);
        if (share < limits.minWithinCommon) {
            out.push_back(Finding{"", "", 0, "frequency", percent(share),
                                  "too few answers among the " + std::to_string(limits.commonRank) +
                                      " commonest words (at least " +
                                      percent(limits.minWithinCommon) + ")"});
        }
    }
    if (easyAnswers > 0) {
        const double share = static_cast<double>(easyCommon) / static_cast<double>(easyAnswers);
        if (share < limits.minEasyWithin) {
            out.push_back(Finding{"", "", 0, "frequency", percent(share),
                                  "too few answers of categories 1 to " +
                                      std::to_string(limits.easyCategories) + " among the " +
                                      std::to_string(limits.easyRank) + " commonest words (at least " +
                                      percent(limits.minEasyWithin) + ")"});
        }
    }
    // The map is sorted, so these findings come in word order. Exactly maxUses is allowed: with
    // 12, a thirteenth use is reported.
    for (const auto& [word, n] : uses) {
        if (n > limits.maxUses) {
            out.push_back(Finding{"", "", 0, "repeats", word,
                                  "an answer " + std::to_string(n) + " times (at most " +
                                      std::to_string(limits.maxUses) + ")"});
        }
    }
    return out;
}

}  // namespace levelkit
