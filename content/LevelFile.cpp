/*
 * Reads levels and category data from the level file's XML and puts a chosen level into the
 * world's state. The queries and loadLevel go through read(), which keeps one parse per world,
 * while loadLevelOf takes any document of the same form. A load reads and splits everything first,
 * and only then writes LastRead, LoadedLevel and LevelChoice. The static methods that work on the
 * level file find the reader through the reference that onCreated stores, so a LevelFile has to be
 * created first.
 */
#include "content/LevelFile.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/Decimal.h"
#include "common/Split.h"
#include "content/LevelDocument.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "state/DailyChoice.h"
#include "state/LevelChoice.h"
#include "state/LoadedLevel.h"

namespace {

// A world's last parse and the resource it came from, which it keeps alive: the world's
// LastRead::data views its text, and while it is held a later resource can never be
// mistaken for this one.
struct ParseCache {
    engine::TextResource asset;
    const char* buffer = nullptr;
    std::size_t size = 0;
    std::shared_ptr<const content::LevelDocument> document;

    // The same resource is not enough: if its text now has another buffer or length, the parse
    // counts as stale and read() makes a new one.
    bool holds(const engine::TextResource& resource) const {
        return document && asset == resource && buffer == resource->text.data() &&
               size == resource->text.size();
    }
};

// These paths only name the place in error messages, such as "//LoadData/Cat_2/DATA/LVL_7"; the
// lookups themselves go through LevelDocument.
std::string dataPath(std::int32_t cat) {
    return "//LoadData/" + content::LevelDocument::categoryName(cat) + "/DATA";
}

std::string levelPath(std::int32_t cat, std::int32_t lvl) {
    return dataPath(cat) + "/" + content::LevelDocument::levelName(lvl);
}

// Only a missing attribute throws; an empty one comes back as "". The pointer is into the
// document, so callers copy or use it while the document lives.
const char* attributeOf(const pugi::xml_node& node, const char* name, const std::string& path) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        throw std::runtime_error("level file: " + path + " has no attribute \"" + name + "\"");
    return attribute.value();
}

}  // namespace

LevelFile::LastRead& LevelFile::lastRead(engine::World& world) { return world.session<LastRead>(); }

LevelFile& LevelFile::of(engine::World& world) { return world.live<LevelFile>().get("the level reader"); }

// A reader created later replaces the earlier one as the world's live reader.
void LevelFile::onCreated() { world().live<LevelFile>() = refAs<LevelFile>(); }

const content::LevelDocument& LevelFile::read() const {
    if (!xmlFile) throw std::runtime_error("LevelFile has no level file (xmlFile is not set)");
    ParseCache& cache = world().session<ParseCache>();
    if (!cache.holds(xmlFile)) {
        cache.document.reset();  // the old parse goes before the new one is made
        cache.asset = xmlFile;
        // The view is moved to the new text before the parse, so it is set even when that text
        // proves malformed.
        lastRead(world()).data = xmlFile->text;
        cache.document = std::make_shared<const content::LevelDocument>(xmlFile->text);
        // Recorded last: if making the document throws, document is still null, holds() is false
        // and the next read starts again.
        cache.buffer = xmlFile->text.data();
        cache.size = xmlFile->text.size();
    }
    // A malformed text is cached too, so each further read throws the same error without another
    // parse.
    cache.document->requireWellFormed();
    return *cache.document;
}

namespace {

// Everything loadLevel writes, read first so that a level that cannot be read changes nothing.
struct LevelRead {
    std::vector<std::string> wordSplit, grid, ansPos, extra;  // raw, every matching element
};

LevelRead readLevelOf(const content::LevelDocument& doc, std::int32_t categoryNumber, std::int32_t levelNumber) {
    LevelRead read;
    const std::string path = levelPath(categoryNumber, levelNumber);
    // Every matching element is read, so a duplicate that lacks an attribute makes the level
    // unreadable even though only the first is played.
    for (const pugi::xml_node& level : doc.levelsOf(categoryNumber, levelNumber)) {
        read.wordSplit.emplace_back(attributeOf(level, "WORDSPLITARRAY", path));
        read.grid.emplace_back(attributeOf(level, "GRIDWORDS", path));
        read.ansPos.emplace_back(attributeOf(level, "ANSPOS", path));
        read.extra.emplace_back(attributeOf(level, "EXTRA", path));
    }
    // The four lists grow together, so testing one is enough. Callers may rely on front().
    if (read.wordSplit.empty()) throw std::runtime_error("level file has no element " + path);
    return read;
}

}  // namespace

