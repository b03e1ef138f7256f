// The level checker on small fixture files: each breaks one rule and must be reported by
// that rule with the offending text, and the clean file must pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/levelkit/LevelChecker.h"
#include "tools/levelkit/LevelFileReader.h"
#include "tools/levelkit/ScreenCells.h"
#include "tests/support/TempDir.h"

namespace {

using levelkit::Finding;
using levelkit::LevelChecker;
using levelkit::LevelFileReader;
using levelkit::ScreenCells;

// Drives the level tools from text to findings: LevelFileReader turns a file or string into a
// parsed file or a read error, and LevelChecker judges the parsed file against a ScreenCells value
// that says which grid cells exist. The table-driven tests take ready fixtures, while others patch
// a fixture's text in memory to place one change exactly. The DesignCells tests write a small
// screen design to a temporary folder, build ScreenCells from it and, in some, judge the clean
// fixture against that screen. The remaining tests pin the strict parsing of cell names and
// decimals. The fixture folder comes from a build-time macro.
const std::filesystem::path kFixtures = WW_TOOLS_FIXTURE_DIR;

// Reads a fixture and checks it against the given cells, the built-in screen by default. A failed
// read is recorded with EXPECT rather than ASSERT, because ASSERT may only be used in a function
// returning void; the check therefore still runs on whatever the reader left in the result.
std::vector<Finding> checkFixture(const std::string& name,
                                  const ScreenCells& cells = ScreenCells::builtIn()) {
    const auto read = LevelFileReader::readFile(kFixtures / name);
    EXPECT_TRUE(read.ok) << name << ": " << read.error;
    return LevelChecker(cells).check(read.file);
}

// Lists findings one per line for failure messages, and says "(none)" for an empty list so that a
// missing finding is not shown as a blank.
std::string describe(const std::vector<Finding>& findings) {
    std::string out;
    for (const auto& f : findings) out += "  " + f.format() + "\n";
    return out.empty() ? "  (none)\n" : out;
}

// One row of the breach table. All findings of a row are compared with the same level, so a
// fixture must not produce findings for two different levels.
struct BreachCase {
    // File name relative to the fixture folder; it also labels the row's failures through
    // SCOPED_TRACE.
    const char* file;
    // Every finding expected, as rule and offending text; where the breach shifts what
    // follows it (a stray separator), more than one finding is the truth.
    std::vector<std::pair<std::string, std::string>> expected;
    const char* level;  // the level element named, or "" for category-wide findings
};

TEST(LevelChecker, CleanFixturePasses) {
    const auto findings = checkFixture("clean.xml");
    EXPECT_TRUE(findings.empty()) << describe(findings);
}

TEST(LevelChecker, ReportsEachBreachByRuleAndOffendingText) {
    // To add a rule, add a fixture and its row here. The text must match the finding exactly,
    // trailing spaces and commas included: "ACT " and "SCAT " are expected with their space. One
    // breach may trip two rules, as in answer_space.xml, where the space spoils both the word's
    // format and the count of its cells.
    const std::vector<BreachCase> cases = {
        {"wheel_too_many.xml", {{"wheel", "D,O,G,X,Y,Z,Q"}}, "LVL_2"},
        {"wheel_lower_case.xml", {{"wheel", "a"}}, "LVL_2"},
        {"wheel_two_letters.xml", {{"wheel", "ST"}}, "LVL_2"},
        {"wheel_empty_tile.xml", {{"wheel", "D,O,G,"}}, "LVL_2"},
        {"grid_too_many_tokens.xml",
         {{"grid", "~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ G ~ ~ ~ ~ ~ ~ D O G ~ ~ ~ ~ ~ ~ D ~ ~ ~ "
                   "~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~"}},
         "LVL_2"},
        {"grid_double_space.xml", {{"grid", "r0c1"}, {"uncovered", "r0c1"}}, "LVL_2"},
        {"grid_token_not_letter.xml", {{"grid", "g"}}, "LVL_2"},
        {"grid_token_wrong_letter.xml", {{"grid", "B"}}, "LVL_2"},
        {"uncovered_cell.xml", {{"uncovered", "r7c7"}}, "LVL_2"},
        {"answer_lower_case.xml", {{"answer-format", "sat"}}, "LVL_1"},
        {"answer_space.xml",
         {{"answer-format", "ACT "}, {"answer-cells", "ACT #r3c3,r4c3,r5c3"}},
         "LVL_1"},
        {"answer_trailing_dollar.xml",
         {{"answer-format",
           "ACT#r3c3,r4c3,r5c3$SAT#r3c5,r4c5,r5c5$CATS#r3c2,r3c3,r3c4,r3c5$"}},
         "LVL_1"},
        {"answer_no_hash.xml", {{"answer-format", "ACTS"}}, "LVL_1"},
        {"answer_cell_count.xml", {{"answer-cells", "CATS#r3c2,r3c3,r3c4"}}, "LVL_1"},
        {"answer_unknown_cell.xml", {{"cell-name", "r3c03"}}, "LVL_1"},
        {"answer_unused_cell.xml", {{"cell-name", "r5c3"}}, "LVL_1"},
        {"answer_cell_twice.xml", {{"cell-name", "r3c3"}}, "LVL_2"},
        {"answer_empty_cell_name.xml",
         {{"answer-cells", "SAT#r3c5,r4c5,r5c5,"}, {"cell-name", "SAT#r3c5,r4c5,r5c5,"}},
         "LVL_1"},
        {"answer_not_spellable.xml", {{"spelling", "DOGS"}}, "LVL_2"},
        {"answer_duplicate.xml", {{"duplicate-answer", "ACT"}}, "LVL_1"},
        {"crossing_letters_differ.xml", {{"crossing", "r3c4"}}, "LVL_1"},
        {"extra_lower_case.xml", {{"extra-format", "scat"}}, "LVL_1"},
        {"extra_empty_piece.xml", {{"extra-format", "CAST,,SCAT"}}, "LVL_1"},
        {"extra_trailing_space.xml", {{"extra-format", "SCAT "}}, "LVL_1"},
        {"extra_not_spellable.xml", {{"spelling", "TACT"}}, "LVL_1"},
        {"extra_is_answer.xml", {{"answer-extra", "SAT"}}, "LVL_1"},
        {"extra_duplicate.xml", {{"duplicate-extra", "CAST"}}, "LVL_1"},
        {"level_attribute_missing.xml", {{"level-attribute", "EXTRA"}}, "LVL_1"},
        {"level_missing.xml", {{"level-number", "LVL_3"}}, ""},
        {"level_duplicate.xml", {{"level-number", "LVL_2"}}, ""},
        {"level_leading_zero.xml", {{"level-number", "LVL_02"}}, ""},
        {"level_beyond_total.xml", {{"level-number", "LVL_2"}}, ""},
        {"total_not_decimal.xml", {{"total", "2a"}}, ""},
        {"cost_negative.xml", {{"cost", "-5"}}, ""},
        {"cost_missing.xml", {{"cost", ""}}, ""},
        {"category_name_differs.xml", {{"category-name", "Word baby"}}, ""},
        {"category_log_name_missing.xml", {{"category-name", ""}}, ""},
        {"total_category_missing.xml", {{"total-category", ""}}, ""},
        {"total_category_not_decimal.xml", {{"total-category", "one"}}, ""},
        {"category_missing.xml", {{"category-number", "Cat_2"}}, ""},
        {"category_leading_zero.xml", {{"category-number", "Cat_01"}}, ""},
        {"category_duplicate.xml", {{"category-number", "Cat_1"}}, ""},
        {"category_without_data.xml", {{"data", "Cat_2"}}, ""},
        {"category_beyond_home_screen.xml", {{"category-name", "Word Extra"}}, ""},
        {"no_load_data.xml", {{"file", "LoadData"}}, ""},
    };
    for (const auto& c : cases) {
        // Names the fixture in each failure below, since all rows share the same assertions.
        SCOPED_TRACE(c.file);
        const auto findings = checkFixture(c.file);
        // Multisets make the comparison independent of the order of findings but not of their
        // number: a rule that reports the same text twice fails a row that expects it once, which
        // a plain set would hide.
        std::multiset<std::pair<std::string, std::string>> got, want;
        for (const auto& f : findings) got.emplace(f.rule, f.text);
        for (const auto& e : c.expected) want.insert(e);
        EXPECT_EQ(got, want) << "findings:\n" << describe(findings);
        for (const auto& f : findings) {
            EXPECT_EQ(f.level, c.level) << f.format();
            // The table does not pin the wording of messages, only that each finding has one.
            EXPECT_FALSE(f.message.empty());
        }
    }
}

TEST(LevelChecker, FindingNamesCategoryLevelRuleAndText) {
    const auto findings = checkFixture("extra_not_spellable.xml");
    // Must be fatal, because the next line indexes the first finding.
    ASSERT_EQ(findings.size(), 1u);
    const std::string line = findings[0].format();
    // The parts are searched one by one, so their order and the text between them may change, but
    // the brackets round the rule and the quotes round the offending text may not.
    for (const char* part : {"Cat_1", "LVL_1", "[spelling]", "\"TACT\"", "line 5"}) {
        EXPECT_NE(line.find(part), std::string::npos) << part << " missing from " << line;
    }
}

TEST(LevelChecker, BrokenXmlAndMissingFileAreReadErrors) {
    // A file that opens but does not parse must give the line of the break, while a file that
    // cannot be opened has no line and must say so instead.
    const auto broken = LevelFileReader::readFile(kFixtures / "not_well_formed.xml");
    EXPECT_FALSE(broken.ok);
    EXPECT_NE(broken.error.find("line 7"), std::string::npos) << broken.error;
    const auto missing = LevelFileReader::readFile(kFixtures / "no_such_file.xml");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("cannot open"), std::string::npos) << missing.error;
}

