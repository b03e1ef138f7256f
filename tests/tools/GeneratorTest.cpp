// The generator: same seed, same bytes; the plan's numbers reach the file; letter sets are
// never reused; the blocklist and the plan file mean what they say. Also the byte-for-byte
// regeneration of the shipped level file from the machine's SCOWL lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "tests/support/FileText.h"
#include "tests/tools/TestWords.h"
#include "tools/levelkit/Blocklist.h"
#include "tools/levelkit/FrequencyList.h"
#include "tools/levelkit/GenerationPlan.h"
#include "tools/levelkit/LevelFileReader.h"
#include "tools/levelkit/LevelFileWriter.h"
#include "tools/levelkit/LevelGenerator.h"
#include "tools/levelkit/Rng.h"
#include "tools/levelkit/WordList.h"

namespace {

using namespace levelkit;

// The fields of a row are number, name, cost, levels, letters, base rank, answer rank, extra
// grade, shortest word, fewest answers, most answers and length weight. The second row thus asks
// for 1 level of 4 letters with 2 to 4 answers, at a cost of 150. Together the rows make 3 + 1 + 2
// = 6 levels.
GenerationPlan smallPlan() {
    const std::string text = std::string(GenerationPlan::header()) +
                             "\n"
                             "# three small categories over the test words\n"
                             "1,Word Baby,0,3,3,2000,2000,50,3,1,2,0\n"
                             "2,Word Dude,150,1,4,1000,3500,50,3,2,4,50\n"
                             "3,Word Man,300,2,6,1000,3500,50,3,3,8,150\n";
    return GenerationPlan::parse(text);
}

// The test words are too few for the file's spacing and extra-word rules; those rules have
// tests of their own.
LevelGenerator::Options smallListOptions() {
    // A spacing of 1 lets an answer return in the very next level. The seed is left at its default
    // for callers to set.
    LevelGenerator::Options options;
    options.spacing = 1;
    options.minExtras = 0;
    return options;
}

// Goes the whole way from words and plan to the file's text. The word list and generator are made
// anew in each call, so equal results cannot come from state kept between calls.
std::string generate(std::uint64_t seed) {
    LevelGenerator::Options options = smallListOptions();
    options.seed = seed;
    return LevelFileWriter::write(LevelGenerator(tools_test::testWords(), options).generate(smallPlan()));
}

TEST(Generator, SameSeedGivesSameBytesOtherSeedsDiffer) {
    const std::string first = generate(5);
    EXPECT_EQ(first, generate(5));
    std::set<std::string> others;
    // Six further seeds need only yield two different files between them: with so few words, two
    // seeds may well agree.
    for (std::uint64_t seed = 6; seed < 12; ++seed) others.insert(generate(seed));
    EXPECT_GT(others.size(), 1u) << "the seed must matter";
    EXPECT_NE(first.find("seed=\"5\""), std::string::npos) << "the seed is kept in the file";
}

// Works on the text read back, not on the generator's result, so a value lost in writing or
// reading fails here too.
TEST(Generator, FileCarriesThePlanAndNeverReusesALetterSet) {
    const auto read = LevelFileReader::readText(generate(3));
    ASSERT_TRUE(read.ok) << read.error;
    const auto file = LevelFileReader::toContent(read.file);
    const auto plan = smallPlan();
    ASSERT_EQ(file.categories.size(), plan.categories.size());
    // Declared outside the category loop, so a letter set used in one category and again in
    // another is also caught.
    std::set<std::string> keys;
    for (std::size_t i = 0; i < plan.categories.size(); ++i) {
        const auto& p = plan.categories[i];
        const auto& c = file.categories[i];
        EXPECT_EQ(c.number, p.number);
        EXPECT_EQ(c.name, p.name);
        EXPECT_EQ(c.cost, p.cost);
        // An assertion rather than an expectation: with the wrong number of levels the checks
        // below would say little.
        ASSERT_EQ(static_cast<int>(c.levels.size()), p.levels);
        for (const auto& level : c.levels) {
            EXPECT_EQ(static_cast<int>(level.wheel.size()), p.letters);
            EXPECT_GE(static_cast<int>(level.answers.size()), p.minAnswers);
            EXPECT_LE(static_cast<int>(level.answers.size()), p.maxAnswers);
            std::string key;
            for (const auto& tile : level.wheel) key += tile;
            // The insert reports false when the letter set of an earlier level comes up again.
            EXPECT_TRUE(keys.insert(WordList::keyOf(key)).second) << "letter set reused: " << key;
            std::set<std::string> answers;
            for (const auto& a : level.answers) answers.insert(a.word);
            // A word is either in the grid or an extra. One in both lists would be counted twice
            // for the player.
            for (const auto& e : level.extras) EXPECT_EQ(answers.count(e), 0u) << e;
        }
    }
}

// Answers come only from words common enough for the category; the rarer real words of the
// letters are extras, and no word is an answer more often than the repeat limit allows.
TEST(Generator, RareWordsBecomeExtrasAndAnswersRepeatWithinTheLimit) {
    // Base and answer rank are 2000 in all three rows, unlike in smallPlan(), so one limit can be
    // checked for the answers of the whole file.
    const std::string text = std::string(GenerationPlan::header()) +
                             "\n"
                             "1,Word Baby,0,3,3,2000,2000,50,3,1,3,0\n"
                             "2,Word Dude,150,1,4,2000,2000,50,3,2,4,50\n"
                             "3,Word Man,300,2,6,2000,2000,50,3,3,8,150\n";
    // With a limit of 1 no answer may return anywhere in the six levels; with 2 it may return
    // once.
    for (int maxRepeats : {1, 2}) {
        SCOPED_TRACE("max repeats " + std::to_string(maxRepeats));
        LevelGenerator::Options options = smallListOptions();
        options.maxUses = maxRepeats;
        options.spacing = 1;
        const auto words = tools_test::testWords();
        const auto file = LevelGenerator(words, options).generate(GenerationPlan::parse(text));
        std::map<std::string, int> uses;
        // Gathered over the whole file, because a single level need not have a rare word among its
        // letters.
        bool rareExtra = false;
        for (const auto& c : file.categories) {
            for (const auto& l : c.levels) {
                for (const auto& a : l.answers) {
                    ++uses[a.word];
                    EXPECT_LE(words.words().at(*words.indexOf(a.word)).rank, 2000) << a.word;
                }
                for (const auto& e : l.extras) {
                    // The index is dereferenced unchecked, so this relies on extras coming from
                    // the same word list.
                    rareExtra = rareExtra || words.words().at(*words.indexOf(e)).rank > 2000;
                }
            }
        }
        for (const auto& [word, n] : uses) EXPECT_LE(n, maxRepeats) << word;
        EXPECT_TRUE(rareExtra) << "the rarer words of the letters are extras";
    }
}

// Each category's supply: the free letter sets that could make its levels, the made ones
// among them.
TEST(Generator, ReportsEachCategorysSupply) {
    // The supply is an optional output of generate(), with one entry for each category of the
    // plan.
    LevelGenerator::Options options = smallListOptions();
    std::vector<CategorySupply> supply;
    LevelGenerator(tools_test::testWords(), options).generate(smallPlan(), &supply);
    ASSERT_EQ(supply.size(), 3u);
    for (const auto& s : supply) {
        // Category numbers start at 1 and the plan's vector at 0, hence the step back by one.
        EXPECT_EQ(s.made, smallPlan().categories.at(static_cast<std::size_t>(s.number - 1)).levels);
        EXPECT_GE(s.letterSets, s.made) << "category " << s.number;
    }
}

TEST(Generator, CategoryThatCannotBeFilledIsAnError) {
    // Index 1 is the plan's second category, the one the error has to name so that the right row
    // can be changed.
    auto plan = smallPlan();
    plan.categories.at(1).levels = 50;  // far more 4-letter sets than the test words hold
    LevelGenerator::Options options = smallListOptions();
    try {
        LevelGenerator(tools_test::testWords(), options).generate(plan);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("category 2"), std::string::npos) << e.what();
    }
}