void LevelFile::requireLevel(engine::World& world, std::int32_t categoryNumber, std::int32_t levelNumber) {
    // The result is dropped: the call is made for its exceptions, and the loaded level stays as it
    // was.
    readLevelOf(of(world).read(), categoryNumber, levelNumber);
}

void LevelFile::loadLevel(engine::World& world, std::int32_t categoryNumber, std::int32_t levelNumber) {
    loadLevelOf(world, of(world).read(), categoryNumber, levelNumber);
    // A category's level: whatever way it came, the daily puzzle is not being played.
    state::DailyChoice::of(world).playing = false;
}

void LevelFile::loadLevelOf(engine::World& world, const content::LevelDocument& document,
                            std::int32_t categoryNumber, std::int32_t levelNumber) {
    LevelRead read = readLevelOf(document, categoryNumber, levelNumber);
    // Only the first matching element reaches the puzzle.
    std::vector<std::string> wordSplit = common::splitAt(read.wordSplit.front(), ',');
    // Two spaces in a row give an empty piece, as splitAt drops nothing: "AB  C" becomes "AB", ""
    // and "C".
    std::vector<std::string> grid = common::splitAt(read.grid.front(), ' ');
    std::vector<std::string> ansPos = common::splitAt(read.ansPos.front(), '$');
    std::vector<std::string> extra = common::splitAt(read.extra.front(), ',');

    // Nothing below can fail.
    LastRead& last = lastRead(world);
    // The raw lists can be moved out now because the split pieces are copies of their own.
    last.rawLetters = std::move(read.wordSplit);
    last.rawGrid = std::move(read.grid);
    last.rawAnswers = std::move(read.ansPos);
    last.rawExtras = std::move(read.extra);
    state::LoadedLevel& loaded = state::LoadedLevel::of(world);
    loaded.wheelLetters = std::move(wordSplit);
    loaded.gridMatrix = std::move(grid);
    loaded.ansPos = std::move(ansPos);
    loaded.extraWords = std::move(extra);
    state::LevelChoice::of(world).levelNumber = levelNumber;
}

// A category without DATA gives 0, but a DATA element without the attribute, or with text that is
// no integer, throws. Only the first DATA element counts.
std::int32_t LevelFile::dataNumber(std::int32_t cat, const char* attribute) const {
    const auto& nodes = read().dataOf(cat);
    if (nodes.empty()) return 0;
    const std::string path = dataPath(cat);
    return common::parseDecimal(attributeOf(nodes.front(), attribute, path),
                                 std::string("\"") + attribute + "\" of " + path);
}

std::int32_t LevelFile::getTotalLevels(engine::World& world, std::int32_t cat) {
    return of(world).dataNumber(cat, "TOTAL");
}

std::int32_t LevelFile::getCategoryCost(std::int32_t categoryNo) {
    return dataNumber(categoryNo, "Cost");
}

std::optional<std::string> LevelFile::getCategoryName(std::int32_t categoryNo) {
    const auto& nodes = read().dataOf(categoryNo);
    if (nodes.empty()) return std::nullopt;
    return std::string(attributeOf(nodes.front(), "CategoryName", dataPath(categoryNo)));
}

// The total is read from category 1's DATA, so it is 0 when that category is absent.
std::int32_t LevelFile::getTotalCategoryNo() { return dataNumber(1, "TotalCategory"); }

void LevelFile::logCategory(engine::World& world, std::int32_t categoryNumber) {
    LevelFile& reader = of(world);
    const std::string path = dataPath(categoryNumber);
    // One log line for each DATA element, from "Category_Name", a different attribute from the one
    // getCategoryName reads. An element without it throws, after the earlier ones have been
    // logged.
    for (const pugi::xml_node& node : reader.read().dataOf(categoryNumber))
        reader.world().log().write(attributeOf(node, "Category_Name", path));
}