// What a lenient parse would take: each fault, put into the clean file, is a read
// error naming the fault and its line, never a file the checker judges.
TEST(LevelChecker, TextThatIsNotStrictlyWellFormedIsAReadError) {
    // Binary mode keeps the bytes as stored, so line ends are not translated before the text is
    // handed to the reader.
    std::ifstream in(kFixtures / "clean.xml", std::ios::binary);
    // The extra parentheses round the first iterator stop the compiler from reading this line as a
    // function declaration.
    const std::string clean((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Anchor for the attribute and comment faults. It stops before the tag closes, so text
    // appended to it becomes a further attribute of the same element.
    const std::string data = "<DATA TOTAL=\"2\"";
    ASSERT_NE(clean.find(data), std::string::npos);
    const std::string end = "</LoadData>";
    // A fault is a single replacement in the clean text. Each "to" keeps its "from" and adds no
    // line break, which is what lets the expected line be worked out from the position alone.
    struct Fault {
        const char* what;
        std::string from, to;
        // Part of the parser's own message that must appear in the error; a change of XML library
        // or of its wording shows up here.
        const char* reported;
    } faults[] = {
        {"TOTAL twice", data, data + " TOTAL=\"9\"", "Attribute TOTAL redefined"},
        {"bare &", data, data + " Note=\"a & b\"", "EntityRef"},
        {"control character", data, data + " Note=\"\x01\"", "invalid character"},
        {"-- in a comment", data, "<!-- a -- b -->" + data, "Double hyphen"},
        {"second root", end, end + "<LoadData/>", "Extra content at the end of the document"},
        {"text after the root", end, end + " tail", "Extra content at the end of the document"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        std::string text = clean;
        const std::size_t at = text.find(f.from);
        text.replace(at, f.from.size(), f.to);
        const int line = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n')) + 1;
        // Goes through readText, so no file has to be written for each fault.
        const auto read = LevelFileReader::readText(text);
        EXPECT_FALSE(read.ok);
        EXPECT_NE(read.error.find(f.reported), std::string::npos) << read.error;
        EXPECT_NE(read.error.find("at line " + std::to_string(line)), std::string::npos) << read.error;
    }
}

// A screen design decides which cells exist: a level that fits the built-in 8 x 8 grid is
// broken on a screen whose design has only a 4 x 4 grid.
class DesignCells : public ::testing::Test {
protected:
    // Wraps the body in a Screen element and saves it. The stream is a temporary that is destroyed
    // at the end of its statement, so the file is flushed and closed before the caller gets the
    // path. A second call in the same test overwrites the first design.
    std::filesystem::path write(const std::string& body) {
        const auto path = dir_ / "MainGamePlay.xml";
        std::ofstream(path) << "<Screen name=\"MainGamePlay\">\n" << body << "</Screen>\n";
        return path;
    }
    // Makes one empty Object per cell, row by row: objects(4, 4) runs from r0c0 to r0c3, then
    // r1c0, and ends at r3c3. The names come from ScreenCells::name, so they follow the form the
    // tools use.
    static std::string objects(int rows, int columns) {
        std::string out;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                out += "  <Object name=\"" + ScreenCells::name(r, c) + "\"/>\n";
            }
        }
        return out;
    }
    // A folder of its own: the debug and sanitizer suites may run this test at the same time.
    testing_support::TempDir dir_;
};

TEST_F(DesignCells, ObjectsNamedLikeCellsRowByRow) {
    // Without a gridArray list the cells are the objects with cell names, in document order. Two
    // traps are set: r9c9 sits inside a template and must not count, and r1c1 appears a second
    // time after the 4 x 4 block, which must be reported without adding a seventeenth cell.
    const auto design = write("  <Templates><Template name=\"Cell\"><Object name=\"r9c9\"/>"
                              "</Template></Templates>\n  <Object name=\"BlocksPAllet\">\n" +
                              objects(4, 4) + "  <Object name=\"r1c1\"/>\n  </Object>\n");
    std::vector<std::string> problems;
    const auto cells = ScreenCells::fromDesign(design, problems);
    ASSERT_TRUE(cells.has_value());
    EXPECT_EQ(cells->size(), 16u) << "template objects are not on the screen";
    EXPECT_EQ(cells->names().front(), "r0c0");
    // With four columns, indexes 0 to 3 are row 0, so index 4 is the first cell of row 1.
    EXPECT_EQ(cells->names().at(4), "r1c0") << "row by row";
    ASSERT_EQ(problems.size(), 1u) << "r1c1 named twice";

    const auto findings = checkFixture("clean.xml", *cells);
    // The small screen may cause many findings; only two are required: the grid has more tokens
    // than 16 cells, and an answer uses r5c3, which lies outside rows 0 to 3.
    bool tooManyTokens = false, missingCell = false;
    for (const auto& f : findings) {
        tooManyTokens = tooManyTokens || (f.rule == "grid" && f.message.find("16 cells") != std::string::npos);
        missingCell = missingCell || (f.rule == "cell-name" && f.text == "r5c3");
    }
    EXPECT_TRUE(tooManyTokens) << describe(findings);
    EXPECT_TRUE(missingCell) << describe(findings);
}

TEST_F(DesignCells, GridArrayListGivesTheOrder) {
    // Column by column this time: the design's list, not the names, decides the order.
    std::string list;
    for (int c = 0; c < 8; ++c) {
        for (int r = 0; r < 8; ++r) list += ScreenCells::name(r, c) + " ";
    }
    // The list text ends in a space, so r9c9 becomes a separate entry. The design has no such
    // object.
    const auto design = write(objects(8, 8) +
                              "  <Object name=\"Controller\"><PuzzleController>"
                              "<List field=\"gridArray\">" + list + "r9c9</List>"
                              "</PuzzleController></Object>\n");
    std::vector<std::string> problems;
    const auto cells = ScreenCells::fromDesign(design, problems);
    ASSERT_TRUE(cells.has_value());
    // The 64 real cells plus r9c9: an entry without an object is reported as a problem but keeps
    // its place, so the positions of the others do not shift.
    ASSERT_EQ(cells->size(), 65u);
    // Index 1 is one row down from r0c0; had the object order been used, it would be r0c1.
    EXPECT_EQ(cells->names().at(1), "r1c0");
    EXPECT_EQ(problems, std::vector<std::string>{"the grid names an object the design lacks: r9c9"});
    // The clean fixture's tokens are row by row, so on this screen its letters land elsewhere.
    EXPECT_FALSE(checkFixture("clean.xml", *cells).empty());
}

TEST_F(DesignCells, GridArrayMayUsePathsAndCellsAreKnownByName) {
    // The list mixes two good paths with one whose middle part does not exist. A second r0c1
    // outside the grid makes the bare name ambiguous.
    const auto design = write("  <Object name=\"Canvas\">\n    <Object name=\"Grid\">\n" +
                              objects(8, 8) +
                              "    </Object>\n  </Object>\n  <Object name=\"r0c1\"/>\n"
                              "  <Object name=\"Controller\"><PuzzleController><List "
                              "field=\"gridArray\">Canvas/Grid/r0c0 Canvas/Grid/r0c1 "
                              "Canvas/Nowhere/r0c2</List></PuzzleController></Object>\n");
    std::vector<std::string> problems;
    const auto cells = ScreenCells::fromDesign(design, problems);
    ASSERT_TRUE(cells.has_value());
    // Only the last part of each path is kept as the cell's name, and only the three listed cells
    // exist, although the design holds 64 in its grid. The bad path still yields r0c2.
    EXPECT_EQ(cells->names(), (std::vector<std::string>{"r0c0", "r0c1", "r0c2"}));
    // The vector comparison fixes the order as well: the duplicate name is told before the bad
    // path.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "the design names more than one object r0c1",
                            "the grid names a path the design lacks: Canvas/Nowhere/r0c2"}));
}

