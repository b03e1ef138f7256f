#include "state/DailyChoice.h"

namespace state {

bool DailyChoice::playing = false;
std::string DailyChoice::day;

void DailyChoice::reset() {
    playing = false;
    day.clear();
}

}  // namespace state