// An answer comes back only `spacing` levels of play order after its last time, across
// categories too; a word the spacing keeps out of the grid is an extra, never dropped.
TEST(Generator, AnswersComeBackOnlyAfterTheSpacingAndNoWordIsDropped) {
    // Three levels over two categories, so the distance between two uses of a word is at most 2. A
    // spacing of 3 therefore forbids any repeat, while 1 and 2 leave some room for it.
    const std::string text = std::string(GenerationPlan::header()) +
                             "\n"
                             "1,Word Baby,0,1,4,2000,3500,50,3,2,4,0\n"
                             "2,Word Dude,150,2,6,1000,3500,50,3,2,8,150\n";
    const auto words = tools_test::testWords();
    for (int spacing : {1, 2, 3}) {
        SCOPED_TRACE("spacing " + std::to_string(spacing));
        LevelGenerator::Options options = smallListOptions();
        options.spacing = spacing;
        const auto file = LevelGenerator(words, options).generate(GenerationPlan::parse(text));
        // Holds the play order of each answer's latest use. It lives across categories, and so
        // does the level count beside it.
        std::map<std::string, int> last;
        int played = 0;
        for (const auto& c : file.categories) {
            for (const auto& l : c.levels) {
                // Collects the level's extras and then its answers, to compare with all the words
                // its letters spell.
                std::set<std::string> shown(l.extras.begin(), l.extras.end());
                for (const auto& a : l.answers) {
                    // try_emplace leaves an entry that is already there untouched, so a returning
                    // word still shows its earlier level here. A word twice in one level would
                    // give a distance of 0 and fail even at spacing 1.
                    const auto [it, first] = last.try_emplace(a.word, played);
                    if (!first) {
                        EXPECT_GE(played - it->second, spacing) << a.word;
                    }
                    // Moves the mark forward, so the next distance is measured from this use and
                    // not from the first.
                    it->second = played;
                    shown.insert(a.word);
                }
                std::string key;
                for (const auto& tile : l.wheel) key += tile;
                // The 3 matches the shortest word length in both plan rows. A shorter word that
                // the letters spell is not expected among the answers or extras.
                for (std::size_t i : words.spelledFrom(WordList::keyOf(key), 3)) {
                    EXPECT_EQ(shown.count(words.words().at(i).text), 1u) << words.words().at(i).text;
                }
                // Advances by level and does not restart with a category, which makes the last
                // level of one and the first of the next neighbours.
                ++played;
            }
        }
    }
}

