#pragma once
#include <cstdint>
#include <memory>

#include "engine/Resources.h"

namespace engine {
class World;
}

namespace content {

class LevelDocument;

// The daily puzzles: a file of the level file's form (text resource "daily") whose one
// category, Cat_1, holds the pool that the dates choose from.
class DailyPool {
public:
    static constexpr const char* kResource = "daily";
    static constexpr std::int32_t kCategory = 1;

    // Reads the pool; throws when it is not well-formed or holds no level.
    explicit DailyPool(engine::TextResource text);
    ~DailyPool();

    std::int32_t levelCount() const { return count_; }
    // Loads level n (1..levelCount) into the puzzle's lists, as a category's level is loaded.
    void load(engine::World& world, std::int32_t level) const;

private:
    engine::TextResource text_;  // the parse reads from it
    std::unique_ptr<LevelDocument> document_;
    std::int32_t count_ = 0;
};

}  // namespace content
