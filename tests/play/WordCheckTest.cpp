// Judging a lifted word: its notice, line colour, sound, counters, the found lists and the
// input switch around the feedback.
#include <algorithm>
#include <cstdint>

#include "home/HomeController.h"
#include "state/DayTallies.h"
#include "state/LoadedLevel.h"
#include "tests/play/PuzzleFixture.h"

namespace puzzle_test {
namespace {

using Strings = std::vector<std::string>;

constexpr const char* kPraise = "(praise)";  // one of the praise words
constexpr const char* kNone = "(none)";      // no notice shown

struct JudgedCase {
    friend void PrintTo(const JudgedCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    int level;
    Strings before;  // words swiped (and waited out) first
    const char* word;
    // Right after the lift:
    const char* notice;
    engine::Color line;
    Strings sounds;
    InputState input;
    // Once the feedback is over:
    Strings answersLeft;
    Strings found;
    Strings extrasFound;
    int extraCount;  // state::DayTallies::of(world()).extraWordsToday and the display's counter alike
};

class Judged : public PuzzleScreen, public ::testing::WithParamInterface<JudgedCase> {};

TEST_P(Judged, Feedback) {
    const JudgedCase& c = GetParam();
    startLevel(c.level);
    for (const std::string& w : c.before) {
        spell(w);
        hw.stepSeconds(1.0f);
    }
    const Strings tiles = tilesFor(c.word);
    press(tiles.front());
    for (std::size_t i = 1; i < tiles.size(); ++i) dragOnto(tiles[i]);
    hw.audio.events.clear();
    release();

    const std::string n = notice();
    if (c.notice == std::string(kNone)) {
        EXPECT_FALSE(noticeShown()) << n;
    } else {
        EXPECT_TRUE(noticeShown());
        if (c.notice == std::string(kPraise)) {
            const Strings praise{"Amazing", "Excellent!", "Nice Work", "Good", "Brilliant"};
            EXPECT_NE(std::find(praise.begin(), praise.end(), n), praise.end()) << n;
        } else {
            EXPECT_EQ(n, c.notice);
        }
    }
    EXPECT_EQ(lineColour(), c.line);
    EXPECT_EQ(sounds(), c.sounds);
    EXPECT_EQ(input(), c.input);

    hw.stepSeconds(1.0f);
    EXPECT_EQ(input(), InputState::On);
    EXPECT_FALSE(noticeShown());
    EXPECT_TRUE(line().points.empty());
    EXPECT_EQ(world().session<PuzzleSession>().answersLeft, c.answersLeft);
    EXPECT_EQ(game().doneWordsArray, c.found);
    EXPECT_EQ(game().doneExtraWords, c.extrasFound);
    EXPECT_EQ(state::DayTallies::of(world()).extraWordsToday, c.extraCount);
    EXPECT_EQ(display().extraWordsFound, c.extraCount);
    EXPECT_EQ(display().extraWordCount.get().text, std::to_string(c.extraCount));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Judged,
    ::testing::Values(
        JudgedCase{"Answer", kCatAct, {}, "CAT", kPraise, kGreen, {"correct2"}, InputState::Off,
                   {"ACT"}, {"CAT"}, {}, 0},
        JudgedCase{"RepeatedAnswer", kCatAct, {"CAT"}, "CAT", "Already Done", kYellow, {},
                   InputState::Off, {"ACT"}, {"CAT", "CAT"}, {}, 0},
        JudgedCase{"ExtraWord", kCatAct, {}, "AT", "Extra word", kYellow, {"achievement2"},
                   InputState::On, {"CAT", "ACT"}, {}, {"AT"}, 1},
        JudgedCase{"RepeatedExtraWord", kCatAct, {"AT"}, "AT", "Extra word already collected",
                   kYellow, {}, InputState::Off, {"CAT", "ACT"}, {}, {"AT"}, 1},
        JudgedCase{"WrongWord", kCatAct, {}, "TC", kNone, kRed, {"wrong"}, InputState::Off,
                   {"CAT", "ACT"}, {}, {}, 0},
        JudgedCase{"OneLetter", kCatAct, {}, "A", kNone, kRed, {"wrong"}, InputState::Off,
                   {"CAT", "ACT"}, {}, {}, 0},
        // ACT is an answer and an extra word: it is an answer, and never counts as extra.
        JudgedCase{"AnswerBeforeExtra", kCatAct, {}, "ACT", kPraise, kGreen, {"correct2"},
                   InputState::Off, {"CAT"}, {"ACT"}, {}, 0},
        JudgedCase{"AnswerAndExtraAgain", kCatAct, {"ACT"}, "ACT", "Already Done", kYellow, {},
                   InputState::Off, {"CAT"}, {"ACT", "ACT"}, {}, 0},
        // STOP's letters complete TO: its first swipe is a repeat, and it leaves the answers.
        JudgedCase{"CompleteThroughCrossing", kStop, {"STOP"}, "TO", "Already Done", kYellow, {},
                   InputState::Off, {"POT"}, {"STOP", "TO"}, {}, 0},
        // The level lists DOG twice: the second swipe is a repeat that takes the other one.
        JudgedCase{"ListedTwice", kDogTwice, {"DOG"}, "DOG", "Already Done", kYellow, {},
                   InputState::Off, {"GOD"}, {"DOG", "DOG"}, {}, 0}),
    [](const auto& p) { return std::string(p.param.name); });

class WordCheck : public PuzzleScreen {};

TEST_F(WordCheck, ARepeatRevealsNothingMore) {
    startLevel(kStop);
    spell("STOP");
    hw.stepSeconds(1.0f);
    const Strings shown = revealed();
    spell("TO");
    EXPECT_EQ(revealed(), shown);
}

TEST_F(WordCheck, AnAnswerListedTwiceRevealsItsFirstEntryOnly) {
    startLevel(kDogTwice);
    spell("DOG");
    EXPECT_EQ(revealed(), (Strings{"r0c0=D", "r0c1=O", "r0c2=G"}));
}

// Two puzzle screens side by side, each in its world: what one finds, swipes or shows stays
// its own (the answers left, the tiles, the swipe and the display are each world's).
TEST_F(WordCheck, TwoWorldsPlayingSideBySideShareNoPuzzleState) {
    startLevel(kStop);
    testing_support::HeadlessWorld other;
    other.store.setString("Sfx", "On");
    other.resources().setText("levels", levelText);
    other.world().createObject("TestReader").get().addComponent<LevelFile>().xmlFile =
        other.resources().text("levels");
    LevelFile::loadLevel(other.world(), 1, kStop);
    other.load("MainGamePlay");
    PuzzleSession& mine = world().session<PuzzleSession>();
    PuzzleSession& theirs = other.world().session<PuzzleSession>();
    ASSERT_EQ(theirs.answersLeft, mine.answersLeft);
    ASSERT_EQ(theirs.wheelTiles.size(), mine.wheelTiles.size());
    for (const engine::ObjectRef& tile : theirs.wheelTiles) EXPECT_EQ(&tile.get().world(), &other.world());

    spell("STOP");
    EXPECT_EQ(mine.answersLeft, (Strings{"TO", "POT"}));
    EXPECT_EQ(theirs.answersLeft, (Strings{"STOP", "TO", "POT"}));
    EXPECT_TRUE(theirs.swipedTiles.empty());
    EXPECT_FALSE(mine.swipedTiles.empty());

    PuzzleController& second = PuzzleController::of(other.world()).get("other controller");
    EXPECT_NE(&second, &game());
    second.checkWord("POT");
    EXPECT_EQ(theirs.answersLeft, (Strings{"STOP", "TO"}));
    EXPECT_EQ(mine.answersLeft, (Strings{"TO", "POT"}));
    EXPECT_EQ(game().doneWordsArray, Strings{"STOP"});
    EXPECT_EQ(second.doneWordsArray, Strings{"POT"});
    EXPECT_NE(&PuzzleHud::of(other.world()).get("other display"), &display());
}

TEST_F(WordCheck, FoundAnswerTimeline) {
    startLevel(kCatAct);
    spell("CAT");
    engine::GameObject& word = game().makeWord.get();
    EXPECT_EQ(input(), InputState::Off);
    hw.stepSeconds(0.1f);
    EXPECT_GT(word.localScale().x, 1.0f);
    hw.stepSeconds(0.1f);  // 0.2 s: the display is back and input with it
    EXPECT_EQ(word.localScale(), (engine::Vec2{1, 1}));
    EXPECT_EQ(input(), InputState::On);
    EXPECT_TRUE(noticeShown());
    EXPECT_FALSE(line().points.empty());
    hw.stepSeconds(0.1f);  // 0.3 s: line cleared, notice hidden
    EXPECT_TRUE(line().points.empty());
    EXPECT_FALSE(noticeShown());
    EXPECT_EQ(swiped(), "CAT");
    hw.stepSeconds(0.2f);  // 0.5 s: the word's label is cleared
    EXPECT_EQ(swiped(), "");
}

TEST_F(WordCheck, TheLastAnswerEndsTheLevelOnceAndKeepsTheWord) {
    startLevel(kCatAct);
    spell("CAT");
    hw.stepSeconds(1.0f);
    EXPECT_FALSE(game().isGameCompleted);
    spell("ACT");
    hw.stepSeconds(0.2f);
    EXPECT_TRUE(game().grid().isFull());
    EXPECT_TRUE(game().isGameCompleted);
    hw.stepSeconds(1.0f);
    // The level's end keeps input off, and the found word stays in its label.
    EXPECT_EQ(input(), InputState::Off);
    EXPECT_EQ(swiped(), "ACT");
}

TEST_F(WordCheck, ExtraWordCoinFliesToTheCounterAndTheNoticeStaysItsTime) {
    startLevel(kCatAct);
    const engine::Vec3 from = game().makeWord.get().position();
    const engine::Vec3 to = world().find("extra")->position();
    spell("AT");
    engine::ObjectRef coin = world().find("Coin");
    ASSERT_TRUE(coin);
    // One frame into its flight: still by the word display.
    const engine::Vec2 start = coin->position().xy() - from.xy();
    EXPECT_LT(start.length(), 0.1f * (to.xy() - from.xy()).length());
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(input(), InputState::On);  // the next word may start at once
    EXPECT_TRUE(line().points.empty());
    hw.stepSeconds(0.5f);
    EXPECT_FALSE(coin) << "the coin is gone once it reached " << to.x << ", " << to.y;
    EXPECT_TRUE(noticeShown());
    hw.stepSeconds(0.3f);
    EXPECT_FALSE(noticeShown());
}

TEST_F(WordCheck, ALaterNoticeGoesWithTheFirstNoticesHide) {
    startLevel(kCatAct);
    game().setNotificationText("first");
    hw.stepSeconds(0.5f);
    game().setNotificationText("second");
    EXPECT_EQ(notice(), "second");
    hw.stepSeconds(0.3f);
    EXPECT_FALSE(noticeShown());
}

TEST_F(WordCheck, APressHidesTheNotice) {
    startLevel(kCatAct);
    spell("AT");
    ASSERT_TRUE(noticeShown());
    press(tileWith('C'));
    EXPECT_FALSE(noticeShown());
}

TEST_F(WordCheck, TheEmptyWordIsNeverAnExtraWord) {
    startLevel(kBook);  // no extra words: the level's list holds one empty word
    ASSERT_EQ(state::LoadedLevel::of(world()).extraWords, Strings{""});
    game().checkWord("");
    EXPECT_EQ(lineColour(), kRed);
    EXPECT_TRUE(game().doneExtraWords.empty());
    EXPECT_EQ(display().extraWordsFound, 0);
}

TEST_F(WordCheck, WordsAreComparedInUpperCase) {
    startLevel(kCatAct);
    game().checkWord("cat");
    EXPECT_EQ(game().doneWordsArray, Strings{"CAT"});
    EXPECT_EQ(revealed(), (Strings{"r0c0=C", "r0c1=A", "r0c2=T"}));
}

TEST_F(WordCheck, NoPraiseWordsShowNoPraiseButStillRevealTheAnswer) {
    startLevel(kCatAct);
    game().appreciationWords.clear();
    spell("CAT");
    EXPECT_FALSE(noticeShown());
    EXPECT_EQ(revealed(), (Strings{"r0c0=C", "r0c1=A", "r0c2=T"}));
    EXPECT_EQ(lineColour(), kGreen);
}

TEST_F(WordCheck, ShuffledPraiseKeepsItsWords) {
    startLevel(kCatAct);
    Strings words{"a", "b", "c", "d", "e"};
    Strings& same = game().words().shuffledList(words);
    EXPECT_EQ(&same, &words);
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, (Strings{"a", "b", "c", "d", "e"}));
}

// The praise after each answer of three levels, in a fresh world whose random numbers start
// from the seed, as `--seed` starts the program's.
Strings praiseAfterEachAnswer(std::uint64_t seed) {
    testing_support::HeadlessWorld hw;
    hw.random.seed(seed);
    hw.store.setString("Sfx", "On");
    hw.resources().setText("levels", levelFile());
    const struct {
        int level;
        Strings answers;
    } levels[] = {{kCatAct, {"CAT", "ACT"}}, {kPlane, {"PLANE", "PLAN"}}, {kStream, {"STREAM", "MATE"}}};
    Strings praise;
    for (const auto& l : levels) {
        engine::GameObject& reader = hw.world().createObject("TestReader").get();
        reader.addComponent<LevelFile>().xmlFile = hw.resources().text("levels");
        LevelFile::loadLevel(hw.world(), 1, l.level);
        hw.load("MainGamePlay");
        for (const std::string& answer : l.answers) {
            PuzzleController& game = PuzzleController::of(hw.world()).get("controller");
            game.checkWord(answer);
            praise.push_back(game.praisePanel.get().child(0).getComponent<engine::TextLabel>()->text);
            hw.stepSeconds(1.0f);
        }
    }
    return praise;
}

// The praise grows with the word and with answers in a row; among words of one size the
// shuffled order chooses, and the nearest size stands in for one the list lacks.
TEST(PraiseSize, GrowsWithTheWordAndTheStreakAndTiesGoToTheShuffle) {
    const Strings shuffled{"Amazing", "Excellent!", "Nice Work", "Good", "Brilliant"};
    const Strings other{"Good", "Brilliant", "Excellent!", "Nice Work", "Amazing"};
    const struct {
        const char* word;
        int streak;
        const Strings& list;
        const char* praise;
    } cases[] = {
        {"CAT", 1, shuffled, "Nice Work"},  {"CAT", 1, other, "Good"},         {"PLAN", 1, shuffled, "Amazing"},
        {"PLAN", 1, other, "Excellent!"},  {"PLANE", 1, shuffled, "Amazing"}, {"STREAM", 1, shuffled, "Brilliant"},
        {"CAT", 2, shuffled, "Amazing"},   {"CAT", 3, other, "Excellent!"},   {"CAT", 4, shuffled, "Brilliant"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordJudge::praiseFor(c.word, c.streak, c.list), c.praise) << c.word << " streak " << c.streak;
    EXPECT_EQ(WordJudge::praiseFor("STREAM", 1, {"Good", "Amazing"}), "Amazing") << "the nearest size";
    EXPECT_EQ(WordJudge::praiseFor("STREAM", 1, {"Good"}), "Good");
    EXPECT_EQ(WordJudge::praiseFor("CAT", 1, {"Wow", "Brilliant"}), "Wow") << "a word of the design's own is warm";
}

// Two answers in a row earn a warmer word; a wrong word between them ends the streak.
TEST_F(WordCheck, AnswersInARowEarnMoreAndAWrongWordEndsTheStreak) {
    const Strings modest{"Good", "Nice Work"};
    for (bool wrongBetween : {false, true}) {
        SCOPED_TRACE(wrongBetween ? "a wrong word between" : "in a row");
        startLevel(kStop);
        spell("POT");
        EXPECT_NE(std::find(modest.begin(), modest.end(), notice()), modest.end()) << notice();
        hw.stepSeconds(1.0f);
        if (wrongBetween) {
            spell("PTS");
            hw.stepSeconds(1.0f);
        }
        spell("TO");
        const bool isModest = std::find(modest.begin(), modest.end(), notice()) != modest.end();
        EXPECT_EQ(isModest, wrongBetween) << notice();
    }
}

TEST(SeededPraise, TheSameSeedPraisesInTheSameOrder) {
    const Strings first = praiseAfterEachAnswer(5);
    const Strings words{"Amazing", "Excellent!", "Nice Work", "Good", "Brilliant"};
    ASSERT_EQ(first.size(), 6u);
    for (const std::string& p : first) EXPECT_NE(std::find(words.begin(), words.end(), p), words.end()) << p;
    EXPECT_EQ(praiseAfterEachAnswer(5), first);
    // Drawn from the seeded numbers, not from a fixed sequence of its own: other seeds
    // praise otherwise.
    bool another = false;
    for (std::uint64_t seed = 6; seed < 14 && !another; ++seed) another = praiseAfterEachAnswer(seed) != first;
    EXPECT_TRUE(another);
}

}  // namespace
}  // namespace puzzle_test
