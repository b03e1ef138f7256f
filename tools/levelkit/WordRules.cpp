/*
 * Checks each level against the word policy and the word list, and collects findings instead of
 * stopping at the first. For each level it gathers the words already present, reports policy
 * breaches among answers and then extras, and last looks for wheel words that are in neither. The
 * set of present words must therefore be complete before the wheel is searched.
 */
#include "tools/levelkit/WordRules.h"

#include <set>
#include <string>

namespace levelkit {

std::vector<Finding> WordRules::check(const LevelFileContent& file, const WordList& words,
                                      const WordPolicy& policy) {
    std::vector<Finding> out;
    for (const auto& c : file.categories) {
        const std::string category = "Cat_" + std::to_string(c.number);
        for (std::size_t i = 0; i < c.levels.size(); ++i) {
            const auto& l = c.levels[i];
            // Levels are named by position, counted from 1, while a category carries its own
            // number.
            const std::string level = "LVL_" + std::to_string(i + 1);
            std::set<std::string> shown(l.extras.begin(), l.extras.end());
            for (const auto& a : l.answers) {
                shown.insert(a.word);
                // Either kind of group bars an answer, so the reach is not consulted. An extra is
                // reported only for a never-shown group: "doth" from a "not an answer" group is a
                // finding as an answer but passes as an extra.
                if (const auto* group = policy.groupOf(a.word)) {
                    out.push_back(Finding{category, level, 0, "policy", a.word,
                                          "an answer the word policy keeps out (" + group->name + ")"});
                }
            }
            for (const auto& e : l.extras) {
                if (!e.empty() && !policy.allowsShowing(e)) {
                    // Cannot be null here: allowsShowing refuses a word only when it has a group.
                    const auto* group = policy.groupOf(e);
                    out.push_back(Finding{category, level, 0, "policy", e,
                                          "a word the word policy never shows (" + group->name + ")"});
                }
            }
            std::string letters;
            for (const auto& tile : l.wheel) letters += tile;
            for (std::size_t w : words.spelledFrom(WordList::keyOf(letters), 3)) {
                const std::string& text = words.words().at(w).text;
                // This comparison is exact, case included, unlike the policy lookups above.
                if (shown.count(text) == 0) {
                    out.push_back(Finding{category, level, 0, "missing word", text,
                                          "a word of the wheel that is neither an answer nor an extra"});
                }
            }
        }
    }
    return out;
}

}  // namespace levelkit
