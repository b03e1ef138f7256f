#pragma once
#include <memory>

#include "platform/Store.h"

namespace platform {
class Log;
}

namespace app {

// The saved store as the platform keeps it across runs. On the desktop the store's file is
// already on disk when save() returns, and the store is handed back as it is; in the browser
// the file lives in memory and each save is followed by a copy to the page's IndexedDB.
std::unique_ptr<platform::Store> makeDurable(std::unique_ptr<platform::Store> store,
                                             platform::Log& log);

}  // namespace app
