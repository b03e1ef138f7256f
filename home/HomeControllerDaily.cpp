// HomeController: the daily reward (reward days, the day buttons, collecting) and the daily
// achievements (targets, progress, claiming).
#include <algorithm>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "home/HomeParts.h"
#include "home/HomeController.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/LogText.h"
#include "platform/Store.h"
#include "progress/Coins.h"
#include "progress/FlagList.h"
#include "progress/SavedKeys.h"
#include "shared/CoinFlight.h"
#include "sound/SoundEffects.h"
#include "state/DayTallies.h"

namespace {

namespace keys = progress::keys;

constexpr long long kSecondsPerDay = 24LL * 60 * 60;
constexpr std::int32_t kFlightCoins = 3;
constexpr float kPastAlpha = 0.5f;
constexpr float kDisabledAlpha = 0.5f;
// From the last landed coin to the daily reward panel's fade-out: the counter's new balance
// is seen while the panel still stands.
constexpr float kCloseBeat = 0.3f;

// Children of a day button, by position.
constexpr std::size_t kDayAmount = 2;
constexpr std::size_t kDayToday = 3;
constexpr std::size_t kDayPast = 4;

// Children of an achievement button, by position.
constexpr std::size_t kInProgress = 0;
constexpr std::size_t kClaimButton = 1;
constexpr std::size_t kRewardLabel = 2;
constexpr std::size_t kProgressLabel = 3;
constexpr std::size_t kClaimedMark = 7;

void markPast(const engine::ObjectRef& dayButton) {
    engine::Image& image = home::partOf<engine::Image>(dayButton.get("day button"), "image");
    image.color.a = kPastAlpha;
}

std::int32_t counterFor(const state::DayTallies& tallies, progress::DailyCounter counter) {
    switch (counter) {
    case progress::DailyCounter::Levels: return tallies.levelsToday;
    case progress::DailyCounter::ExtraWords: return tallies.extraWordsToday;
    case progress::DailyCounter::Intelligence: return tallies.intelligenceToday;
    }
    return 0;
}

// The achievement shown by quest button i of the design.
const progress::AchievementKey& achievementAt(std::size_t i) {
    if (i >= std::size(progress::kAchievements))
        throw std::out_of_range("quest button " + std::to_string(i + 1) + " has no daily achievement (there are " +
                                std::to_string(std::size(progress::kAchievements)) + ")");
    return progress::kAchievements[i];
}

}  // namespace

std::int64_t HomeController::rewardDayOfWeek() const {
    // The week starts again after its last day: a stored day past it (an older game's, which
    // counted on) reads as that day of a later week. Below 1 it is damaged: day 1.
    const std::int64_t stored = world().store().getInt(keys::DailyReward_Day.name);
    const auto days = static_cast<std::int64_t>(dailyRewardButtons.size());
    if (stored < 1) return 1;
    if (days == 0) return stored;
    return (stored - 1) % days + 1;
}

void HomeController::storeAchievementTargets() {
    platform::Store& store = world().store();
    for (std::size_t i = 0; i < dailyAchievementBtn.size(); ++i) {
        const progress::IntKey& target = achievementAt(i).target;
        store.setInt(target.name, target.initial);
    }
    store.save();
}

void HomeController::firstRunSetUp() {
    platform::Store& store = world().store();
    const platform::LocalClock* clock = world().services().localClock;
    if (clock == nullptr) throw engine::MissingObject("local clock service");
    store.setString(keys::DailyReward.name, clock->now().toText());
    store.setInt(keys::DailyReward_Day.name, keys::DailyReward_Day.initial);
    tallies().levelsToday = 0;
    tallies().extraWordsToday = 0;
    store.setInt(keys::Level.name, tallies().levelsToday);
    store.setInt(keys::Progress.name, tallies().progress);
    store.setInt(keys::ExtraWord.name, tallies().extraWordsToday);
    store.setInt(keys::Intelligence.name, tallies().intelligenceToday);
    store.setInt(keys::DailyIntelligence.name, 0);
    store.setInt(keys::LifeTimeExtraWord.name, tallies().extraWordsToday);
    tallies().claimedStatus = state::DayTallies::fiveFalse();
    store.setString(keys::TodaysAchievement.name, keys::TodaysAchievement.initial);
    store.setString(keys::TodaysReward.name, keys::TodaysReward.initial);
    store.save();
    openDailyReward();
}

