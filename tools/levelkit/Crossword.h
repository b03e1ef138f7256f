#pragma once
#include <string>
#include <vector>

namespace levelkit {

// A word laid in the grid: first letter at (row, column), going right (across) or down.
struct Placement {
    std::string word;
    int row = 0;
    int column = 0;
    bool across = true;

    int rowAt(std::size_t k) const { return across ? row : row + static_cast<int>(k); }
    int columnAt(std::size_t k) const { return across ? column + static_cast<int>(k) : column; }
};

// A finished crossword, normalised so its bounding box starts at (0, 0).
struct Crossword {
    std::vector<Placement> words;  // the base word first
    int rows = 0;
    int columns = 0;
    int crossings = 0;
};

}  // namespace levelkit
