/*
 * Checks a parsed level file against the rules of its format and gathers each breach as a finding,
 * without changing the file or stopping at the first fault. Control runs from the file to its
 * categories and then to their levels. The numbering of categories and of levels goes through one
 * shared routine. A level is judged by a short-lived review object whose steps must run in a fixed
 * order, because the wheel's letter counts, the answer words and the covered cells that one step
 * collects are what later steps compare against.
 */
#include "tools/levelkit/LevelChecker.h"

#include <array>
#include <map>
#include <set>

#include "tools/levelkit/HomeScreenNames.h"
#include "tools/levelkit/LevelCodec.h"
#include "tools/levelkit/LevelFileReader.h"

namespace levelkit {

namespace {

// Compares against the plain range A to Z, so the result does not depend on the locale. Empty text
// is refused, which lets callers index the first letter of an accepted word.
bool isUpperWord(const std::string& text) {
    if (text.empty()) return false;
    for (char ch : text) {
        if (ch < 'A' || ch > 'Z') return false;
    }
    return true;
}

// Meant for text that isUpperWord has refused; the last return relies on that. The order decides
// which reason wins: "my word" is reported for its space, although its lower-case letters are
// wrong too.
std::string describeWord(const std::string& word) {
    if (word.empty()) return "empty word";
    for (char ch : word) {
        if (ch == ' ') return "space in word";
    }
    for (char ch : word) {
        if (ch >= 'a' && ch <= 'z') return "word not in upper case (never matches a swipe)";
    }
    return "word holds a character other than A-Z";
}

// Counts of A-Z; a word can be spelled when it needs no letter more often than the wheel has.
using LetterCounts = std::array<int, 26>;

// Characters outside A to Z are passed over, not counted, so callers check the word with
// isUpperWord first; otherwise a stray character would not stop the word from being spellable.
LetterCounts countLetters(const std::string& word) {
    LetterCounts counts{};
    for (char ch : word) {
        if (ch >= 'A' && ch <= 'Z') ++counts.at(static_cast<std::size_t>(ch - 'A'));
    }
    return counts;
}

// Compares letter by letter. With a wheel of N, O and T, "NOT" needs one of each and passes, while
// "NOON" needs two N and fails at that letter.
bool spellable(const std::string& word, const LetterCounts& wheel) {
    const LetterCounts need = countLetters(word);
    for (std::size_t i = 0; i < need.size(); ++i) {
        if (need[i] > wheel[i]) return false;
    }
    return true;
}

// Stamps findings with one fixed place (category, level, line), so that the checks pass just rule,
// text and message. It keeps a reference to the caller's list, which must outlive it; several
// reporters may append to the same list.
class Reporter {
public:
    Reporter(std::vector<Finding>& out, std::string category, std::string level, int line)
        : out_(out), category_(std::move(category)), level_(std::move(level)), line_(line) {}

