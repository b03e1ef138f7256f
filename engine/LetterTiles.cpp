/*
 * Reads the letter an object shows and matches the characters of a word to such tiles. tilesOnShow
 * gathers candidates from the world, spellOnTiles filters the list it is given once more and walks
 * the word, and tileLetter decides for both what counts as a tile. Nothing is kept between calls.
 */
#include "engine/LetterTiles.h"

#include <cctype>
#include <cstddef>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {

std::string upperAscii(std::string s) {
    // Bytes from 128 up belong to multi-byte characters and stay as they are. The cast comes first
    // because toupper is undefined for negative values.
    for (char& ch : s)
        if (static_cast<unsigned char>(ch) < 128) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

}  // namespace

std::string tileLetter(const GameObject& object) {
    if (object.getComponent<CircleArea>() == nullptr) return {};
    // The object's own label decides even when blank: the children are then not asked.
    if (const auto* own = object.getComponent<TextLabel>()) return trimmed(own->text);
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        if (const auto* label = object.child(i).getComponent<TextLabel>()) return trimmed(label->text);
    }
    return {};
}

std::vector<ObjectRef> tilesOnShow(const World& world) {
    std::vector<ObjectRef> tiles;
    world.forEachObject([&](GameObject& o) {
        if (o.activeInHierarchy() && !o.destroying() && !tileLetter(o).empty()) tiles.push_back(o.ref());
    });
    return tiles;
}

std::vector<std::string> utf8Characters(const std::string& text) {
    std::vector<std::string> out;
    // Takes one byte plus the continuation bytes (10xxxxxx) after it: C3 A9 41 gives "é" and "A".
    // n starts at 1, so even a stray continuation byte moves the loop on.
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

TileSpelling spellOnTiles(const std::vector<ObjectRef>& tiles, const std::string& word) {
    TileSpelling result;
    std::vector<ObjectRef> usable;
    for (const ObjectRef& ref : tiles) {
        const GameObject* tile = ref.tryGet();
        if (tile == nullptr || tile->destroying()) continue;
        std::string letter = tileLetter(*tile);
        if (letter.empty()) continue;
        // usable and result.letters grow together, so one index serves both, and used as well.
        usable.push_back(ref);
        result.letters.push_back(upperAscii(std::move(letter)));
    }
    std::vector<bool> used(usable.size(), false);
    for (const std::string& ch : utf8Characters(word)) {
        const std::string want = upperAscii(ch);
        std::size_t i = 0;
        while (i < usable.size() && (used.at(i) || result.letters.at(i) != want)) ++i;
        if (i == usable.size()) {
            result.missing = ch;
            return result;
        }
        used.at(i) = true;
        result.path.push_back(usable.at(i));
    }
    return result;
}

}  // namespace engine
