/*
 * Steps through the tips in progress::kAllTips as pages of a panel, with the arrows wrapping round
 * at both ends. Each change of page_ is followed by show(), which rewrites both labels.
 */
#include "shared/HowToPlayPages.h"

#include <iterator>
#include <string>

#include "engine/World.h"
#include "engine/ui/TextLabel.h"
#include "progress/TipsSeen.h"
#include "sound/SoundEffects.h"

namespace {

constexpr std::size_t kPages = std::size(progress::kAllTips);

}  // namespace

void HowToPlayPages::open() {
    SoundEffects::playEffect(world(), "Click");
    page_ = 0;
    show();
    panel.get("HowToPlayPages.panel").setActive(true);
}

void HowToPlayPages::nextPage() {
    SoundEffects::playEffect(world(), "Click");
    page_ = (page_ + 1) % kPages;
    show();
}

void HowToPlayPages::previousPage() {
    SoundEffects::playEffect(world(), "Click");
    // kPages is added before the subtraction because page_ is unsigned: with 5 pages, 0 becomes (0
    // + 5 - 1) % 5 = 4, the last page.
    page_ = (page_ + kPages - 1) % kPages;
    show();
}

void HowToPlayPages::close() {
    SoundEffects::playEffect(world(), "Click");
    panel.get("HowToPlayPages.panel").setActive(false);
}

void HowToPlayPages::show() {
    pageText.get("HowToPlayPages.pageText").text = progress::tipText(progress::kAllTips[page_]);
    pageCount.get("HowToPlayPages.pageCount").text = std::to_string(page_ + 1) + "/" + std::to_string(kPages);
}
