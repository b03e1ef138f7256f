#include "screens/LVL_manager.h"

std::int32_t LVL_manager::lvl_no = 0;

void LVL_manager::reset() { lvl_no = 0; }
