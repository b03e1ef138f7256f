#include "state/CategoryChoice.h"

namespace state {

std::int32_t CategoryChoice::categoryNumber = 0;

void CategoryChoice::reset() { categoryNumber = 0; }

}  // namespace state