void HomeController::newDayCheck() {
    platform::Store& store = world().store();
    const platform::LocalClock* clock = world().services().localClock;
    if (clock == nullptr) throw engine::MissingObject("local clock service");
    const platform::DateTime now = clock->now();

    const std::string stored = store.getString(keys::DailyReward.name);
    const std::optional<platform::DateTime> then = platform::DateTime::parse(stored);
    bool newDay = false;
    if (!then) {
        // The game never writes such a text; a day that cannot be dated starts afresh rather
        // than stopping the home screen's start at every launch.
        world().log().write("DailyReward " + platform::excerpt(stored) +
                            " is not a date and time: a new reward day begins");
        newDay = true;
    } else if (const long long since = platform::DateTime::secondsBetween(*then, now); since < 0) {
        // A day begun in the future (the clock was set ahead, then back) would hold the
        // reward and the achievements until then: it begins now, and the next one a day on.
        world().log().write("DailyReward " + platform::excerpt(stored) + " lies in the future (now " +
                            now.toText() + "): the reward day is taken to have begun now");
        store.setString(keys::DailyReward.name, now.toText());
        store.save();
    } else {
        // Whole days, truncated toward zero.
        newDay = since / kSecondsPerDay >= 1;
    }
    if (!newDay) return;

    // The new day's start and its number reach the store in one save: saved apart, a game
    // killed in between would begin the day without counting it.
    store.setString(keys::DailyReward.name, now.toText());
    store.setString(keys::TodaysReward.name, progress::kFalse);
    const auto days = static_cast<std::int64_t>(dailyRewardButtons.size());
    const std::int64_t next = rewardDayOfWeek() + 1;
    store.setInt(keys::DailyReward_Day.name,
                 home::toStored(days > 0 && next > days ? 1 : next, keys::DailyReward_Day.name));
    store.setInt(keys::DailyIntelligence.name, 0);
    tallies().levelsToday = 0;
    tallies().extraWordsToday = 0;
    store.setInt(keys::Level.name, tallies().levelsToday);
    store.setInt(keys::ExtraWord.name, tallies().extraWordsToday);
    tallies().claimedStatus = state::DayTallies::fiveFalse();
    store.setString(keys::TodaysAchievement.name, keys::TodaysAchievement.initial);
    store.save();
    layOutDailyReward();
}

void HomeController::openDailyReward() {
    home::show(dailyRewardPanel, "dailyReward_Panel", true);
    home::show(freeCoinsPanel, "freeCoinsPanel", false);
    layOutDailyReward();
}

void HomeController::layOutDailyReward() {
    const std::int64_t day = rewardDayOfWeek();
    for (std::size_t j = 0; j < dailyRewardButtons.size(); ++j) {
        const engine::ObjectRef& button = dailyRewardButtons[j];
        const std::int64_t position = static_cast<std::int64_t>(j);
        if (position == day - 1) {
            home::childOf(button, kDayToday, "day button").setActive(true);
            home::childOf(button, kDayPast, "day button").setActive(false);
            home::partOf<engine::Image>(button.get("day button"), "image").picture = todaySprite;
        } else {
            home::childOf(button, kDayToday, "day button").setActive(false);
            const bool past = position < day;
            home::childOf(button, kDayPast, "day button").setActive(past);
            if (past) markPast(button);
        }
    }
}

void HomeController::collectReward(engine::ObjectRef collectBtn) {
    platform::Store& store = world().store();
    // Collected once a day: a second click (same frame, second finger) pays nothing.
    if (store.getString(keys::TodaysReward.name) == progress::kTrue) return;
    SoundEffects::playEffect(world(), "Achievement");
    engine::GameObject& collect = collectBtn.get("collect button");
    home::partOf<engine::Button>(collect, "button").interactable = false;
    // A button that no longer takes presses looks it, as a UI toolkit's disabled tint does.
    if (auto* face = collect.getComponent<engine::Image>()) face->color.a = kDisabledAlpha;

    const std::int64_t index = rewardDayOfWeek() - 1;
    if (index < 0 || index >= static_cast<std::int64_t>(dailyRewardButtons.size())) {
        // Past the last day button: the day counts as collected, nothing is paid.
        store.setString(keys::TodaysReward.name, progress::kTrue);
        store.save();
        // No coin flies: the panel stands as long as a flight would.
        if (const CoinFlight* flight = world().live<CoinFlight>().tryGet())
            startRoutine(closeRewardPanelAfter(flight->maxAnimDuration + kCloseBeat));
        else
            closeRewardPanelSoon();
        return;
    }
    const engine::ObjectRef& button = dailyRewardButtons[static_cast<std::size_t>(index)];
    const std::int32_t amount =
        home::numberIn(home::labelOf(button, kDayAmount, "day button").text, "day reward label");
    // The day is marked collected in the save that pays it.
    shownCoins = progress::Coins::of(world()).credit(amount, [&] { store.setString(keys::TodaysReward.name, progress::kTrue); });
    home::childOf(button, kDayToday, "day button").setActive(false);
    home::childOf(button, kDayPast, "day button").setActive(true);
    markPast(button);
    // The handle, not `this`: the flight may outlive the screen's controller.
    const engine::Ref<HomeController> self = refAs<HomeController>();
    world().live<CoinFlight>().get("CoinFlight.Instance")
        .addCoins(button.get("day button").position(), kFlightCoins, [self] {
            if (HomeController* logic = self.tryGet()) logic->closeRewardPanelSoon();
        });
}

