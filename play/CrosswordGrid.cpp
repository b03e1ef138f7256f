#include "play/CrosswordGrid.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "common/Split.h"
#include "engine/Camera.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenAnchor.h"
#include "platform/Log.h"
#include "play/FoundWordMotion.h"
#include "play/GridFit.h"
#include "play/MeaningCard.h"
#include "play/PuzzleController.h"
#include "play/PuzzleHud.h"
#include "play/PuzzleParts.h"
#include "state/LoadedLevel.h"
namespace {
constexpr engine::Color kBlack{0, 0, 0, 1};
constexpr engine::Color kHintedLetter{0x3B / 255.0f, 0x4A / 255.0f, 0x9A / 255.0f, 1};
constexpr const char* kHintMark = "HintMark";
constexpr float kSlideDistance = 9.0f;  // world units, from the left
constexpr float kSlideSeconds = 1.0f;
// The grid fills the room between the top bar and the swiped word, less this margin on every
// side (design pixels), with cells at most this big (design pixels).
constexpr float kRoomMargin = 24.0f;
constexpr float kMaxCellSize = 220.0f;

// An object's rectangle in world units at its resting size, after its anchor (if any) has
// placed it: its own scale is left out, since the swiped word grows for a moment when checked.
puzzle::Box restingBox(engine::GameObject& o) {
    if (auto* anchor = o.getComponent<engine::ScreenAnchor>()) anchor->apply();
    const engine::Vec3 p = o.position();
    const engine::Vec2 s = o.parent() ? o.parent()->lossyScale() : engine::Vec2{1, 1};
    const float hw = o.size().x * std::fabs(s.x) / 2;
    const float hh = o.size().y * std::fabs(s.y) / 2;
    return {p.x - hw, p.x + hw, p.y - hh, p.y + hh};
}
}  // namespace

engine::World& CrosswordGrid::world() const { return puzzle_.world(); }

void CrosswordGrid::setGrid() {
    const std::vector<std::string>& gridMatrix = puzzle_.loadedLevel().gridMatrix;
    for (std::size_t i = 0; i < gridMatrix.size(); ++i) {
        engine::GameObject& cell = puzzle_.gridArray.at(i).get("grid cell");
        engine::TextLabel& label = puzzle::labelOf(cell);
        label.text.clear();
        if (gridMatrix[i] == "~") {
            cell.setActive(false);
            continue;
        }
        label.color = kBlack;
        allVisibleGrids.push_back(cell.ref());
        puzzle::partOf<engine::Image>(cell, "Image").color.a = 1;
    }
    prepareCellLooks();
    fitGridToRoom();
    slideIn(world().find("BlocksPAllet"));
}

