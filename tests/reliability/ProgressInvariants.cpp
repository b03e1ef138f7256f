#include "tests/reliability/ProgressInvariants.h"

#include <algorithm>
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

pugi::xml_document loadAsset(const std::string& relative) {
    pugi::xml_document doc;
    const std::filesystem::path file = std::filesystem::path(WW_ASSET_DIR) / relative;
    if (!doc.load_file(file.c_str())) throw std::runtime_error("cannot read " + file.string());
    return doc;
}

int ledgerLevelOfCategoryOne(const std::string& ledger) {
    std::stringstream entries(ledger);
    for (std::string entry; std::getline(entries, entry, ',');)
        if (entry.rfind("1-", 0) == 0) return std::stoi(entry.substr(2));
    return 1;
}

bool plainDecimal(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

}  // namespace

bool ProgressInvariants::wellFormedLedger(const std::string& text) {
    if (text.empty() || text.back() == ',') return false;
    std::stringstream entries(text);
    for (std::string entry; std::getline(entries, entry, ',');) {
        const std::size_t dash = entry.find('-');
        if (dash == std::string::npos || !plainDecimal(entry.substr(0, dash)) ||
            !plainDecimal(entry.substr(dash + 1)))
            return false;
    }
    return true;
}

bool ProgressInvariants::readableCategoryFlags(const std::string& text) {
    std::size_t at = 0;
    for (int flag = 0; flag < 21; ++flag) {
        const std::string& word = text.compare(at, 5, "true#") == 0 ? "true#" : "false#";
        if (text.compare(at, word.size(), word) != 0 || (flag == 0 && word != "true#"))
            return false;
        at += word.size();
    }
    return text.find_first_not_of('#', at) == std::string::npos;
}

ProgressInvariants::ProgressInvariants(std::vector<int> dayRewards, int levelsInCategoryOne)
    : rewards_(std::move(dayRewards)), lastLevel_(levelsInCategoryOne) {}

std::vector<int> ProgressInvariants::dayRewardsOfHomeScreen() {
    const pugi::xml_document doc = loadAsset("screens/HomeScreen.xml");
    std::vector<int> amounts;
    for (int day = 1;; ++day) {
        const std::string path =
            "//Object[@name='Day" + std::to_string(day) + "']/Object[@name='Amount']/Text/@text";
        const pugi::xpath_node amount = doc.select_node(path.c_str());
        if (!amount) break;
        amounts.push_back(std::stoi(amount.attribute().value()));
    }
    return amounts;
}

std::vector<std::vector<std::string>> ProgressInvariants::answersOfCategoryOne() {
    const pugi::xml_document doc = loadAsset("text/levels.xml");
    std::vector<std::vector<std::string>> levels;
    for (int n = 1;; ++n) {
        const pugi::xml_node level =
            doc.select_node(("//LoadData/Cat_1/DATA/LVL_" + std::to_string(n)).c_str()).node();
        if (!level) break;
        std::vector<std::string> words;
        std::stringstream entries(level.attribute("ANSPOS").value());
        for (std::string entry; std::getline(entries, entry, '$');)
            words.push_back(entry.substr(0, entry.find('#')));
        levels.push_back(words);
    }
    return levels;
}

