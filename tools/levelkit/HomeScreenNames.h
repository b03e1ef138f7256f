#pragma once
#include <optional>
#include <string>
#include <vector>

namespace levelkit {

// The 21 category names that the home screen shows, in category order. A category's
// "CategoryName" in the level file must equal the home screen's name for it.
class HomeScreenNames {
public:
    static const std::vector<std::string>& all();
    // Name of category `number` (1-based); none beyond the home screen's list.
    static std::optional<std::string> of(int number);
};

}  // namespace levelkit