    void operator()(const std::string& rule, const std::string& text,
                    const std::string& message) const {
        out_.push_back(Finding{category_, level_, line_, rule, text, message});
    }

private:
    std::vector<Finding>& out_;
    std::string category_, level_;
    int line_;
};

// Gaps, duplicates and numbers past the last, for categories and for levels alike.
void checkNumbering(const std::vector<std::pair<std::string, std::optional<int>>>& elements,
                    std::optional<int> expectedCount, const std::string& prefix,
                    const std::string& rule, const Reporter& report) {
    // Number to how often it occurs. The map's ascending order is what the search for gaps below
    // relies on.
    std::map<int, int> seen;
    int highest = 0;
    for (const auto& [element, number] : elements) {
        if (!number) {
            report(rule, element,
                   "element name is not " + prefix + " followed by a plain decimal number "
                   "without leading zeros, so the game never finds it");
            // An element without a number takes no part in the gap search, so its intended number
            // may be reported as missing as well.
            continue;
        }
        if (*number == 0) {
            report(rule, element, "numbering starts at 1");
            continue;
        }
        // Equality with 2 gives one finding per repeated number, however many further copies
        // follow.
        if (++seen[*number] == 2) {
            report(rule, element, "number used more than once; the game reads only the first");
        }
        highest = std::max(highest, *number);
        if (expectedCount && *number > *expectedCount) {
            report(rule, element,
                   "number beyond the count of " + std::to_string(*expectedCount) +
                       ", the game never shows it");
        }
    }
    // Each run of missing numbers is one finding, so a count far past the file's elements
    // (TOTAL="4240611" over four levels) says so once.
    const int last = expectedCount ? *expectedCount : highest;
    // Takes an inclusive range; from above to means there is no gap. The long long arithmetic
    // keeps the step past the largest int from overflowing.
    auto missing = [&](long long from, long long to) {
        if (from > to) return;
        if (from == to) {
            report(rule, prefix + std::to_string(from), "missing: numbers must run without gaps");
        } else {
            report(rule, prefix + std::to_string(from) + " to " + prefix + std::to_string(to),
                   "missing, " + std::to_string(to - from + 1) +
                       " numbers: numbers must run without gaps");
        }
    };
    // next is the lowest number not yet accounted for. With 1, 2 and 5 present and a last number
    // of 6, reaching 5 reports 3 to 4, next becomes 6, and the call after the loop reports 6.
    long long next = 1;
    for (const auto& entry : seen) {
        const long long number = entry.first;
        // Numbers past the count were reported above. Stopping here also keeps a gap from reaching
        // beyond the count: with 1 and 5 present and a count of 3, the final call reports 2 to 3.
        if (number > last) break;
        missing(next, number - 1);
        next = number + 1;
    }
    missing(next, last);
}

// The four attributes a level element must have; each one missing is a finding.
bool hasEveryAttribute(const RawLevel& raw, const Reporter& report) {
    // Pointers to the optionals, so the level's long texts are not copied. An attribute that is
    // present but empty passes here and is left to the later checks.
    const std::pair<const char*, const std::optional<std::string>*> attributes[] = {
        {"WORDSPLITARRAY", &raw.wheel},
        {"GRIDWORDS", &raw.grid},
        {"ANSPOS", &raw.answers},
        {"EXTRA", &raw.extra}};
    bool complete = true;
    for (const auto& [name, value] : attributes) {
        if (!value->has_value()) {
            report("level-attribute", name, "level has no attribute");
            complete = false;
        }
    }
    return complete;
}

// One level's checks, in order (wheel, grid tokens, each answer, coverage, extras); each
// step keeps what the later ones need. The level has every attribute.
class LevelReview {
public:
    // Dereferences all four attributes, so hasEveryAttribute must have returned true before. The
    // cells, the raw level and the reporter are held by reference and must outlive the review.
    LevelReview(const ScreenCells& cells, const RawLevel& raw, const Reporter& report)
        : cells_(cells), raw_(raw), report_(report),
          level_(LevelCodec::decode(*raw.wheel, *raw.grid, *raw.answers, *raw.extra)),
          usable_(std::min(level_.grid.size(), cells.size())) {}

    // Wheel: 3 to 6 tiles, one upper-case letter each.
    void checkWheel() {
        // A wrong tile count is reported, yet the tiles are still counted, so that the words can
        // be checked against the letters there are.
        if (level_.wheel.size() < 3 || level_.wheel.size() > 6) {
            report_("wheel", *raw_.wheel,
                    "the wheel needs 3 to 6 letters, this has " + std::to_string(level_.wheel.size()));
        }
        for (const auto& tile : level_.wheel) {
            if (tile.size() == 1 && tile[0] >= 'A' && tile[0] <= 'Z') {
                // Just the well-formed tiles enter the counts. A tile "AB" adds neither A nor B,
                // so a word that needs them gets a spelling finding of its own.
                ++wheel_.at(static_cast<std::size_t>(tile[0] - 'A'));
            } else {
                if (tile.empty()) {
                    report_("wheel", *raw_.wheel, "empty tile (stray, doubled, leading or trailing \",\")");
                } else {
                    report_("wheel", tile, "a tile must be one upper-case letter");
                }
            }
        }
    }

    void checkGridTokens() {
        if (level_.grid.size() > cells_.size()) {
            report_("grid", *raw_.grid,
                    std::to_string(level_.grid.size()) + " tokens but the screen has " +
                        std::to_string(cells_.size()) + " cells");
        }
        // Stops at the shorter of tokens and cells: surplus tokens have no cell name to report,
        // and at() would throw for them.
        for (std::size_t i = 0; i < usable_; ++i) {
            const std::string& token = level_.grid[i];
            if (token == "~") continue;
            if (token.empty()) {
                report_("grid", cells_.names().at(i),
                        "empty token (stray or doubled space) marks this cell as used");
            } else if (!isUpperWord(token) || token.size() != 1) {
                report_("grid", token, "token of cell " + cells_.names().at(i) +
                                           " should be its letter or \"~\"");
            }
        }
    }

