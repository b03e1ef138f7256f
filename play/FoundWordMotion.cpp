/*
 * Draws the letters of a found word flying into their cells and the finished grid's wave and star
 * burst, by tweening looks and positions. A flight builds a temporary object for each letter it
 * can draw, hides the cell's own letter, and leaves the landing callback to destroy the one and
 * show the other. The burst's stars are kept in the world as inactive objects found by name, so
 * separate instances share them, and a callback hides each star again for reuse. Drawn sizes are
 * turned into design pixels by dividing by the scale of "Canvas", which the flights and stars
 * need.
 */
#include "play/FoundWordMotion.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Tweens.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "play/TileAccent.h"
#include "sound/SoundEffects.h"

namespace {

// Flying letters draw above the grid, the tiles' letters and the extra word's coin, under
// every panel; the burst's stars over the level's panel too (its canvas is at 50), which
// fades in while the grid still celebrates.
constexpr int kFlyingOrder = 6;
constexpr int kBurstOrder = 51;
constexpr std::size_t kBurstStars = 12;
// Floor for a flying tile's starting scale; it must stay at or below kMostTileScale, as std::clamp
// requires its bounds in order.
constexpr float kLeastTileScale = 0.3f;
constexpr float kStarSize = 64;        // design pixels
constexpr float kBurstReach = 2.3f;    // world units from the grid's middle
constexpr float kWaveHeight = 0.2f;    // a cell grows this share at the wave's crest

// The object gets a Canvas of its own so that `order` decides what it covers. Callers check first
// that "Canvas" exists, as it becomes the parent here.
engine::GameObject& underCanvas(engine::World& w, const std::string& name, int order = kFlyingOrder) {
    engine::GameObject& o = w.createObject(name, w.find("Canvas")).get(name);
    auto& canvas = o.addComponent<engine::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingLayer = "TopMost";
    canvas.sortingOrder = order;
    return o;
}

// The burst's stars waiting, hidden.
std::vector<engine::ObjectRef> hiddenBurstStars(engine::World& w) {
    std::vector<engine::ObjectRef> out;
    w.forEachObject([&](engine::GameObject& o) {
        // Inactive means free: a star still flying is active and is passed over, so a burst
        // started meanwhile takes or makes others.
        if (o.name() == "BurstStar" && !o.activeSelf() && !o.destroying()) out.push_back(o.ref());
    });
    return out;
}

void makeBurstStars(engine::World& w, std::size_t count) {
    const engine::PictureRef star = w.resources().picture("star_middle");
    // Without the picture or the canvas no star is made, so callers must cope with fewer than they
    // asked for.
    if (!star || !w.find("Canvas")) return;
    for (std::size_t k = 0; k < count; ++k) {
        engine::GameObject& o = underCanvas(w, "BurstStar", kBurstOrder);
        o.setSize({kStarSize, kStarSize});
        o.addComponent<engine::Image>().picture = star;
        o.setActive(false);
    }
}

// The row and column of a grid cell named "r<row>c<col>", their sum: its diagonal.
int diagonalOf(const std::string& name) {
    const std::size_t c = name.find('c');
    // The shortest name that fits is "r0c0", four characters; a name that does not fit counts as
    // diagonal 0 and swells with the first cell.
    if (name.size() < 4 || name[0] != 'r' || c == std::string::npos) return 0;
    // "r2c13" gives 2 + 13 = 15. Digits must follow both letters, as std::stoi throws without
    // them.
    return std::stoi(name.substr(1, c - 1)) + std::stoi(name.substr(c + 1));
}

}  // namespace

