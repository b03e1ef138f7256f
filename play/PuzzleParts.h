#pragma once
#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Errors.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"
#include "shared/PartOf.h"

// Small look-ups the puzzle's parts share: a component an object must carry, and the label
// of a tile or grid cell (its first child's text). A missing one is a clear error, not a crash.
namespace puzzle {

using shared::partOf;

inline engine::TextLabel& labelOf(const engine::GameObject& object) {
    return partOf<engine::TextLabel>(object.child(0), "text label");
}

// The active object of that name; an error naming it when there is none.
inline engine::GameObject& named(engine::World& world, const std::string& name) {
    return world.find(name).get("'" + name + "'");
}

inline std::string upper(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

// An answer entry of the level is "WORD#cell,cell,...": the word is the part before the
// first "#", the cell names the part after it.
inline std::string answerWord(const std::string& entry) { return entry.substr(0, entry.find('#')); }

inline std::string answerCells(const std::string& entry) {
    const std::size_t hash = entry.find('#');
    if (hash == std::string::npos)
        throw std::invalid_argument("answer entry \"" + entry + "\" names no cells (no \"#\")");
    return entry.substr(hash + 1);
}

}  // namespace puzzle
