/*
 * Plays the game from the keyboard by moving one pretend finger, so typed words and focused
 * buttons take the same path as touches. Key presses update the word and its tiles at once, but
 * the finger's moves are queued; beforeStep then sends them on one per call and lifts the finger
 * when the queue is empty. The same call watches the screen, its panels and the puzzle's notice,
 * and passes what changed to the say callback. The focus ring is drawn separately, from the button
 * that Tab last chose.
 */
#include "app/KeyboardPlay.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LetterTiles.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/TextLabel.h"
#include "sdl/PointerSink.h"
#include "shared/ScreenNames.h"

namespace app {

namespace {

// A word's verdict: the puzzle's notice ("Extra word", a praise, "Already Done") within this
// long of the finger lifting, else it was no word of the level.
constexpr double kVerdictSeconds = 0.6;

// Panels said when they open: the object that shows they are open, and what is said first.
struct WatchedPanel {
    const char* object;
    const char* title;
};
constexpr WatchedPanel kPanels[] = {
    {"ExitApp", "Leave Wordwheel?"},
    {"NextLevelBtn", "Level complete"},
    {"CollectBtn", "Daily reward"},
};

// The texts shown in an object and below it, in hierarchy order, at most `most`.
void textsIn(const engine::GameObject& o, std::vector<std::string>& out, std::size_t most) {
    // An inactive object ends its branch, so nothing below it is read. The limit is tested on
    // every entry, so once the list is full the remaining siblings return at once.
    if (out.size() >= most || !o.activeInHierarchy()) return;
    if (const auto* label = o.getComponent<engine::TextLabel>(); label != nullptr && !label->text.empty())
        out.push_back(label->text);
    for (std::size_t i = 0; i < o.childIds().size(); ++i) textsIn(o.child(i), out, most);
}

std::string firstText(const engine::GameObject& o) {
    std::vector<std::string> texts;
    textsIn(o, texts, 1);
    return texts.empty() ? std::string() : texts.front();
}

// "PlayBtn" -> "Play", "ExitYes" -> "Exit Yes": an object's name as words.
std::string nameAsWords(std::string name) {
    // A tail is cut only when something stands before it: an object named just "Btn" keeps its
    // name.
    for (const char* tail : {"Btn", "Button"})
        if (name.size() > std::string(tail).size() && name.ends_with(tail)) name.resize(name.size() - std::string(tail).size());
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name.at(i);
        if (c == '_') {
            out += ' ';
            continue;
        }
        // A space goes in only where a small letter meets a capital: "ExitYes" becomes "Exit Yes",
        // while "XMLFile" stays whole.
        if (i > 0 && std::isupper(static_cast<unsigned char>(c)) != 0 &&
            std::islower(static_cast<unsigned char>(name.at(i - 1))) != 0)
            out += ' ';
        out += c;
    }
    return out;
}

std::string screenTitle(const engine::World& world, const std::string& screen) {
    if (screen == screens::kHome) return "Home screen";
    if (screen == screens::kLevels) return "Level selection";
    if (screen == screens::kPuzzle) {
        // The level's own label completes the title; without that object, or with no text shown in
        // it, the plain "Puzzle" is said.
        const engine::ObjectRef level = world.find("LevelText");
        const std::string text = level ? firstText(*level) : std::string();
        return text.empty() ? "Puzzle" : "Puzzle, " + text;
    }
    return nameAsWords(screen);
}

}  // namespace

KeyboardPlay::KeyboardPlay(engine::World& world, sdl::PointerSink& input, std::function<void(const std::string&)> say)
    : world_(world), input_(input), say_(std::move(say)) {}

// The tile's centre as a screen point, from its touch circle when it has one, else from the
// object's position. Queued moves hold such points, not tiles, so a tile that moves later does not
// change them.
engine::Vec2 KeyboardPlay::tilePoint(const engine::ObjectRef& tile) const {
    const engine::GameObject& o = tile.get("keyboard tile");
    const auto* area = o.getComponent<engine::CircleArea>();
    const engine::Vec2 c = area != nullptr ? area->worldCenter() : o.position().xy();
    return world_.camera().worldToScreen({c.x, c.y, 0});
}

engine::Vec2 KeyboardPlay::buttonPoint(const engine::GameObject& button) const {
    return world_.camera().worldToScreen(button.position());
}

