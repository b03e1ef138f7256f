#pragma once
#include <string>
#include <vector>

#include "tools/levelkit/Crossword.h"
#include "tools/levelkit/Rng.h"

namespace levelkit {

// Lays words out as a true crossword: every word crosses one already laid, words meet only
// where they cross (no letters side by side that would read as other words), and the whole
// fits in a box of the given size. Tries several orders and keeps the best result.
class CrosswordBuilder {
public:
    struct Options {
        int maxWords = 6;
        int attempts = 12;
        double lengthWeight = 1.0;  // how strongly longer candidates are tried first
        int rows = 8;
        int columns = 8;
        // Most cells the box may take (rows times columns); 0: the whole box. A crossword as
        // tall and as wide as the grid leaves the smallest cells, too small to tap.
        int maxArea = 0;
    };

    explicit CrosswordBuilder(Options options);

    // The base word is always laid; candidates are tried in an order drawn from `rng`.
    Crossword build(const std::string& base, const std::vector<std::string>& candidates,
                    Rng& rng) const;
    // The same, with a preference per candidate added to its place in the order (a point
    // weighs as much as one letter of length at weight 1).
    Crossword build(const std::string& base, const std::vector<std::string>& candidates,
                    const std::vector<double>& preference, Rng& rng) const;

private:
    Options options_;
};

}  // namespace levelkit