TEST_F(DesignCells, UnreadableDesignIsNone) {
    std::vector<std::string> problems;
    // An absent design gives no value at all, rather than an empty set of cells or the built-in
    // ones.
    EXPECT_FALSE(ScreenCells::fromDesign(dir_ / "absent.xml", problems).has_value());
}

TEST(LevelChecker, CellNamesParseOnlyInTheScreensForm) {
    EXPECT_EQ(ScreenCells::parse("r7c0"), std::make_pair(7, 0));
    EXPECT_EQ(ScreenCells::parse("r10c12"), std::make_pair(10, 12));
    // Near misses: a leading zero, a capital R, a missing column or row number, a trailing space,
    // a wrong separator, a minus sign and empty text. Cells are looked up by name, so a looser
    // parse would accept spellings that match no cell.
    for (const char* bad : {"r03c1", "R1c1", "r1c", "rc1", "r1c1 ", "r1x1", "r-1c1", ""}) {
        EXPECT_FALSE(ScreenCells::parse(bad).has_value()) << bad;
    }
    const auto cells = ScreenCells::builtIn();
    ASSERT_EQ(cells.size(), 64u);
    EXPECT_EQ(cells.indexOf("r0c0"), 0u);
    // The built-in index is row times 8 plus column: 2 * 8 + 5 = 21, and 7 * 8 + 7 = 63 for the
    // last cell.
    EXPECT_EQ(cells.indexOf("r2c5"), 21u);
    EXPECT_EQ(cells.indexOf("r7c7"), 63u);
    EXPECT_FALSE(cells.indexOf("r8c0").has_value());
}

