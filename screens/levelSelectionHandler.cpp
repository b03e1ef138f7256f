/*
 * Holds the shared level limits; at these defaults LVL_manager accepts 10 and refuses 11.
 */
#include "screens/levelSelectionHandler.h"

std::int32_t levelSelectionHandler::totalNo = 20;
std::int32_t levelSelectionHandler::unlockedLevel = 10;

void levelSelectionHandler::reset() {
    totalNo = 20;
    unlockedLevel = 10;
}