    // An answer entry: its format, its word, its cells and their crossings.
    void checkAnswer(const std::string& entry) {
        const auto hash = entry.find('#');
        if (entry.empty()) {
            report_("answer-format", *raw_.answers,
                    "empty answer entry (stray, leading or trailing \"$\")");
            return;
        }
        if (hash == std::string::npos) {
            report_("answer-format", entry, "answer entry has no \"#\" before its cells");
            return;
        }
        const std::string word = entry.substr(0, hash);
        const std::string cellText = entry.substr(hash + 1);
        if (cellText.find('#') != std::string::npos) {
            report_("answer-format", entry, "answer entry has more than one \"#\"");
            return;
        }
        // A bad word does not end the check. Its cells are still examined and marked as covered,
        // so one misspelt entry does not also bring a finding for each cell it fills.
        const bool wordOk = isUpperWord(word);
        if (!wordOk) report_("answer-format", word, describeWord(word));
        // Well-formed words alone are remembered, for the duplicate test here and for the
        // comparison with the extras later. A repeated word still has its spelling and cells
        // checked.
        if (wordOk && !answerWords_.insert(word).second) {
            report_("duplicate-answer", word,
                    "answer listed twice: only the first entry's cells are ever revealed");
        }
        if (wordOk && !spellable(word, wheel_)) {
            report_("spelling", word, "answer cannot be spelled from the wheel " + *raw_.wheel);
        }
        const auto cellNames = LevelCodec::split(cellText, ',');
        // A mismatch is reported and the check goes on: "CAT" with two cells still places C and A,
        // while a fourth cell would be marked as covered without a letter.
        if (cellNames.size() != word.size()) {
            report_("answer-cells", entry,
                    std::to_string(word.size()) + " letters but " +
                        std::to_string(cellNames.size()) + " cell names");
        }
        checkAnswerCells(entry, word, wordOk, cellNames);
    }

    // Every used cell must receive a letter, or the grid never fills; its token should be
    // that letter (never shown, but a token that disagrees means the grid was edited by hand).
    void checkCoverage() {
        // Meaningful once all answers have been through checkAnswer, since a cell filled by a
        // later answer would otherwise be reported as uncovered.
        for (std::size_t i = 0; i < usable_; ++i) {
            if (!isUsed(i)) continue;
            if (covered_.count(i) == 0) {
                report_("uncovered", cells_.names().at(i), "used cell that no answer fills");
                continue;
            }
            // A covered cell can lack a letter, when the answer's word was malformed or shorter
            // than its cell list; then there is nothing to compare the token with. Malformed
            // tokens are left out because checkGridTokens has reported them.
            const auto it = letterAt_.find(i);
            const std::string& token = level_.grid[i];
            if (it != letterAt_.end() && token.size() == 1 && isUpperWord(token) &&
                token[0] != it->second.first) {
                report_("grid", token,
                        "token of cell " + cells_.names().at(i) + " differs from the letter " +
                            std::string(1, it->second.first) + " of answer " + it->second.second);
            }
        }
    }

