#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/TextLabel.h"

namespace engine {
class GameObject;
}

// Shows the found extra words' buttons a page at a time: a level may have more than fifty
// extra words and the list's card holds four rows of four. The buttons are the live
// children of `content`, in the order they stand; only the shown page's stay active, so the
// grid lays out just those. The page row, with its arrows and "2/4", shows only when there is more
// than one page; an arrow hides at its end, as on the level selection.
class ExtraWordsPager : public engine::Component {
public:
    engine::ObjectRef content;                // the grid holding the word buttons
    engine::ObjectRef pageRow;                // optional: the arrows and the page label
    engine::ObjectRef previousBtn;            // hidden on the first page
    engine::ObjectRef nextBtn;                // hidden on the last page
    engine::Ref<engine::TextLabel> pageText;  // optional: "2/4"
    std::int32_t wordsPerPage = 16;

    // Pages over the buttons as they stand now, from the first page.
    void firstPage();
    void nextPage();
    void previousPage();

    // The page shown, from 0; at least one page, also without buttons.
    std::int32_t page() const { return page_; }
    std::int32_t pageCount() const;

private:
    std::vector<engine::GameObject*> entries() const;
    std::int32_t perPage() const { return wordsPerPage < 1 ? 1 : wordsPerPage; }
    void apply();

    std::int32_t page_ = 0;
};
