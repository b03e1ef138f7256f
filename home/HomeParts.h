#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Errors.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"
#include "shared/PartOf.h"

// Look-ups the home screen's parts share. The design carries data in object names and in
// the labels of children found by position; a missing part or a text that is not a number
// is a clear error, never a crash.
namespace home {

using shared::partOf;

// Child i (by position) of a design object; out of range is an error naming the object.
engine::GameObject& childOf(const engine::ObjectRef& object, std::size_t i, std::string_view what);

// The text label on child i of a design object.
engine::TextLabel& labelOf(const engine::ObjectRef& object, std::size_t i, std::string_view what);

void show(const engine::ObjectRef& object, std::string_view what, bool shown);

// Flag i of a "#"-separated flag list; a list too short for it (a missing key reads as the
// empty text) leaves the flag unset, like an empty part.
bool flagAt(const std::vector<std::string>& parts, std::size_t i);
// Sets flag i to "true", first padding a list that is too short with unset flags.
void setFlag(std::vector<std::string>& parts, std::size_t i);

// Category `cat` (from 1) can be played: category 1 and every category of the level file
// whose price is 0 always, whatever the flags say; any other when its flag is set.
bool categoryOpen(engine::World& world, const std::vector<std::string>& flags, std::int32_t cat);

// A decimal integer read back from a design text (an object name or a label).
std::int32_t numberIn(const std::string& text, std::string_view what);

// A new value for a saved integer; outside the 32-bit range it is an error naming the key,
// never a wrapped balance.
std::int32_t toStored(std::int64_t value, std::string_view key);

// Opens a category in the puzzle screen: the level and level selection fields from the
// unlock ledger and the level file, the category's highest unlocked level loaded, then
// "MainGamePlay". The current category fields are the caller's.
void openCategory(engine::World& world, std::int32_t cat);

}  // namespace home
