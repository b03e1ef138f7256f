#include "tools/levelkit/HomeScreenNames.h"

namespace levelkit {

const std::vector<std::string>& HomeScreenNames::all() {
    static const std::vector<std::string> names = {
        "Word Baby",     "Word Dude",        "Word Man",         "Word Guy",
        "Word Beast",    "Word Pro",         "Word King",        "Word Warrior",
        "Word Ranger",   "Word Soldier",     "Word Knight",      "Word Wizzard",
        "Word Star",     "Word Hero",        "Word Detective",   "Word Champ",
        "Word Legend",   "Word Master",      "Word Royal Champ", "Word Grand Champ",
        "Word Ultimate Champ"};
    return names;
}

std::optional<std::string> HomeScreenNames::of(int number) {
    const auto& names = all();
    if (number < 1 || number > static_cast<int>(names.size())) return std::nullopt;
    return names.at(static_cast<std::size_t>(number - 1));
}

}  // namespace levelkit