// The daily pool takes letter sets the level file leaves free, its levels named as one
// category "Daily", and says so when the free sets are too few.
TEST(Generator, DailyPoolTakesOnlyTheFreeLetterSets) {
    const auto words = tools_test::testWords();
    const LevelGenerator generator(words, smallListOptions());
    // Generate() records the letter sets it uses in this state, and generateDaily() reads them
    // from it. Both must get the same object, in that order, or the pool could not know which sets
    // are gone.
    GenerationState taken(words);
    const auto file = generator.generate(smallPlan(), nullptr, &taken);
    // Gathered from the finished wheels instead of from the state, so the check does not lean on
    // the bookkeeping it tests.
    std::set<std::string> used;
    for (const auto& c : file.categories) {
        for (const auto& l : c.levels) {
            std::string key;
            for (const auto& tile : l.wheel) key += tile;
            used.insert(WordList::keyOf(key));
        }
    }
    const std::string header = std::string(GenerationPlan::header()) + "\n";
    // One row asking for 1 level of 5 letters, which the test words can still supply after the
    // small plan.
    const auto pool = generator.generateDaily(
        GenerationPlan::parse(header + "1,Daily,0,1,5,2000,3500,50,3,2,6,100\n"), taken);
    ASSERT_EQ(pool.categories.size(), 1u);
    EXPECT_EQ(pool.categories.front().name, "Daily");
    ASSERT_EQ(pool.categories.front().levels.size(), 1u);
    std::string key;
    for (const auto& tile : pool.categories.front().levels.front().wheel) key += tile;
    EXPECT_EQ(used.count(WordList::keyOf(key)), 0u) << key;
    // The same row with 50 levels: running out of free sets must throw, not return a shorter pool.
    EXPECT_THROW(generator.generateDaily(GenerationPlan::parse(header + "1,Daily,0,50,5,2000,3500,50,3,2,6,100\n"),
                                         taken),
                 std::runtime_error)
        << "the test words hold a few free five-letter sets";
}

// Generates, reads and writes again, and expects the same bytes, so the reader must keep what the
// writer puts out.
TEST(Generator, WriterAndReaderRoundTrip) {
    const std::string text = generate(9);
    const auto read = LevelFileReader::readText(text);
    ASSERT_TRUE(read.ok) << read.error;
    const auto content = LevelFileReader::toContent(read.file);
    EXPECT_EQ(content.seed, 9u);
    auto again = content;
    // Set here word for word, as the text can only match with the generator's own note in it. A
    // change of that wording has to be made here too, and the seed it names must be the 9 used
    // above.
    again.note = " Made by tools/levelgen from the SCOWL english-words lists with seed 9. Do not "
                 "edit by hand: change the plan or the word lists and regenerate (docs/levels.md). ";
    EXPECT_EQ(LevelFileWriter::write(again), text);
}