double FoundWordMotion::fly(const std::vector<Letter>& letters, const std::string& landingSound) {
    engine::World& w = world_;
    engine::Tweens& tweens = w.tweens();
    const engine::ObjectRef canvasRoot = w.find("Canvas");
    double lands = w.time();
    // Left before any cell's letter is hidden, so without a canvas the letters simply show in
    // place.
    if (!canvasRoot) return lands;
    const float perUnit = std::fabs(canvasRoot->lossyScale().y);  // world units per design pixel
    for (std::size_t k = 0; k < letters.size(); ++k) {
        const Letter& letter = letters[k];
        engine::GameObject* cell = letter.cell.tryGet();
        // A skipped letter still uses up its k, so the delays of the others do not shift, and its
        // cell is left as it was.
        if (cell == nullptr || cell->childCount() == 0 || perUnit <= 0) continue;
        engine::GameObject& shown = cell->child(0);
        const auto* label = shown.getComponent<engine::TextLabel>();
        if (label == nullptr) continue;
        const float delay = kStagger * static_cast<float>(k);

        // The cell's own letter is drawn once the flying one is in.
        engine::Look hidden = shown.look();
        // Only the look changes; the label keeps its text, so code that reads the letter finds it
        // during the flight.
        hidden.alpha = 0;
        shown.setLook(hidden);

        engine::GameObject& flyer = underCanvas(w, "FlyingLetter");
        const engine::Vec2 scale = shown.lossyScale();
        // The font size as drawn, in design pixels: a font of 40 at a world scale of 0.02, with
        // 0.01 world units per pixel, gives 80.
        const float cellFont = label->fontSize * std::fabs(scale.y) / perUnit;
        // Bare, the letter flies at its size in the cell; on a tile, at the wheel's size, the
        // tile scaled from at most kMostTileScale of the wheel's to kLandingShareOfCell of
        // its cell (the letter as it was drawn at the start, where that is smaller).
        float fromScale = letter.fromScale;
        float toScale = 1;
        // The font size and the height are divisors below, so a tile with either at zero falls
        // back to the bare letter.
        if (tile_ && tile_->picture && tile_->fontSize > 0 && tile_->size.y > 0) {
            flyer.setSize(tile_->size);
            auto& face = flyer.addComponent<engine::Image>();
            face.picture = tile_->picture;
            face.color = tile_->face;
            engine::GameObject& glyph = w.createObject("Letter", flyer.ref()).get("flying letter");
            glyph.setSize(tile_->size);
            auto& text = glyph.addComponent<engine::TextLabel>();
            text.text = label->text;
            text.fontSize = tile_->fontSize;
            text.color = tile_->letter;
            const float cellSize = cell->size().y * std::fabs(cell->lossyScale().y) / perUnit;
            // For a cell drawn 120 pixels high and a tile of 160, the tile lands at 0.86 * 120 /
            // 160 = 0.645 of its size.
            toScale = kLandingShareOfCell * cellSize / tile_->size.y;
            // Converts a share of the cell's font into a share of the tile's: 1.5 * 60 / 100 = 0.9
            // is held to 0.8, and 0.4 * 60 / 100 = 0.24 is raised to 0.3.
            fromScale = std::clamp(letter.fromScale * cellFont / tile_->fontSize, kLeastTileScale, kMostTileScale);
        } else {
            // Size and font already match the cell's drawn letter, so this flyer ends at scale 1.
            flyer.setSize({shown.size().x * std::fabs(scale.x) / perUnit, shown.size().y * std::fabs(scale.y) / perUnit});
            auto& text = flyer.addComponent<engine::TextLabel>();
            text.text = label->text;
            text.fontSize = cellFont;
            text.color = label->color;
        }
        flyer.setPosition(letter.from);
        engine::Look look;
        look.alpha = 0;
        look.scale = fromScale;
        // Set before the tweens so that the letter stays unseen while its delay runs.
        flyer.setLook(look);

        // The callback keeps handles, since the cell may be gone by the landing, and the world
        // rather than `this`, so this object need not outlive the flight.
        const engine::ObjectRef ref = flyer.ref();
        const engine::ObjectRef cellRef = letter.cell;
        const engine::ObjectRef shownRef = shown.ref();
        const std::string sound = k == 0 ? landingSound : std::string{};
        tweens.fade(ref, 1, 0.04f).from(0).setDelay(delay).setEase(engine::Ease::Linear);
        // Shares its delay, duration and easing with the move, so the size and the path finish
        // together.
        tweens.lookScale(ref, toScale, kFlightSeconds).from(fromScale).setDelay(delay).setEase(engine::Ease::InOutQuad);
        tweens.move(ref, cell->position(), kFlightSeconds)
            .setDelay(delay)
            .setEase(engine::Ease::InOutQuad)
            .onComplete([&w, ref, cellRef, shownRef, sound] {
                w.destroy(ref);
                if (!sound.empty()) SoundEffects::playEffect(w, sound);
                if (engine::GameObject* s = shownRef.tryGet()) {
                    engine::Look l = s->look();
                    l.alpha = 1;
                    s->setLook(l);
                }
                if (cellRef.alive())
                    w.tweens().lookScale(cellRef, 1, kPopSeconds).from(kPopFrom).setEase(engine::Ease::OutBack);
            });
        // Counts the flight but not the pop after it: three letters give 2 * 0.06 + 0.32 = 0.44
        // seconds from now.
        lands = std::max(lands, w.time() + delay + kFlightSeconds);
    }
    return lands;
}

