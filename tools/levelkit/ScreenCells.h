#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace levelkit {

// The puzzle screen's grid cells in "GRIDWORDS" token order. Cell names are "r" + row +
// "c" + column; the order is row by row, row 0 at the top.
class ScreenCells {
public:
    static constexpr int kRows = 8;
    static constexpr int kColumns = 8;

    // The 8 x 8 grid "r0c0" ... "r7c7" that the puzzle screen is built with.
    static ScreenCells builtIn();
    // The grid cells of a screen design: the names in its gridArray list, in that order, or
    // else every object named r<d>c<d> (outside templates), row by row. Result is none when
    // the file cannot be read; problems (a cell name used twice, or naming no object) go to
    // `problems`.
    static std::optional<ScreenCells> fromDesign(const std::filesystem::path& design,
                                                 std::vector<std::string>& problems);

    static std::string name(int row, int column);
    // Row and column of a name of the form r<d>c<d>; none for anything else.
    static std::optional<std::pair<int, int>> parse(const std::string& name);

    const std::vector<std::string>& names() const { return names_; }
    std::size_t size() const { return names_.size(); }
    // Position of the cell in token order, none when the screen has no such cell.
    std::optional<std::size_t> indexOf(const std::string& name) const;

private:
    explicit ScreenCells(std::vector<std::string> names);
    std::vector<std::string> names_;
    std::vector<std::pair<std::string, std::size_t>> sorted_;  // name -> index, for look-up
};

}  // namespace levelkit
