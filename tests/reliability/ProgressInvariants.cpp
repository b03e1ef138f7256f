/*
 * Audits a stored progress state by working out from its counters what the other values must be,
 * and returns each mismatch as a sentence. check reads the store, rebuilds the coin balance from
 * levels, rewards, jars and category prices, and puts the remainder down to videos. It also
 * remembers reward days, payments and video coins between calls, so one object should follow one
 * player's states in the order they were saved. The static helpers read expected answers, extras,
 * prices and rewards from the XML assets, and the accessors report what the last full check
 * stored.
 */
#include "tests/reliability/ProgressInvariants.h"

#include <algorithm>
#include <iterator>
#include <cctype>
#include <filesystem>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/LocalClock.h"
#include "progress/SavedKeys.h"

namespace reliability {

namespace {

namespace keys = progress::keys;

// Throws when the file cannot be loaded. An empty document would otherwise look like a file with
// no categories or days, and the loops that stop at the first missing node would quietly return
// nothing.
pugi::xml_document loadAsset(const std::string& relative) {
    pugi::xml_document doc;
    const std::filesystem::path file = std::filesystem::path(WW_ASSET_DIR) / relative;
    if (!doc.load_file(file.c_str())) throw std::runtime_error("cannot read " + file.string());
    return doc;
}

// "1-4,2-1": category -> level.
std::map<int, int> ledgerLevels(const std::string& ledger) {
    // Lenient on purpose of parsing: an entry that does not fit is skipped here, while
    // wellFormedLedger is what reports it. A category listed twice keeps its last level.
    std::map<int, int> out;
    std::stringstream entries(ledger);
    for (std::string entry; std::getline(entries, entry, ',');) {
        const std::size_t dash = entry.find('-');
        if (dash == std::string::npos || dash == 0 || dash + 1 >= entry.size()) continue;
        const std::string cat = entry.substr(0, dash);
        const std::string level = entry.substr(dash + 1);
        // The digit test also drops an entry with a second dash, since "1-4-2" leaves "4-2" as its
        // level. Six digits at most keep std::stoi within the range of int.
        if (cat.find_first_not_of("0123456789") != std::string::npos ||
            level.find_first_not_of("0123456789") != std::string::npos || cat.size() > 6 || level.size() > 6)
            continue;
        out[std::stoi(cat)] = std::stoi(level);
    }
    return out;
}

// The categories' sizes in the shipped level file, category 1 first.
const std::vector<int>& levelCounts() {
    // Built on the first call and kept, so repeated checks do not parse the level file again.
    // Category c sits at index c - 1.
    static const std::vector<int> counts = [] {
        const pugi::xml_document doc = loadAsset("text/levels.xml");
        std::vector<int> out;
        for (int c = 1;; ++c) {
            const pugi::xml_node data =
                doc.select_node(("//LoadData/Cat_" + std::to_string(c) + "/DATA").c_str()).node();
            // The first missing category ends the list, so the numbering in the file has to run
            // without gaps.
            if (!data) break;
            out.push_back(data.attribute("TOTAL").as_int());
        }
        return out;
    }();
    return counts;
}

// False for empty text, which is how "-4" and "1-" fail as ledger entries. The cast matters
// because std::isdigit is undefined for negative char values.
bool plainDecimal(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

}  // namespace

bool ProgressInvariants::wellFormedLedger(const std::string& text) {
    // The trailing comma needs its own test: std::getline yields no empty last entry, so "1-4,"
    // would pass the loop below.
    if (text.empty() || text.back() == ',') return false;
    std::stringstream entries(text);
    for (std::string entry; std::getline(entries, entry, ',');) {
        const std::size_t dash = entry.find('-');
        // The split is at the first dash, so a further dash lands in the level part and fails the
        // digit test. An empty entry, as in "1-4,,2-1", has no dash and fails too.
        if (dash == std::string::npos || !plainDecimal(entry.substr(0, dash)) ||
            !plainDecimal(entry.substr(dash + 1)))
            return false;
    }
    return true;
}

bool ProgressInvariants::readableCategoryFlags(const std::string& text) {
    std::size_t at = 0;
    for (int flag = 0; flag < 21; ++flag) {
        // Picks the word to expect at this position; anything that is not "true#" must then match
        // "false#" in full, or the text is refused.
        const std::string& word = text.compare(at, 5, "true#") == 0 ? "true#" : "false#";
        if (text.compare(at, word.size(), word) != 0 || (flag == 0 && word != "true#"))
            return false;
        // Moves on only after a full match, so the position can reach the end of the text but not
        // pass it, which std::string::compare would answer with an exception.
        at += word.size();
    }
    return text.find_first_not_of('#', at) == std::string::npos;
}

// dayRewards holds day 1 at index 0. levelsInCategoryOne is the limit check uses for category 1,
// in place of the total in the shipped file.
ProgressInvariants::ProgressInvariants(std::vector<int> dayRewards, int levelsInCategoryOne)
    : rewards_(std::move(dayRewards)), lastLevel_(levelsInCategoryOne) {}

std::vector<int> ProgressInvariants::dayRewardsOfHomeScreen() {
    const pugi::xml_document doc = loadAsset("screens/HomeScreen.xml");
    std::vector<int> amounts;
    for (int day = 1;; ++day) {
        const std::string path =
            "//Object[@name='Day" + std::to_string(day) + "']/Object[@name='Amount']/Text/@text";
        // The path selects the text attribute itself, so the amount is read from the result's
        // attribute and not from a node. The first day without one ends the list, and a text that
        // does not start with a number makes std::stoi throw.
        const pugi::xpath_node amount = doc.select_node(path.c_str());
        if (!amount) break;
        amounts.push_back(std::stoi(amount.attribute().value()));
    }
    return amounts;
}

int ProgressInvariants::priceOfCategory(int category) {
    // Parsed once and kept, because check asks for a price for each unlocked category of each
    // state.
    static const pugi::xml_document doc = loadAsset("text/levels.xml");
    const pugi::xml_node data =
        doc.select_node(("//LoadData/Cat_" + std::to_string(category) + "/DATA").c_str()).node();
    return data ? data.attribute("Cost").as_int() : 0;
}

int ProgressInvariants::ledgerLevel(int category) const {
    const auto it = ledger_.find(category);
    // A category without an entry counts as standing at its first level, the same default the jar
    // count in check uses.
    return it == ledger_.end() ? 1 : it->second;
}

bool ProgressInvariants::unlocked(int category) const {
    // Category 1 is open whatever the flags say. For the others the lower bound is tested before
    // the cast, since a negative number would turn into a huge index.
    return category == 1 || (category >= 1 && static_cast<std::size_t>(category) <= unlocked_.size() &&
                             unlocked_.at(static_cast<std::size_t>(category - 1)));
}

std::vector<std::vector<std::string>> ProgressInvariants::answersOfCategory(int category) {
    static const pugi::xml_document doc = loadAsset("text/levels.xml");
    std::vector<std::vector<std::string>> levels;
    for (int n = 1;; ++n) {
        const pugi::xml_node level =
            doc.select_node(("//LoadData/Cat_" + std::to_string(category) + "/DATA/LVL_" + std::to_string(n))
                                .c_str())
                .node();
        // Levels are numbered from 1 without gaps; the list ends at the first missing one, and
        // level n is found at index n - 1.
        if (!level) break;
        std::vector<std::string> words;
        std::stringstream entries(level.attribute("ANSPOS").value());
        // Entries are separated by "$" and carry their grid places after "#": "AB#g1,g2" gives
        // "AB".
        for (std::string entry; std::getline(entries, entry, '$');)
            words.push_back(entry.substr(0, entry.find('#')));
        levels.push_back(words);
    }
    return levels;
}

std::vector<std::vector<std::string>> ProgressInvariants::extrasOfCategory(int category) {
    static const pugi::xml_document doc = loadAsset("text/levels.xml");
    std::vector<std::vector<std::string>> levels;
    for (int n = 1;; ++n) {
        const pugi::xml_node level =
            doc.select_node(("//LoadData/Cat_" + std::to_string(category) + "/DATA/LVL_" + std::to_string(n))
                                .c_str())
                .node();
        if (!level) break;
        std::vector<std::string> words;
        std::stringstream extras(level.attribute("EXTRA").value());
        for (std::string word; std::getline(extras, word, ',');)
            if (!word.empty()) words.push_back(word);
        // A level without extra words still adds an empty list, so that the index keeps matching
        // the level number.
        levels.push_back(words);
    }
    return levels;
}

std::vector<std::string> ProgressInvariants::check(const platform::Store& s, int videosAtMost) {
    std::vector<std::string> problems;
    // Collects failures instead of stopping at the first, so one call can report several broken
    // rules of the same state.
    auto expect = [&](bool ok, const std::string& what) {
        if (!ok) problems.push_back(what);
    };

    // The first run's set-up is one save: all of its keys or none.
    if (s.hasKey(keys::DailyReward.name)) {
        for (const char* key :
             {keys::DailyReward_Day.name, keys::Level.name, keys::Progress.name,
              keys::ExtraWord.name, keys::Intelligence.name, keys::DailyIntelligence.name,
              keys::LifeTimeExtraWord.name, keys::TodaysAchievement.name, keys::TodaysReward.name})
            expect(s.hasKey(key), std::string("first-run set-up half saved: no ") + key);
    }
    // Without coins there is no balance to judge. Returning here leaves the accessors and the
    // remembered history as the previous state set them.
    if (!s.hasKey(keys::Coins.name)) {
        expect(!s.hasKey(keys::UnlockedLevels.name), "a ledger before the coins");
        return problems;
    }

    // Reward days: a start the game reads back, and each day's start with its own number:
    // never the number of the day before it (the week starts again after its last day).
    const std::string dayStart = s.getString(keys::DailyReward.name);
    const int day = s.getInt(keys::DailyReward_Day.name);
    if (s.hasKey(keys::DailyReward.name))
        expect(platform::DateTime::parse(dayStart).has_value(),
               "the reward day's start does not read back: \"" + dayStart + "\"");
    // A start is compared and stored only when first seen, so checking several states of the same
    // day does not count as starting it again.
    if (!dayStart.empty() && !dayOfStart_.contains(dayStart)) {
        // Date texts sort as the dates do: the latest start before this one.
        const auto before = dayOfStart_.lower_bound(dayStart);
        // The earliest start known has no predecessor, and std::prev must not be applied to
        // begin().
        if (before != dayOfStart_.begin()) {
            const auto& [start, number] = *std::prev(before);
            expect(number != day, "reward day " + std::to_string(day) + " started twice (" + start +
                                      ", " + dayStart + "): a new day saved without its number");
        }
        dayOfStart_[dayStart] = day;
    }
    if (s.getString(keys::TodaysReward.name) == progress::kTrue) {
        const int amount = day >= 1 && day <= static_cast<int>(rewards_.size())
                               ? rewards_.at(static_cast<std::size_t>(day - 1))
                               : 0;
        // Keyed by the day's start, so a reward seen in many states of one day is added once. It
        // stays in the sum after the store moves on to the next day.
        payments_[dayStart] = amount;
    }

    // Each counted level adds 20 to "Progress", 2 to "experience" and "DailyInteligence"
    // and 1 to "Level"; a full bar pays 50 coins and starts again, in the same save. So the
    // coins are the start, the rewards and 50 for every full bar that the counted levels and
    // the progress show.
    const int coins = s.getInt(keys::Coins.name);
    const int experience = s.getInt(keys::experience.name);
    const int progress = s.getInt(keys::Progress.name);
    // Each level gives 2 experience, so half of it is the number of levels. The division would
    // hide an odd value, which is why that is tested separately.
    const int counted = experience / 2;
    expect(coins >= 0, "coins below zero: " + std::to_string(coins));
    expect(experience % 2 == 0, "odd experience " + std::to_string(experience));
    expect(s.getInt(keys::DailyIntelligence.name) == 2 * s.getInt(keys::Level.name),
           "today's levels (" + std::to_string(s.getInt(keys::Level.name)) +
               ") and today's experience (" +
               std::to_string(s.getInt(keys::DailyIntelligence.name)) + ") disagree");
    // With steps of 20 and a bar that restarts at 100, the values that can be saved are 0, 20, 40,
    // 60 and 80.
    expect(progress >= 0 && progress < 100 && progress % 20 == 0,
           "Progress saved at " + std::to_string(progress) +
               (progress >= 100 ? ", a full bar without its 50 coins" : ""));
    // The points already turned into full bars. Seven levels give 140; with Progress at 40 that
    // leaves 100, one full bar and 50 coins.
    const int points = 20 * counted - progress;
    expect(points >= 0 && points % 100 == 0, std::to_string(counted) +
                                                 " counted levels cannot leave Progress at " +
                                                 std::to_string(progress));
    // Unlocked categories, each paid once with its price, in the save that unlocks it.
    const std::string flags = s.getString(keys::UnlockedCategory.name);
    // Rebuilt from this state alone, and before the ledger loop below, which asks unlocked() about
    // the same save.
    unlocked_.clear();
    int prices = 0;
    {
        std::stringstream parts(flags);
        int category = 1;
        for (std::string part; std::getline(parts, part, '#') && category <= 21; ++category) {
            unlocked_.push_back(part == progress::kTrue);
            // Category 1 is left out of the prices because it is open from the start and was not
            // bought.
            if (category > 1 && part == progress::kTrue) prices += priceOfCategory(category);
        }
    }
    // The bonus-word jar: each extra word a counting level gives fills it by one, and ten pay
    // 25 coins, in the word's own save. The words of the levels counted since are in
    // "LifeTimeExtraWord"; those of a category's newest level, not counted yet, wait in the
    // jar's list under that level's place.
    int jarWords = s.getInt(keys::LifeTimeExtraWord.name);
    {
        // Parsed here from the current store because ledger_ still holds the previous state's
        // levels at this point.
        const std::map<int, int> newest = ledgerLevels(s.getString(keys::UnlockedLevels.name));
        std::stringstream places(s.getString(keys::BonusJarWords.name));
        for (std::string place; std::getline(places, place, '|');) {
            const std::size_t dash = place.find('-'), hash = place.find('#');
            if (dash == std::string::npos || hash == std::string::npos || dash > hash) continue;
            const int category = std::stoi(place.substr(0, dash));
            const int level = std::stoi(place.substr(dash + 1, hash - dash - 1));
            const auto entry = newest.find(category);
            // Only the place of the level the ledger stands at is waiting. Words of levels already
            // passed are in the lifetime count, and adding them here would count them twice.
            if (level != (entry == newest.end() ? 1 : entry->second)) continue;
            // One "#" follows the place and one follows each word, so "1-1#AGE#ALE#" has three
            // marks and two words.
            jarWords += static_cast<int>(std::count(place.begin(), place.end(), '#')) - 1;
        }
    }
    expect(s.getInt(keys::BonusJar.name) == jarWords % 10,
           "the jar at " + std::to_string(s.getInt(keys::BonusJar.name)) + " after " + std::to_string(jarWords) +
               " extra words of counting levels (" + std::to_string(s.getInt(keys::LifeTimeExtraWord.name)) +
               " counted, \"" + s.getString(keys::BonusJarWords.name) + "\" waiting, ledger \"" +
               s.getString(keys::UnlockedLevels.name) + "\")");
    // Twelve words, for example, mean one full jar: 25 coins here and 2 left in the jar above.
    jarCoins_ = 25 * (jarWords / 10);
    int paid = jarCoins_;
    for (const auto& [start, amount] : payments_) paid += amount;
    // What is left over can only be the videos' 50 coins each: never more than were
    // watched, and never fewer than a state seen before showed.
    const int explained = keys::Coins.initial + paid + 50 * (points / 100) - prices;
    const int videos = coins - explained;
    coins_ = coins;
    expect(videos >= 0 && videos % 50 == 0 && videos <= 50 * videosAtMost && videos >= videoCoins_,
           "coins the game could not have had: " + std::to_string(coins) + " with " + std::to_string(counted) +
               " counted levels, Progress " + std::to_string(progress) + ", " + std::to_string(paid) +
               " in rewards, " + std::to_string(prices) + " paid for categories and at most " +
               std::to_string(videosAtMost) + " videos (" + std::to_string(videoCoins_ / 50) +
               " of them paid before)");
    // Keeps the highest amount seen, so a later state that has lost a video's coins fails the
    // lower bound above.
    videoCoins_ = std::max(videoCoins_, videos);

    // The ledger (written when missing, a moment after the home screen starts): well
    // formed, and it moves past a level in the save that counts it, so the levels counted
    // are exactly those behind it in every category (a category's last level too: its
    // entry then names one past it).
    const std::string ledger = s.getString(keys::UnlockedLevels.name);
    if (s.hasKey(keys::UnlockedLevels.name))
        expect(wellFormedLedger(ledger), "ledger not well formed: \"" + ledger + "\"");
    ledger_ = ledgerLevels(ledger);
    int behind = 0;
    for (const auto& [category, level] : ledger_) {
        // The ledger names the level to play next, so "1-4,2-1" has three levels behind it in
        // category 1 and none in category 2.
        behind += level - 1;
        // A category above the shipped file's count has 0 levels, which lets its entry stand at
        // level 1 but no further.
        const int last = category == 1 ? lastLevel_
                         : static_cast<std::size_t>(category) <= levelCounts().size()
                             ? levelCounts().at(static_cast<std::size_t>(category - 1))
                             : 0;
        expect(level <= last + 1, "the ledger at level " + std::to_string(level) + " of category " +
                                      std::to_string(category) + ", past its " + std::to_string(last) +
                                      " levels and the one after them");
        // An entry at level 1 is allowed for a locked category, because the ledger can list
        // categories that have not been played.
        expect(level == 1 || unlocked(category),
               "category " + std::to_string(category) + " played on while locked");
    }
    // Experience and ledger are two separate records of the same levels. More counted than passed
    // points to a level counted twice; fewer means the ledger moved without counting.
    expect(counted == behind, std::to_string(counted) + " counted levels with " + std::to_string(behind) +
                                  " levels behind the ledger (\"" + ledger + "\")" +
                                  (counted > behind ? ": a level counted again" : ""));
    expect(s.getInt(keys::Level.name) <= counted, "today's levels beyond all counted ones");
    // A missing key is accepted, as the flags may not have been written yet; once present, they
    // must have the full form.
    expect(!s.hasKey(keys::UnlockedCategory.name) ||
               readableCategoryFlags(s.getString(keys::UnlockedCategory.name)),
           "UnlockedCategory unreadable: \"" + s.getString(keys::UnlockedCategory.name) + "\"");
    return problems;
}

}  // namespace reliability
