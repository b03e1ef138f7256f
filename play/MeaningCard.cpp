#include "play/MeaningCard.h"

#include <algorithm>
#include <cmath>

#include "common/Split.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"
#include "platform/Log.h"
#include "play/ExtraWordsPager.h"
#include "play/PuzzleController.h"
#include "play/PuzzleParts.h"
#include "state/LoadedLevel.h"

namespace {

// How far the point lies from the cell's centre (squared, world units) when it lies within
// the cell or within `reach` world units of its centre on both axes.
std::optional<float> within(const engine::GameObject& cell, engine::Vec2 worldPoint, float reach) {
    const engine::Vec2 s = cell.lossyScale();
    // A cell scaled to zero has no usable inverse for worldToLocal.
    if (s.x == 0 || s.y == 0) return std::nullopt;
    const engine::Vec3 local = cell.worldToLocal({worldPoint.x, worldPoint.y, 0});
    // Multiplying by the scale turns the local offset back into world units, so that it compares
    // with reach.
    const float dx = std::fabs(local.x * s.x), dy = std::fabs(local.y * s.y);
    // The larger half wins: a cell 60 wide at scale 0.5 has a half width of 15, so a reach of 36
    // replaces it.
    const float halfX = std::max(std::fabs(cell.size().x * s.x) / 2, reach);
    const float halfY = std::max(std::fabs(cell.size().y * s.y) / 2, reach);
    if (dx > halfX || dy > halfY) return std::nullopt;
    return dx * dx + dy * dy;
}

}  // namespace

void MeaningCard::start() {
    if (card) card.get("MeaningCard.card").setActive(false);
    if (extraPanel) extraPanel.get("MeaningCard.extraPanel").setActive(false);
}

bool MeaningCard::swipeUnderWay() const {
    if (world().session<PuzzleSession>().startMove) return true;
    const PuzzleController* c = PuzzleController::of(world()).tryGet();
    return c != nullptr && c->isDragging;
}

const content::Meanings& MeaningCard::meanings() {
    // Read on the first look-up, not with the screen: most levels never open a card. A
    // dictionary that has not come yet (the web build fetches it after the first frame) has
    // no meanings until it is there.
    if (!meanings_ && !world().resources().hasText(dictionary)) {
        static const content::Meanings none{std::string()};
        return none;
    }
    if (!meanings_) {
        const auto text = world().resources().text(dictionary);
        meanings_ = std::make_shared<const content::Meanings>(text->text);
    }
    return *meanings_;
}

const engine::GameObject* MeaningCard::cellAt(engine::Vec2 worldPoint) const {
    const PuzzleController* c = PuzzleController::of(world()).tryGet();
    if (c == nullptr) return nullptr;
    const engine::GameObject* best = nullptr;
    float nearest = 0;
    for (const engine::ObjectRef& ref : c->gridArray) {
        const engine::GameObject* o = ref.tryGet();
        if (o == nullptr || !o->activeInHierarchy()) continue;
        // The design's pixels are those of the grid holder's parent.
        const engine::GameObject* holder = o->parent().tryGet();
        const engine::GameObject* screen = holder != nullptr ? holder->parent().tryGet() : nullptr;
        const float unit = screen != nullptr ? std::fabs(screen->lossyScale().y) : 1.0f;
        const auto d = within(*o, worldPoint, cellTapSize / 2 * unit);
        if (d && (best == nullptr || *d < nearest)) {
            best = o;
            nearest = *d;
        }
    }
    return best;
}

std::optional<std::string> MeaningCard::answerAt(engine::Vec2 worldPoint) const {
    const engine::GameObject* at = cellAt(worldPoint);
    if (at == nullptr) return std::nullopt;
    const std::string cell = at->name();
    // The first answer, in file order, through that cell whose every letter shows.
    for (const std::string& entry : state::LoadedLevel::of(world()).ansPos) {
        if (entry.find('#') == std::string::npos) continue;
        const auto cells = common::splitAt(puzzle::answerCells(entry), ',');
        bool through = false, revealed = !cells.empty();
        for (const std::string& name : cells) {
            through = through || name == cell;
            const engine::ObjectRef found = world().find(name);
            const engine::GameObject* o = found.tryGet();
            if (o == nullptr || o->childCount() == 0 || puzzle::labelOf(*o).text.empty()) revealed = false;
        }
        if (through && revealed) return puzzle::answerWord(entry);
    }
    return std::nullopt;
}

void MeaningCard::onPointerUp(const engine::PointerEvent& event) {
    if (open() || swipeUnderWay()) return;
    if (const auto word = answerAt(event.world.xy())) showWord(*word);
}

bool MeaningCard::showWord(const std::string& word) {
    const auto entry = meanings().find(word);
    if (!entry) {
        world().log().write("MeaningCard has no meaning of " + word);
        return false;
    }
    wordText.get("MeaningCard.wordText").text = word;
    meaningText.get("MeaningCard.meaningText").text = content::Meanings::describe(*entry);
    card.get("MeaningCard.card").setActive(true);
    return true;
}

void MeaningCard::showEntry(engine::ObjectRef entry) {
    const engine::GameObject* o = entry.tryGet();
    if (o == nullptr) return;
    showWord(o->name());
}

void MeaningCard::showExtraWords() {
    if (swipeUnderWay()) return;
    engine::GameObject& holder = extraContent.get("MeaningCard.extraContent");
    for (std::size_t i = holder.childCount(); i > 0; --i) {
        engine::GameObject& old = holder.child(i - 1);
        old.setActive(false);  // gone at the frame's end; out of the layout at once
        world().destroy(old.ref());
    }
    const PuzzleController* c = PuzzleController::of(world()).tryGet();
    const std::vector<std::string> found = c == nullptr ? std::vector<std::string>{} : c->doneExtraWords;
    // Newest first: the word just found is the first one the list shows.
    for (auto word = found.rbegin(); word != found.rend(); ++word) {
        const engine::ObjectRef made = world().instantiate(extraEntry, extraContent);
        engine::GameObject& button = made.get("extra word button");
        button.setName(*word);
        puzzle::labelOf(button).text = *word;
    }
    if (extraNone) extraNone.get("MeaningCard.extraNone").setActive(found.empty());
    if (ExtraWordsPager* pager = extraPager.tryGet()) pager->firstPage();
    extraPanel.get("MeaningCard.extraPanel").setActive(true);
}

void MeaningCard::close() {
    // The card closes first; the list stays under it until the next tap.
    if (card && card.get("MeaningCard.card").activeSelf()) {
        card.get("MeaningCard.card").setActive(false);
        return;
    }
    if (extraPanel) extraPanel.get("MeaningCard.extraPanel").setActive(false);
}

// Only the card counts: with just the extra words list showing, this is false.
bool MeaningCard::open() const {
    const engine::GameObject* o = card.tryGet();
    return o != nullptr && o->activeSelf();
}
