/*
 * Gives the shared category number its 0, which LVL_manager turns into 1.
 */
#include "screens/cat_selection.h"

std::int32_t cat_selection::cat_no = 0;

void cat_selection::reset() { cat_no = 0; }
