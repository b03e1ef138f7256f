/*
 * Tests a jar that fills by one for each new extra word and, at the tenth, pays 25 coins and
 * starts again from zero. Each test starts from a memory store with a saved coin balance, gives
 * the jar words together with the place they came from, or damaged saved values to load, and
 * checks the outcome against what the store holds. The store is the only link between jars, so a
 * second jar built on it stands for a restart and sees just what the first one wrote. Bad saved
 * values are healed while a jar is built; bad arguments throw before anything is written.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "progress/BonusJar.h"
#include "progress/Coins.h"
#include "progress/SavedKeys.h"

namespace {

namespace keys = progress::keys;
using Drop = progress::BonusJar::Drop;

// Saves once, so a test starts with nothing unsaved and a save count of 1; counts taken later must
// allow for that.
platform::MemoryStore storeWithCoins(std::int32_t coins) {
    platform::MemoryStore store;
    store.setInt(keys::Coins.name, coins);
    store.save();
    return store;
}

// Twenty-five extra words over three levels: the jar pays at exactly the tenth and the
// twentieth, and after every word the store holds, saved, what the words so far have made.
TEST(BonusJar, PaysAtExactlyTenAndSavesEachWordWithWhatItMakes) {
    platform::MemoryStore store = storeWithCoins(100);
    platform::CapturingLog log;
    progress::Coins coins(store);
    progress::BonusJar jar(store, log);
    const char* places[] = {"1-4", "1-5", "daily-2027-01-04"};
    for (int n = 1; n <= 25; ++n) {
        SCOPED_TRACE("word " + std::to_string(n));
        const int savesBefore = store.saves();
        // Nine words go to each place, so the tenth is the first word of "1-5" and the twentieth
        // the second of the daily one: the fill must carry over between places. The suffix runs
        // from 'b' to 'z', which keeps every word new and made of letters only.
        const Drop drop = jar.addWord(places[(n - 1) / 9], "word" + std::string(1, char('a' + n)), coins);
        EXPECT_EQ(drop, n % 10 == 0 ? Drop::Paid : Drop::Filled);
        // With two saves, a kill between them could keep the emptied jar without its coins, or the
        // coins without the emptied jar.
        EXPECT_EQ(store.saves() - savesBefore, 1) << "one save for the word and its payment";
        EXPECT_EQ(store.unsaved(), 0);
        EXPECT_EQ(store.getInt(keys::BonusJar.name), n % 10);
        // Integer division steps the balance: 100 up to word 9, 125 from word 10, 150 from word
        // 20.
        EXPECT_EQ(store.getInt(keys::Coins.name), 100 + 25 * (n / 10));
        // A restart reads the same fill.
        EXPECT_EQ(progress::BonusJar(store, log).fill(), n % 10);
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST(BonusJar, AWordGivenOnceFromAPlaceIsKeptNotCountedAgain) {
    platform::MemoryStore store = storeWithCoins(0);
    platform::CapturingLog log;
    progress::Coins coins(store);
    {
        progress::BonusJar jar(store, log);
        EXPECT_EQ(jar.addWord("2-3", "tea", coins), Drop::Filled);
        EXPECT_EQ(jar.addWord("2-3", "eat", coins), Drop::Filled);
    }
    // The level replayed after a kill: its words are remembered across the restart.
    progress::BonusJar jar(store, log);
    const int saves = store.saves();
    EXPECT_EQ(jar.addWord("2-3", "tea", coins), Drop::Kept);
    // A kept word changes nothing, so it must not cost a save either.
    EXPECT_EQ(store.saves(), saves);
    EXPECT_EQ(jar.fill(), 2);
    // Another level has its own list; the same word counts there.
    EXPECT_EQ(jar.addWord("3-1", "tea", coins), Drop::Filled);
    EXPECT_EQ(jar.addWord("3-1", "eat", coins), Drop::Filled);
    EXPECT_EQ(jar.fill(), 4);
    // Places are joined by '|'; each place and each word is closed by its own '#'.
    EXPECT_EQ(store.getString(keys::BonusJarWords.name), "2-3#tea#eat#|3-1#tea#eat#");
    // Back to the first level after the other (a restart between): its words are still given.
    EXPECT_EQ(progress::BonusJar(store, log).addWord("2-3", "eat", coins), Drop::Kept);
}

TEST(BonusJar, DropsTheKeptLevelsThatCountNoMore) {
    platform::MemoryStore store = storeWithCoins(0);
    platform::CapturingLog log;
    progress::Coins coins(store);
    progress::BonusJar jar(store, log);
    jar.addWord("1-4", "tea", coins);
    jar.addWord("2-1", "eat", coins);
    // Level 4 of category 1 has counted since: its place goes as the next word comes.
    const auto stillCounts = [](const std::string& place) { return place != "1-4"; };
    EXPECT_EQ(jar.addWord("3-1", "ate", coins, stillCounts), Drop::Filled);
    EXPECT_EQ(store.getString(keys::BonusJarWords.name), "2-1#eat#|3-1#ate#");
    // Dropping a place forgets its words but not what they added: three words were counted, though
    // only two are still listed.
    EXPECT_EQ(jar.fill(), 3);
}

TEST(BonusJar, ForgetsTheOldestOfMoreLevelsThanEverCountAtOnce) {
    platform::MemoryStore store = storeWithCoins(0);
    platform::CapturingLog log;
    progress::Coins coins(store);
    progress::BonusJar jar(store, log);
    const std::size_t kept = progress::BonusJar::kPlacesKept;
    // The bound is inclusive, so this adds one place more than the jar keeps, "1-1" being the
    // oldest.
    for (std::size_t n = 0; n <= kept; ++n) jar.addWord("1-" + std::to_string(n + 1), "tea", coins);
    progress::BonusJar reread(store, log);
    EXPECT_EQ(reread.addWord("1-1", "tea", coins), Drop::Filled) << "the oldest was forgotten";
    EXPECT_EQ(reread.addWord("1-" + std::to_string(kept + 1), "tea", coins), Drop::Kept);
}

TEST(BonusJar, DamagedValuesHealToOnesThatNeverPay) {
    struct Case {
        const char* what;
        std::int32_t fill;
        const char* words;
        std::int32_t healedFill;
        const char* healedWords;
        // One line for each damaged value, so a bad fill with a bad list gives two.
        std::size_t logLines;
    } cases[] = {
        {"a sound jar", 7, "3-7#cat#act#", 7, "3-7#cat#act#", 0},
        {"an empty list", 0, "", 0, "", 0},
        {"a place with no words yet", 2, "3-7#", 2, "3-7#", 0},
        {"a negative fill", -4, "", 0, "", 1},
        {"a full jar never paid", 10, "", 9, "", 1},
        {"a huge fill", 2000000000, "", 9, "", 1},
        {"no place", 3, "#cat#", 3, "", 1},
        {"a word that is not letters", 3, "3-7#ca t#", 3, "", 1},
        {"no closing hash", 3, "3-7#cat", 3, "", 1},
        {"a place with a stray sign", 3, "3-7!#cat#", 3, "", 1},
        {"both damaged", 12, "garbage", 9, "", 2},
        {"two levels", 1, "3-7#cat#|d-1#ant#", 1, "3-7#cat#|d-1#ant#", 0},
        {"a damaged second level", 1, "3-7#cat#|d-1#a t#", 1, "", 1},
        {"an empty level between", 1, "3-7#cat#||d-1#ant#", 1, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::MemoryStore store = storeWithCoins(50);
        store.setInt(keys::BonusJar.name, c.fill);
        store.setString(keys::BonusJarWords.name, c.words);
        store.save();
        platform::CapturingLog log;
        progress::BonusJar jar(store, log);
        // A fill is brought into 0 to 9: -4 becomes 0 and 12 becomes 9, one short of paying. A
        // damaged list is emptied whole, sound levels included, while the fill stays.
        EXPECT_EQ(jar.fill(), c.healedFill);
        EXPECT_EQ(store.getInt(keys::BonusJar.name), c.healedFill);
        EXPECT_EQ(store.getString(keys::BonusJarWords.name), c.healedWords);
        EXPECT_EQ(log.lines().size(), c.logLines);
        EXPECT_EQ(store.unsaved(), 0);
        EXPECT_EQ(store.getInt(keys::Coins.name), 50) << "healing pays nothing";
    }
}

TEST(BonusJar, RefusesPlacesAndWordsItCouldNotReadBack) {
    platform::MemoryStore store = storeWithCoins(0);
    platform::CapturingLog log;
    progress::Coins coins(store);
    progress::BonusJar jar(store, log);
    // A '#' inside a name would shift the saved fields: "c#t" under "1-2" would be stored as
    // "1-2#c#t#" and read back as two words.
    const std::pair<const char*, const char*> bad[] = {{"", "cat"}, {"1#2", "cat"}, {"1-2", ""}, {"1-2", "c#t"}};
    for (const auto& [place, word] : bad)
        EXPECT_THROW(jar.addWord(place, word, coins), std::invalid_argument) << place << " " << word;
    // The one save is the setup's own, so the refusals wrote nothing.
    EXPECT_EQ(store.saves(), 1);
    EXPECT_EQ(jar.fill(), 0);
}

}  // namespace
