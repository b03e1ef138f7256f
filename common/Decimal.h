#pragma once
#include <cstdint>
#include <string_view>

namespace common {

// Reads a decimal 32-bit integer the way the level file and the saved texts write them:
// blanks around it, one optional sign, then digits only. Anything else, or a value outside
// the 32-bit range, throws std::invalid_argument naming `what` and the value.
std::int32_t parseDecimal(std::string_view text, std::string_view what);

}  // namespace common
