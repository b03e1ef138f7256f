// The level selection screen ("levels") in the headless world with its real design: helpers
// shared by its tests.
#pragma once
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "levels/LevelCarry.h"
#include "levels/LevelPager.h"
#include "tests/support/HeadlessWorld.h"

namespace level_screen_test {

using Strings = std::vector<std::string>;

// A small level file: category 1 says 20 levels but holds only 1 to 12, category 2 holds
// all of its 45. Every level's extra word names it ("C2L45"), so a test sees which loaded.
inline std::string smallLevelFile() {
    // CAT across row 3 of the 8 x 8 grid, cells 26 to 28.
    std::string grid;
    for (int i = 0; i < 64; ++i) {
        if (i > 0) grid += ' ';
        grid += i == 26 ? 'C' : i == 27 ? 'A' : i == 28 ? 'T' : '~';
    }
    auto level = [&](int cat, int n) {
        return "<LVL_" + std::to_string(n) + " WORDSPLITARRAY=\"C,A,T\" GRIDWORDS=\"" + grid +
               "\" ANSPOS=\"CAT#r3c2,r3c3,r3c4\" EXTRA=\"C" + std::to_string(cat) + "L" +
               std::to_string(n) + "\"/>";
    };
    std::string text = "<LoadData><Cat_1><DATA TOTAL=\"20\" Cost=\"0\" CategoryName=\"Word Baby\" "
                       "TotalCategory=\"2\" Category_Name=\"Word Baby\">";
    for (int n = 1; n <= 12; ++n) text += level(1, n);
    text += "</DATA></Cat_1><Cat_2><DATA TOTAL=\"45\" Cost=\"100\" CategoryName=\"Word Dude\" "
            "Category_Name=\"Word Dude\">";
    for (int n = 1; n <= 45; ++n) text += level(2, n);
    return text + "</DATA></Cat_2></LoadData>";
}

class LevelScreen : public ::testing::Test {
protected:
    testing_support::HeadlessWorld hw;

    engine::World& world() { return hw.world(); }

    // Opens the screen with the small level file (or the shipped one).
    void open(bool shippedFile = false) {
        if (!shippedFile) hw.resources().setText("levels", smallLevelFile());
        hw.load("levels");
    }

    engine::GameObject& object(const std::string& name) {
        engine::ObjectRef o = world().find(name);
        if (!o) throw std::runtime_error("no active object " + name);
        return o.get();
    }
    engine::GameObject& grid() { return object("LevelGrid"); }

    // Names of the level buttons in the grid, all or only those shown.
    Strings buttons(bool shownOnly = false) {
        Strings names;
        engine::GameObject& g = grid();
        for (std::size_t k = 0; k < g.childCount(); ++k)
            if (!shownOnly || g.child(k).activeSelf()) names.push_back(g.child(k).name());
        return names;
    }
    // Names of the buttons whose lock (child 1) shows.
    Strings locked() {
        Strings names;
        engine::GameObject& g = grid();
        for (std::size_t k = 0; k < g.childCount(); ++k)
            if (g.child(k).child(1).activeSelf()) names.push_back(g.child(k).name());
        return names;
    }
    static Strings levels(int from, int to) {
        Strings names;
        for (int n = from; n <= to; ++n) names.push_back(std::to_string(n));
        return names;
    }

    LevelCarry& carry() { return hw.world().live<LevelCarry>().get("LevelCarry.instance"); }
    bool dialogShown() { return carry().lockedLevelDialog.get().activeSelf(); }
    LevelPager& pager() {
        LevelPager* p = object("LevelPages").getComponent<LevelPager>();
        if (p == nullptr) throw std::runtime_error("no LevelPager on LevelPages");
        return *p;
    }

    // A screen was asked for: it is on, or its load was tried and logged (a screen whose
    // design is not there yet cannot come).
    bool requested(const std::string& screen) {
        return world().currentScreen() == screen || hw.logContains("load screen " + screen);
    }

    Strings sounds() {
        Strings out;
        for (const std::string& e : hw.audio.events)
            if (e.rfind("play ", 0) == 0) out.push_back(e.substr(5));
        return out;
    }
};

}  // namespace level_screen_test
