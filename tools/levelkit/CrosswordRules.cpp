/*
 * Checks that a level's answers form a proper crossword, and writes a built crossword into a
 * level. The check first turns cell names into coordinates and a map of letters, then tests that
 * map for stray runs, missing links and poor centring, gathering messages as it goes. An empty
 * list means no flaw was found. The writing side centres the words in the grid by a rule that the
 * centring check accepts.
 */
#include "tools/levelkit/CrosswordRules.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>

#include "tools/levelkit/ScreenCells.h"

namespace levelkit {

namespace {

// An answer with its cells as (row, column) pairs, in the order of its letters.
struct Laid {
    std::string word;
    std::vector<std::pair<int, int>> cells;
    bool across = true;
};

using Letters = std::map<std::pair<int, int>, char>;

// The answers laid on the grid, each a straight run left to right or top to bottom, and
// their letters by cell; what is not so goes to `out`.
std::vector<Laid> layAnswers(const LevelContent& level, int rows, int columns, Letters& letters,
                             std::vector<std::string>& out) {
    std::vector<Laid> laid;
    for (const auto& answer : level.answers) {
        Laid l{answer.word, {}, true};
        for (const auto& name : answer.cells) {
            const auto rc = ScreenCells::parse(name);
            if (!rc || rc->first >= rows || rc->second >= columns) {
                out.push_back(answer.word + ": cell " + name + " is outside the grid");
                // The dropped cell leaves the list short, so the length test below normally adds a
                // second message for the same answer.
                continue;
            }
            l.cells.push_back(*rc);
        }
        // Two cells are the least needed, because the direction is read from the first two.
        if (l.cells.size() != answer.word.size() || l.cells.size() < 2) {
            out.push_back(answer.word + ": cells do not match its letters");
            continue;
        }
        // The same row in the first two cells means across; anything else is taken as down and
        // tested by the loop. A diagonal or backward run therefore fails at its second cell.
        const bool across = l.cells[0].first == l.cells[1].first;
        l.across = across;
        for (std::size_t k = 0; k < l.cells.size(); ++k) {
            const auto [r, c] = l.cells[k];
            const int wantR = across ? l.cells[0].first : l.cells[0].first + static_cast<int>(k);
            const int wantC = across ? l.cells[0].second + static_cast<int>(k) : l.cells[0].second;
            if (r != wantR || c != wantC) {
                out.push_back(answer.word + ": cells are not a straight run left to right or "
                                            "top to bottom");
                break;
            }
            letters[{r, c}] = answer.word[k];
        }
        laid.push_back(l);
    }
    return laid;
}

// Runs of two or more letters must be answers, one each.
void checkRuns(const std::vector<Laid>& laid, Letters& letters, int rows, int columns,
               std::vector<std::string>& out) {
    // Runs are compared by their cells, not their text. If an S stands right after CAT, the run
    // has four cells, matches no answer and is reported as CATS.
    std::set<std::vector<std::pair<int, int>>> answerRuns;
    for (const auto& l : laid) answerRuns.insert(l.cells);
    // The first pass reads rows, the second columns, with the same loops.
    for (int pass = 0; pass < 2; ++pass) {
        const bool across = pass == 0;
        const int outer = across ? rows : columns, inner = across ? columns : rows;
        for (int a = 0; a < outer; ++a) {
            std::vector<std::pair<int, int>> run;
            // Goes one step past the edge, so that a run reaching the last cell is closed and
            // tested as well.
            for (int b = 0; b <= inner; ++b) {
                const std::pair<int, int> rc = across ? std::make_pair(a, b) : std::make_pair(b, a);
                if (b < inner && letters.count(rc) > 0) {
                    run.push_back(rc);
                    continue;
                }
                // A single letter is no run: it is usually part of a word going the other way.
                if (run.size() >= 2 && answerRuns.count(run) == 0) {
                    std::string text;
                    for (const auto& cell : run) text += letters[cell];
                    out.push_back("letters " + text + " from " +
                                  ScreenCells::name(run.front().first, run.front().second) +
                                  " touch without being an answer");
                }
                run.clear();
            }
        }
    }
}

// Every word crosses another, and all hang together.
void checkCrossings(const std::vector<Laid>& laid, std::vector<std::string>& out) {
    // A lone word has nothing to cross. Returning here also covers an empty list, for which
    // seen[0] below would not exist.
    if (laid.size() <= 1) return;
    std::vector<std::set<std::size_t>> links(laid.size());
    for (std::size_t i = 0; i < laid.size(); ++i) {
        for (std::size_t j = i + 1; j < laid.size(); ++j) {
            for (const auto& cell : laid[i].cells) {
                if (std::find(laid[j].cells.begin(), laid[j].cells.end(), cell) != laid[j].cells.end()) {
                    // Links are stored both ways, so the walk below can follow them from either
                    // word.
                    links[i].insert(j);
                    links[j].insert(i);
                }
            }
        }
    }
    for (std::size_t i = 0; i < laid.size(); ++i) {
        if (links[i].empty()) out.push_back(laid[i].word + " crosses no other word");
    }
    std::vector<bool> seen(laid.size(), false);
    // Walks the links from the first word and marks what it reaches. Two separate pairs show why
    // this is needed: each word crosses another, yet only two of the four are reached.
    std::vector<std::size_t> todo{0};
    seen[0] = true;
    while (!todo.empty()) {
        const std::size_t i = todo.back();
        todo.pop_back();
        for (std::size_t j : links[i]) {
            if (!seen[j]) seen[j] = true, todo.push_back(j);
        }
    }
    if (std::find(seen.begin(), seen.end(), false) != seen.end()) {
        out.push_back("the words fall apart into separate groups");
    }
}

// Centred: the margins on opposite sides differ by at most one cell.
void checkCentred(const Letters& letters, int rows, int columns, std::vector<std::string>& out) {
    if (letters.empty()) return;
    // Starts from inverted bounds, so the first letter sets all four.
    int top = rows, bottom = -1, left = columns, right = -1;
    for (const auto& [rc, letter] : letters) {
        top = std::min(top, rc.first), bottom = std::max(bottom, rc.first);
        left = std::min(left, rc.second), right = std::max(right, rc.second);
    }
    // In 8 rows, letters in rows 1 to 5 leave margins of 1 and 2 and pass; rows 1 to 4 leave 1 and
    // 3 and do not.
    if (std::abs(top - (rows - 1 - bottom)) > 1 || std::abs(left - (columns - 1 - right)) > 1) {
        out.push_back("the crossword is not centred in the grid");
    }
}

}  // namespace

std::vector<std::string> CrosswordRules::flaws(const LevelContent& level, int rows, int columns) {
    std::vector<std::string> out;
    Letters letters;
    const std::vector<Laid> laid = layAnswers(level, rows, columns, letters, out);
    // The later checks rely on answers being straight runs inside the grid, so they would only add
    // misleading messages here.
    if (!out.empty()) return out;
    checkRuns(laid, letters, rows, columns, out);
    checkCrossings(laid, out);
    // The base word: one answer uses every wheel letter.
    const bool hasBase = std::any_of(laid.begin(), laid.end(), [&](const Laid& l) {
        return l.word.size() == level.wheel.size();
    });
    if (!hasBase) out.push_back("no answer uses all the wheel letters");
    checkCentred(letters, rows, columns, out);
    return out;
}

void CrosswordRules::fill(const Crossword& crossword, int rows, int columns, LevelContent& level) {
    // Tested before anything is written, so the level is unchanged when this throws.
    if (crossword.rows > rows || crossword.columns > columns) {
        throw std::invalid_argument("crossword larger than the grid");
    }
    // The division rounds down, so an odd spare cell goes below or to the right: 5 rows in 8 give
    // a top margin of 1 and a bottom margin of 2.
    const int top = (rows - crossword.rows) / 2;
    const int left = (columns - crossword.columns) / 2;
    // The grid is stored row by row, and "~" stays in the cells that get no letter. The old grid
    // and answers are replaced; the rest of the level is not touched.
    level.grid.assign(static_cast<std::size_t>(rows * columns), "~");
    level.answers.clear();
    for (const auto& p : crossword.words) {
        AnswerEntry answer{p.word, {}};
        for (std::size_t k = 0; k < p.word.size(); ++k) {
            const int r = top + p.rowAt(k), c = left + p.columnAt(k);
            answer.cells.push_back(ScreenCells::name(r, c));
            // A crossing cell is written once by each of its words, which relies on both having
            // the same letter there.
            level.grid.at(static_cast<std::size_t>(r * columns + c)) = std::string(1, p.word[k]);
        }
        level.answers.push_back(answer);
    }
    // Shorter answers first, then by spelling, so the base word loses its place at the front.
    std::sort(level.answers.begin(), level.answers.end(),
              [](const AnswerEntry& a, const AnswerEntry& b) {
                  if (a.word.size() != b.word.size()) return a.word.size() < b.word.size();
                  return a.word < b.word;
              });
}

}  // namespace levelkit
