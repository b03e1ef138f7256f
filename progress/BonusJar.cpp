#include "progress/BonusJar.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "common/Split.h"
#include "platform/Log.h"
#include "platform/LogText.h"
#include "platform/Store.h"
#include "progress/Coins.h"
#include "progress/SavedKeys.h"

namespace progress {

namespace {

constexpr const char* kFillKey = keys::BonusJar.name;
constexpr const char* kWordsKey = keys::BonusJarWords.name;

bool isWord(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) != 0;
    });
}

// A place names a level: letters, digits and "-" only, so that it never holds the separator.
bool isPlace(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-';
    });
}

}  // namespace

BonusJar::BonusJar(platform::Store& store, platform::Log& log) : store_(store) {
    bool healed = false;
    const std::int32_t stored = store_.getInt(kFillKey);
    if (stored < 0 || stored >= kCapacity) {
        const std::int32_t nearest = std::clamp<std::int32_t>(stored, 0, kCapacity - 1);
        log.write(std::string(kFillKey) + " " + std::to_string(stored) + " is outside 0.." +
                  std::to_string(kCapacity - 1) + ": read as " + std::to_string(nearest));
        store_.setInt(kFillKey, nearest);
        healed = true;
    }
    const std::string text = store_.getString(kWordsKey);
    if (!text.empty()) {
        std::vector<std::string> parts = common::splitAt(text, '#');
        // Every part is followed by "#", so the split ends in one empty part.
        bool sound = parts.size() >= 2 && parts.back().empty() && isPlace(parts.front());
        if (sound) parts.pop_back();
        for (std::size_t i = 1; sound && i < parts.size(); ++i) sound = isWord(parts.at(i));
        if (sound) {
            place_ = parts.front();
            words_.assign(parts.begin() + 1, parts.end());
        } else {
            log.write(std::string(kWordsKey) + " " + platform::excerpt(text) + " is unreadable: emptied");
            store_.setString(kWordsKey, "");
            healed = true;
        }
    }
    if (healed) store_.save();
}

std::int32_t BonusJar::fill() const { return std::clamp<std::int32_t>(store_.getInt(kFillKey), 0, kCapacity - 1); }

BonusJar::Drop BonusJar::addWord(const std::string& place, const std::string& word, Coins& coins) {
    if (!isPlace(place)) throw std::invalid_argument("a bonus jar place must be letters, digits and '-'");
    if (!isWord(word)) throw std::invalid_argument("a bonus jar word must be letters only");
    std::vector<std::string> words = place == place_ ? words_ : std::vector<std::string>{};
    if (std::find(words.begin(), words.end(), word) != words.end()) return Drop::Kept;
    words.push_back(word);
    std::string text = place + "#";
    for (const std::string& w : words) text += w + "#";

    const std::int32_t next = fill() + 1;
    const bool full = next >= kCapacity;
    const auto write = [&] {
        store_.setString(kWordsKey, text);
        store_.setInt(kFillKey, full ? 0 : next);
    };
    if (full) {
        coins.credit(kPayment, write);
    } else {
        write();
        store_.save();
    }
    place_ = place;
    words_ = std::move(words);
    return full ? Drop::Paid : Drop::Filled;
}

}  // namespace progress