    void checkExtras() {
        // An empty attribute is accepted as a level without extra words.
        if (raw_.extra->empty()) return;
        std::set<std::string> extraWords;
        for (const auto& word : level_.extras) {
            if (!isUpperWord(word)) {
                report_("extra-format", word.empty() ? *raw_.extra : word,
                        word.empty() ? "empty extra word (stray, leading or trailing \",\")"
                                     : describeWord(word));
                continue;
            }
            if (!extraWords.insert(word).second) {
                report_("duplicate-extra", word, "extra word listed twice");
            }
            // Needs the words gathered by checkAnswer, so the extras come after the answers. One
            // word can get several findings here, for being repeated, an answer and not spellable.
            if (answerWords_.count(word) > 0) {
                report_("answer-extra", word, "word is both an answer and an extra word");
            }
            if (!spellable(word, wheel_)) {
                report_("spelling", word, "extra word cannot be spelled from the wheel " + *raw_.wheel);
            }
        }
    }

private:
    void checkAnswerCells(const std::string& entry, const std::string& word, bool wordOk,
                          const std::vector<std::string>& cellNames) {
        std::set<std::string> seenCells;
        // k indexes both the cell list and the word. A skipped cell name still uses up its
        // position, so the letters after it stay matched to their own cells.
        for (std::size_t k = 0; k < cellNames.size(); ++k) {
            const std::string& cellName = cellNames[k];
            if (cellName.empty()) {
                report_("cell-name", entry, "empty cell name (stray, leading or trailing \",\")");
                continue;
            }
            const auto index = cells_.indexOf(cellName);
            if (!index) {
                report_("cell-name", cellName, "answer " + word + " names a cell the screen lacks");
                continue;
            }
            if (!seenCells.insert(cellName).second) {
                report_("cell-name", cellName, "answer " + word + " names this cell twice");
                continue;
            }
            if (!isUsed(*index)) {
                report_("cell-name", cellName,
                        "answer " + word + " names a cell that GRIDWORDS leaves unused");
            }
            // Reached even for a cell that the grid leaves unused, so that conflicts between
            // answers in that cell are still found.
            covered_.insert(*index);
            if (k >= word.size() || !wordOk) continue;
            const char letter = word[k];
            // emplace keeps the first letter set for a cell, and later answers are compared with
            // it. If CAT puts A into a cell and DOG then puts O there, the finding names both
            // words and the cell keeps A for checkCoverage.
            auto [it, inserted] = letterAt_.emplace(*index, std::make_pair(letter, word));
            if (!inserted && it->second.first != letter) {
                report_("crossing", cellName,
                        "answers " + it->second.second + " and " + word +
                            " put different letters into this cell");
            }
        }
    }

    // A cell beyond the last token counts as unused, while an empty token counts as used because
    // it is not "~".
    bool isUsed(std::size_t index) const { return index < level_.grid.size() && level_.grid[index] != "~"; }