void CrosswordGrid::fitGridToRoom() {
    engine::GameObject& holder = puzzle::named(world(), "BlocksPAllet");
    puzzle::Box cells;
    float cellSize = 0;
    bool any = false;
    for (const engine::ObjectRef& ref : allVisibleGrids) {
        const engine::GameObject& cell = ref.get("grid cell");
        const engine::Vec3 p = cell.localPosition();
        const engine::Vec2 half{cell.size().x / 2, cell.size().y / 2};
        const puzzle::Box box{p.x - half.x, p.x + half.x, p.y - half.y, p.y + half.y};
        cells = any ? puzzle::Box{std::min(cells.left, box.left), std::max(cells.right, box.right),
                                  std::min(cells.bottom, box.bottom), std::max(cells.top, box.top)}
                    : box;
        cellSize = std::max({cellSize, cell.size().x, cell.size().y});
        any = true;
    }
    if (!any) return;
    const engine::Vec2 parentScale = holder.parent().get("grid holder's parent").lossyScale();
    const float unit = std::fabs(parentScale.y);
    const puzzle::Box bar = restingBox(puzzle::named(world(), "TopBar"));
    // Below, the swiped word and the praise pill that shows above it.
    float floor = restingBox(puzzle_.makeWord.get("MakeWord")).top;
    if (engine::GameObject* praise = puzzle_.praisePanel.tryGet()) floor = std::max(floor, restingBox(*praise).top);
    const float margin = kRoomMargin * unit;
    const puzzle::Box room{bar.left + margin, bar.right - margin, floor + margin, bar.bottom - margin};
    const puzzle::GridFit fit = puzzle::fitGrid(cells, room, unit, kMaxCellSize / cellSize);
    holder.setLocalScale({fit.scale, fit.scale});
    centreWordInBand(fit.position.y + cells.bottom * unit * fit.scale, unit);
    // The meaning card's tap area covers the used cells and the reach that makes each one
    // finger-sized, but never the top bar or what lies below the room, so that the grown
    // holder never takes taps meant for the top bar or the wheel.
    if (engine::GameObject* taps = holder.findChild("WordTaps")) {
        const auto* card = taps->getComponent<MeaningCard>();
        const float reach = card != nullptr ? card->cellTapSize / 2 / fit.scale : 0;
        const float pad = std::max(0.0f, reach - cellSize / 2);
        // The room's edges without its margin, in the holder's units.
        const float k = unit * fit.scale;
        const puzzle::Box limit{(bar.left - fit.position.x) / k, (bar.right - fit.position.x) / k,
                                (floor - fit.position.y) / k, (bar.bottom - fit.position.y) / k};
        const puzzle::Box area{std::max(cells.left - pad, limit.left), std::min(cells.right + pad, limit.right),
                               std::max(cells.bottom - pad, limit.bottom), std::min(cells.top + pad, limit.top)};
        taps->setLocalPosition({(area.left + area.right) / 2, (area.bottom + area.top) / 2,
                                taps->localPosition().z});
        taps->setSize({area.width(), area.height()});
    }
    const engine::Vec3 at = holder.position();
    if (!gridFittedFor_) {
        holder.setPosition({fit.position.x, fit.position.y, at.z});
    } else {
        // A refit: whatever has moved the holder off its fitted place (the slide-in) keeps
        // its part, and a slide under way ends on the new place.
        const engine::Vec3 by{fit.position.x - gridPlace_.x, fit.position.y - gridPlace_.y, 0};
        holder.setPosition(at + by);
        world().tweens().shiftMoves(holder.ref(), by);
    }
    gridPlace_ = fit.position;
    gridFittedFor_ = gridView();
}

void CrosswordGrid::centreWordInBand(float gridBottom, float unit) {
    // On a tall window the grid stops at its largest cells and room is left below it: the
    // swiped word and the praise over it are drawn in the middle of the band between the grid
    // and the wheel instead of on the wheel's rim. Drawing only (the look's offset): both
    // keep their places for everything else.
    engine::GameObject& word = puzzle_.makeWord.get("MakeWord");
    engine::GameObject* praise = puzzle_.praisePanel.tryGet();
    const engine::ObjectRef wheelRef = world().find("Wheel");
    float shift = 0;
    if (wheelRef) {
        const engine::GameObject& wheel = wheelRef.get();
        const float wheelTop = wheel.position().y + wheel.size().y / 2 * std::fabs(wheel.lossyScale().y);
        const puzzle::Box shown = restingBox(word);
        const float top = praise != nullptr ? std::max(shown.top, restingBox(*praise).top) : shown.top;
        const float wanted = (gridBottom + wheelTop) / 2 - (top + shown.bottom) / 2;
        shift = std::clamp(wanted, 0.0f, std::max(0.0f, gridBottom - kRoomMargin * unit - top));
    }
    for (engine::GameObject* o : {&word, praise}) {
        if (o == nullptr) continue;
        engine::Look look = o->look();
        look.offset.y = unit > 0 ? shift / unit : 0;
        o->setLook(look);
    }
}

CrosswordGrid::GridView CrosswordGrid::gridView() const {
    const engine::Camera& camera = world().camera();
    return {camera.visibleMin(), camera.visibleMax(), {camera.viewportWidth(), camera.viewportHeight()},
            camera.pixelsPerUnit(), camera.bottomRoom(), camera.safeTop()};
}

void CrosswordGrid::refitIfMoved() {
    // Nothing to do on a still window: the screen can rest.
    if (gridFittedFor_ && *gridFittedFor_ != gridView()) fitGridToRoom();
}

void CrosswordGrid::slideIn(engine::ObjectRef go) {
    engine::GameObject& holder = go.get("BlocksPAllet");
    const engine::Vec3 home = holder.position();
    holder.setPosition({home.x - kSlideDistance, home.y, home.z});
    world().tweens().moveX(go, home.x, kSlideSeconds);
}

void CrosswordGrid::findWordInGrid(const std::string& answer, bool multi) {
    for (const std::string& entry : puzzle_.loadedLevel().ansPos) {
        if (puzzle::answerWord(entry) != answer) continue;
        tweenGrid(puzzle::answerCells(entry), answer,
                  multi ? static_cast<std::int32_t>(answer.size()) : puzzle_.hintCursor);
        return;
    }
}

