/*
 * Shows the bonus jar's fill and feeds it extra words. wordFound asks place() whether the current
 * level counts, passes the word to the jar with a test for kept places, then refreshes the
 * display; a paid drop adds a sound and a coin flight. The view keeps no count of its own: show()
 * asks a jar built on the world's store.
 */
#include "play/BonusJarView.h"

#include <stdexcept>
#include <string>

#include "common/Decimal.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "progress/BonusJar.h"
#include "progress/Coins.h"
#include "progress/UnlockLedger.h"
#include "shared/CoinFlight.h"
#include "sound/SoundEffects.h"
#include "state/CategoryChoice.h"
#include "state/DailyChoice.h"
#include "state/LevelChoice.h"

namespace {

constexpr std::int32_t kFlightCoins = 3;

}  // namespace

void BonusJarView::start() { show(); }

std::string BonusJarView::place() const {
    if (state::DailyChoice::of(world()).playing) return "daily-" + state::DailyChoice::of(world()).day;
    engine::World& w = world();
    const std::int32_t cat = state::CategoryChoice::of(world()).categoryNumber;
    const std::int32_t level = state::LevelChoice::of(world()).levelNumber;
    // A level counts while it is the one unlockUpto gives for its category; the empty result makes
    // wordFound stop before the jar.
    if (level != UnlockLedger::unlockUpto(w.store(), cat, w.log())) return {};
    return std::to_string(cat) + "-" + std::to_string(level);
}

void BonusJarView::wordFound(const std::string& word) {
    const std::string where = place();
    if (where.empty()) return;
    engine::World& w = world();
    progress::Coins coins = progress::Coins::of(w);
    progress::BonusJar jar(w.store(), w.log());
    // Kept places of levels counted since, or of past days, count no more.
    const auto stillCounts = [&w](const std::string& kept) {
        const std::size_t dash = kept.find('-');
        // Daily places are tested first, since they contain a dash too; otherwise "3-12" splits
        // into category 3 and level 12.
        if (kept.rfind("daily-", 0) == 0) return kept == "daily-" + state::DailyChoice::of(w).day;
        if (dash == std::string::npos) return false;
        // A kept place that parseDecimal rejects with invalid_argument counts no more, rather than
        // ending the call with an exception.
        try {
            const std::int32_t cat = common::parseDecimal(kept.substr(0, dash), "a jar place's category");
            const std::int32_t level = common::parseDecimal(kept.substr(dash + 1), "a jar place's level");
            return UnlockLedger::unlockUpto(w.store(), cat, w.log()) == level;
        } catch (const std::invalid_argument&) {
            return false;
        }
    };
    const progress::BonusJar::Drop drop = jar.addWord(where, word, coins, stillCounts);
    // Refreshed whatever the outcome, before the early return for drops that did not pay.
    show();
    if (drop != progress::BonusJar::Drop::Paid) return;
    SoundEffects::playEffect(world(), "Achievement");
    // The coins are saved already; the flight only shows them arrive.
    world().live<CoinFlight>().get("CoinFlight.Instance").addCoins(object().get("bonus jar").position(), kFlightCoins);
}

void BonusJarView::show() {
    engine::World& w = world();
    const std::int32_t fill = progress::BonusJar(w.store(), w.log()).fill();
    const std::string text = std::to_string(fill) + "/" + std::to_string(progress::BonusJar::kCapacity);
    if (fillText) fillText.get("BonusJarView.fillText").text = text;
    if (listText) listText.get("BonusJarView.listText").text = text;
    // Both sides are cast before dividing: 7 of 10 gives 0.7, where integer division would give 0.
    if (fillBar)
        fillBar.get("BonusJarView.fillBar").fillAmount =
            static_cast<float>(fill) / static_cast<float>(progress::BonusJar::kCapacity);
}
