#pragma once
#include <cstdint>
#include <set>
#include <string>

// Every key the game keeps in the saved store, with its type and the value it is first
// written with. All code names keys through this catalogue, never through a literal.
// Keys are case-sensitive; text values are compared exactly ("On" is not "on").
// The daily achievements' target keys are listed here too (achievementTargets): a design's
// button names never make a key.
namespace progress {

struct IntKey {
    const char* name;
    std::int32_t initial;  // what its first writer stores
};

struct TextKey {
    const char* name;
    const char* initial;  // what its first writer stores; null where no fixed text exists
};

namespace keys {

// --- integers (a missing one reads as 0)
inline constexpr IntKey Coins{"Coins", 500};            // home start, when missing
inline constexpr IntKey experience{"experience", 0};    // getExperience when missing; 2 at first completion
inline constexpr IntKey Progress{"Progress", 0};        // first run; 0..100 in steps of 20
inline constexpr IntKey Level{"Level", 0};              // first run; 0 again each new day
inline constexpr IntKey ExtraWord{"ExtraWord", 0};      // first run; 0 again each new day
inline constexpr IntKey LifeTimeExtraWord{"LifeTimeExtraWord", 0};  // first run; never reset
inline constexpr IntKey Intelligence{"Inteligence", 0};  // first run; nothing reads it
inline constexpr IntKey DailyIntelligence{"DailyInteligence", 0};  // first run; 0 each new day
inline constexpr IntKey DailyReward_Day{"DailyReward_Day", 1};    // first run; +1 per new day

// --- texts (a missing one reads as "")
inline constexpr TextKey Sfx{"Sfx", "On"};      // home start, when missing
inline constexpr TextKey Music{"Music", "On"};  // home start, when missing
// Vibration: on unless "Off", a missing key included (written by its switch only).
inline constexpr TextKey Haptics{"Haptics", "On"};
// The local date and time at which the reward day began; first run and each new day.
inline constexpr TextKey DailyReward{"DailyReward", nullptr};
inline constexpr TextKey TodaysReward{"TodaysReward", "false"};
// Flag lists (see FlagList.h): five achievement flags with no trailing "#"; 21 category
// flags, each followed by "#", only the first set.
inline constexpr TextKey TodaysAchievement{"TodaysAchievement", "false#false#false#false#false"};
inline constexpr TextKey UnlockedCategory{
    "UnlockedCategory",
    "true#false#false#false#false#false#false#false#false#false#false#false#false#false#false#"
    "false#false#false#false#false#false#"};
// The level unlock ledger; its two first texts belong to UnlockLedger.
// The stored names keep their first spelling ("AllCatogery", "Inteligence"): saved data.
inline constexpr TextKey UnlockedLevels{"AllCatogery", nullptr};

// --- what brings a player back (each written first by its own feature, healed on read)
// The category played last, for the home screen's Continue; 1 until one is opened.
inline constexpr IntKey LastCategory{"LastCategory", 1};
// Extra words in the bonus jar, 0..9; the words the level being played has given it.
inline constexpr IntKey BonusJar{"BonusJar", 0};
inline constexpr TextKey BonusJarWords{"BonusJarWords", ""};
// The days the daily puzzle was solved, "YYYY-MM-DD" in order, separated by ",".
inline constexpr TextKey DailySolved{"DailySolved", ""};
// The names of the tips seen once, each followed by "#".
inline constexpr TextKey TipsSeen{"TipsSeen", ""};

}  // namespace keys

// The day's counter a daily achievement counts.
enum class DailyCounter { Levels, ExtraWords, Intelligence };

// A daily achievement: the key its target is saved under (written at every home start) and
// the target itself. Its place in achievementTargets() is its place in the home screen's
// quest list and in "TodaysAchievement".
struct AchievementKey {
    IntKey target;
    DailyCounter counts;
};

inline constexpr AchievementKey kAchievements[] = {
    {{"Level_3", 3}, DailyCounter::Levels},
    {{"ExtraWord_3", 3}, DailyCounter::ExtraWords},
    {{"Inteligence_10", 10}, DailyCounter::Intelligence},
    {{"Level_8", 8}, DailyCounter::Levels},
    {{"ExtraWord_10", 10}, DailyCounter::ExtraWords},
};

// The names of the integer keys of keys:: above (not the achievements' targets, which every
// home start writes afresh).
inline std::set<std::string> integerKeyNames() {
    namespace k = keys;
    std::set<std::string> names;
    for (const IntKey& key : {k::Coins, k::experience, k::Progress, k::Level, k::ExtraWord, k::LifeTimeExtraWord,
                              k::Intelligence, k::DailyIntelligence, k::DailyReward_Day, k::LastCategory,
                              k::BonusJar})
        names.insert(key.name);
    return names;
}

// The names of the text keys above.
inline std::set<std::string> textKeyNames() {
    namespace k = keys;
    std::set<std::string> names;
    for (const TextKey& key : {k::Sfx, k::Music, k::DailyReward, k::TodaysReward, k::TodaysAchievement,
                               k::UnlockedCategory, k::UnlockedLevels, k::BonusJarWords, k::DailySolved, k::TipsSeen})
        names.insert(key.name);
    return names;
}

// Values of the two switches.
inline constexpr const char* kOn = "On";
inline constexpr const char* kOff = "Off";

// The flag texts.
inline constexpr const char* kTrue = "true";
inline constexpr const char* kFalse = "false";

}  // namespace progress
