// Broken screen designs: each fails its read with one message naming the file, the line, the
// object and the fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/Errors.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/ScreenLoader.h"
#include "tests/engine/ScreenLoaderTestProbe.h"

namespace {

// Writes small broken screen designs to disk one by one, reads each with ScreenLoader::read and
// compares the full text of the DesignError it must throw. A table holds the designs and the
// expected messages; the fixture supplies the registry, the resources and a temporary directory,
// and the path it returns for a written file is what the message must begin with. Two more tests
// read a design whose repeated names must still resolve, and a path with no file behind it. No
// world is built here, so the faults must come out of the read itself.
struct BadDesign {
    // Also part of one check: NameMismatch expects its own stem in the message, because that
    // design calls itself HomeScreen. The other rows leave the screen's name out, so their stems
    // are free.
    const char* name;     // file stem
    // The text must start right after the opening bracket of the raw literal: a line break there
    // would push every expected line number up by one. In UnknownField the Image is on the third
    // line, hence "3:".
    const char* xml;      // line 1 is the first line of the literal
    // Begins with the line number. For BadInt the test expects the written path, then ":", then
    // "3: object 'Canvas': field 'count' of Probe: not a whole number: '3.5'". The whole text is
    // compared, so a change of wording in the loader has to be made here too.
    const char* message;  // after "FILE:"
};

const BadDesign kBadDesigns[] = {
    // --- the file as XML
    {"NotXml", R"(<Screen>
  <Object name="a">
</Screen>)",
     "3: not well-formed XML: Start-end tags mismatch"},
    {"WrongRoot", R"(<Scene/>)", "1: the design's element is <Scene>, expected <Screen>"},
    {"TwoRoots", R"(<Screen/>
<Screen/>)",
     "2: a design has one <Screen> element, found a second <Screen>"},
    {"NameMismatch", R"(<Screen name="HomeScreen"/>)",
     "1: the screen is named 'HomeScreen' but its file is NameMismatch.xml"},
    {"UnknownScreenElement", R"(<Screen>
  <Objects/>
</Screen>)",
     "2: unknown element <Objects> in <Screen> (expected SortingLayers, Templates or Object)"},
    {"LayerTwice", R"(<Screen>
  <SortingLayers>Default TopMost TopMost</SortingLayers>
</Screen>)",
     "2: sorting layer 'TopMost' given twice"},
    {"DefaultNotFirst", R"(<Screen>
  <SortingLayers>TopMost Default</SortingLayers>
</Screen>)",
     "2: sorting layer 'Default' is always the first"},

    // --- objects
    {"NoName", R"(<Screen>
  <Object name="Canvas">
    <Object tag="Tile"/>
  </Object>
</Screen>)",
     "3: object 'Canvas': an <Object> without a name"},
    {"SlashInName", R"(<Screen>
  <Object name="a/b"/>
</Screen>)",
     "2: object 'a/b': an object name cannot hold '/' (it separates the parts of a path)"},
    {"UnknownAttribute", R"(<Screen>
  <Object name="Canvas">
    <Object name="Grid" colour="#FFFFFF"/>
  </Object>
</Screen>)",
     "3: object 'Canvas/Grid': unknown attribute 'colour' on <Object> (use name, tag, active, keep, "
     "x, y, z, rotation, scale, scaleX, scaleY, width, height)"},
    {"BadNumber", R"(<Screen>
  <Object name="Canvas" x="1,5"/>
</Screen>)",
     "2: object 'Canvas': attribute 'x': not a number: '1,5'"},
    {"BadBool", R"(<Screen>
  <Object name="Canvas" active="yes"/>
</Screen>)",
     "2: object 'Canvas': attribute 'active': not true or false: 'yes'"},
    {"ScaleTwice", R"(<Screen>
  <Object name="Canvas" scale="2" scaleX="3"/>
</Screen>)",
     "2: object 'Canvas': give either scale or scaleX/scaleY, not both"},
    {"KeptChild", R"(<Screen>
  <Object name="Canvas">
    <Object name="Audio" keep="true"/>
  </Object>
</Screen>)",
     "3: object 'Canvas/Audio': keep=\"true\" works on root objects only"},
    {"StrayText", R"(<Screen>
  <Object name="Canvas">
    hello
  </Object>
</Screen>)",
     "3: object 'Canvas': unexpected text 'hello' in <Object>"},

    // --- components and fields
    {"UnknownType", R"(<Screen>
  <Object name="Canvas">
    <Object name="Grid">
      <Imag/>
    </Object>
  </Object>
</Screen>)",
     "4: object 'Canvas/Grid': unknown component type 'Imag'"},
    {"UnknownField", R"(<Screen>
  <Object name="Canvas">
    <Image colour="#FFFFFF"/>
  </Object>
</Screen>)",
     "3: object 'Canvas': Image has no field 'colour'"},
    {"ListAsAttribute", R"(<Screen>
  <Object name="Canvas">
    <Probe items="a b"/>
  </Object>
</Screen>)",
     "3: object 'Canvas': field 'items' of Probe is a list: give it as <List field=\"items\">...</List>"},
    {"SingleAsList", R"(<Screen>
  <Object name="Canvas">
    <Probe>
      <List field="target">Canvas</List>
    </Probe>
  </Object>
</Screen>)",
     "4: object 'Canvas': field 'target' of Probe holds one value: give it as an attribute"},
    {"ListTwice", R"(<Screen>
  <Object name="Canvas">
    <Probe>
      <List field="words">a</List>
      <List field="words">b</List>
    </Probe>
  </Object>
</Screen>)",
     "5: object 'Canvas': field 'words' of Probe is set twice"},
    {"UnknownElementInComponent", R"(<Screen>
  <Object name="Canvas">
    <Probe>
      <Field name="count">3</Field>
    </Probe>
  </Object>
</Screen>)",
     "4: object 'Canvas': unknown element <Field> in <Probe> (expected List or OnClick)"},
    {"BadInt", R"(<Screen>
  <Object name="Canvas">
    <Probe count="3.5"/>
  </Object>
</Screen>)",
     "3: object 'Canvas': field 'count' of Probe: not a whole number: '3.5'"},
    {"BadColour", R"(<Screen>
  <Object name="Canvas">
    <Image color="red"/>
  </Object>
</Screen>)",
     "3: object 'Canvas': field 'color' of Image: not a colour (#RRGGBB or #RRGGBBAA): 'red'"},

    // --- references
    {"MissingObject", R"(<Screen>
  <Object name="Canvas">
    <Probe target="Nobody"/>
  </Object>
</Screen>)",
     "3: object 'Canvas': field 'target' of Probe: no object named 'Nobody'"},
    {"AmbiguousObject", R"(<Screen>
  <Object name="A"><Object name="Cell"/></Object>
  <Object name="B"><Object name="Cell"/></Object>
  <Object name="Holder">
    <Probe>
      <List field="items">A Cell</List>
    </Probe>
  </Object>
</Screen>)",
     "6: object 'Holder': field 'items' of Probe: object name 'Cell' is ambiguous (A/Cell, B/Cell): "
     "use a path"},
    {"MissingPath", R"(<Screen>
  <Object name="A"><Object name="Cell"/></Object>
  <Object name="Holder">
    <Probe target="A/Nope"/>
  </Object>
</Screen>)",
     "4: object 'Holder': field 'target' of Probe: no object at path 'A/Nope'"},
    {"ComponentOnBareObject", R"(<Screen>
  <Object name="Cell"/>
  <Object name="Holder">
    <Probe buddy="Cell"/>
  </Object>
</Screen>)",
     "4: object 'Holder': field 'buddy' of Probe: object 'Cell' has no components"},
    {"MissingTemplate", R"(<Screen>
  <Object name="Holder">
    <Probe tile="LetterTile"/>
  </Object>
</Screen>)",
     "3: object 'Holder': field 'tile' of Probe: no template named 'LetterTile'"},
    {"MissingPicture", R"(<Screen>
  <Object name="Canvas">
    <Object name="Logo">
      <Image picture="nothing"/>
    </Object>
  </Object>
</Screen>)",
     "4: object 'Canvas/Logo': field 'picture' of Image: no picture named 'nothing'"},
    {"MissingText", R"(<Screen>
  <Object name="Reader">
    <Probe doc="levels"/>
  </Object>
</Screen>)",
     "3: object 'Reader': field 'doc' of Probe: no text resource named 'levels'"},

    // --- button bindings
    {"OnClickOutsideButton", R"(<Screen>
  <Object name="Holder">
    <Probe>
      <OnClick object="Holder" component="Probe" operation="Ping"/>
    </Probe>
  </Object>
</Screen>)",
     "4: object 'Holder': <OnClick> belongs to a Button, not to Probe"},
    {"OnClickWithoutOperation", R"(<Screen>
  <Object name="Btn">
    <Button>
      <OnClick object="Btn" component="Probe"/>
    </Button>
  </Object>
</Screen>)",
     "4: object 'Btn': <OnClick> needs operation=\"...\""},
    {"OnClickUnknownObject", R"(<Screen>
  <Object name="Btn">
    <Button>
      <OnClick object="GameController" component="Probe" operation="Ping"/>
    </Button>
  </Object>
</Screen>)",
     "4: object 'Btn': OnClick: no object named 'GameController'"},
    {"OnClickWrongComponent", R"(<Screen>
  <Object name="Btn">
    <Button>
      <OnClick object="Btn" component="Probe" operation="Ping"/>
    </Button>
  </Object>
</Screen>)",
     "4: object 'Btn': OnClick: object 'Btn' has no component Probe"},
    {"OnClickUnknownOperation", R"(<Screen>
  <Object name="Btn">
    <Probe/>
    <Button>
      <OnClick object="Btn" component="Probe" operation="shufle"/>
    </Button>
  </Object>
</Screen>)",
     "5: object 'Btn': OnClick: Probe has no operation 'shufle'"},
    {"OnClickBadArgument", R"(<Screen>
  <Object name="Btn">
    <Probe/>
    <Button>
      <OnClick object="Btn" component="Probe" operation="SetFlag" argument="yes"/>
    </Button>
  </Object>
</Screen>)",
     "5: object 'Btn': OnClick: argument of Probe.SetFlag: not true or false: 'yes'"},
    {"OnClickMissingArgument", R"(<Screen>
  <Object name="Btn">
    <Probe/>
    <Button>
      <OnClick object="Btn" component="Probe" operation="Add"/>
    </Button>
  </Object>
</Screen>)",
     "5: object 'Btn': OnClick: Probe.Add needs a whole number argument"},
    {"OnClickUnwantedArgument", R"(<Screen>
  <Object name="Btn">
    <Probe/>
    <Button>
      <OnClick object="Btn" component="Probe" operation="Ping" argument="1"/>
    </Button>
  </Object>
</Screen>)",
     "5: object 'Btn': OnClick: Probe.Ping takes no argument"},
    {"OnClickMissingObjectArgument", R"(<Screen>
  <Object name="Btn">
    <Probe/>
    <Button>
      <OnClick object="Btn" component="Probe" operation="Point" argument="Nobody"/>
    </Button>
  </Object>
</Screen>)",
     "5: object 'Btn': OnClick: argument of Probe.Point: no object named 'Nobody'"},

    // --- templates
    {"TemplateTwice", R"(<Screen>
  <Templates>
    <Template name="Tile"><Object name="t"/></Template>
    <Template name="Tile"><Object name="u"/></Template>
  </Templates>
</Screen>)",
     "4: template 'Tile' given twice"},
    {"TemplateTwoRoots", R"(<Screen>
  <Templates>
    <Template name="Tile">
      <Object name="t"/>
      <Object name="u"/>
    </Template>
  </Templates>
</Screen>)",
     "5: template 'Tile': a template has exactly one root <Object>"},
    {"TemplateFaultInside", R"(<Screen>
  <Templates>
    <Template name="Tile">
      <Object name="BLOCK_">
        <Object name="Label">
          <Probe count="many"/>
        </Object>
      </Object>
    </Template>
  </Templates>
</Screen>)",
     "6: template 'Tile', object 'BLOCK_/Label': field 'count' of Probe: not a whole number: 'many'"},
    {"TemplateNamesMissingObject", R"(<Screen>
  <Templates>
    <Template name="Tile">
      <Object name="BLOCK_">
        <Probe target="Wheel"/>
      </Object>
    </Template>
  </Templates>
  <Object name="Canvas"/>
</Screen>)",
     "5: template 'Tile', object 'BLOCK_': field 'target' of Probe: no object named 'Wheel'"},
};

