/*
 * Builds a crossword by greedy random attempts. Each attempt lays the base word in the middle of a
 * fresh canvas, shuffles the candidates into a weighted order, and keeps adding the first one that
 * can cross a laid word until none fits or the word limit is reached. The canvas judges whether a
 * placement is legal and tracks the bounding box; placeBest picks among the legal placements. The
 * best attempt is returned, shifted so that its box starts at (0, 0). All attempts draw from one
 * random stream, so the same stream state and input give the same result.
 */
#include "tools/levelkit/CrosswordBuilder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

namespace levelkit {

namespace {

constexpr int kCanvas = 32;  // room for any 8 x 8 box around a centred base word
// Bits, not plain numbers: a cell where two words cross holds both, 1 | 2 = 3.
constexpr std::uint8_t kAcross = 1;
constexpr std::uint8_t kDown = 2;

// A working canvas larger than the target box; the bounding box is kept within the box size.
class Canvas {
public:
    Canvas(int maxRows, int maxColumns, int maxArea)
        : maxRows_(maxRows), maxColumns_(maxColumns), maxArea_(maxArea > 0 ? maxArea : maxRows * maxColumns) {}

    // Gives 0 both for an empty cell and for one off the canvas, so neighbours can be looked up
    // without a range check.
    char letter(int r, int c) const {
        if (r < 0 || c < 0 || r >= kCanvas || c >= kCanvas) return 0;
        return letters_.at(static_cast<std::size_t>(r * kCanvas + c));
    }
    // Has no range check of its own against wrapping into the next row; it is asked only about
    // cells where letter() has found a letter.
    std::uint8_t dirs(int r, int c) const {
        return dirs_.at(static_cast<std::size_t>(r * kCanvas + c));
    }

    // Number of crossings if the placement is allowed, else -1. The first word needs none.
    int crossingsFor(const Placement& p) const {
        const int len = static_cast<int>(p.word.size());
        const int dr = p.across ? 0 : 1;
        const int dc = p.across ? 1 : 0;
        const int endR = p.row + dr * (len - 1);
        const int endC = p.column + dc * (len - 1);
        // Keeps the outermost ring of the canvas free, so the cells around a word are still on it.
        if (p.row < 1 || p.column < 1 || endR >= kCanvas - 1 || endC >= kCanvas - 1) return -1;
        if (!placed_.empty()) {
            // The box as it would be with this word added. The size limits apply to that, not to
            // the word alone, so a short word far out can be refused.
            const int top = std::min(minR_, p.row), bottom = std::max(maxR_, endR);
            const int left = std::min(minC_, p.column), right = std::max(maxC_, endC);
            if (bottom - top + 1 > maxRows_ || right - left + 1 > maxColumns_ ||
                (bottom - top + 1) * (right - left + 1) > maxArea_) {
                return -1;
            }
        }
        // Nothing may touch the word's two ends, or it would read as a longer word.
        if (letter(p.row - dr, p.column - dc) != 0 || letter(endR + dr, endC + dc) != 0) {
            return -1;
        }
        const std::uint8_t own = p.across ? kAcross : kDown;
        int crossings = 0;
        for (int k = 0; k < len; ++k) {
            const int r = p.row + dr * k, c = p.column + dc * k;
            const char here = letter(r, c);
            if (here != 0) {
                // A laid letter may be shared only if it is the same one and belongs to a word of
                // the other direction. The direction test stops CATS from being laid over CAT
                // along the same line.
                if (here != p.word[static_cast<std::size_t>(k)] || (dirs(r, c) & own) != 0) {
                    return -1;
                }
                ++crossings;
            } else if (letter(r + dc, c + dr) != 0 || letter(r - dc, c - dr) != 0) {
                return -1;  // a new letter beside another word's letter
            }
        }
        // A word that would add no new letter is refused.
        if (crossings == len) return -1;
        return crossings;
    }