    const ScreenCells& cells_;
    const RawLevel& raw_;
    const Reporter& report_;
    const LevelContent level_;
    // Must stay declared after level_: members are initialised in declaration order, and this one
    // reads the size of the decoded grid.
    const std::size_t usable_;
    LetterCounts wheel_{};
    std::map<std::size_t, std::pair<char, std::string>> letterAt_;  // cell -> letter, word
    std::set<std::size_t> covered_;  // cells some answer names, whatever its word
    std::set<std::string> answerWords_;
};

}  // namespace

LevelChecker::LevelChecker(ScreenCells cells)
    : LevelChecker(std::move(cells), HomeScreenNames::all()) {}

// The names are looked up by position, the first belonging to category 1, so their order matters.
LevelChecker::LevelChecker(ScreenCells cells, std::vector<std::string> categoryNames)
    : cells_(std::move(cells)), categoryNames_(std::move(categoryNames)) {}

// The findings keep the order of the checks: the file as a whole, the numbering of categories,
// then the categories one by one in file order, each followed by its levels.
std::vector<Finding> LevelChecker::check(const RawLevelFile& file) const {
    std::vector<Finding> out;
    const Reporter report(out, "", "", 0);
    if (file.loadDataCount == 0) {
        report("file", "LoadData", "no LoadData element: the game finds no category");
        return out;
    }
    if (file.loadDataCount > 1) {
        report("file", "LoadData",
               "more than one LoadData element: the game mixes their categories");
    }
    checkCategoryNumbers(file, out);
    for (const auto& category : file.categories) checkCategory(category, out);
    return out;
}

// The expected number of categories is read from category 1 alone. If that category has no DATA,
// nothing is said about the total here, since checkCategory reports the missing element. Without a
// usable total, gaps are looked for up to the highest number present.
void LevelChecker::checkCategoryNumbers(const RawLevelFile& file,
                                        std::vector<Finding>& out) const {
    const Reporter report(out, "", "", 0);
    const RawCategory* first = nullptr;
    for (const auto& category : file.categories) {
        if (category.number == 1) {
            first = &category;
            break;
        }
    }
    std::optional<int> totalCategory;
    if (first == nullptr) {
        report("total-category", "Cat_1", "no category 1, so no TotalCategory either");
    } else if (first->dataCount > 0) {
        const Reporter there(out, first->element, "", first->line);
        if (!first->totalCategory) {
            there("total-category", "", "DATA of category 1 has no TotalCategory");
        } else {
            totalCategory = LevelFileReader::parseDecimal(*first->totalCategory);
            if (!totalCategory) {
                there("total-category", *first->totalCategory,
                      "TotalCategory is not a decimal integer");
            } else if (*totalCategory < 1) {
                there("total-category", *first->totalCategory,
                      "TotalCategory must be at least 1");
                // A total of 0 must not reach checkNumbering, which would then report each
                // numbered category as beyond the count.
                totalCategory.reset();
            }
        }
    }
    std::vector<std::pair<std::string, std::optional<int>>> elements;
    for (const auto& category : file.categories) {
        elements.emplace_back(category.element, category.number);
    }
    checkNumbering(elements, totalCategory, "Cat_", "category-number", report);
}

void LevelChecker::checkCategory(const RawCategory& category, std::vector<Finding>& out) const {
    const Reporter report(out, category.element, "", category.line);
    if (category.dataCount == 0) {
        report("data", category.element, "category has no DATA element: it has no levels");
        // Without DATA the remaining checks would merely repeat this fault as missing attributes.
        return;
    }
    if (category.dataCount > 1) {
        report("data", category.element,
               "more than one DATA element: the game reads its attributes from the first");
    }
    std::optional<int> total;
    if (!category.total) {
        report("total", "", "DATA has no TOTAL");
    } else {
        total = LevelFileReader::parseDecimal(*category.total);
        if (!total) {
            report("total", *category.total, "TOTAL is not a decimal integer");
        } else if (*total < 1) {
            report("total", *category.total, "TOTAL must be at least 1: the category opens at level 1");
        }
    }
    if (!category.cost) {
        report("cost", "", "DATA has no Cost");
    } else if (!LevelFileReader::parseDecimal(*category.cost)) {
        report("cost", *category.cost, "Cost is not a decimal integer");
    }
    // Stays empty when the category has no number or one outside the list. With 21 names, category
    // 21 reads index 20 and category 22 has no name, which is reported below. An element without a
    // number is left to the numbering check.
    std::optional<std::string> homeName;
    if (category.number && *category.number >= 1 &&
        *category.number <= static_cast<int>(categoryNames_.size())) {
        homeName = categoryNames_.at(static_cast<std::size_t>(*category.number - 1));
    }
    if (!category.categoryName) {
        report("category-name", "", "DATA has no CategoryName");
    } else if (category.number && !homeName) {
        report("category-name", *category.categoryName,
               "the home screen has no button for a category with this number");
    } else if (homeName && *category.categoryName != *homeName) {
        report("category-name", *category.categoryName,
               "CategoryName differs from the home screen's name \"" + *homeName + "\"");
    }
    if (!category.categoryNameLog) {
        report("category-name", "", "DATA has no Category_Name");
    }

    std::vector<std::pair<std::string, std::optional<int>>> elements;
    for (const auto& level : category.levels) elements.emplace_back(level.element, level.number);
    // A total below 1 is withheld, as it would put each numbered level beyond the count; the
    // numbering then runs to the highest level present.
    checkNumbering(elements, total && *total >= 1 ? total : std::nullopt, "LVL_",
                   "level-number", report);

    for (const auto& level : category.levels) {
        auto found = checkLevel(category, level);
        out.insert(out.end(), found.begin(), found.end());
    }
}

// Returns the findings of this one level in a list of its own, which checkCategory appends to the
// rest. A level lacking an attribute yields just those findings, because the review cannot be
// built without all four.
std::vector<Finding> LevelChecker::checkLevel(const RawCategory& category,
                                              const RawLevel& raw) const {
    std::vector<Finding> out;
    const Reporter report(out, category.element, raw.element, raw.line);
    if (!hasEveryAttribute(raw, report)) return out;
    LevelReview review(cells_, raw, report);
    // The order is binding: answers and extras are spelled from the counts made here, and coverage
    // and extras read what the answers left behind.
    review.checkWheel();
    review.checkGridTokens();
    for (const auto& entry : LevelCodec::split(*raw.answers, '$')) review.checkAnswer(entry);
    review.checkCoverage();
    review.checkExtras();
    return out;
}

}  // namespace levelkit
