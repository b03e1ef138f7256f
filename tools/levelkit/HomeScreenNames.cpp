/*
 * Copies kCategoryNames into a list built once, on first use, and looks names up by 1-based
 * number, giving nothing for a number outside the list.
 */
#include "tools/levelkit/HomeScreenNames.h"

#include "content/CategoryNames.h"

namespace levelkit {

const std::vector<std::string>& HomeScreenNames::all() {
    static const std::vector<std::string> names(kCategoryNames.begin(), kCategoryNames.end());
    return names;
}

std::optional<std::string> HomeScreenNames::of(int number) {
    const auto& names = all();
    if (number < 1 || number > static_cast<int>(names.size())) return std::nullopt;
    return names.at(static_cast<std::size_t>(number - 1));
}

}  // namespace levelkit
