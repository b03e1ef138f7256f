/*
 * Adds ExperienceCounter to the engine's registry under the name "ExperienceCounter".
 */
#include "progress/ProgressTypes.h"

#include "engine/Registry.h"
#include "progress/ExperienceCounter.h"

void registerProgressTypes(engine::Registry& r) { r.add<ExperienceCounter>("ExperienceCounter"); }