void FoundWordMotion::pop(const engine::ObjectRef& cell, float delay) {
    if (!cell.alive()) return;
    world_.tweens().lookScale(cell, 1, kPopSeconds).from(kPopFrom).setDelay(delay).setEase(engine::Ease::OutBack);
}

float FoundWordMotion::celebrationSeconds(const std::vector<engine::ObjectRef>& cells) {
    int last = 0;
    for (const engine::ObjectRef& ref : cells)
        if (const engine::GameObject* cell = ref.tryGet()) last = std::max(last, diagonalOf(cell->name()));
    // The longer of wave and burst: a last diagonal of 8 gives 0.045 * 8 + 0.3 = 0.66, so the
    // burst's 0.7 holds; 10 gives 0.75.
    return cells.empty() ? 0 : std::max(kWaveStep * static_cast<float>(last) + kWaveSeconds, kBurstSeconds);
}

float FoundWordMotion::celebrate(const std::vector<engine::ObjectRef>& cells) {
    engine::World& w = world_;
    engine::Tweens& tweens = w.tweens();
    int last = 0;
    engine::Vec3 middle{};
    int count = 0;
    for (const engine::ObjectRef& ref : cells) {
        engine::GameObject* cell = ref.tryGet();
        if (cell == nullptr) continue;
        const int d = diagonalOf(cell->name());
        last = std::max(last, d);
        middle = middle + cell->position();
        ++count;
        // A swell and back (half a sine), cell by cell from the top left corner; as look
        // tweens, so that the cells are drawn from their pictures at rest, none made anew.
        tweens.lookScale(ref, 1 + kWaveHeight, kWaveSeconds / 2)
            .from(1)
            .setDelay(kWaveStep * static_cast<float>(d))
            .setEase(engine::Ease::OutSine)
            .onComplete([&w, ref] {
                w.tweens().lookScale(ref, 1, kWaveSeconds / 2).from(1 + kWaveHeight).setEase(engine::Ease::InSine);
            });
    }
    // No cell is left alive, so there is no middle to divide out and no burst.
    if (count == 0) return 0;
    // The mean of the live cells' positions, so a lopsided grid bursts from where its cells are.
    middle = middle * (1.0f / static_cast<float>(count));

    // The stars made with the screen (more only where it made none).
    std::vector<engine::ObjectRef> stars = hiddenBurstStars(w);
    if (stars.size() < kBurstStars) {
        makeBurstStars(w, kBurstStars - stars.size());
        // Searched again rather than counted on, as making the stars may have added none.
        stars = hiddenBurstStars(w);
    }
    for (std::size_t k = 0; k < stars.size() && k < kBurstStars; ++k) {
        const engine::ObjectRef ref = stars[k];
        engine::GameObject& o = ref.get("burst star");
        o.setPosition(middle);
        o.setActive(true);
        // The half step puts the first star at 15 degrees and the others 30 apart, so none flies
        // straight along an axis.
        const float angle = 2 * 3.14159265f * (static_cast<float>(k) + 0.5f) / static_cast<float>(kBurstStars);
        // Alternate stars reach 2.3 and 1.61 units, which makes two rings.
        const float reach = kBurstReach * (k % 2 == 0 ? 1.0f : 0.7f);
        tweens.move(ref, middle + engine::Vec3{std::cos(angle) * reach, std::sin(angle) * reach, 0}, kBurstSeconds)
            .setEase(engine::Ease::OutQuad)
            .onComplete([ref] {
                // Hidden again, ready for another celebration on this screen.
                if (engine::GameObject* star = ref.tryGet()) {
                    // Clears what the fade and the scaling left in the look; being inactive then
                    // lets hiddenBurstStars() find the star again.
                    star->setLook(engine::Look{});
                    star->setActive(false);
                }
            });
        tweens.fade(ref, 0, kBurstSeconds).from(1).setEase(engine::Ease::InQuad);
        // Full size comes at half time, while the slow-starting fade still leaves about three
        // quarters of the opacity.
        tweens.lookScale(ref, 1, kBurstSeconds * 0.5f).from(0.3f).setEase(engine::Ease::OutBack);
    }
    return celebrationSeconds(cells);
}

