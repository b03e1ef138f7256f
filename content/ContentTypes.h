#pragma once

namespace engine {
class Registry;
}

// The level file reader's component type.
void registerContentTypes(engine::Registry& registry);

// Program-start values of the reader's class-level fields (the live reader, the last text
// and parse, the raw lists of the last level).
void resetContentState();
