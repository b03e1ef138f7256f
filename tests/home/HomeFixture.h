#pragma once
// The home screen's real design in the headless world, with look-ups for its panels, labels
// and pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "home/HomeController.h"
#include "platform/LocalClock.h"
#include "tests/support/EarlierToday.h"
#include "tests/support/HeadlessWorld.h"

namespace home_test {

inline std::string defaultUnlockedCategory() {
    std::string text = "true#";
    for (int i = 0; i < 20; ++i) text += "false#";
    return text;
}

class HomeScreen : public ::testing::Test {
protected:
    testing_support::HeadlessWorld hw;

    engine::World& world() { return hw.world(); }
    platform::MemoryStore& store() { return hw.store; }
    HomeController& home() { return world().live<HomeController>().get("the home controller"); }

    // See testing_support::seenEarlierToday.
    void seenEarlierToday(int day = 1, bool rewardCollected = true) {
        testing_support::seenEarlierToday(hw, day, rewardCollected);
    }

    // Loads the home screen and lets the category layout (0.2 s later) run.
    void start() {
        hw.load("HomeScreen");
        hw.stepSeconds(0.3f);
    }

    // Any object of the design by its path or name, shown or not.
    engine::GameObject& object(const std::string& name) {
        engine::GameObject* found = nullptr;
        world().forEachObject([&](engine::GameObject& o) {
            if (found == nullptr && o.name() == name && !o.destroying()) found = &o;
        });
        if (found == nullptr) throw std::runtime_error("no object named " + name);
        return *found;
    }
    bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
    bool shown(const engine::ObjectRef& o) { return o.get().activeSelf(); }
    static engine::GameObject& child(const engine::ObjectRef& o, std::size_t i) { return o.get().child(i); }
    static std::string childText(const engine::ObjectRef& o, std::size_t i) {
        return child(o, i).getComponent<engine::TextLabel>()->text;
    }
    std::string text(const std::string& name) { return object(name).getComponent<engine::TextLabel>()->text; }
    engine::Image& image(const std::string& name) { return *object(name).getComponent<engine::Image>(); }
    std::string pictureOf(const std::string& name) {
        const engine::PictureRef& p = image(name).picture;
        return p ? p->name : std::string();
    }

    engine::ObjectRef category(int number) { return home().categoryBtns.at(static_cast<std::size_t>(number - 1)); }
    engine::ObjectRef day(int number) { return home().dailyRewardButtons.at(static_cast<std::size_t>(number - 1)); }

    // Errors raised in handlers are logged as "where: message".
    void expectNoErrorLogged() {
        for (const std::string& line : hw.log.lines())
            EXPECT_EQ(line.find(": "), std::string::npos) << "logged: " << line;
    }

    // A later start of the home screen after the first one, `seconds` on.
    void restartAfter(long long seconds) {
        hw.clock.advanceSeconds(seconds);
        start();
    }
};

}  // namespace home_test
