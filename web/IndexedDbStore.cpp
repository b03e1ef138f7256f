#include "web/IndexedDbStore.h"

#include <emscripten.h>

#include "app/DurableStore.h"

EM_JS(void, ww_page_sync_store, (), { if (Module.wwSyncStore) Module.wwSyncStore(); });

namespace web {

void IndexedDbStore::save() {
    inner_->save();
    // Copied even after a failed save: the file then holds the last good save, unchanged.
    ww_page_sync_store();
}

}  // namespace web

namespace app {

std::unique_ptr<platform::Store> makeDurable(std::unique_ptr<platform::Store> store, platform::Log&) {
    return std::make_unique<web::IndexedDbStore>(std::move(store));
}

}  // namespace app
