/*
 * Checks how LevelFile turns level XML into category answers and puzzle lists, and that a failed
 * load leaves the level already loaded as it was. The fixture puts a reader into a headless world
 * and hands it text through xmlFile; a test then queries or loads and looks at the split lists in
 * LoadedLevel, the number in LevelChoice and the raw strings in LevelFile::lastRead. PuzzleLists
 * and RawLists copy those lists out, so that states before and after a call can be compared whole.
 * The last tests hold the reader against a second source of truth: a reused parse against fresh
 * ones, and its selections against pugixml's own paths.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/LevelFile.h"
#include "engine/Errors.h"
#include "levels/LevelOpener.h"
#include "play/PuzzleController.h"
#include "state/LevelChoice.h"
#include "state/LoadedLevel.h"
#include "tests/support/FileText.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Strings = std::vector<std::string>;

using testing_support::levelFixture;

// Each call makes a new resource object, even for equal text. The test of the reused parse depends
// on that to force a fresh one.
engine::TextResource asset(std::string text) {
    return std::make_shared<engine::TextAsset>(engine::TextAsset{"levels", std::move(text)});
}

// The message of the error that fn throws; fails the test when it throws none.
std::string errorOf(const std::function<void()>& fn) {
    // A missing error is recorded without ending the test, and the empty string returned then also
    // fails the caller's comparison. Only std::exception is caught; anything else leaves this
    // function.
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    ADD_FAILURE() << "no error";
    return {};
}

// A copy of the split lists the puzzle is played from. It holds values, not references, so a copy
// taken before a call stays unchanged whatever the call does to the world.
struct PuzzleLists {
    Strings letters, grid, answers, extras;
    static PuzzleLists now(engine::World& world) {
        const state::LoadedLevel& loaded = state::LoadedLevel::of(world);
        return {loaded.wheelLetters, loaded.gridMatrix, loaded.ansPos, loaded.extraWords};
    }
    // Compares all four lists, the order of their entries included.
    friend bool operator==(const PuzzleLists&, const PuzzleLists&) = default;
    // GoogleTest finds this by its name and argument type, and uses it to show the lists in a
    // failed comparison.
    friend void PrintTo(const PuzzleLists& p, std::ostream* os) {
        *os << ::testing::PrintToString(std::vector<Strings>{p.letters, p.grid, p.answers, p.extras});
    }
};

// A copy of the attribute strings before they are split. Each list has one entry for every
// matching level element, whereas PuzzleLists holds the tokens of the first element only.
struct RawLists {
    Strings letters, grid, answers, extras;
    static RawLists now(engine::World& world) {
        const LevelFile::LastRead& last = LevelFile::lastRead(world);
        return {last.rawLetters, last.rawGrid, last.rawAnswers, last.rawExtras};
    }
    friend bool operator==(const RawLists&, const RawLists&) = default;
    friend void PrintTo(const RawLists& p, std::ostream* os) {
        *os << ::testing::PrintToString(std::vector<Strings>{p.letters, p.grid, p.answers, p.extras});
    }
};

class ReaderTest : public ::testing::Test {
protected:
    // Each test gets its own world and starts with the shared fixture text; a test that needs
    // other text replaces it through use().
    void SetUp() override { use(levelFixture("reader_cases.xml")); }

    // Replaces the text of the existing reader, so lists and level number from an earlier load
    // stay in the world.
    void use(std::string text) { reader().xmlFile = asset(std::move(text)); }

    LevelFile& reader() {
        // A reader is made only when none is alive. After a test has destroyed its reader, the
        // next call therefore gives a new one with no level file set.
        if (!hw.world().live<LevelFile>()) hw.world().createObject("LevelReader")->addComponent<LevelFile>();
        return LevelFile::of(hw.world());
    }

    testing_support::HeadlessWorld hw;
};

// ---------------------------------------------------------------- category queries

TEST_F(ReaderTest, CategoryQueriesReadTheFirstDataElementOrGiveNothing) {
    // A category that is not found gives 0, 0 and no name instead of an error; errors are kept for
    // an element that exists but holds a bad or missing value.
    struct Case {
        int cat;
        int total, cost;
        std::optional<std::string> name;
    } cases[] = {
        {1, 3, 0, "Word Baby"},
        {2, 12, 200, "Word Dude"},
        {3, 0, 0, std::nullopt},   // no such category
        {6, 0, 0, std::nullopt},   // outside LoadData
        {5, 7, -15, "Word Beast"}, // blanks and signs; the second DATA is ignored
        {0, 0, 0, std::nullopt},
        {-5, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("category " + std::to_string(c.cat));
        EXPECT_EQ(LevelFile::getTotalLevels(hw.world(), c.cat), c.total);
        EXPECT_EQ(reader().getCategoryCost(c.cat), c.cost);
        EXPECT_EQ(reader().getCategoryName(c.cat), c.name);
    }
    EXPECT_EQ(reader().getTotalCategoryNo(), 9);
    // The last read also keeps the complete text it worked on, not just the part that was asked
    // for.
    EXPECT_EQ(LevelFile::lastRead(hw.world()).data, levelFixture("reader_cases.xml"));
}

// A broken value must fail with the attribute, the path and the offending text in the message, and
// must not pass for the 0 that a missing category gives.
TEST_F(ReaderTest, BadCategoryValuesAreErrorsNamingTheValue) {
    struct Case {
        const char* what;
        std::function<void()> query;
        const char* message;
    } cases[] = {
        {"TOTAL not a number", [&] { LevelFile::getTotalLevels(hw.world(), 4); },
         "\"TOTAL\" of //LoadData/Cat_4/DATA is not a decimal integer: \"ten\""},
        {"Cost beyond 32 bits", [this] { reader().getCategoryCost(4); },
         "\"Cost\" of //LoadData/Cat_4/DATA is outside the 32-bit range: \"99999999999\""},
        {"CategoryName missing", [this] { reader().getCategoryName(4); },
         "level file: //LoadData/Cat_4/DATA has no attribute \"CategoryName\""},
        {"Cost missing", [this] { reader().getCategoryCost(7); },
         "level file: //LoadData/Cat_7/DATA has no attribute \"Cost\""},
        {"TotalCategory missing", [this] {
             // Replaces the fixture when the query runs, not when the table is built. It has to be
             // the last case, because the ones before it need Cat_4 and Cat_7 of the fixture.
             use("<LoadData><Cat_1><DATA TOTAL='1'/></Cat_1></LoadData>");
             reader().getTotalCategoryNo();
         },
         "level file: //LoadData/Cat_1/DATA has no attribute \"TotalCategory\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorOf(c.query), c.message);
    }
}

TEST_F(ReaderTest, AFailingQueryEndsItsHandlerAndIsLogged) {
    bool after = false;
    // The guard catches the error, logs it behind the label given here and returns false, so the
    // rest of the handler is skipped while the caller goes on.
    EXPECT_FALSE(hw.world().guard("category button", [&] {
        LevelFile::getTotalLevels(hw.world(), 4);
        after = true;
    }));
    EXPECT_FALSE(after);
    EXPECT_TRUE(hw.logContains("category button: \"TOTAL\" of //LoadData/Cat_4/DATA is not a decimal integer"));
}

TEST_F(ReaderTest, LoadCatogeryLogsTheNameOfEveryDataElement) {
    // The log is compared as a whole below, so lines written during the set-up have to go first.
    hw.log.clear();
    LevelFile::logCategory(hw.world(), 5);
    // This category does not exist: it adds no line and raises no error.
    LevelFile::logCategory(hw.world(), 3);
    EXPECT_EQ(hw.log.lines(), (Strings{"Five A", "Five B"}));
}

// ---------------------------------------------------------------- loading a level

TEST_F(ReaderTest, LoadLevelFillsThePuzzleListsFromTheFirstMatchingElement) {
    // Letters and extra words are split at commas, the grid at single spaces and the answers at
    // "$". So "B  E D" gives B, an empty token, E and D, and the empty token has to be kept
    // because it takes up a place in the list.
    struct Case {
        int lvl;
        PuzzleLists puzzle;
        std::size_t rawEntries;
    } cases[] = {
        {1,
         {{"C", "A", "T"}, {"C", "A", "T", "~", "C", "~"}, {"CAT#g1,g2,g3", "ACT#g5,g1,g3"}, {"TAC"}},
         1},
        // an empty EXTRA is one empty extra word
        {2, {{"D", "O", "G"}, {"D", "O", "G"}, {"DOG#g1,g2,g3"}, {""}}, 1},
        // two elements: both reach the raw lists, the first the puzzle; two spaces make an
        // empty grid token
        {3,
         {{"B", "E", "D", "S"}, {"B", "", "E", "D"}, {"BED#g1,g3,g4", "BEDS#g1,g3,g4,g5"}, {"DEB", "SEB"}},
         2},
        // words stay as written: a lower-case answer is never made upper case; no check
        // against TOTAL
        {4, {{"S", "U", "N"}, {"S", "U", "N"}, {"sun#g1,g2,g3"}, {"NUS"}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.lvl));
        // The levels are loaded one after another into the same world, so each load must replace
        // the lists of the one before and not add to them.
        LevelFile::loadLevel(hw.world(), 1, c.lvl);
        EXPECT_EQ(state::LevelChoice::of(hw.world()).levelNumber, c.lvl);
        EXPECT_EQ(PuzzleLists::now(hw.world()), c.puzzle);
        // Counts matching elements, not letters: level 3 has two elements and gives two raw
        // strings, although the puzzle uses only the first.
        EXPECT_EQ(LevelFile::lastRead(hw.world()).rawLetters.size(), c.rawEntries);
        EXPECT_EQ(LevelFile::lastRead(hw.world()).rawExtras.size(), c.rawEntries);
    }
    // The loop ended on level 4, so level 3 is loaded again to look at its raw strings.
    LevelFile::loadLevel(hw.world(), 1, 3);
    EXPECT_EQ(RawLists::now(hw.world()), (RawLists{{"B,E,D,S", "X,Y,Z"},
                                         {"B  E D", "X Y Z"},
                                         {"BED#g1,g3,g4$BEDS#g1,g3,g4,g5", "XYZ#g1,g2,g3"},
                                         {"DEB,SEB", "ZYX"}}));
}

// A level that cannot be loaded changes nothing: not the level number, not a list, so the
// level on show stays whole (and nothing can count or advance a level that never loaded).
TEST_F(ReaderTest, ALevelThatCannotBeLoadedChangesNothing) {
    // A good level first, so that there is a state the failing loads could damage.
    LevelFile::loadLevel(hw.world(), 1, 1);
    const PuzzleLists puzzle = PuzzleLists::now(hw.world());
    const RawLists raw = RawLists::now(hw.world());
    // The last case is the telling one: level 5 exists but lacks EXTRA. The other lists must not
    // be stored before every attribute has been read.
    struct Case {
        int cat, lvl;
        std::string error;
    } cases[] = {
        {1, 9, "level file has no element //LoadData/Cat_1/DATA/LVL_9"},
        {1, 6, "level file has no element //LoadData/Cat_1/DATA/LVL_6"},  // "LVL_06" is not level 6
        {1, 0, "level file has no element //LoadData/Cat_1/DATA/LVL_0"},
        {3, 1, "level file has no element //LoadData/Cat_3/DATA/LVL_1"},  // missing category
        {1, 5, "level file: //LoadData/Cat_1/DATA/LVL_5 has no attribute \"EXTRA\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(errorOf([&] { LevelFile::loadLevel(hw.world(), c.cat, c.lvl); }), c.error);
        // The check alone must give the very message the load gives, so a caller can ask first and
        // report the same thing.
        EXPECT_EQ(errorOf([&] { LevelFile::requireLevel(hw.world(), c.cat, c.lvl); }), c.error);
        EXPECT_EQ(state::LevelChoice::of(hw.world()).levelNumber, 1);
        EXPECT_EQ(PuzzleLists::now(hw.world()), puzzle);
        EXPECT_EQ(RawLists::now(hw.world()), raw);
    }
    // A level that reads: the check changes nothing either.
    LevelFile::requireLevel(hw.world(), 1, 2);
    // Level 2 can be read, yet the number stays 1: the check reads a level without selecting it.
    EXPECT_EQ(state::LevelChoice::of(hw.world()).levelNumber, 1);
    EXPECT_EQ(PuzzleLists::now(hw.world()), puzzle);
}

TEST_F(ReaderTest, MalformedTextChangesOnlyTheText) {
    LevelFile::loadLevel(hw.world(), 1, 1);
    const PuzzleLists puzzle = PuzzleLists::now(hw.world());
    const RawLists raw = RawLists::now(hw.world());
    // DATA is still open when Cat_1 closes, which makes the whole text unreadable and not only
    // this category.
    const std::string broken = "<LoadData><Cat_1><DATA TOTAL='3'></Cat_1></LoadData>";
    use(broken);

    const std::string parseError = errorOf([&] { LevelFile::loadLevel(hw.world(), 1, 2); });
    // Searching backwards from position 0 can only match at the start, so this tests that the
    // message begins with these words.
    EXPECT_EQ(parseError.rfind("level file is not well-formed XML: ", 0), 0u) << parseError;
    EXPECT_NE(parseError.find("line 1: "), std::string::npos) << parseError;
    // The new text is recorded even though parsing it failed; the level number and the lists are
    // still those of the earlier load.
    EXPECT_EQ(LevelFile::lastRead(hw.world()).data, broken);
    EXPECT_EQ(state::LevelChoice::of(hw.world()).levelNumber, 1);
    EXPECT_EQ(PuzzleLists::now(hw.world()), puzzle);
    EXPECT_EQ(RawLists::now(hw.world()), raw);

    // Every query fails the same way.
    EXPECT_EQ(errorOf([&] { LevelFile::getTotalLevels(hw.world(), 1); }), parseError);
    EXPECT_EQ(errorOf([this] { reader().getCategoryCost(1); }), parseError);
    // In a readable text a missing category such as 9 has no name and raises no error; here the
    // parse error comes first.
    EXPECT_EQ(errorOf([this] { reader().getCategoryName(9); }), parseError);
    EXPECT_EQ(errorOf([this] { reader().getTotalCategoryNo(); }), parseError);
    EXPECT_EQ(errorOf([&] { LevelFile::logCategory(hw.world(), 1); }), parseError);

    // What a lenient parse would read as valid: the first TOTAL of two, a bare "&" ...
    struct Strict {
        std::string text;
        const char* reported;
    } strict[] = {
        {"<LoadData>\n<Cat_1><DATA TOTAL='3' TOTAL='9'/></Cat_1></LoadData>", "line 2: Attribute TOTAL redefined"},
        {"<LoadData>\n\n<Cat_1><DATA TOTAL='3' CategoryName='A & B'/></Cat_1></LoadData>", "line 3: xmlParseEntityRef: no name"},
        {"<LoadData><Cat_1><DATA TOTAL='3'/></Cat_1></LoadData>\n<LoadData/>", "line 2: Extra content at the end of the document"},
        {"<LoadData>\n<!-- a -- b --><Cat_1><DATA TOTAL='3'/></Cat_1></LoadData>", "line 2: Double hyphen within comment"},
    };
    for (const Strict& c : strict) {
        use(c.text);
        const std::string error = errorOf([&] { LevelFile::getTotalLevels(hw.world(), 1); });
        EXPECT_EQ(error.rfind("level file is not well-formed XML: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reported), std::string::npos) << error;
    }
    // Empty text, plain text, an unclosed root and mismatched tags: only the failure is required
    // here, not its wording.
    for (const char* text : {"", "not xml", "<LoadData>", "<a></b>"}) {
        use(text);
        EXPECT_THROW(LevelFile::getTotalLevels(hw.world(), 1), std::runtime_error) << '"' << text << '"';
    }
}

TEST_F(ReaderTest, QueriesNeedAReaderWithALevelFile) {
    hw.world().destroy(LevelFile::of(hw.world()).object());
    hw.step();
    // Having no reader is an error of its own type, separate from a level that the file does not
    // contain.
    EXPECT_THROW(LevelFile::loadLevel(hw.world(), 1, 4), engine::MissingObject);
    EXPECT_EQ(state::LevelChoice::of(hw.world()).levelNumber, 0);  // nothing loaded, nothing changed
    EXPECT_THROW(LevelFile::getTotalLevels(hw.world(), 1), engine::MissingObject);
    EXPECT_THROW(LevelFile::logCategory(hw.world(), 1), engine::MissingObject);

    // With the old reader gone, this makes a new one. A reader without a file is again a different
    // error, with a message that names the field to set.
    reader().xmlFile = nullptr;
    EXPECT_EQ(errorOf([&] { LevelFile::getTotalLevels(hw.world(), 1); }),
              "LevelFile has no level file (xmlFile is not set)");
}

TEST_F(ReaderTest, TheLatestReaderAnswers) {
    LevelFile& second = hw.world().createObject("SecondReader")->addComponent<LevelFile>();
    second.xmlFile = asset("<LoadData><Cat_1><DATA TOTAL='42'/></Cat_1></LoadData>");
    EXPECT_EQ(hw.world().live<LevelFile>().tryGet(), &second);
    // The first reader is still alive and its text says 3 for this category, so 42 can only come
    // from the second.
    EXPECT_EQ(LevelFile::getTotalLevels(hw.world(), 1), 42);
}

// ---------------------------------------------------------------- the reused parse

// Everything the queries show, errors included; beforeEach runs before every query.
Strings everything(LevelFile& reader, const std::function<void()>& beforeEach) {
    // Results are stored in a fixed order, one entry per query: nine categories with three queries
    // and seven loads each, then the category count and the text, 92 in all. Two runs can thus be
    // compared entry by entry.
    Strings seen;
    // Errors are stored in the place of the result, so the messages are compared as well.
    // beforeEach runs outside the try block; an error there would end the test and not be
    // recorded.
    auto record = [&](const std::function<std::string()>& fn) {
        beforeEach();
        try {
            seen.push_back(fn());
        } catch (const std::exception& e) {
            seen.push_back(std::string("error: ") + e.what());
        }
    };
    for (int cat = 0; cat <= 8; ++cat) {
        record([&] { return std::to_string(LevelFile::getTotalLevels(reader.world(), cat)); });
        record([&] { return std::to_string(reader.getCategoryCost(cat)); });
        record([&] { return reader.getCategoryName(cat).value_or("(none)"); });
        for (int lvl = 0; lvl <= 6; ++lvl) {
            record([&] {
                // When the load fails, only its message is recorded; the lists left from an
                // earlier load are not read.
                LevelFile::loadLevel(reader.world(), cat, lvl);
                std::string out;
                const state::LoadedLevel& loaded = state::LoadedLevel::of(reader.world());
                for (const auto& list : {loaded.wheelLetters, loaded.gridMatrix, loaded.ansPos, loaded.extraWords,
                                         LevelFile::lastRead(reader.world()).rawAnswers})
                    for (const auto& s : list) out += s + "|";
                return out;
            });
        }
    }
    record([&] { return std::to_string(reader.getTotalCategoryNo()); });
    seen.push_back(std::string(LevelFile::lastRead(reader.world()).data));
    return seen;
}

TEST_F(ReaderTest, AReusedParseAnswersExactlyAsAFreshOne) {
    const std::string cases = levelFixture("reader_cases.xml");
    const std::string nested = levelFixture("nested_loaddata.xml");
    // Cut off in the middle, so elements open at the cut are never closed; this checks that
    // errors, too, are the same when asked for repeatedly.
    const std::string broken = cases.substr(0, cases.size() / 2);

    // Fresh parses: a new resource object before every query defeats the reuse.
    auto fresh = [&](const std::string& text) {
        // The resource is set again before each query, not once per run, so no query can profit
        // from the one before it.
        return everything(reader(), [&] { reader().xmlFile = asset(text); });
    };
    const Strings freshCases = fresh(cases);
    const Strings freshNested = fresh(nested);
    const Strings freshBroken = fresh(broken);
    // If both texts gave the same answers, a parse wrongly kept after a switch would go unnoticed
    // below.
    ASSERT_NE(freshCases, freshNested);

    // The same texts through one reader, switching back and forth: the parse is reused
    // while a text stays, and results and errors match the fresh ones.
    const engine::TextResource casesAsset = asset(cases);
    // Each switch is a chance for a stale answer: from good text to broken, to another good one,
    // and back to an object seen before.
    for (const auto& [resource, expected] :
         std::vector<std::pair<engine::TextResource, const Strings*>>{{casesAsset, &freshCases},
                                                                        {asset(broken), &freshBroken},
                                                                        {asset(nested), &freshNested},
                                                                        {casesAsset, &freshCases},
                                                                        {asset(broken), &freshBroken},
                                                                        {asset(cases), &freshCases}}) {
        reader().xmlFile = resource;
        EXPECT_EQ(everything(reader(), [] {}), *expected);
        EXPECT_EQ(everything(reader(), [] {}), *expected);  // second round: all reused
    }
}

// The index over the parse must select what the paths select, in document order.
TEST_F(ReaderTest, SelectionsMatchThePathsOnNestedAndLookAlikeElements) {
    const std::string text = levelFixture("nested_loaddata.xml");
    use(text);
    pugi::xml_document doc;
    // pugixml parses the same text separately, so the expected values do not pass through the
    // reader.
    ASSERT_TRUE(doc.load_string(text.c_str()));
    // Reaches past the categories on both sides, so missing ones are compared too, and includes
    // negative numbers, which also form element names.
    for (int cat = -2; cat <= 5; ++cat) {
        SCOPED_TRACE("category " + std::to_string(cat));
        const std::string dataPath = "//LoadData/Cat_" + std::to_string(cat) + "/DATA";
        // XPath node sets are unordered; the reader gives document order.
        pugi::xpath_node_set data = doc.select_nodes(dataPath.c_str());
        data.sort();
        Strings names;
        // pugixml gives an empty string for a missing attribute, so a nameless element still
        // counts as one expected line in the log.
        for (const auto& node : data) names.push_back(node.node().attribute("Category_Name").value());
        hw.log.clear();
        LevelFile::logCategory(hw.world(), cat);
        EXPECT_EQ(hw.log.lines(), names);
        // After sorting, the first node is the first in the document, the one whose TOTAL the
        // reader must give; no node at all means 0.
        EXPECT_EQ(LevelFile::getTotalLevels(hw.world(), cat), data.empty() ? 0 : data[0].node().attribute("TOTAL").as_int());
        for (int lvl = -1; lvl <= 3; ++lvl) {
            SCOPED_TRACE("level " + std::to_string(lvl));
            const std::string levelPath = dataPath + "/LVL_" + std::to_string(lvl);
            Strings expected;
            pugi::xpath_node_set levels = doc.select_nodes(levelPath.c_str());
            levels.sort();
            // Every match is collected, because the raw letters keep one entry per element even
            // where LoadData elements are nested.
            for (const auto& node : levels)
                expected.push_back(node.node().attribute("WORDSPLITARRAY").value());
            if (expected.empty()) {
                // Nothing to load: the lists stay as the last load left them.
                const Strings before = LevelFile::lastRead(hw.world()).rawLetters;
                EXPECT_THROW(LevelFile::loadLevel(hw.world(), cat, lvl), std::runtime_error);
                EXPECT_EQ(LevelFile::lastRead(hw.world()).rawLetters, before);
            } else {
                LevelFile::loadLevel(hw.world(), cat, lvl);
                EXPECT_EQ(LevelFile::lastRead(hw.world()).rawLetters, expected);
            }
        }
    }
    // Spot checks that the fixture shows what it claims.
    LevelFile::loadLevel(hw.world(), 1, 1);
    // Three elements match this one path, so the nested and look-alike elements really are put to
    // use; a fixture with a single match would prove little.
    EXPECT_EQ(LevelFile::lastRead(hw.world()).rawLetters, (Strings{"A", "B", "E"}));
    EXPECT_EQ(LevelFile::getTotalLevels(hw.world(), 1), 10);
    EXPECT_EQ(LevelFile::getTotalLevels(hw.world(), 2), 20);
    EXPECT_EQ(LevelFile::getTotalLevels(hw.world(), 3), 30);
    // No such category, hence 0.
    EXPECT_EQ(LevelFile::getTotalLevels(hw.world(), 4), 0);
    // Not an error code: a missing category gives 0, so this -1 is the TOTAL read from an element
    // named for category -1.
    EXPECT_EQ(LevelFile::getTotalLevels(hw.world(), -1), -1);
}

}  // namespace