void FoundWordMotion::settle(const std::vector<engine::ObjectRef>& cells, float seconds) {
    engine::Tweens& tweens = world_.tweens();
    for (const engine::ObjectRef& ref : cells) {
        const engine::GameObject* cell = ref.tryGet();
        if (cell == nullptr) continue;
        // Stopped before the scale is read, so the way back starts from the size on screen. This
        // also drops swells still waiting on their delay, and a pop under way.
        tweens.stop(ref, engine::Tween::Kind::LookScale);
        const float scale = cell->look().scale;
        if (scale != 1) tweens.lookScale(ref, 1, seconds).from(scale).setEase(engine::Ease::InSine);
    }
}

void FoundWordMotion::prepareBurst(engine::World& world) {
    // Makes only the shortfall, so calling it again with all the stars hidden adds none.
    const std::size_t have = hiddenBurstStars(world).size();
    if (have < kBurstStars) makeBurstStars(world, kBurstStars - have);
}

std::optional<FoundWordMotion::Tile> FoundWordMotion::tileOf(const engine::GameObject& wheelTile) {
    const engine::ObjectRef canvasRoot = wheelTile.world().find("Canvas");
    // Zero stands for a missing canvas and is refused below, before anything is divided by it.
    const float perUnit = canvasRoot ? std::fabs(canvasRoot->lossyScale().y) : 0;
    const auto* image = wheelTile.getComponent<engine::Image>();
    if (perUnit <= 0 || image == nullptr || !image->picture || wheelTile.childCount() == 0) return std::nullopt;
    const engine::GameObject& letter = wheelTile.child(0);
    const auto* label = letter.getComponent<engine::TextLabel>();
    if (label == nullptr) return std::nullopt;
    Tile tile;
    tile.picture = image->picture;
    const engine::Vec2 scale = wheelTile.lossyScale();
    tile.size = {wheelTile.size().x * std::fabs(scale.x) / perUnit, wheelTile.size().y * std::fabs(scale.y) / perUnit};
    // Uses the letter's own world scale, which may differ from that of the tile it sits on.
    tile.fontSize = label->fontSize * std::fabs(letter.lossyScale().y) / perUnit;
    const auto* accent = wheelTile.getComponent<TileAccent>();
    // The accent wins over the image's present colour where the tile has one.
    tile.face = accent != nullptr ? accent->accent : image->color;
    tile.letter = label->color;
    return tile;
}
