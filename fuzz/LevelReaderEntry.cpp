// Fuzzing entry: the level file reader's queries on arbitrary text.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "content/LevelFile.h"
#include "fuzz/FuzzEntries.h"
#include "fuzz/FuzzWorld.h"
#include "levels/LevelOpener.h"
#include "state/LevelChoice.h"

namespace fuzzing {

namespace {

// The numbers that follow `prefix` in the text ("Cat_12", "LVL_-3"), at most `limit` of them.
std::vector<std::int32_t> numbersAfter(std::string_view text, std::string_view prefix,
                                       std::size_t limit) {
    // The limit counts the different numbers kept, not the places where the prefix is found, so a
    // skipped match leaves room for a later one.
    std::vector<std::int32_t> out;
    for (std::size_t at = text.find(prefix); at != std::string_view::npos && out.size() < limit;
         at = text.find(prefix, at + 1)) {
        std::size_t i = at + prefix.size();
        const bool negative = i < text.size() && text[i] == '-';
        if (negative) ++i;
        long long value = 0;
        std::size_t digits = 0;
        // Ten digits fit a long long, so the sum cannot overflow before the range check. An
        // eleventh digit is left unread: "Cat_12345678901" gives 1234567890.
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0 &&
               digits < 10) {
            value = value * 10 + (text[i] - '0');
            ++i;
            ++digits;
        }
        if (digits == 0) continue;
        if (negative) value = -value;
        // 2147483648 is dropped here while -2147483648 is kept, so the cast below keeps the value
        // as read.
        if (value < INT32_MIN || value > INT32_MAX) continue;
        const auto n = static_cast<std::int32_t>(value);
        if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    }
    return out;
}

// Runs one query; the reader's own errors end it, as they end a handler in the game.
template <typename Query>
bool attempt(Query query) {
    // Broken is a std::exception too, so a check that throws it has to stand outside the query, or
    // it would be swallowed here.
    try {
        query();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

void levelReader(std::string_view input) {
    // The world and its reader are built on the first call and serve the later inputs as well;
    // creating the reader uses fw, so fw has to come first.
    static FuzzWorld fw(WW_ASSET_DIR);
    static LevelFile* reader = [] {
        return &fw.world().createObject("LevelReader")->addComponent<LevelFile>();
    }();
    fw.log.clear();
    // The bytes are copied because the reader outlives this call, and the buffer behind the view
    // may not.
    reader->xmlFile =
        std::make_shared<engine::TextAsset>(engine::TextAsset{"levels", std::string(input)});

    std::vector<std::int32_t> cats = numbersAfter(input, "Cat_", 6);
    const std::vector<std::int32_t> levels = numbersAfter(input, "LVL_", 6);
    // A text that names only "Cat_1" gives 1, 0, INT32_MIN; six named categories give nine at
    // most.
    for (const std::int32_t extra : {1, 0, INT32_MIN})
        if (std::find(cats.begin(), cats.end(), extra) == cats.end()) cats.push_back(extra);

    attempt([&] { (void)reader->getTotalCategoryNo(); });
    for (const std::int32_t cat : cats) {
        attempt([&] { (void)LevelFile::getTotalLevels(fw.world(), cat); });
        attempt([&] { (void)reader->getCategoryCost(cat); });
        attempt([&] { (void)reader->getCategoryName(cat); });
        attempt([&] { LevelFile::logCategory(fw.world(), cat); });
        for (const std::int32_t lvl : levels) {
            // A refused level is a fine outcome; the checks below apply only after a load that
            // succeeded.
            if (!attempt([&] { LevelFile::loadLevel(fw.world(), cat, lvl); })) continue;
            if (state::LevelChoice::of(fw.world()).levelNumber != lvl)
                throw Broken("loadLevel did not make its level current");
            const LevelFile::LastRead& last = LevelFile::lastRead(fw.world());
            // The four raw lists must match entry for entry, and an empty letter list counts as
            // broken too.
            const std::size_t n = last.rawLetters.size();
            if (n == 0 || last.rawGrid.size() != n || last.rawAnswers.size() != n ||
                last.rawExtras.size() != n)
                throw Broken("loadLevel succeeded with raw lists of different lengths");
        }
    }
}

}  // namespace fuzzing