// Each test gets its own registry and resources, but the directory on disk is shared by the tests
// and is left in place afterwards.
class ScreenLoaderErrorsTest : public ::testing::Test {
protected:
    ScreenLoaderErrorsTest() : resources(WW_TEST_FIXTURE_DIR) {
        // Both registrations must come before the first read. The designs use Image, Button and
        // Probe, and a type missing from the registry would be reported as an unknown component
        // type in place of the fault a row is about.
        engine::registerEngineTypes(registry);
        loader_test::registerProbe(registry);
        // Does nothing when the directory is already there, so each test may call it. The members,
        // dir among them, are initialised before this body runs.
        std::filesystem::create_directories(dir);
    }

    // Returns the path as the string that is then handed to read. Messages begin with that same
    // string, so the tests build their expected text from it and not from the bare name.
    std::string write(const std::string& name, const std::string& xml) {
        const auto file = dir / (name + ".xml");
        // The stream is a temporary: it is closed at the end of this statement, so the text is on
        // disk before read opens the file. Opening it also empties a file left by an earlier run.
        std::ofstream(file) << xml;
        return file.string();
    }

    engine::Registry registry;
    // No text is set on it, which is why the MissingText row can expect 'levels' to be unknown.
    engine::Resources resources;
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "ww_bad_designs";
};