void KeyboardPlay::moveBetween(engine::Vec2 from, engine::Vec2 to) {
    // Counting starts at 1 because the finger is already at the start; the last step lands exactly
    // on the target. With four steps the points would lie at 1/4, 1/2, 3/4 and the end.
    for (int s = 1; s <= kStepsPerTile; ++s)
        moves_.push_back(from + (to - from) * (static_cast<float>(s) / static_cast<float>(kStepsPerTile)));
}

// Forgets the letters and tiles only. The queued moves and the finger stay as they are, so the
// caller decides whether to release or drop them.
void KeyboardPlay::clearWord() {
    path_.clear();
    word_.clear();
}

bool KeyboardPlay::letter(char typed) {
    // Once a release is due, new letters are refused until the finger has lifted, or they would
    // join the word being ended.
    if (std::isalpha(static_cast<unsigned char>(typed)) == 0 || releaseAfterMoves_) return false;
    const std::string word = word_ + static_cast<char>(std::toupper(static_cast<unsigned char>(typed)));
    // The whole word is spelled again with the new letter at its end: after C and A, typing T asks
    // for "CAT". If that fails, the word, the path and the finger are left untouched.
    const engine::TileSpelling spelling = engine::spellOnTiles(engine::tilesOnShow(world_), word);
    if (!spelling.spelled()) {
        if (!spelling.letters.empty()) say_("No " + spelling.missing + " on the wheel");
        return false;
    }
    // The tiles of the word so far stay as they were taken: the new one is the last.
    const engine::ObjectRef tile = spelling.path.back();
    if (path_.empty()) {
        const engine::Vec2 at = tilePoint(tile);
        // The first tile is pressed at once; later tiles are reached through the queue. Each
        // stretch starts at the path's last tile, where the finger will be when the earlier moves
        // have been sent.
        input_.pointerDown(kFinger, at);
        fingerDown_ = true;
    } else {
        moveBetween(tilePoint(path_.back()), tilePoint(tile));
    }
    path_.push_back(tile);
    word_ = word;
    ringShown_ = false;
    say_(word_);
    return true;
}

bool KeyboardPlay::key(Key k) {
    switch (k) {
        case Key::Backspace: {
            if (path_.empty() || releaseAfterMoves_) return false;
            if (path_.size() == 1) {
                // The only letter: the finger leaves the wheel's tile, then lifts on no word.
                moves_.push_back(world_.camera().worldToScreen({0, 0, 0}) + engine::Vec2{0, -2000});
                // The release waits for the queued move off the wheel; lifting on the tile itself
                // would end the word there.
                releaseAfterMoves_ = true;
                clearWord();
                say_("Word cleared");
                return true;
            }
            // Back onto the letter before: the game takes the last one back, as a finger's
            // return would.
            moveBetween(tilePoint(path_.back()), tilePoint(path_.at(path_.size() - 2)));
            // Path and word shrink together, one tile for each letter: "CAT" becomes "CA", with A
            // as the tile the next move starts from.
            path_.pop_back();
            word_.resize(word_.size() - 1);
            say_(word_);
            return true;
        }
        // With a word begun, Enter submits it; otherwise it falls through and presses the focused
        // button, as Space does.
        case Key::Enter:
            if (!path_.empty()) {
                releaseAfterMoves_ = true;
                // The word is copied before clearWord empties it, since the verdict is said later
                // and names it.
                submitted_ = word_;
                submittedAt_ = -1;  // set once the finger lifts
                clearWord();
                return true;
            }
            [[fallthrough]];
        case Key::Space: {
            engine::GameObject* button = focused_.tryGet();
            // The button must still exist and its ring be visible, so a key never presses
            // something the player isn't shown. The tap uses the same finger as the word, so it
            // can't begin while that finger is down.
            if (button == nullptr || !ringShown_ || fingerDown_) return false;
            input_.pointerDown(kFinger, buttonPoint(*button));
            // Only the press is sent here; beforeStep sends the lift.
            tapPending_ = true;
            return true;
        }
        case Key::Tab:
        case Key::ShiftTab: {
            const std::vector<engine::ObjectRef> order = focusable();
            if (order.empty()) return false;
            const auto at = std::find(order.begin(), order.end(), focused_);
            std::size_t next = 0;
            // With the ring visible, focus moves on and wraps round. Of three buttons, Tab from
            // index 2 gives (2 + 1) % 3 = 0, and Shift+Tab from 0 gives (0 + 3 - 1) % 3 = 2;
            // adding the size first keeps the unsigned index from going below zero.
            if (at != order.end() && ringShown_) {
                const std::size_t i = static_cast<std::size_t>(at - order.begin());
                next = k == Key::Tab ? (i + 1) % order.size() : (i + order.size() - 1) % order.size();
            } else if (at != order.end()) {
                // The ring was hidden, but its button is still there: the first Tab shows it again
                // in place instead of moving on.
                next = static_cast<std::size_t>(at - order.begin());
            } else if (k == Key::ShiftTab) {
                next = order.size() - 1;
            }
            focused_ = order.at(next);
            ringShown_ = true;
            say_(buttonName(*focused_) + ", button " + std::to_string(next + 1) + " of " + std::to_string(order.size()));
            return true;
        }
    }
    return false;
}

