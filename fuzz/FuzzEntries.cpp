/*
 * Holds the one table pairing entry names with functions, built on the first call and returned by
 * reference.
 */
#include "fuzz/FuzzEntries.h"

namespace fuzzing {

const std::vector<Entry>& entries() {
    static const std::vector<Entry> all{
        {"level_reader", &levelReader}, {"screen_design", &screenDesign},
        {"store_open", &storeOpen},     {"script", &automationScript},
        {"level_check", &levelCheck},   {"puzzle_level", &puzzleLevel},
    };
    return all;
}

}  // namespace fuzzing
