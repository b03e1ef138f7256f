/*
 * Keeps only a total, a page size and a page index, and works out each answer from them on demand.
 * The index stays within 0 to pageCount() - 1, because next() and previous() stop at the ends and
 * showLevel() clamps.
 */
#include "levels/LevelPages.h"

#include <algorithm>
#include <stdexcept>
#include <string>

LevelPages::LevelPages(std::int64_t total, std::int64_t perPage)
    : total_(std::max<std::int64_t>(total, 0)), perPage_(perPage) {
    if (perPage < 1)
        throw std::invalid_argument("levels per page must be at least 1, not " +
                                    std::to_string(perPage));
}

std::int64_t LevelPages::pageCount() const {
    const std::int64_t full = total_ / perPage_;
    // 45 levels at 20 a page give 2 full pages and a third for the other 5.
    return std::max<std::int64_t>(1, full + (total_ % perPage_ != 0 ? 1 : 0));
}

std::int64_t LevelPages::firstLevel() const {
    return total_ == 0 ? 0 : page_ * perPage_ + 1;
}

std::int64_t LevelPages::lastLevel() const {
    if (total_ == 0) return 0;
    const std::int64_t before = page_ * perPage_;
    // On page index 2 of those 45, before is 40 and the result is 40 + min(20, 5) = 45; adding
    // perPage_ first could overflow.
    return before + std::min(perPage_, total_ - before);
}

bool LevelPages::shows(std::int64_t level) const {
    return total_ > 0 && level >= firstLevel() && level <= lastLevel();
}

bool LevelPages::next() {
    if (!hasNext()) return false;
    ++page_;
    return true;
}

bool LevelPages::previous() {
    if (!hasPrevious()) return false;
    --page_;
    return true;
}

void LevelPages::showLevel(std::int64_t level) {
    if (total_ == 0) {
        page_ = 0;
        return;
    }
    // With 20 a page, level 20 gives 19 / 20 = page 0 and level 21 gives page 1.
    page_ = (std::clamp<std::int64_t>(level, 1, total_) - 1) / perPage_;
}
