#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Resources.h"

namespace content {
class LevelDocument;
}
namespace engine {
class World;
}

// Holds the level file and answers every question about it. Each query reads the file's
// text into its world's `data` and selects its elements by path; an error (malformed XML, a
// missing attribute, a number that is not one) ends the query and the handler that made it.
// The static queries ask the given world's reader: the one made last (World::live<LevelFile>()).
//
// A query on a text resource that has not changed since the world's last one reuses that parse.
// Text resources are immutable (TextResource points to const): a new text is a new
// resource, so "unchanged" is told by identity and costs nothing per query.
class LevelFile : public engine::Component {
public:
    engine::TextResource xmlFile;

    // What a world's readers last read, kept across screens (World::session<LevelFile::LastRead>()).
    struct LastRead {
        // The text of the level file as last read by a query (only the reader writes it). A
        // view of the text resource itself, which the world's parse keeps alive: the text is
        // held once.
        std::string_view data;
        // Raw attribute values of every level element the last loadLevel matched.
        std::vector<std::string> rawLetters;
        std::vector<std::string> rawGrid;
        std::vector<std::string> rawAnswers;
        std::vector<std::string> rawExtras;
    };
    static LastRead& lastRead(engine::World& world);
    // The world's reader; MissingObject without one.
    static LevelFile& of(engine::World& world);

    void onCreated() override;

    // Fills the raw lists and the puzzle's lists from "//LoadData/Cat_<cat_no>/DATA/LVL_<lvl_no>"
    // and makes levelNumber the current level. A level that cannot be read (missing, an attribute
    // missing, a file not well-formed) is an error that changes nothing: not the lists, not
    // the current level.
    static void loadLevel(engine::World& world, std::int32_t categoryNumber, std::int32_t levelNumber);
    // The same from another file of the level file's form (the daily pool), without ending
    // the daily puzzle's mode.
    static void loadLevelOf(engine::World& world, const content::LevelDocument& document,
                            std::int32_t categoryNumber, std::int32_t levelNumber);
    // Throws what loadLevel would throw for this level; changes nothing.
    static void requireLevel(engine::World& world, std::int32_t categoryNumber, std::int32_t levelNumber);
    // "TOTAL" of the category's first DATA element; 0 without one.
    static std::int32_t getTotalLevels(engine::World& world, std::int32_t cat);
    // "Cost" of the category; 0 without one.
    std::int32_t getCategoryCost(std::int32_t categoryNo);
    // "CategoryName" of the category; none without one.
    std::optional<std::string> getCategoryName(std::int32_t categoryNo);
    // "TotalCategory" of category 1; 0 without it.
    std::int32_t getTotalCategoryNo();
    // Logs "Category_Name" of every DATA element of the category.
    static void logCategory(engine::World& world, std::int32_t categoryNumber);

private:
    // Reads the text into data and gives its parse; throws when it is not well-formed.
    const content::LevelDocument& read() const;
    std::int32_t dataNumber(std::int32_t cat, const char* attribute) const;
};