    // Checks nothing itself: the caller passes a placement that crossingsFor has accepted, with
    // the count it gave. The base word is the exception and comes with 0.
    void place(const Placement& p, int crossings) {
        const int len = static_cast<int>(p.word.size());
        const int dr = p.across ? 0 : 1;
        const int dc = p.across ? 1 : 0;
        for (int k = 0; k < len; ++k) {
            const auto i = static_cast<std::size_t>((p.row + dr * k) * kCanvas + p.column + dc * k);
            letters_.at(i) = p.word[static_cast<std::size_t>(k)];
            dirs_.at(i) = static_cast<std::uint8_t>(dirs_.at(i) | (p.across ? kAcross : kDown));
        }
        const int endR = p.row + dr * (len - 1), endC = p.column + dc * (len - 1);
        // The first word sets the bounds outright. Taking min and max with the initial zeros would
        // stretch the box to the canvas corner.
        if (placed_.empty()) {
            minR_ = p.row, maxR_ = endR, minC_ = p.column, maxC_ = endC;
        } else {
            minR_ = std::min(minR_, p.row), maxR_ = std::max(maxR_, endR);
            minC_ = std::min(minC_, p.column), maxC_ = std::max(maxC_, endC);
        }
        placed_.push_back(p);
        crossings_ += crossings;
    }

    // Needs at least one laid word, since the bounds mean nothing before that.
    int areaWith(const Placement& p) const {
        const int len = static_cast<int>(p.word.size());
        const int endR = p.across ? p.row : p.row + len - 1;
        const int endC = p.across ? p.column + len - 1 : p.column;
        const int h = std::max(maxR_, endR) - std::min(minR_, p.row) + 1;
        const int w = std::max(maxC_, endC) - std::min(minC_, p.column) + 1;
        return h * w;
    }
    int area() const { return (maxR_ - minR_ + 1) * (maxC_ - minC_ + 1); }

    const std::vector<Placement>& placed() const { return placed_; }
    int crossings() const { return crossings_; }