std::vector<std::string> ProgressInvariants::check(const platform::Store& s) {
    std::vector<std::string> problems;
    auto expect = [&](bool ok, const std::string& what) {
        if (!ok) problems.push_back(what);
    };

    // The first run's set-up is one save: all of its keys or none.
    if (s.hasKey(keys::DailyReward.name)) {
        for (const char* key :
             {keys::DailyReward_Day.name, keys::Level.name, keys::Progress.name,
              keys::ExtraWord.name, keys::Inteligence.name, keys::DailyInteligence.name,
              keys::LifeTimeExtraWord.name, keys::TodaysAchievement.name, keys::TodaysReward.name})
            expect(s.hasKey(key), std::string("first-run set-up half saved: no ") + key);
    }
    if (!s.hasKey(keys::Coins.name)) {
        expect(!s.hasKey(keys::AllCatogery.name), "a ledger before the coins");
        return problems;
    }

    // Reward days: a start the game reads back, and each day's start with its own number.
    const std::string dayStart = s.getString(keys::DailyReward.name);
    const int day = s.getInt(keys::DailyReward_Day.name);
    if (s.hasKey(keys::DailyReward.name))
        expect(platform::DateTime::parse(dayStart).has_value(),
               "the reward day's start does not read back: \"" + dayStart + "\"");
    if (!dayStart.empty() && !dayOfStart_.contains(dayStart)) {
        for (const auto& [start, number] : dayOfStart_)
            expect(number != day, "reward day " + std::to_string(day) + " started twice (" + start +
                                      ", " + dayStart + "): a new day saved without its number");
        dayOfStart_[dayStart] = day;
    }
    if (s.getString(keys::TodaysReward.name) == progress::kTrue) {
        const int amount = day >= 1 && day <= static_cast<int>(rewards_.size())
                               ? rewards_.at(static_cast<std::size_t>(day - 1))
                               : 0;
        payments_[dayStart] = amount;
    }

    // Each counted level adds 20 to "Progress", 2 to "experience" and "DailyInteligence"
    // and 1 to "Level"; a full bar pays 50 coins and starts again, in the same save. So the
    // coins are the start, the rewards and 50 for every full bar that the counted levels and
    // the progress show.
    const int coins = s.getInt(keys::Coins.name);
    const int experience = s.getInt(keys::experience.name);
    const int progress = s.getInt(keys::Progress.name);
    const int counted = experience / 2;
    expect(coins >= 0, "coins below zero: " + std::to_string(coins));
    expect(experience % 2 == 0, "odd experience " + std::to_string(experience));
    expect(s.getInt(keys::DailyInteligence.name) == 2 * s.getInt(keys::Level.name),
           "today's levels (" + std::to_string(s.getInt(keys::Level.name)) +
               ") and today's experience (" +
               std::to_string(s.getInt(keys::DailyInteligence.name)) + ") disagree");
    expect(progress >= 0 && progress < 100 && progress % 20 == 0,
           "Progress saved at " + std::to_string(progress) +
               (progress >= 100 ? ", a full bar without its 50 coins" : ""));
    const int points = 20 * counted - progress;
    expect(points >= 0 && points % 100 == 0, std::to_string(counted) +
                                                 " counted levels cannot leave Progress at " +
                                                 std::to_string(progress));
    int paid = 0;
    for (const auto& [start, amount] : payments_) paid += amount;
    expect(coins == keys::Coins.initial + paid + 50 * (points / 100),
           "coins the game could not have had: " + std::to_string(coins) + " with " +
               std::to_string(counted) + " counted levels, Progress " + std::to_string(progress) +
               " and " + std::to_string(paid) + " in rewards");

    // The ledger (written when missing, a moment after the home screen starts): well
    // formed, and it moves past a level in the save that counts it, so the levels counted
    // are exactly those behind it (the category's last level too: its entry then names one
    // past it).
    const std::string ledger = s.getString(keys::AllCatogery.name);
    if (s.hasKey(keys::AllCatogery.name))
        expect(wellFormedLedger(ledger), "ledger not well formed: \"" + ledger + "\"");
    ledgerLevel_ = ledgerLevelOfCategoryOne(ledger);
    expect(counted >= ledgerLevel_ - 1, std::to_string(counted) +
                                            " counted levels with the ledger at level " +
                                            std::to_string(ledgerLevel_));
    expect(counted <= ledgerLevel_ - 1, std::to_string(counted) +
                                             " counted levels with the ledger at level " +
                                             std::to_string(ledgerLevel_) + ": a level counted again");
    expect(ledgerLevel_ <= lastLevel_ + 1, "the ledger at level " + std::to_string(ledgerLevel_) +
                                               ", past the category's " + std::to_string(lastLevel_) +
                                               " levels and the one after them");
    expect(s.getInt(keys::Level.name) <= counted, "today's levels beyond all counted ones");
    expect(!s.hasKey(keys::UnlockedCategory.name) ||
               readableCategoryFlags(s.getString(keys::UnlockedCategory.name)),
           "UnlockedCategory unreadable: \"" + s.getString(keys::UnlockedCategory.name) + "\"");
    return problems;
}

}  // namespace reliability
