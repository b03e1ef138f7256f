/*
 * Registers the shared components with the engine: their design fields and the methods that can be
 * run as named operations. It also teaches the field system to read an Ease from text, which
 * CoinFlight's easeType needs, so that specialisation must stand before the registration that uses
 * it.
 */
#include "shared/SharedTypes.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/Ease.h"
#include "engine/Registry.h"
#include "shared/CoinFlight.h"
#include "shared/HowToPlayPages.h"

namespace engine::detail {
// The coin flight's ease is written as its name in designs ("OutQuad", "InBack", ...).
template <>
struct FieldTraits<Ease> {
    static constexpr FieldKind kind = FieldKind::Text;
    static Ease from(const std::string& v, Resolver&) {
        static constexpr std::pair<const char*, Ease> kNames[] = {
            {"Linear", Ease::Linear},       {"InQuad", Ease::InQuad},
            {"OutQuad", Ease::OutQuad},     {"InOutQuad", Ease::InOutQuad},
            {"InCubic", Ease::InCubic},     {"OutCubic", Ease::OutCubic},
            {"InOutCubic", Ease::InOutCubic}, {"InSine", Ease::InSine},
            {"OutSine", Ease::OutSine},     {"InOutSine", Ease::InOutSine},
            {"InExpo", Ease::InExpo},       {"OutExpo", Ease::OutExpo},
            {"InOutExpo", Ease::InOutExpo}, {"InBack", Ease::InBack},
            {"OutBack", Ease::OutBack},     {"InOutBack", Ease::InOutBack},
        };
        // The comparison is exact, case included: "OutQuad" matches and "outquad" does not.
        for (const auto& [name, ease] : kNames)
            if (v == name) return ease;
        // An unknown name throws instead of falling back on a default, and the message quotes the
        // text as it was written.
        throw std::invalid_argument("'" + v + "' is not an ease");
    }
};
}  // namespace engine::detail

void registerSharedTypes(engine::Registry& r) {
    // The quoted names are separate from the C++ members: "NextPage" runs nextPage(), so renaming
    // a member need not change its string.
    r.add<HowToPlayPages>("HowToPlayPages")
        .field("panel", &HowToPlayPages::panel)
        .field("pageText", &HowToPlayPages::pageText)
        .field("pageCount", &HowToPlayPages::pageCount)
        .op("Open", &HowToPlayPages::open)
        .op("NextPage", &HowToPlayPages::nextPage)
        .op("PreviousPage", &HowToPlayPages::previousPage)
        .op("Close", &HowToPlayPages::close);
    using C = CoinFlight;
    // The queue, targetPosition and the landed count are not fields here, since the component
    // fills them in as it runs.
    r.add<C>("CoinFlight")
        .field("coinUIText", &C::coinUIText)
        .field("coinPrefab", &C::coinPrefab)
        .field("target", &C::target)
        .field("maxCoins", &C::maxCoins)
        .field("minAnimDuration", &C::minAnimDuration)
        .field("maxAnimDuration", &C::maxAnimDuration)
        .field("easeType", &C::easeType)
        .field("spread", &C::spread)
        .op("prepareCoins", &C::prepareCoins);
}
