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

void IndexedDbStore::savePoint(double seconds) {
    // Called every frame; it writes only when it retries a failed save, and only a retry that
    // went through changed the file.
    const platform::SaveStatus before = inner_->saveStatus();
    inner_->savePoint(seconds);
    if (before == platform::SaveStatus::Pending && inner_->saveStatus() != platform::SaveStatus::Pending)
        ww_page_sync_store();
}

void IndexedDbStore::saveAtQuit() {
    inner_->saveAtQuit();
    ww_page_sync_store();
}

}  // namespace web

namespace app {

std::unique_ptr<platform::Store> makeDurable(std::unique_ptr<platform::Store> store, platform::Log&) {
    return std::make_unique<web::IndexedDbStore>(std::move(store));
}

}  // namespace app