    Crossword result() const {
        Crossword out;
        out.rows = maxR_ - minR_ + 1;
        out.columns = maxC_ - minC_ + 1;
        out.crossings = crossings_;
        for (Placement p : placed_) {
            p.row -= minR_;
            p.column -= minC_;
            out.words.push_back(p);
        }
        return out;
    }

private:
    int maxRows_, maxColumns_, maxArea_;
    std::array<char, kCanvas * kCanvas> letters_{};
    std::array<std::uint8_t, kCanvas * kCanvas> dirs_{};
    std::vector<Placement> placed_;
    int minR_ = 0, maxR_ = 0, minC_ = 0, maxC_ = 0;
    int crossings_ = 0;
};

// Every placement of `word` that crosses a laid word, best first: most crossings, then the
// smallest box. Ties are broken by the random stream, so attempts differ.
bool placeBest(Canvas& canvas, const std::string& word, Rng& rng) {
    Placement best;
    int bestCrossings = -1, bestArea = 0;
    std::uint64_t bestTie = 0;
    for (const auto& laid : canvas.placed()) {
        for (std::size_t j = 0; j < laid.word.size(); ++j) {
            for (std::size_t i = 0; i < word.size(); ++i) {
                if (word[i] != laid.word[j]) continue;
                // Words cross at right angles, so the new one takes the other direction and is
                // moved back by i to put its letter on the shared cell. If the laid letter is at
                // (16, 16) and i is 1, a word going down starts at row 15, column 16.
                Placement p{word, 0, 0, !laid.across};
                p.row = laid.rowAt(j) - (p.across ? 0 : static_cast<int>(i));
                p.column = laid.columnAt(j) - (p.across ? static_cast<int>(i) : 0);
                const int crossings = canvas.crossingsFor(p);
                if (crossings < 1) continue;
                const int area = canvas.areaWith(p);
                // Drawn for each legal placement, even one that loses, so changing the order of
                // these loops changes the layouts a given random stream produces.
                const std::uint64_t tie = rng.next();
                const bool better = crossings > bestCrossings ||
                                    (crossings == bestCrossings &&
                                     (area < bestArea || (area == bestArea && tie < bestTie)));
                if (better) best = p, bestCrossings = crossings, bestArea = area, bestTie = tie;
            }
        }
    }
    if (bestCrossings < 1) return false;
    // Done after the loops, because adding to the placed words could invalidate the reference the
    // outer loop holds.
    canvas.place(best, bestCrossings);
    return true;
}

}  // namespace

CrosswordBuilder::CrosswordBuilder(Options options) : options_(options) {
    if (options_.rows < 1 || options_.columns < 1 || options_.rows > 16 || options_.columns > 16) {
        throw std::invalid_argument("crossword box must be 1 to 16 cells each way");
    }
}

Crossword CrosswordBuilder::build(const std::string& base,
                                  const std::vector<std::string>& candidates, Rng& rng) const {
    return build(base, candidates, std::vector<double>(candidates.size(), 0.0), rng);
}

Crossword CrosswordBuilder::build(const std::string& base,
                                  const std::vector<std::string>& candidates,
                                  const std::vector<double>& preference, Rng& rng) const {
    if (preference.size() != candidates.size()) {
        throw std::invalid_argument("one preference per candidate");
    }
    if (static_cast<int>(base.size()) > std::max(options_.rows, options_.columns)) {
        throw std::invalid_argument("base word " + base + " does not fit the grid");
    }
    Crossword best;
    bool haveBest = false;
    int bestArea = 0;
    // At least one attempt is made even when the option is 0 or less, so there is a result to
    // return.
    for (int attempt = 0; attempt < std::max(1, options_.attempts); ++attempt) {
        Canvas canvas(options_.rows, options_.columns, options_.maxArea);
        // Goes down only when it is too long for a row; the check above ensures that the longer
        // side can hold it. Eight letters going across start at column 16 - 4 = 12.
        const bool across = static_cast<int>(base.size()) <= options_.columns;
        const int len = static_cast<int>(base.size());
        canvas.place(Placement{base, kCanvas / 2 - (across ? 0 : len / 2),
                               kCanvas / 2 - (across ? len / 2 : 0), across},
                     0);

        // Order: longer words first to the degree asked, with random spread among equals.
        std::vector<std::pair<double, std::size_t>> order;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            // At weight 1 and without preference, a four-letter word drawing 0.9 gets 4 + 2.25 =
            // 6.25 and goes ahead of a six-letter word drawing 0, which gets 6.
            const double key = options_.lengthWeight * static_cast<double>(candidates[i].size()) +
                               preference[i] + 2.5 * rng.fraction();
            // Negated so that the ascending sort puts the highest key first.
            order.emplace_back(-key, i);
        }
        std::sort(order.begin(), order.end());
        std::vector<bool> used(candidates.size(), false);
        bool progress = true;
        // Each word laid offers new letters to cross, so words refused earlier get another try.
        // The loop ends when a full pass lays nothing. The limit counts the base word too.
        while (progress && static_cast<int>(canvas.placed().size()) < options_.maxWords) {
            progress = false;
            for (const auto& [key, index] : order) {
                if (used[index]) continue;
                if (placeBest(canvas, candidates[index], rng)) {
                    used[index] = true;
                    progress = true;
                    break;  // start again from the most wanted word
                }
            }
        }
        const int count = static_cast<int>(canvas.placed().size());
        const int bestCount = static_cast<int>(best.words.size());
        // More words win, then more crossings, then the smaller box. On a full tie the earlier
        // attempt stays.
        const bool better = !haveBest || count > bestCount ||
                            (count == bestCount && (canvas.crossings() > best.crossings ||
                                                    (canvas.crossings() == best.crossings &&
                                                     canvas.area() < bestArea)));
        if (better) {
            best = canvas.result();
            bestArea = canvas.area();
            haveBest = true;
        }
        // A full crossword with a closed loop is as good as it gets.
        const int all = std::min(options_.maxWords, static_cast<int>(candidates.size()) + 1);
        if (static_cast<int>(best.words.size()) >= all && best.crossings >= all) break;
    }
    return best;
}

}  // namespace levelkit
