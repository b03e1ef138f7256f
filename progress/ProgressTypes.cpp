/*
 * Registers ExperienceHandler by name and empties its static Instance on reset.
 */
#include "progress/ProgressTypes.h"

#include "engine/Registry.h"
#include "progress/ExperienceHandler.h"

void registerProgressTypes(engine::Registry& r) { r.add<ExperienceHandler>("ExperienceHandler"); }

void resetProgressState() { ExperienceHandler::reset(); }
