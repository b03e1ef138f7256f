/*
 * Defines the home screen's shared state, which outlives the component itself; reset repeats the
 * starting values by hand, so change both places together.
 */
#include "screens/btnLogic.h"

namespace {
std::vector<std::string> fiveFalse() { return {"false", "false", "false", "false", "false"}; }
}  // namespace

engine::Ref<btnLogic> btnLogic::instance;
std::int32_t btnLogic::cat_no = 1;
std::int32_t btnLogic::Level = 0;
std::int32_t btnLogic::ExtraWord = 0;
std::int32_t btnLogic::progress = 0;
std::int32_t btnLogic::Inteligence = 0;
std::vector<std::string> btnLogic::claimedStatus = fiveFalse();
std::int32_t btnLogic::AdCount = 0;

// The newest component created replaces the handle to an earlier one.
void btnLogic::onCreated() { instance = refAs<btnLogic>(); }

void btnLogic::reset() {
    instance = {};
    cat_no = 1;
    Level = 0;
    ExtraWord = 0;
    progress = 0;
    Inteligence = 0;
    claimedStatus = fiveFalse();
    AdCount = 0;
}