void HomeController::closeRewardPanelSoon() { startRoutine(closeRewardPanelAfter(kCloseBeat)); }

// The routine goes with the home screen, so `this` lives while it runs.
engine::Routine HomeController::closeRewardPanelAfter(float seconds) {
    co_await engine::Wait{seconds};
    // Closed already (its ✕): nothing more to do.
    if (!dailyRewardPanel.get("dailyReward_Panel").activeSelf()) co_return;
    // As its ✕ closes it, without the click: the free-coins offer comes back with it.
    home::show(dailyRewardPanel, "dailyReward_Panel", false);
    home::show(freeCoinsPanel, "freeCoinsPanel", true);
}

void HomeController::layOutAchievements() {
    const platform::Store& store = world().store();
    tallies().levelsToday = store.getInt(keys::Level.name);
    tallies().extraWordsToday = store.getInt(keys::ExtraWord.name);
    tallies().intelligenceToday = store.getInt(keys::DailyIntelligence.name);
    tallies().claimedStatus = progress::readFlags(store, keys::TodaysAchievement.name);

    for (std::size_t i = 0; i < dailyAchievementBtn.size(); ++i) {
        const engine::ObjectRef& button = dailyAchievementBtn[i];
        const char* what = "achievement button";
        const progress::AchievementKey& achievement = achievementAt(i);
        const std::int32_t target = store.getInt(achievement.target.name);
        home::childOf(button, kClaimButton, what).setActive(false);
        const bool claimed = home::flagAt(tallies().claimedStatus, i);
        if (claimed) {
            home::childOf(button, kInProgress, what).setActive(false);
            home::childOf(button, kClaimButton, what).setActive(false);
            home::childOf(button, kClaimedMark, what).setActive(true);
        }
        const std::int32_t count = counterFor(tallies(), achievement.counts);
        engine::TextLabel& label = home::labelOf(button, kProgressLabel, what);
        if (count < target) {
            label.text = std::to_string(count) + "/" + std::to_string(target);
        } else {
            label.text = std::to_string(target) + "/" + std::to_string(target);
            home::childOf(button, kInProgress, what).setActive(false);
            if (!claimed) home::childOf(button, kClaimButton, what).setActive(true);
        }
    }
}

void HomeController::claimReward(engine::ObjectRef parent) {
    platform::Store& store = world().store();
    const char* what = "achievement button";
    const std::int32_t amount =
        home::numberIn(home::labelOf(parent, kRewardLabel, what).text, "achievement reward label");
    const auto it = std::find(dailyAchievementBtn.begin(), dailyAchievementBtn.end(), parent);
    if (it == dailyAchievementBtn.end())
        throw std::invalid_argument("'" + parent.get(what).name() +
                                    "' is not one of the daily achievement buttons");
    const auto index = static_cast<std::size_t>(it - dailyAchievementBtn.begin());

    tallies().claimedStatus = progress::readFlags(store, keys::TodaysAchievement.name);
    // Claimed once: a second click (same frame, second finger) pays nothing.
    if (home::flagAt(tallies().claimedStatus, index)) return;
    SoundEffects::playEffect(world(), "Achievement");
    home::setFlag(tallies().claimedStatus, index);
    home::childOf(parent, kClaimButton, what).setActive(false);
    shownCoins = progress::Coins::of(world()).credit(amount, [&] {
        store.setString(keys::TodaysAchievement.name, progress::joinFlags(tallies().claimedStatus));
    });
    home::childOf(parent, kClaimedMark, what).setActive(true);
    world().live<CoinFlight>().get("CoinFlight.Instance")
        .addCoins(home::childOf(parent, kClaimButton, what).position(), kFlightCoins);
}
