/*
 * Supplies the empty probe, so callers must expect null from attach().
 */
#include "app/PageProbe.h"

namespace app {

std::unique_ptr<PageProbe> PageProbe::attach(engine::World&, const sdl::SdlWindow&) { return nullptr; }

PageProbe::~PageProbe() = default;

}  // namespace app
