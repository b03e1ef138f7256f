/*
 * Passes ownership straight through; a null store comes back null.
 */
#include "app/DurableStore.h"

namespace app {

std::unique_ptr<platform::Store> makeDurable(std::unique_ptr<platform::Store> store, platform::Log&) {
    return store;
}

}  // namespace app
