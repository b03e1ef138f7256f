/*
 * Settles a finished daily puzzle and leads the player out of it. solved() compares the day that
 * was played with today, lets the record decide about the payment, then fills the panel's texts
 * and builds the month's cells from a template. The record is updated before the streak and the
 * solved days are read back, so a day solved just now counts in both. homeClicked() closes the
 * level first and loads the home screen last.
 */
#include "play/DailyResult.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Errors.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "platform/LocalClock.h"
#include "play/PuzzleController.h"
#include "play/PuzzleParts.h"
#include "progress/CalendarDate.h"
#include "progress/Coins.h"
#include "progress/DailyPuzzleRecord.h"
#include "shared/CoinFlight.h"
#include "shared/ScreenNames.h"
#include "sound/SoundEffects.h"
#include "state/DailyChoice.h"

namespace {

constexpr std::int32_t kFlightCoins = 3;
// The template's children are found by position, so their order there must match these two
// indices.
constexpr std::size_t kDayNumber = 0;
constexpr std::size_t kDayTick = 1;

}  // namespace

std::string DailyResult::streakLine(int days) { return std::to_string(days) + "-day streak"; }

std::string DailyResult::monthLine(int year, int month) {
    static constexpr std::array<const char*, 12> kMonths{"January", "February", "March",     "April",
                                                         "May",     "June",     "July",      "August",
                                                         "September", "October", "November", "December"};
    // Months count from 1: monthLine(2027, 1) reads entry 0 and gives "January 2027". A month
    // outside 1 to 12 makes at() throw.
    return std::string(kMonths.at(static_cast<std::size_t>(month - 1))) + " " + std::to_string(year);
}

void DailyResult::solved() {
    engine::World& w = world();
    const platform::LocalClock* clock = w.services().localClock;
    if (clock == nullptr) throw engine::MissingObject("local clock service");
    const progress::CalendarDate clockDate = progress::CalendarDate::of(clock->now());
    progress::DailyPuzzleRecord record(w.store(), w.log());
    // The comparison, the month shown and the ringed cell all use this one value; solve() and
    // streak() are given the clock's date instead.
    const progress::CalendarDate today = record.today(clockDate);
    const std::optional<progress::CalendarDate> played = progress::CalendarDate::parse(state::DailyChoice::of(world()).day);

    // Only today's puzzle counts: one opened before midnight and solved after it has passed.
    std::string note;
    bool paid = false;
    // A chosen day that cannot be parsed is treated like a passed one: nothing is recorded and
    // nothing is paid.
    if (!played || *played != today) {
        note = "That day's puzzle has passed";
    } else {
        progress::Coins coins = progress::Coins::of(w);
        paid = record.solve(clockDate, coins);
        note = paid ? "+" + std::to_string(progress::DailyPuzzleRecord::kPayment) + " coins"
                    : "Solved already today";
    }

    streakText.get("DailyResult.streakText").text = streakLine(record.streak(clockDate));
    monthText.get("DailyResult.monthText").text = monthLine(today.year, today.month);
    noteText.get("DailyResult.noteText").text = note;

    // The month from Monday: blanks before the first, then a cell per day.
    engine::GameObject& grid = calendar.get("DailyResult.calendar");
    // Counting down keeps each index good whether a destroyed child leaves the list at once or
    // only later.
    for (std::size_t i = grid.childCount(); i > 0; --i) w.destroy(grid.child(i - 1).ref());
    const std::vector<int> ticked = record.solvedDaysOfMonth(today);
    const int blanks = today.firstWeekdayOfMonth();
    // For a 30-day month that begins on a Wednesday there are 2 blanks and 32 cells: cells 0 and 1
    // stay blank, cell 2 gets number 1 and cell 31 gets number 30.
    for (int cell = 0; cell < blanks + today.daysInMonth(); ++cell) {
        const engine::ObjectRef made = w.instantiate(dayTemplate, calendar);
        engine::GameObject& day = made.get("calendar day");
        const int number = cell - blanks + 1;
        if (number < 1) {
            day.setName("Blank");
            // Only the picture is hidden and the cell itself stays active, so it keeps its place
            // in the row and the first day falls under its weekday.
            day.requireComponent<engine::Image>("calendar day").visible = false;
            day.child(kDayNumber).setActive(false);
            day.child(kDayTick).setActive(false);
            continue;
        }
        day.setName("Day" + std::to_string(number));
        puzzle::partOf<engine::TextLabel>(day.child(kDayNumber), "day number").text = std::to_string(number);
        day.child(kDayTick).setActive(std::find(ticked.begin(), ticked.end(), number) != ticked.end());
        if (number == today.day) day.requireComponent<engine::Image>("calendar day").picture = todayPicture;
    }

    panel.get("DailyResult.panel").setActive(true);
    if (!paid) return;
    SoundEffects::playEffect(world(), "Achievement");
    // The coins are saved already; the flight only shows them arrive.
    world().live<CoinFlight>().get("CoinFlight.Instance").addCoins(coinsFrom.get("DailyResult.coinsFrom").position(),
                                                           kFlightCoins);
}

void DailyResult::homeClicked() {
    // A second finger or a double tap: one way home.
    if (homeTaken_) return;
    // Nothing sets this back, so one component takes the player home once.
    homeTaken_ = true;
    SoundEffects::playEffect(world(), "Click");
    // As every way out of a level: the level's lists go with it.
    PuzzleController& game = PuzzleController::of(world()).get("PuzzleController");
    // beginLeaving() decides whether the lists are reset here; the home screen loads either way.
    if (game.levelEnd().beginLeaving()) game.resetWholeGame();
    // Hidden first: the home screen loaded under this panel's motion came up without its
    // pictures.
    panel.get("DailyResult.panel").setActive(false);
    world().loadScreen(screens::kHome);
}
