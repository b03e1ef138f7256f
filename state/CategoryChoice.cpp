/*
 * Holds the chosen category in one static number that reset returns to 0.
 */
#include "state/CategoryChoice.h"

namespace state {

std::int32_t CategoryChoice::cat_no = 0;

void CategoryChoice::reset() { cat_no = 0; }

}  // namespace state