TEST(LevelChecker, DecimalsAreStrict) {
    EXPECT_EQ(LevelFileReader::parseDecimal("0"), 0);
    // The largest 32-bit signed value is accepted; one more, in the list below, must give no value
    // instead of wrapping round.
    EXPECT_EQ(LevelFileReader::parseDecimal("2147483647"), 2147483647);
    for (const char* bad : {"", "-1", "+1", " 1", "1 ", "1.0", "2147483648", "0x10"}) {
        EXPECT_FALSE(LevelFileReader::parseDecimal(bad).has_value()) << bad;
    }
    EXPECT_EQ(LevelFileReader::numberAfter("LVL_12", "LVL_"), 12);
    // A leading zero is refused, so LVL_012 cannot pass as a second spelling of level 12. A bare
    // prefix and a different prefix give no value either.
    EXPECT_FALSE(LevelFileReader::numberAfter("LVL_012", "LVL_").has_value());
    EXPECT_FALSE(LevelFileReader::numberAfter("LVL_", "LVL_").has_value());
    EXPECT_FALSE(LevelFileReader::numberAfter("Cat_1", "LVL_").has_value());
}

}  // namespace

namespace {

// Returns a fixture's raw text for tests that edit it before parsing. A file that cannot be opened
// gives an empty string, not an error.
std::string fixtureText(const std::string& name) {
    std::ifstream in(kFixtures / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// Missing numbers are told as runs, so a count far past the file's levels is one finding
// of a bounded size, whatever the count says (a 1.6 KB file once gave 4.24 M lines).
TEST(LevelChecker, ACountFarPastTheLevelsIsOneFindingPerRun) {
    // Each row sets the declared total and the second level's name, then lists the gaps expected.
    // With a total of 9 and levels 1 and 5 present, the gaps are 2 to 4 and 6 to 9. A gap of one
    // number is written as that number alone, and 2147483647 tries the highest total the decimal
    // parser takes.
    const struct {
        const char* total;
        const char* renameSecond;  // LVL_2 renamed, to open a gap
        std::vector<std::string> missing;
    } cases[] = {
        {"3", "LVL_2", {"LVL_3"}},
        {"4240611", "LVL_2", {"LVL_3 to LVL_4240611"}},
        {"2147483647", "LVL_2", {"LVL_3 to LVL_2147483647"}},
        {"9", "LVL_5", {"LVL_2 to LVL_4", "LVL_6 to LVL_9"}},
    };
    const std::string base = fixtureText("level_missing.xml");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        std::string text = base;
        // 9 is the length of TOTAL="3", quotes included, so the whole attribute is swapped.
        text.replace(text.find("TOTAL=\"3\""), 9, std::string("TOTAL=\"") + c.total + "\"");
        const std::size_t second = text.find("<LVL_2 ");
        // Skips the opening bracket and replaces the five characters of LVL_2. Only this tag is
        // renamed, so the element has to be self-closing in the fixture, or the text would no
        // longer parse.
        text.replace(second + 1, 5, c.renameSecond);
        const auto read = LevelFileReader::readText(text);
        ASSERT_TRUE(read.ok) << read.error;
        const auto findings = LevelChecker(ScreenCells::builtIn()).check(read.file);
        std::vector<std::string> missing;
        for (const auto& f : findings) {
            // Any other rule ends the test here, since the list compared below is meant to hold
            // missing level numbers only.
            ASSERT_EQ(f.rule, "level-number") << describe(findings);
            // Bounds the length of each finding, while the comparison after the loop bounds their
            // number and requires the gaps in rising order.
            EXPECT_LT(f.format().size(), 300u);
            missing.push_back(f.text);
        }
        EXPECT_EQ(missing, c.missing) << describe(findings);
    }
}
