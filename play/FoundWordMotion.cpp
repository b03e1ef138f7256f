#include "play/FoundWordMotion.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Tweens.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "sound/SoundEffects.h"

namespace {

// Flying things draw above the grid, the tiles' letters and the extra word's coin, under
// every panel.
constexpr int kFlyingOrder = 6;
constexpr int kBurstStars = 12;
constexpr float kStarSize = 64;        // design pixels
constexpr float kBurstReach = 2.3f;    // world units from the grid's middle
constexpr float kWaveHeight = 0.2f;    // a cell grows this share at the wave's crest

engine::GameObject& underCanvas(engine::World& w, const std::string& name) {
    engine::GameObject& o = w.createObject(name, w.find("Canvas")).get(name);
    auto& canvas = o.addComponent<engine::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingLayer = "TopMost";
    canvas.sortingOrder = kFlyingOrder;
    return o;
}

// The row and column of a grid cell named "r<row>c<col>", their sum: its diagonal.
int diagonalOf(const std::string& name) {
    const std::size_t c = name.find('c');
    if (name.size() < 4 || name[0] != 'r' || c == std::string::npos) return 0;
    return std::stoi(name.substr(1, c - 1)) + std::stoi(name.substr(c + 1));
}

}  // namespace

double FoundWordMotion::fly(const std::vector<Letter>& letters, const std::string& landingSound) {
    engine::World& w = world_;
    engine::Tweens& tweens = w.tweens();
    const engine::ObjectRef canvasRoot = w.find("Canvas");
    double lands = w.time();
    if (!canvasRoot) return lands;
    const float perUnit = std::fabs(canvasRoot->lossyScale().y);  // world units per design pixel
    for (std::size_t k = 0; k < letters.size(); ++k) {
        const Letter& letter = letters[k];
        engine::GameObject* cell = letter.cell.tryGet();
        if (cell == nullptr || cell->childCount() == 0 || perUnit <= 0) continue;
        engine::GameObject& shown = cell->child(0);
        const auto* label = shown.getComponent<engine::TextLabel>();
        if (label == nullptr) continue;
        const float delay = kStagger * static_cast<float>(k);

        // The cell's own letter is drawn once the flying one is in.
        engine::Look hidden = shown.look();
        hidden.alpha = 0;
        shown.setLook(hidden);

        engine::GameObject& flyer = underCanvas(w, "FlyingLetter");
        const engine::Vec2 scale = shown.lossyScale();
        flyer.setSize({shown.size().x * std::fabs(scale.x) / perUnit, shown.size().y * std::fabs(scale.y) / perUnit});
        auto& text = flyer.addComponent<engine::TextLabel>();
        text.text = label->text;
        text.fontSize = label->fontSize * std::fabs(scale.y) / perUnit;
        text.color = label->color;
        flyer.setPosition(letter.from);
        engine::Look look;
        look.alpha = 0;
        look.scale = letter.fromScale;
        flyer.setLook(look);

        const engine::ObjectRef ref = flyer.ref();
        const engine::ObjectRef cellRef = letter.cell;
        const engine::ObjectRef shownRef = shown.ref();
        const std::string sound = k == 0 ? landingSound : std::string{};
        tweens.fade(ref, 1, 0.04f).from(0).setDelay(delay).setEase(engine::Ease::Linear);
        tweens.lookScale(ref, 1, kFlightSeconds).from(letter.fromScale).setDelay(delay).setEase(engine::Ease::InOutQuad);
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
        // A swell and back, cell by cell from the top left corner.
        tweens.value(ref, 0, 1, kWaveSeconds, [ref](float v) {
                  engine::GameObject* c = ref.tryGet();
                  if (c == nullptr) return;
                  engine::Look l = c->look();
                  l.scale = 1 + kWaveHeight * std::sin(3.14159265f * v);
                  c->setLook(l);
              })
            .setDelay(kWaveStep * static_cast<float>(d))
            .setEase(engine::Ease::Linear);
    }
    if (count == 0) return 0;
    middle = middle * (1.0f / static_cast<float>(count));

    const engine::PictureRef star = w.resources().picture("star_middle");
    const engine::ObjectRef canvasRoot = w.find("Canvas");
    const float perUnit = canvasRoot ? std::fabs(canvasRoot->lossyScale().y) : 0;
    if (star && perUnit > 0) {
        for (int k = 0; k < kBurstStars; ++k) {
            engine::GameObject& o = underCanvas(w, "BurstStar");
            o.setSize({kStarSize, kStarSize});
            o.addComponent<engine::Image>().picture = star;
            o.setPosition(middle);
            const float angle = 2 * 3.14159265f * (static_cast<float>(k) + 0.5f) / kBurstStars;
            const float reach = kBurstReach * (k % 2 == 0 ? 1.0f : 0.7f);
            const engine::ObjectRef ref = o.ref();
            tweens.move(ref, middle + engine::Vec3{std::cos(angle) * reach, std::sin(angle) * reach, 0}, kBurstSeconds)
                .setEase(engine::Ease::OutQuad)
                .onComplete([&w, ref] { w.destroy(ref); });
            tweens.fade(ref, 0, kBurstSeconds).from(1).setEase(engine::Ease::InQuad);
            tweens.lookScale(ref, 1, kBurstSeconds * 0.5f).from(0.3f).setEase(engine::Ease::OutBack);
        }
    }
    return celebrationSeconds(cells);
}