void CrosswordGrid::tweenGrid(const std::string& cellList, const std::string& word, std::int32_t index) {
    world().log().write("tweenGrid " + word + " " + std::to_string(index));
    const engine::PictureRef done = PuzzleHud::of(world()).get("PuzzleHud").doneSprite;
    const std::vector<std::string> cells = common::splitAt(cellList, ',');
    std::vector<engine::ObjectRef> shown;
    std::vector<bool> wereEmpty;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        engine::GameObject& cell = puzzle::named(world(), cells[k]);
        puzzle::partOf<engine::Image>(cell, "Image").picture = done;
        engine::TextLabel& label = puzzle::labelOf(cell);
        wereEmpty.push_back(label.text.empty());
        label.text = puzzle::upper(std::string(1, word.at(k)));
        label.color = kBlack;
        // A bought letter looks like any other once its word is found.
        if (engine::GameObject* mark = cell.findChild(kHintMark)) world().destroy(mark->ref());
        shown.push_back(cell.ref());
    }
    // The letters are there at once; only their drawing comes in.
    revealMotion(shown, wereEmpty);
}

void CrosswordGrid::prepareCellLooks() {
    if (allVisibleGrids.empty()) return;
    engine::GameObject& cell = allVisibleGrids.front().get("grid cell");
    const std::pair<const char*, engine::PictureRef> looks[] = {
        {"FoundLook", PuzzleHud::of(world()).get("PuzzleHud").doneSprite},
        {"HintLook", world().resources().picture("cell_hint")}};
    for (const auto& [name, picture] : looks) {
        if (!picture || cell.findChild(name) != nullptr) continue;
        engine::GameObject& look = world().createObject(name, cell.ref()).get(name);
        look.setSize(cell.size());
        look.addComponent<engine::Image>().picture = picture;
        look.setActive(false);
    }
}

void CrosswordGrid::markHinted(engine::GameObject& cell) {
    // Drawing only: a rim over the cell and the letter in the accent, until its word is found.
    puzzle::labelOf(cell).color = kHintedLetter;
    if (cell.findChild(kHintMark) != nullptr) return;
    engine::GameObject& mark = world().createObject(kHintMark, cell.ref()).get(kHintMark);
    mark.setSize(cell.size());
    mark.addComponent<engine::Image>().picture = world().resources().picture("cell_hint");
}

void CrosswordGrid::flyNextWordFrom(std::vector<engine::Vec3> places, float fontSize, std::string landingSound) {
    flightFrom_ = std::move(places);
    flightFontSize_ = fontSize;
    flightSound_ = std::move(landingSound);
}

void CrosswordGrid::revealMotion(const std::vector<engine::ObjectRef>& cells, const std::vector<bool>& wereEmpty) {
    // Each letter flies on a small tile of the wheel's kind.
    std::optional<FoundWordMotion::Tile> tile;
    const std::vector<engine::ObjectRef>& wheel = puzzle_.session().wheelTiles;
    if (!wheel.empty())
        if (const engine::GameObject* first = wheel.front().tryGet()) tile = FoundWordMotion::tileOf(*first);
    FoundWordMotion motion(world(), tile);
    std::vector<FoundWordMotion::Letter> letters;
    const std::vector<engine::Vec3> from = std::exchange(flightFrom_, {});
    for (std::size_t k = 0; k < cells.size(); ++k) {
        engine::GameObject& cell = cells[k].get("grid cell");
        if (from.empty() || !wereEmpty.at(k)) {
            motion.pop(cells[k], FoundWordMotion::kStagger * static_cast<float>(k));
            continue;
        }
        const engine::GameObject& shown = cell.child(0);
        const float cellFont = puzzle::labelOf(cell).fontSize * std::fabs(shown.lossyScale().y);
        // From a hint button the letter grows out of the button.
        const float fromScale = cellFont > 0 && flightFontSize_ > 0 ? flightFontSize_ / cellFont : 0.5f;
        letters.push_back({cells[k], from.at(std::min(k, from.size() - 1)), fromScale});
    }
    lettersLandAt_ = std::max(lettersLandAt_, motion.fly(letters, std::exchange(flightSound_, {})));
}

bool CrosswordGrid::isFull() const {
    for (const engine::ObjectRef& cell : allVisibleGrids)
        if (puzzle::labelOf(cell.get("grid cell")).text.empty()) return false;
    return true;
}
