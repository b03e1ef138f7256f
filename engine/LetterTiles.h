#pragma once
#include <string>
#include <vector>

#include "engine/Handle.h"

namespace engine {
class GameObject;
class World;

// Finding the tiles a finger passes over to spell a word, the one way every swipe by letters
// (the automation script's, the tests') picks them.

// The letter an object shows as a tile: the text of its own text label, else that of the
// first of its children that has one, without surrounding blanks. Empty when the object is
// no tile (it needs a circle area) or shows nothing.
std::string tileLetter(const GameObject& object);

// The tiles on show, in hierarchy order: active, not being destroyed, showing a letter.
std::vector<ObjectRef> tilesOnShow(const World& world);

// Splits UTF-8 text into its characters, the units a word is spelled in.
std::vector<std::string> utf8Characters(const std::string& text);

struct TileSpelling {
    std::vector<ObjectRef> path;       // one tile per character, in the word's order
    std::string missing;               // the first character no unused tile shows; empty when spelled
    std::vector<std::string> letters;  // every usable tile's letter in upper case, in `tiles` order
    bool spelled() const { return missing.empty(); }
};

// For each character of `word` in turn, the first tile of `tiles` not used yet whose letter is
// that character, ASCII letters in either case: each tile serves once, so "DOG" on D, O, G, G
// takes the first G. Tiles that are gone, being destroyed or show no letter are passed over.
// On a character no unused tile shows, the spelling stops: `missing` holds that character as
// the word writes it and `path` the tiles before it. An empty word is spelled by no tiles.
TileSpelling spellOnTiles(const std::vector<ObjectRef>& tiles, const std::string& word);

}  // namespace engine