TEST(Generator, RngIsTheSameEverywhere) {
    // Fixed outputs: a change here changes every generated file.
    Rng rng(1);
    // The two draws come from one running sequence, so their order matters: below(10) gives 2 as
    // the second draw after seed 1.
    EXPECT_EQ(rng.next(), 12966619160104079557ULL);
    EXPECT_EQ(rng.below(10), 2u);
    // A derived seed depends only on its two arguments, and another second argument gives another
    // seed.
    EXPECT_EQ(Rng::derive(7, 3), Rng::derive(7, 3));
    EXPECT_NE(Rng::derive(7, 3), Rng::derive(7, 4));
}

// A plain entry also blocks its inflections, with a doubled consonant (stab, stabbing) or a
// dropped e. A star stands for any letters on its side, or none, so *hole blocks pothole but not
// holes, which ends differently. An entry with = blocks that exact word alone, and ! lets a word
// through that another entry would block, as with peephole.
TEST(Blocklist, EntriesInflectionsAndWildcards) {
    const auto list = Blocklist::parse(
        "# comment\n"
        "stab\n"
        "rape\n"
        "pee   # trailing comment\n"
        "bitch*\n"
        "*hole\n"
        "*fuck*\n"
        "!peephole\n"
        "=hos\n");
    // Eight lines hold a rule but seven are counted: the ! exception is not an entry.
    EXPECT_EQ(list.entryCount(), 7u);
    struct Case {
        const char* word;
        bool blocked;
    };
    // Upper and lower case are mixed on purpose, since matching ignores case although the list
    // itself must be in lower case.
    for (const Case c : std::initializer_list<Case>{
             {"stab", true}, {"STABS", true}, {"stabbed", true}, {"stabbing", true},
             {"stable", false}, {"rape", true}, {"raped", true}, {"raping", true},
             {"grape", false}, {"drape", false}, {"pees", true}, {"peed", true},
             {"peeing", true}, {"peer", false}, {"bitchy", true}, {"bitch", true},
             {"abitch", false}, {"pothole", true}, {"holes", false}, {"peephole", false},
             {"motherfucker", true}, {"fuchsia", false}, {"hos", true}, {"hoses", false},
             {"hosed", false}}) {
        EXPECT_EQ(list.blocks(c.word), c.blocked) << c.word;
    }
}

// Covers capitals, spaces, a single letter, a hyphen and a mark with no word behind it.
TEST(Blocklist, MalformedLinesAreRejectedWithTheirNumber) {
    for (const char* bad : {"Bad\n", "two words\n", "x\n", "fu-ck\n", "*\n", "!\n", "!a b\n", "=\n", "=Hos\n"}) {
        try {
            Blocklist::parse(std::string("ok\n") + bad);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
        }
    }
}

TEST(Blocklist, ShippedListParsesAndBlocksTheObviousWords) {
    const auto list = Blocklist::load(WW_TOOLS_DIR "/blocklist.txt");
    for (const char* w : {"fuck", "shit", "cunt", "bitches", "nigger", "faggot", "whore",
                          "rapist", "murder", "porn", "penis", "bullshit", "asshole"}) {
        EXPECT_TRUE(list.blocks(w)) << w;
    }
    // Harmless words that contain or resemble blocked ones. They guard against a wildcard made too
    // wide, as therapist would fall to a star placed before one of the words above.
    for (const char* w : {"class", "grape", "scrap", "skill", "title", "peer", "shell",
                          "cocktail", "assess", "therapist", "spiced", "sextet"}) {
        EXPECT_FALSE(list.blocks(w)) << w;
    }
}

// Compares text with text: a plan that is printed, parsed and printed again must come out the
// same.
TEST(Plan, BuiltInPlanRoundTripsThroughItsText) {
    const auto plan = GenerationPlan::builtIn();
    EXPECT_EQ(GenerationPlan::parse(plan.toText()).toText(), plan.toText());
}

