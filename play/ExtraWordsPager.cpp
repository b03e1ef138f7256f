/*
 * Pages a list of buttons by switching them on and off. The page number is the only state kept;
 * the buttons are read afresh on every call, so firstPage() belongs after the list has been
 * rebuilt. Each page change ends in apply(), which brings the buttons, arrows and label into line.
 */
#include "play/ExtraWordsPager.h"

#include <string>

#include "engine/World.h"
#include "engine/ui/GridLayout.h"
#include "sound/SoundEffects.h"

std::vector<engine::GameObject*> ExtraWordsPager::entries() const {
    std::vector<engine::GameObject*> out;
    const engine::GameObject* box = content.tryGet();
    if (box == nullptr) return out;
    // A list made anew leaves the old buttons until the frame's end: they are not entries.
    for (engine::ObjectId id : box->childIds()) {
        engine::GameObject* c = world().tryGet(id);
        if (c != nullptr && !c->destroying()) out.push_back(c);
    }
    return out;
}

std::int32_t ExtraWordsPager::pageCount() const {
    const std::size_t n = entries().size();
    const std::size_t per = static_cast<std::size_t>(perPage());
    // Rounds up: at 16 a page, 16 buttons give 1 page and 17 give 2.
    const std::size_t pages = n / per + (n % per != 0 ? 1 : 0);
    if (pages < 1) return 1;
    return pages > 0x7fffffff ? 0x7fffffff : static_cast<std::int32_t>(pages);
}

void ExtraWordsPager::firstPage() {
    page_ = 0;
    apply();
}

void ExtraWordsPager::nextPage() {
    SoundEffects::playEffect(world(), "Click");
    // The click has sounded by now, also when there is no further page.
    if (page_ + 1 >= pageCount()) return;
    ++page_;
    apply();
}

void ExtraWordsPager::previousPage() {
    SoundEffects::playEffect(world(), "Click");
    if (page_ <= 0) return;
    --page_;
    apply();
}

void ExtraWordsPager::apply() {
    const std::vector<engine::GameObject*> list = entries();
    const std::int32_t pages = pageCount();
    // The list may have shrunk since the last turn: page 3 with two pages left becomes page 1.
    // There is at least one page, so this cannot go below 0.
    if (page_ >= pages) page_ = pages - 1;
    // Page 1 at 16 a page shows buttons 16 to 31. The test below asks k >= first before
    // subtracting, as the unsigned difference would wrap.
    const std::size_t first = static_cast<std::size_t>(page_) * static_cast<std::size_t>(perPage());
    for (std::size_t k = 0; k < list.size(); ++k)
        list.at(k)->setActive(k >= first && k - first < static_cast<std::size_t>(perPage()));
    // Laid out now, so the new page never shows a frame at the old places.
    if (engine::GameObject* box = content.tryGet())
        if (auto* grid = box->getComponent<engine::GridLayout>()) grid->layout();
    if (engine::GameObject* row = pageRow.tryGet()) row->setActive(pages > 1);
    previousBtn.get("ExtraWordsPager.previousBtn").setActive(page_ > 0);
    nextBtn.get("ExtraWordsPager.nextBtn").setActive(page_ + 1 < pages);
    if (engine::TextLabel* label = pageText.tryGet())
        label->text = std::to_string(page_ + 1) + "/" + std::to_string(pages);
}
