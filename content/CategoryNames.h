#pragma once
#include <array>
#include <string_view>

// The 21 category names the home screen shows, in category order. The level file's
// "CategoryName" of each category must be the same (the level tools check it).
inline constexpr std::array<std::string_view, 21> kCategoryNames{
    "Word Baby",   "Word Dude",      "Word Man",         "Word Guy",         "Word Beast",
    "Word Pro",    "Word King",      "Word Warrior",     "Word Ranger",      "Word Soldier",
    "Word Knight", "Word Wizard",    "Word Star",        "Word Hero",        "Word Detective",
    "Word Champ",  "Word Legend",    "Word Master",      "Word Royal Champ", "Word Grand Champ",
    "Word Ultimate Champ"};
