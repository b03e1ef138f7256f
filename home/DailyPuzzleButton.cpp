/*
 * At the start, probes for the pool's text and sets the badge from the solved record. A tap loads
 * the day's level, marks the world as playing that day's puzzle, then switches to the puzzle
 * screen.
 */
#include "home/DailyPuzzleButton.h"

#include <exception>
#include <string>

#include "content/DailyPool.h"
#include "engine/Errors.h"
#include "engine/World.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "progress/CalendarDate.h"
#include "progress/DailyPuzzleRecord.h"
#include "shared/ScreenNames.h"
#include "sound/SoundEffects.h"
#include "state/DailyChoice.h"

namespace {

progress::CalendarDate clockDate(engine::World& world) {
    const platform::LocalClock* clock = world.services().localClock;
    if (clock == nullptr) throw engine::MissingObject("local clock service");
    return progress::CalendarDate::of(clock->now());
}

}  // namespace

void DailyPuzzleButton::start() {
    engine::World& w = world();
    // Only whether the read throws matters here; the pool itself is built at the tap.
    try {
        (void)w.resources().text(content::DailyPool::kResource);
    } catch (const std::exception& e) {
        // A build without the pool plays on without the daily puzzle.
        w.log().write(std::string("no daily puzzle, ") + e.what());
        object().get("daily puzzle button").setActive(false);
        return;
    }
    const progress::DailyPuzzleRecord record(w.store(), w.log());
    badge.get("DailyPuzzleButton.badge").setActive(!record.solvedToday(clockDate(w)));
}

void DailyPuzzleButton::dailyPuzzleClicked() {
    SoundEffects::playEffect(world(), "Click");
    engine::World& w = world();
    const content::DailyPool pool(w.resources().text(content::DailyPool::kResource));
    const progress::DailyPuzzleRecord record(w.store(), w.log());
    // This one day both picks the level and is stored below, so the two agree even if midnight
    // passes.
    const progress::CalendarDate day = record.today(clockDate(w));
    pool.load(w, progress::dailyLevelFor(day, pool.levelCount()));
    // Set after the load, so an exception above leaves the daily choice unchanged.
    state::DailyChoice::of(world()).playing = true;
    state::DailyChoice::of(world()).day = day.toText();
    w.loadScreen(screens::kPuzzle);
}
