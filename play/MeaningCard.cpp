#include "play/MeaningCard.h"

#include <cmath>

#include "common/Split.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"
#include "platform/Log.h"
#include "play/GamePlayController.h"
#include "play/PuzzleParts.h"

namespace {

bool holds(const engine::GameObject& o, engine::Vec2 worldPoint) {
    const engine::Vec2 s = o.lossyScale();
    if (s.x == 0 || s.y == 0) return false;
    const engine::Vec3 local = o.worldToLocal({worldPoint.x, worldPoint.y, 0});
    const engine::Vec2 half = o.size() * 0.5f;
    return std::fabs(local.x) <= std::fabs(half.x) && std::fabs(local.y) <= std::fabs(half.y);
}

}  // namespace

void MeaningCard::start() {
    if (card) card.get("MeaningCard.card").setActive(false);
    if (extraPanel) extraPanel.get("MeaningCard.extraPanel").setActive(false);
}

bool MeaningCard::swipeUnderWay() {
    if (GamePlayController::startMove) return true;
    const GamePlayController* c = GamePlayController::Instance.tryGet();
    return c != nullptr && c->isDragging;
}

const content::Meanings& MeaningCard::meanings() {
    // Read on the first look-up, not with the screen: most levels never open a card.
    if (!meanings_) {
        const auto text = world().resources().text(dictionary);
        meanings_ = std::make_shared<const content::Meanings>(text->text);
    }
    return *meanings_;
}

std::optional<std::string> MeaningCard::answerAt(engine::Vec2 worldPoint) const {
    const GamePlayController* c = GamePlayController::Instance.tryGet();
    if (c == nullptr) return std::nullopt;
    std::string cell;
    for (const engine::ObjectRef& ref : c->gridArray) {
        const engine::GameObject* o = ref.tryGet();
        if (o != nullptr && o->activeInHierarchy() && holds(*o, worldPoint)) {
            cell = o->name();
            break;
        }
    }
    if (cell.empty()) return std::nullopt;
    // The first answer, in file order, through that cell whose every letter shows.
    for (const std::string& entry : GamePlayController::ansPos) {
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
    if (const auto word = answerAt(event.world.xy())) ShowWord(*word);
}

bool MeaningCard::ShowWord(const std::string& word) {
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

void MeaningCard::ShowEntry(engine::ObjectRef entry) {
    const engine::GameObject* o = entry.tryGet();
    if (o == nullptr) return;
    ShowWord(o->name());
}

void MeaningCard::ShowExtraWords() {
    if (swipeUnderWay()) return;
    engine::GameObject& holder = extraContent.get("MeaningCard.extraContent");
    for (std::size_t i = holder.childCount(); i > 0; --i) world().destroy(holder.child(i - 1).ref());
    const GamePlayController* c = GamePlayController::Instance.tryGet();
    const std::vector<std::string> found = c == nullptr ? std::vector<std::string>{} : c->doneExtraWords;
    for (const std::string& word : found) {
        const engine::ObjectRef made = world().instantiate(extraEntry, extraContent);
        engine::GameObject& button = made.get("extra word button");
        button.setName(word);
        puzzle::labelOf(button).text = word;
    }
    if (extraNone) extraNone.get("MeaningCard.extraNone").setActive(found.empty());
    extraPanel.get("MeaningCard.extraPanel").setActive(true);
}

void MeaningCard::Close() {
    // The card closes first; the list stays under it until the next tap.
    if (card && card.get("MeaningCard.card").activeSelf()) {
        card.get("MeaningCard.card").setActive(false);
        return;
    }
    if (extraPanel) extraPanel.get("MeaningCard.extraPanel").setActive(false);
}

bool MeaningCard::open() const {
    const engine::GameObject* o = card.tryGet();
    return o != nullptr && o->activeSelf();
}