// Uses checks that do not return, so one wrong row does not hide the rows after it. An exception
// of another type is not caught here and would end the loop at that row.
TEST_F(ScreenLoaderErrorsTest, EachBadDesignFailsWithOneMessageNamingFileAndObject) {
    for (const BadDesign& bad : kBadDesigns) {
        SCOPED_TRACE(bad.name);
        const std::string file = write(bad.name, bad.xml);
        try {
            (void)engine::ScreenLoader::read(file, registry, resources);
            // Reached when read returned without throwing. FAIL would leave the test here and skip
            // the remaining rows.
            ADD_FAILURE() << "read accepted " << bad.name;
        } catch (const engine::DesignError& e) {
            EXPECT_EQ(std::string(e.what()), file + ":" + bad.message);
        }
    }
}

// The counterpart of the AmbiguousObject row. Under BLOCK_ there is one Cell, so the plain name is
// enough there; "B/Cell" matches nothing inside the template and is looked up on the screen.
// Holder lies outside the template and has to use paths for both of its Cells.
TEST_F(ScreenLoaderErrorsTest, NamesResolveInTheCopyFirstAndPathsSettleAmbiguity) {
    // "Cell" is on the screen twice, but the template's own Cell wins; the screen's Cells are
    // reached by path.
    const std::string file = write("Resolving", R"(<Screen>
  <Templates>
    <Template name="Tile">
      <Object name="BLOCK_">
        <Probe target="Cell" helper="B/Cell"/>
        <Object name="Cell"/>
      </Object>
    </Template>
  </Templates>
  <Object name="A"><Object name="Cell"/></Object>
  <Object name="B"><Object name="Cell"/></Object>
  <Object name="Holder">
    <Probe target="A/Cell" helper="B/Cell" tile="Tile"/>
  </Object>
</Screen>)");
    // Checks acceptance alone. Which object a copy's fields end up pointing at is checked on built
    // copies, in TemplateCopyTest.
    EXPECT_NO_THROW((void)engine::ScreenLoader::read(file, registry, resources));
}

TEST_F(ScreenLoaderErrorsTest, AMissingFileIsADesignError) {
    // The directory outlives a run, so this name must not be used as a row's stem or written by
    // another test.
    const std::string file = (dir / "Nowhere.xml").string();
    // The resources argument is left out in this call: with no file to open, the read fails before
    // any resource could be looked up.
    try {
        (void)engine::ScreenLoader::read(file, registry);
        // FAIL returns from the test and does not throw, so the handler below does not see it.
        FAIL() << "read should fail";
    } catch (const engine::DesignError& e) {
        // There is no line to name, so a space follows the colon after the path, where the table's
        // messages have a number.
        EXPECT_EQ(std::string(e.what()), file + ": cannot read the screen design");
    }
}

}  // namespace
