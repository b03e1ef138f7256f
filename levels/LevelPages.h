#pragma once
#include <cstdint>

// Levels 1 to total split into pages of perPage, with one page shown at a time. Plain
// arithmetic with no engine in it, so the level screen's paging is tested on its own.
// Counts are held in 64 bits and the sums are ordered so that none overflows.
class LevelPages {
public:
    // A total below 0 counts as 0 levels (one empty page). perPage below 1 throws
    // std::invalid_argument.
    LevelPages(std::int64_t total, std::int64_t perPage);

    std::int64_t total() const { return total_; }
    std::int64_t perPage() const { return perPage_; }
    // At least 1, also without levels.
    std::int64_t pageCount() const;
    // The page shown, from 0.
    std::int64_t page() const { return page_; }

    // The levels on the page shown, 1-based and inclusive; both 0 when there are none.
    std::int64_t firstLevel() const;
    std::int64_t lastLevel() const;
    bool shows(std::int64_t level) const;

    bool hasPrevious() const { return page_ > 0; }
    bool hasNext() const { return page_ + 1 < pageCount(); }
    // Turn one page; false (and nothing changes) at either end.
    bool next();
    bool previous();
    // Shows the page that holds level, clamped into 1..total first.
    void showLevel(std::int64_t level);

private:
    std::int64_t total_;
    std::int64_t perPage_;
    std::int64_t page_ = 0;
};
