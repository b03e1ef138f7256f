/*
 * Turns a level file and a frequency list into difficulty figures and prints them as a Markdown
 * report. One pass works category by category in play order, another gathers totals for the whole
 * file; both turn answers into ranks through the same helpers, so their medians and shares are
 * comparable. The report step computes no ranks itself and only formats what the two passes
 * returned, matching the optional supply numbers to categories by position. Nothing is kept
 * between calls.
 */
#include "tools/levelkit/LevelStats.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace levelkit {

namespace {

// An unlisted word gets 1,000,000 instead of being dropped, so it still counts in the share's
// denominator and falls outside both the 5,000 and the 20,000 limit.
int rankOf(const FrequencyList& frequencies, const std::string& word) {
    return frequencies.rankOf(word).value_or(LevelStats::kUnlisted);
}

// The median of whole ranks, halves rounded up, as a reader counts them.
int median(std::vector<int> ranks) {
    // The list is taken by value, so sorting it here leaves the caller's order alone.
    if (ranks.empty()) return 0;
    std::sort(ranks.begin(), ranks.end());
    const std::size_t n = ranks.size();
    if (n % 2 == 1) return ranks[n / 2];
    // Adding 1 before the integer division rounds a half up: ranks 3 and 8 give (3 + 8 + 1) / 2 =
    // 6 for a true median of 5.5.
    return (ranks[n / 2 - 1] + ranks[n / 2] + 1) / 2;
}

// The limit itself counts as within. An empty list gives 0, which also avoids dividing by zero.
double shareAtMost(const std::vector<int>& ranks, int limit) {
    if (ranks.empty()) return 0;
    const auto n = std::count_if(ranks.begin(), ranks.end(), [&](int r) { return r <= limit; });
    return static_cast<double>(n) / static_cast<double>(ranks.size());
}

std::string thousands(int n) {
    std::string digits = std::to_string(n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come form whole groups of three: in 12345
        // that is at i = 2, giving 12,345. The test on i keeps 123 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

std::vector<CategoryFigures> LevelStats::compute(const LevelFileContent& file,
                                                 const FrequencyList& frequencies) {
    std::vector<CategoryFigures> out;
    // These maps and the level counter live outside the category loop, so freshness and spacing
    // look back over all earlier categories, not just the current one.
    std::map<std::string, int> seen;
    std::map<std::string, int> lastAt;  // play-order index of each answer's last level
    int played = 0;
    for (const auto& c : file.categories) {
        CategoryFigures f;
        f.number = c.number;
        f.name = c.name;
        f.cost = c.cost;
        f.levels = static_cast<int>(c.levels.size());
        // A high start that the first level's std::min replaces; a category without levels gets 0
        // back further down.
        f.minLetters = 99;
        std::size_t answerLetters = 0, extras = 0, fresh = 0;
        std::vector<int> ranks;
        std::vector<std::pair<int, std::string>> byRank;
        std::size_t everydayExtras = 0;
        f.minAnswers = c.levels.empty() ? 0 : 99;
        f.minExtras = c.levels.empty() ? 0 : 1 << 20;
        for (const auto& l : c.levels) {
            const int n = static_cast<int>(l.wheel.size());
            f.minLetters = std::min(f.minLetters, n);
            f.maxLetters = std::max(f.maxLetters, n);
            f.minAnswers = std::min(f.minAnswers, static_cast<int>(l.answers.size()));
            f.maxAnswers = std::max(f.maxAnswers, static_cast<int>(l.answers.size()));
            f.minExtras = std::min(f.minExtras, static_cast<int>(l.extras.size()));
            // Stays at 99 when the level has no answers, so in such a level no extra under 99
            // letters counts as everyday.
            std::size_t shortest = 99;
            for (const auto& a : l.answers) {
                answerLetters += a.word.size();
                shortest = std::min(shortest, a.word.size());
                ranks.push_back(rankOf(frequencies, a.word));
                byRank.emplace_back(ranks.back(), a.word);
                // The count is read before it is raised, so only a word's first use in the file is
                // fresh; a later use in any category is not.
                if (seen[a.word]++ == 0) ++fresh;
                // try_emplace leaves an existing entry untouched, so on a repeat the iterator
                // still holds the previous level's index. An answer at index 3 and again at 10
                // gives a gap of 7, credited to the category where it came back.
                const auto [it, first] = lastAt.try_emplace(a.word, played);
                if (!first) {
                    const int gap = played - it->second;
                    // Zero stands for no repeat so far, so the first gap is taken as it is; a
                    // plain minimum would stay at 0.
                    f.minSpacing = f.minSpacing == 0 ? gap : std::min(f.minSpacing, gap);
                    it->second = played;
                }
            }
            extras += l.extras.size();
            for (const auto& e : l.extras) {
                // This loop must follow the answers loop, since the length test needs the level's
                // final shortest answer. Testing the length first also spares the rank look-up for
                // words that are too short.
                if (e.size() >= shortest && rankOf(frequencies, e) <= 20000) ++everydayExtras;
            }
            ++played;
        }
        // One rank was pushed per answer, so a word used in several levels counts each time, in
        // the median and the shares as well.
        f.answers = static_cast<int>(ranks.size());
        if (f.levels > 0) {
            f.meanAnswers = static_cast<double>(f.answers) / f.levels;
            f.meanExtras = static_cast<double>(extras) / f.levels;
            f.meanEverydayExtras = static_cast<double>(everydayExtras) / f.levels;
            f.meanLettersToFind = static_cast<double>(answerLetters) / f.levels;
        } else {
            f.minLetters = 0;
        }
        if (f.answers > 0) {
            f.meanAnswerLength = static_cast<double>(answerLetters) / f.answers;
            f.fresh = static_cast<double>(fresh) / f.answers;
        }
        f.medianRank = median(ranks);
        f.within5k = shareAtMost(ranks, 5000);
        f.within20k = shareAtMost(ranks, 20000);
        // Descending order puts unlisted words first, and words of equal rank run from Z to A. A
        // repeated answer has the same rank each time, so its copies are adjacent, and the search
        // below keeps only one of them.
        std::sort(byRank.begin(), byRank.end(), std::greater<>());
        for (const auto& [rank, word] : byRank) {
            if (f.examples.size() >= 4) break;
            if (std::find(f.examples.begin(), f.examples.end(), word) == f.examples.end()) {
                f.examples.push_back(word);
            }
        }
        out.push_back(f);
    }
    return out;
}

// Ranks are collected per use while the map is keyed by word, so its size is the number of
// different answers. With 80 answers and 50 map entries, 30 uses were repeats.
FileFigures LevelStats::wholeFile(const LevelFileContent& file, const FrequencyList& frequencies) {
    FileFigures f;
    std::map<std::string, int> uses;
    std::vector<int> ranks;
    for (const auto& c : file.categories) {
        f.levels += static_cast<int>(c.levels.size());
        for (const auto& l : c.levels) {
            for (const auto& a : l.answers) {
                ++uses[a.word];
                ranks.push_back(rankOf(frequencies, a.word));
            }
        }
    }
    f.answers = static_cast<int>(ranks.size());
    f.distinct = static_cast<int>(uses.size());
    f.medianRank = median(ranks);
    f.within5k = shareAtMost(ranks, 5000);
    f.within20k = shareAtMost(ranks, 20000);
    for (const auto& [word, n] : uses) f.mostRepeated.emplace_back(word, n);
    // The map hands its words over alphabetically and the stable sort keeps that order among equal
    // counts, so ties at the cut to eight are settled the same way on every run.
    std::stable_sort(f.mostRepeated.begin(), f.mostRepeated.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (f.mostRepeated.size() > 8) f.mostRepeated.resize(8);
    return f;
}

std::string LevelStats::markdown(const std::vector<CategoryFigures>& figures,
                                 const FileFigures& whole, const std::vector<int>& supply) {
    std::string out =
        "| Cat | Name | Cost | Letters | Levels | Supply | Answers/level mean (min-max) | "
        "Letters to find | Median rank | Within 5,000 | Within 20,000 | Fresh answers | "
        "Closest repeat | Extras/level mean (min) | Everyday extras | Rarest answers |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    // Only numbers are formatted through this fixed buffer. Names and example words are appended
    // straight to the string, so their length is not bound by it.
    char buf[200];
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const auto& f = figures[i];
        std::snprintf(buf, sizeof buf, "| %d | ", f.number);
        out += buf;
        out += f.name;
        if (f.maxLetters != f.minLetters) {
            std::snprintf(buf, sizeof buf, " | %d | %d-%d | %d | ", f.cost, f.minLetters,
                          f.maxLetters, f.levels);
        } else {
            std::snprintf(buf, sizeof buf, " | %d | %d | %d | ", f.cost, f.minLetters, f.levels);
        }
        out += buf;
        // Supply is matched by position, so it must be in the same order as the figures; a
        // category beyond its end shows a dash.
        out += i < supply.size() ? thousands(supply[i]) : std::string("-");
        std::snprintf(buf, sizeof buf, " | %.2f (%d-%d) | %.1f | ", f.meanAnswers, f.minAnswers,
                      f.maxAnswers, f.meanLettersToFind);
        out += buf;
        out += thousands(f.medianRank);
        std::snprintf(buf, sizeof buf, " | %.1f%% | %.1f%% | %.0f%% | ", 100 * f.within5k,
                      100 * f.within20k, 100 * f.fresh);
        out += buf;
        // Zero means that no answer came back, so it is shown as a dash rather than as a distance.
        out += f.minSpacing == 0 ? std::string("-") : std::to_string(f.minSpacing);
        std::snprintf(buf, sizeof buf, " | %.1f (%d) | %.1f | ", f.meanExtras, f.minExtras,
                      f.meanEverydayExtras);
        out += buf;
        for (std::size_t k = 0; k < f.examples.size(); ++k) out += (k ? ", " : "") + f.examples[k];
        out += " |\n";
    }
    // The share is 0 for a file without answers, avoiding a division by zero. The text in the
    // buffer has to be appended before the next snprintf overwrites it.
    std::snprintf(buf, sizeof buf, "%.1f%%", whole.answers ? 100.0 * whole.distinct / whole.answers : 0.0);
    out += "\nLevels in all: " + thousands(whole.levels) + "; answers: " + thousands(whole.answers) +
           ", of which " + thousands(whole.distinct) + " different words (" + buf + "); median rank " +
           thousands(whole.medianRank);
    std::snprintf(buf, sizeof buf, "; %.1f%% within 5,000, %.1f%% within 20,000.\n",
                  100 * whole.within5k, 100 * whole.within20k);
    out += buf;
    out += "Most repeated answers:";
    for (std::size_t k = 0; k < whole.mostRepeated.size(); ++k) {
        out += (k ? ", " : " ") + whole.mostRepeated[k].first + " " +
               std::to_string(whole.mostRepeated[k].second);
    }
    out += "\n";
    return out;
}

}  // namespace levelkit