TEST(Plan, MalformedPlansAreRejected) {
    // The header line that a plan must start with; the first case leaves it out.
    const std::string h = std::string(GenerationPlan::header()) + "\n";
    // Most rows are a good row with one thing changed: 7 letters, at least 3 answers but at most
    // 2, an answer rank of 1000 below the base rank of 2000, a shortest word of 4 on a wheel of 3,
    // or 11 fields in place of 12. The second string must occur in the error, so a row refused for
    // some other reason still fails.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1,Word Baby,0,40,3,2000,2000,50,3,1,2,0\n", "header"},
        {h + "1,Word Baby,0,40,7,2000,2000,50,3,1,2,0\n", "field 5"},
        {h + "1,Word Baby,0,40,3,2000,2000,50,3,3,2,0\n", "min_answers"},
        {h + "1,Word Baby,0,40,3,2000,1000,50,3,1,2,0\n", "answer_rank"},
        {h + "1,Word Baby,0,40,3,2000,2000,50,4,1,2,0\n", "min_length"},
        {h + "1,Word Baby,0,40,3,0,2000,50,3,1,2,0\n", "field 6"},
        {h + "2,Word Baby,0,40,3,2000,2000,50,3,1,2,0\n", "numbered"},
        {h + "1,,0,40,3,2000,2000,50,3,1,2,0\n", "empty name"},
        {h + "1,Word Baby,0,40,3,2000,2000,50,3,1,2\n", "12"},
        {h + "1,Word Baby,-1,40,3,2000,2000,50,3,1,2,0\n", "field 3"},
        {h, "no category"},
    };
    for (const auto& [text, why] : cases) {
        try {
            GenerationPlan::parse(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
        }
    }
}

// The shipped file and the daily pool are exactly what levelgen makes from the recorded
// seed and the lists the note names.
TEST(ShippedLevels, RegenerateByteForByte) {
    const std::filesystem::path words = LevelGenerator::kDefaultWordDir;
    // The word lists and frequencies are installed on the machine, so without them the test is
    // skipped and not failed.
    if (!std::filesystem::exists(words / "english-words.10")) {
        GTEST_SKIP() << "no SCOWL lists in " << words << " (scripts/setup.sh installs scowl)";
    }
    if (!FrequencyList::installedIn(FrequencyList::kDefaultDir)) {
        GTEST_SKIP() << "no word frequencies in " << FrequencyList::kDefaultDir
                     << " (scripts/levels-setup.sh installs them; CI runs it)";
    }
    const auto shipped = testing_support::fileText(WW_SHIPPED_LEVELS);
    const auto read = LevelFileReader::readText(shipped);
    ASSERT_TRUE(read.ok) << read.error;
    // The seed is optional when read, but without it the run cannot be repeated.
    ASSERT_TRUE(read.file.seed.has_value());
    const auto plan = GenerationPlan::builtIn();
    const auto frequencies = FrequencyList::load(FrequencyList::kDefaultDir);
    // One list serves both the level file and the daily pool, so it is loaded up to the higher of
    // their two grades. Loading only the plan's grade could leave out words that the pool needs.
    const auto list = LevelGenerator::standardWords(
        words, std::max(plan.maxGrade(), GenerationPlan::dailyPool().maxGrade()),
        LevelGenerator::kDefaultBlocklist, LevelGenerator::kDefaultSkipList,
        LevelGenerator::kDefaultPolicy, frequencies);
    LevelGenerator::Options options;
    options.seed = LevelFileReader::toContent(read.file).seed;
    // The note is written into the file, so the bytes match only if it describes the same lists.
    options.listNote = LevelGenerator::listNote(frequencies);
    // The run uses the seed found in the file, so a file made with another seed could still
    // reproduce itself; this check catches that.
    EXPECT_EQ(options.seed, LevelGenerator::kShippedSeed);
    const LevelGenerator generator(list, options);
    // Carries the used letter sets from the level file's run to the daily pool's. Generating the
    // pool first, or with a new state, would give other levels.
    GenerationState taken(list);
    const std::string again = LevelFileWriter::write(generator.generate(plan, nullptr, &taken));
    // Comparing inside EXPECT_TRUE keeps two whole level files out of the failure output, which
    // EXPECT_EQ would print.
    EXPECT_TRUE(again == shipped)
        << "assets/text/levels.xml differs from what levelgen makes now: regenerate it "
           "(docs/levels.md) and commit it with the change that moved it";
    // The daily pool comes from the same run, from the letter sets the level file left.
    const std::string daily = LevelFileWriter::write(generator.generateDaily(GenerationPlan::dailyPool(), taken));
    EXPECT_TRUE(daily == testing_support::fileText(WW_ASSET_TEXT_DIR "/daily.xml"))
        << "assets/text/daily.xml differs from what levelgen --daily makes now: regenerate both";
}

}  // namespace