// Hides the ring but keeps the focused button, so the next Tab can resume from it; until then
// Enter and Space press nothing.
void KeyboardPlay::pointerUsed() { ringShown_ = false; }

// The list is built afresh for each call, because a panel opening or closing changes which buttons
// can be reached.
std::vector<engine::ObjectRef> KeyboardPlay::focusable() const {
    struct Found {
        engine::ObjectRef ref;
        engine::Vec2 at;
    };
    std::vector<Found> found;
    world_.forEachObject([&](engine::GameObject& o) {
        if (!o.activeInHierarchy() || o.destroying()) return;
        const auto* button = o.getComponent<engine::Button>();
        if (button == nullptr || !button->interactable || button->hitSize().x <= 0) return;
        const engine::Vec2 at = buttonPoint(o);
        // Only what a tap there would reach: nothing of a panel's cover, nothing under it.
        if (!(world_.input().pick(at) == o.ref())) return;
        found.push_back({o.ref(), at});
    });
    // Reading order: rows from the top (a row is any 60 design pixels), left to right in each.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        // Rounding to whole rows keeps the order consistent for the sort, which a test for "less
        // than 60 apart" would not. Heights 65 and 110 share row 1, while 59 and 61 fall in rows 0
        // and 1.
        const float rowA = std::floor(a.at.y / 60.0f);
        const float rowB = std::floor(b.at.y / 60.0f);
        return rowA != rowB ? rowA < rowB : a.at.x < b.at.x;
    });
    std::vector<engine::ObjectRef> out;
    out.reserve(found.size());
    for (const Found& f : found) out.push_back(f.ref);
    return out;
}

std::string KeyboardPlay::buttonName(const engine::GameObject& button) {
    // A category's button shows its name, its progress or its price: all of it is said.
    std::vector<std::string> texts;
    textsIn(button, texts, 3);
    if (!texts.empty()) {
        std::string joined;
        for (const std::string& t : texts) joined += (joined.empty() ? "" : ", ") + t;
        return joined;
    }
    const std::string name = nameAsWords(button.name());
    // A button without text whose name is only digits is taken for a level's: "12" is said as
    // "Level 12".
    return std::all_of(name.begin(), name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })
               ? "Level " + name
               : name;
}

void KeyboardPlay::watchScreen() {
    const std::string& screen = world_.currentScreen();
    if (screen != screen_) {
        // The word, moves, focus and notice belong to the screen just left. Clearing the shown
        // panels also lets one that is already open on the new screen be said, in the loop below.
        screen_ = screen;
        clearWord();
        moves_.clear();
        focused_ = {};
        ringShown_ = false;
        shownPanels_.clear();
        notice_.clear();
        say_(screenTitle(world_, screen));
    }
    for (const WatchedPanel& panel : kPanels) {
        const bool open = static_cast<bool>(world_.find(panel.object));
        const auto was = std::find(shownPanels_.begin(), shownPanels_.end(), panel.object);
        // A panel is said once, when it is first found; it must be gone for a call before it can
        // be said again.
        if (open && was == shownPanels_.end()) {
            shownPanels_.push_back(panel.object);
            std::string buttons;
            for (const engine::ObjectRef& b : focusable()) buttons += (buttons.empty() ? "" : ", ") + buttonName(*b);
            say_(std::string(panel.title) + (buttons.empty() ? "" : ". Buttons: " + buttons));
        } else if (!open && was != shownPanels_.end()) {
            shownPanels_.erase(was);
        }
    }
    // The puzzle's notice: a praise for an answer, "Extra word", "Already Done".
    const engine::ObjectRef notice = world_.find("Appreciation");
    const std::string text = notice ? firstText(*notice) : std::string();
    // Only a change is said. The empty text is remembered too, so the same notice showing again
    // after it vanished counts as new.
    if (text != notice_) {
        notice_ = text;
        if (!text.empty()) {
            // The first notice after a word is taken as its verdict, as in "CAT: Extra word".
            // Clearing the word then stops the timeout below from saying a second one.
            say_(submitted_.empty() ? text : submitted_ + ": " + text);
            submitted_.clear();
        }
    }
    // The time stays negative until the finger lifts, so a long queue of moves doesn't use up the
    // wait. After a lift at 10.0 the word is given up once the clock is past 10.6.
    if (!submitted_.empty() && submittedAt_ >= 0 && world_.time() - submittedAt_ > kVerdictSeconds) {
        say_(submitted_ + ": not a word of this level");
        submitted_.clear();
    }
}

