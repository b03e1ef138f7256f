// The local clock of automation runs: it starts at the given moment and moves with the
// game's clock, whole seconds only.
#include <gtest/gtest.h>

#include "app/EngineLocalClock.h"

namespace {

TEST(EngineLocalClock, StartsAtTheGivenMomentAndRunsWithTheGame) {
    double seconds = 0;
    const app::EngineLocalClock clock(*platform::DateTime::parse("2026-12-31T23:59:58"),
                                      [&seconds] { return seconds; });
    const struct {
        double at;
        const char* expected;
    } cases[] = {
        {0, "2026-12-31T23:59:58"},
        {1.999, "2026-12-31T23:59:59"},  // whole seconds, counted down
        {2.0, "2027-01-01T00:00:00"},    // over the year's end
        {86400 + 2.5, "2027-01-02T00:00:00"},
        {-3, "2026-12-31T23:59:58"},     // never before the start
    };
    for (const auto& c : cases) {
        seconds = c.at;
        EXPECT_EQ(clock.now().toText(), c.expected) << c.at;
    }
}

}  // namespace
