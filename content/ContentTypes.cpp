/*
 * Registers LevelFile with the engine's registry, with xmlFile as its field.
 */
#include "content/ContentTypes.h"

#include "content/LevelFile.h"
#include "engine/Registry.h"

void registerContentTypes(engine::Registry& r) { r.add<LevelFile>("LevelFile").field("xmlFile", &LevelFile::xmlFile); }