// Sends at most one pointer event per call, so a tile's points are not all passed on at once. A
// tap's lift goes first, then the moves in order, and the word's release only when none are left.
void KeyboardPlay::beforeStep() {
    watchScreen();
    if (tapPending_) {
        input_.pointerUp(kFinger);
        tapPending_ = false;
        return;
    }
    if (!moves_.empty()) {
        input_.pointerMove(kFinger, moves_.front());
        moves_.pop_front();
        return;
    }
    if (releaseAfterMoves_) {
        if (fingerDown_) input_.pointerUp(kFinger);
        fingerDown_ = false;
        releaseAfterMoves_ = false;
        // The wait for a verdict starts here, at the lift. A word cleared with Backspace sets no
        // submitted word of its own.
        if (!submitted_.empty()) submittedAt_ = world_.time();
    }
}

void KeyboardPlay::appendTo(engine::DrawList& list, const engine::Camera& camera) const {
    const engine::GameObject* button = focused_.tryGet();
    if (!ringShown_ || button == nullptr || !button->activeInHierarchy()) return;
    const auto* b = button->getComponent<engine::Button>();
    if (b == nullptr) return;
    const engine::Vec2 scale = button->lossyScale();
    // Half the button's size in world units. The absolute values keep it positive when a mirrored
    // object has a negative scale.
    const engine::Vec2 half{std::fabs(b->hitSize().x * scale.x) * 0.5f, std::fabs(b->hitSize().y * scale.y) * 0.5f};
    const engine::Vec2 c = button->position().xy();
    const float unit = camera.pixelsPerUnit();
    // A dark band with a bright one inside: seen on the light sky and on dark panels alike.
    auto ring = [&](float outsetPixels, float widthPixels, engine::Color color) {
        // Widths are given in pixels and divided by the camera's scale, so the ring keeps its
        // thickness whatever that scale is.
        const float o = outsetPixels / unit;
        const float w = widthPixels / unit;
        const engine::Vec2 h{half.x + o, half.y + o};
        // Top, bottom, left and right bars. Each centre is moved in by half the width, so the
        // outer edges lie exactly on the outset rectangle; the bars overlap at the corners.
        const engine::Vec2 sides[4][2] = {{{c.x, c.y + h.y - w / 2}, {2 * h.x, w}},
                                          {{c.x, c.y - h.y + w / 2}, {2 * h.x, w}},
                                          {{c.x - h.x + w / 2, c.y}, {w, 2 * h.y}},
                                          {{c.x + h.x - w / 2, c.y}, {w, 2 * h.y}}};
        for (const auto& side : sides) {
            engine::DrawQuad q;
            q.color = color;
            q.center = side[0];
            q.size = side[1];
            engine::DrawItem item;
            item.layer = 1 << 20;  // above every sorting layer of the game
            item.object = "FocusRing";
            item.shape = q;
            list.items.push_back(std::move(item));
        }
    };
    // The dark band covers 10 to 18 pixels outside the button and the bright one 2 to 10, so they
    // meet without overlapping and leave a 2 pixel gap.
    ring(18, 8, {0.12f, 0.14f, 0.28f, 1});
    ring(10, 8, {1, 0.84f, 0.2f, 1});
}

}  // namespace app
