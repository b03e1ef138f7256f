// Building screen designs: hierarchy and transforms, fields and references, button bindings,
// sorting layers, created-hook order, failed loads, and template copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Errors.h"
#include "engine/ScreenLoader.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/engine/ScreenLoaderTestProbe.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::ObjectRef;
using loader_test::journal;
using loader_test::Probe;
using testing_support::HeadlessWorld;

// Loads fixture designs into a headless world and checks the objects, fields, bindings and hooks
// that come out. Probe components write what happens to them into one shared journal, so a test
// clears it, acts, and compares the lines and their order. A failed screen load shows up as a log
// line with the old screen still in place, while a direct read or a template copy throws to its
// caller. The copy tests build on the same fixture, with LoaderGood already loaded.
const std::string kScreens = std::string(WW_TEST_FIXTURE_DIR) + "/screens/";

class ScreenLoaderTest : public ::testing::Test {
protected:
    // The world needs Probe registered before it reads a design, so the registration is passed in
    // at construction.
    ScreenLoaderTest() : w(WW_TEST_FIXTURE_DIR, loader_test::registerProbe) {
        // The journal is shared between tests, not owned by the fixture, so lines left by an
        // earlier test have to go first.
        journal.clear();
        // LoaderGood's Controller names this text in its doc field. Without it the load would
        // fail, as the test with bare resources shows.
        w.resources().setText("words", "alpha beta");
    }
    // The member w is destroyed after this body has run, so the clear in the constructor is still
    // needed for a fresh start.
    ~ScreenLoaderTest() override { journal.clear(); }

    engine::World& world() { return w.world(); }
    // Any object by its path of names, inactive ones too (World::find sees active ones only).
    engine::GameObject& at(const std::vector<std::string>& path) {
        // Null means the walk is still above the roots. For {"Canvas", "Board"} the first pass
        // searches the world's roots, the second the children of Canvas.
        engine::GameObject* o = nullptr;
        for (const std::string& name : path) {
            const auto& ids = o ? o->childIds() : world().roots();
            engine::GameObject* next = nullptr;
            // The loop runs on after a match, so among siblings of one name the last is taken.
            for (engine::ObjectId id : ids)
                if (world().get(id).name() == name) next = &world().get(id);
            // Throws because the method has to return a reference; the uncaught exception fails
            // the test and names the missing part of the path.
            if (next == nullptr) throw std::runtime_error("no object " + name);
            o = next;
        }
        // The path must hold at least one name: with an empty one o would still be null here.
        return *o;
    }
    Probe& probeOn(const std::vector<std::string>& path) {
        Probe* p = at(path).getComponent<Probe>();
        if (p == nullptr) throw std::runtime_error("no probe on " + path.back());
        return *p;
    }
    // Keeps the order of the world's root list, so a comparison checks the order as well as the
    // names.
    std::vector<std::string> rootNames() {
        std::vector<std::string> out;
        for (engine::ObjectId id : world().roots()) out.push_back(world().get(id).name());
        return out;
    }

    HeadlessWorld w;
};

TEST_F(ScreenLoaderTest, BuildsTheHierarchyWithTransformsInDesignOrder) {
    world().loadScreenNow("LoaderGood");
    // A failed load does not throw; it logs. The last log line is therefore printed as the reason,
    // and it is evaluated only when the check fails, so an empty log does no harm after a good
    // load.
    ASSERT_EQ(world().currentScreen(), "LoaderGood") << w.log.lines().back();
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"Canvas", "Audio"}));

    engine::GameObject& canvas = at({"Canvas"});
    ASSERT_EQ(canvas.childCount(), 3u);
    EXPECT_EQ(canvas.child(0).name(), "Controller");
    EXPECT_EQ(canvas.child(1).name(), "Board");
    EXPECT_EQ(canvas.child(2).name(), "ShuffleBtn");
    EXPECT_FLOAT_EQ(canvas.localScale().x, 0.005208333f);
    EXPECT_FLOAT_EQ(canvas.localScale().y, 0.005208333f);
    EXPECT_EQ(canvas.size(), (engine::Vec2{1080, 1920}));
    ASSERT_NE(canvas.getComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(canvas.getComponent<engine::Canvas>()->sortingLayer, "TopMost");

    engine::GameObject& board = at({"Canvas", "Board"});
    // Local values, measured against Canvas, so the small scale of Canvas does not enter here.
    EXPECT_EQ(board.localPosition(), (engine::Vec3{10, 20, -1}));
    EXPECT_FLOAT_EQ(board.localRotation(), 45);
    EXPECT_EQ(board.localScale(), (engine::Vec2{2, 3}));
    EXPECT_EQ(board.size(), (engine::Vec2{300, 400}));
    // Board's own flag. Because it is off, the objects below have to be reached by walking ids,
    // and Late gets no start hook in the hook test.
    EXPECT_FALSE(board.activeSelf());
    EXPECT_EQ(board.tag(), "Grid");
    EXPECT_EQ(board.child(0).name(), "Cell");
    EXPECT_EQ(board.child(1).name(), "Late");

    // Defaults where the design says nothing.
    engine::GameObject& cell = at({"Canvas", "Board", "Cell"});
    EXPECT_EQ(cell.localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(cell.localScale(), (engine::Vec2{1, 1}));
    EXPECT_EQ(cell.size(), (engine::Vec2{100, 100}));
    EXPECT_TRUE(cell.activeSelf());
    EXPECT_EQ(cell.tag(), "Untagged");

    EXPECT_TRUE(at({"Audio"}).keptAcrossLoads());
    EXPECT_FALSE(canvas.keptAcrossLoads());
    // Two components of one type on one object, in design order.
    ASSERT_EQ(at({"Audio"}).componentIds().size(), 2u);
    // Looked up by position because getComponent takes just a type and both components are Probes.
    // The cast is unchecked: it relies on the design having a Probe in second place.
    EXPECT_EQ(static_cast<Probe&>(world().get(at({"Audio"}).componentIds().at(1))).label, "audio 2");
}

TEST_F(ScreenLoaderTest, AssignsEveryKindOfFieldIncludingForwardReferences) {
    world().loadScreenNow("LoaderGood");
    ASSERT_EQ(world().currentScreen(), "LoaderGood") << w.log.lines().back();
    Probe& c = probeOn({"Canvas", "Controller"});
    engine::GameObject& late = at({"Canvas", "Board", "Late"});

    // Late comes after Controller in the design: a forward reference, by path and by name.
    EXPECT_TRUE(c.target == late.ref());
    // Asserted before the reference is followed in the next check, which compares addresses to
    // prove it is the very component on Late.
    ASSERT_TRUE(c.buddy);
    EXPECT_EQ(&c.buddy.get(), late.getComponent<Probe>());
    ASSERT_EQ(c.items.size(), 3u);
    EXPECT_TRUE(c.items.at(0) == at({"Canvas", "Board", "Cell"}).ref());
    EXPECT_TRUE(c.items.at(1) == late.ref());
    // The last entry is the object that carries the list: an object may refer to itself.
    EXPECT_TRUE(c.items.at(2) == at({"Canvas", "Controller"}).ref());
    // The empty third entry must survive; a list that dropped empty entries would have size 2.
    EXPECT_EQ(c.words, (std::vector<std::string>{"Nice Work", "Good", ""}));
    ASSERT_TRUE(c.tile);
    EXPECT_EQ(c.tile->name, "Tile");

    EXPECT_EQ(c.count, 3);
    EXPECT_FLOAT_EQ(c.speed, 2.5f);
    EXPECT_TRUE(c.flag);
    // Alpha is 128 of 255, about 0.502: colours with alpha are written with eight hex digits, two
    // for each channel.
    EXPECT_EQ(c.tint, (engine::Color{1, 0, 0, 128.0f / 255.0f}));
    EXPECT_EQ(c.phrase, "Nice Work");
    ASSERT_TRUE(c.doc);
    EXPECT_EQ(c.doc->text, "alpha beta");
    EXPECT_EQ(c.mat, w.resources().material("LineMat"));  // shared, not a copy
    ASSERT_TRUE(c.clip);
    EXPECT_EQ(c.clip->name, "click_v1");
    ASSERT_TRUE(c.art);
    EXPECT_EQ(c.art->nativeSize, (engine::Vec2{64, 32}));

    auto* image = at({"Canvas", "ShuffleBtn"}).getComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->picture, c.art);
    EXPECT_EQ(image->color, (engine::Color{0, 1, 0, 1}));
}

TEST_F(ScreenLoaderTest, CreatedHooksRunInDesignOrderAndStartWaitsAFrame) {
    // The created hooks have run by the time this returns; no step is needed.
    world().loadScreenNow("LoaderGood");
    // "buddy late": Late's own fields were set before Controller's created hook ran.
    EXPECT_EQ(journal, (std::vector<std::string>{"controller created, buddy late", "late created",
                                                 "audio 1 created", "audio 2 created"}));
    journal.clear();
    w.step();
    // Late sits under the inactive Board: it does not start.
    EXPECT_EQ(journal, (std::vector<std::string>{"controller start", "audio 1 start", "audio 2 start"}));
}

// Start hooks that are still waiting run when the draw list is asked for, or else in the next
// frame, whichever comes first. Each round loads the same screen afresh and expects one start.
TEST_F(ScreenLoaderTest, AScreenLoadedAtAFramesEndStartsBeforeItIsFirstDrawn) {
    // At a frame's end (as a button asks for it), and at once (as the program starts).
    for (const bool atOnce : {false, true}) {
        SCOPED_TRACE(atOnce ? "at once" : "at the frame's end");
        journal.clear();
        if (atOnce) {
            world().loadScreenNow("LoaderPlain");
        } else {
            world().loadScreen("LoaderPlain");
            // The load happens at the end of this step, too late for the new objects to start in
            // it. That is why the journal holds the created line alone.
            w.step();
        }
        EXPECT_EQ(journal, (std::vector<std::string>{"plain created"}));
        // Called for its effect on the waiting start hooks; the list itself is not used.
        world().drawList();
        EXPECT_EQ(journal, (std::vector<std::string>{"plain created", "plain start"}))
            << "started before anything of it is drawn";
        w.step();
        world().drawList();
        EXPECT_EQ(journal.size(), 2u) << "and only once";
    }
    // A world that is never drawn starts the screen in its next frame, as before.
    journal.clear();
    world().loadScreen("LoaderPlain");
    w.step();
    // The first step ends with the load, and this one runs the start hook with no drawing in
    // between.
    w.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"plain created", "plain start"}));
}

TEST_F(ScreenLoaderTest, ButtonBindingsCallTheirOperationsWithTheirArguments) {
    world().loadScreenNow("LoaderGood");
    auto* button = at({"Canvas", "ShuffleBtn"}).getComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    // The bindings below run all the same: click() itself does not look at this flag.
    EXPECT_FALSE(button->interactable);
    ASSERT_EQ(button->onClick.size(), 4u);
    journal.clear();

    button->click();
    // One binding of each argument kind, run in order: none, whole number, true or false, object.
    EXPECT_EQ(journal, (std::vector<std::string>{"controller ping", "controller add 7",
                                                 "late flag false", "controller points at Cell"}));
    Probe& c = probeOn({"Canvas", "Controller"});
    // The design sets count to 3, and the second binding adds 7.
    EXPECT_EQ(c.count, 10);
    EXPECT_TRUE(c.pointed == at({"Canvas", "Board", "Cell"}).ref());
    // Late sits under the inactive Board, yet its operation was called.
    EXPECT_FALSE(probeOn({"Canvas", "Board", "Late"}).flag);
}

TEST_F(ScreenLoaderTest, SortingLayersComeFromEachScreen) {
    world().loadScreenNow("LoaderGood");
    EXPECT_EQ(world().sortingLayers(), (std::vector<std::string>{"Default", "ClineP", "TopMost"}));
    world().loadScreenNow("LoaderPlain");
    ASSERT_EQ(world().currentScreen(), "LoaderPlain");
    // The list is replaced, not extended: ClineP and TopMost went with the old screen.
    EXPECT_EQ(world().sortingLayers(), (std::vector<std::string>{"Default"}));
    // The kept object came along; the rest of the old screen is gone.
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"Audio", "Plain"}));
}

TEST_F(ScreenLoaderTest, ABrokenDesignLeavesTheCurrentScreenAndLogsOneLine) {
    struct Case {
        std::string screen;
        std::string message;
    };
    // One design exists but names a picture that does not; the other has no file, so its message
    // carries no line number.
    const std::vector<Case> cases = {
        {"LoaderBrokenPicture",
         kScreens + "LoaderBrokenPicture.xml:4: object 'Canvas/Logo': field 'picture' of Image: "
                    "no picture named 'no_such_picture'"},
        {"NoSuchScreen", kScreens + "NoSuchScreen.xml: cannot read the screen design"},
    };
    world().loadScreenNow("LoaderGood");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // The log keeps growing over the cases, so each one is measured against the count before
        // it.
        const std::size_t before = w.log.lines().size();
        journal.clear();
        world().loadScreenNow(c.screen);
        EXPECT_EQ(world().currentScreen(), "LoaderGood");
        EXPECT_EQ(rootNames(), (std::vector<std::string>{"Canvas", "Audio"}));
        EXPECT_TRUE(journal.empty());
        ASSERT_EQ(w.log.lines().size(), before + 1);
        EXPECT_EQ(w.log.lines().back(), "load screen " + c.screen + ": " + c.message);
    }
    w.step();
    // The old Controller is still there after a frame, so a failed load leaves a world that keeps
    // running.
    EXPECT_EQ(probeOn({"Canvas", "Controller"}).label, "controller");
}

TEST_F(ScreenLoaderTest, AFaultFoundWhileBuildingTakesAwayWhatWasMade) {
    // Panel carries an Image, not the Probe the buddy field wants: only the build can tell.
    world().loadScreenNow("LoaderWrongComponent");
    // Exactly one line, as the world is new and this is its first load.
    ASSERT_EQ(w.log.lines().size(), 1u);
    EXPECT_EQ(w.log.lines().back(),
              "load screen LoaderWrongComponent: " + kScreens +
                  "LoaderWrongComponent.xml:6: object 'Holder': field 'buddy' of Probe: object "
                  "Panel has no such component");
    // The roots are checked after a full frame, which gives the removal of the half-built objects
    // time to finish.
    w.step();
    EXPECT_TRUE(world().roots().empty());
    EXPECT_TRUE(journal.empty());  // no hook of the half-built screen ran
}

TEST_F(ScreenLoaderTest, TextResourcesAreCheckedWhenReadThroughTheWorldsResources) {
    const std::string file = kScreens + "LoaderGood.xml";
    // Same fixture folder and, below, the same registry as the world, so the text is the one
    // difference between the failing read and the passing one.
    engine::Resources bare(WW_TEST_FIXTURE_DIR);  // knows no "words"
    try {
        (void)engine::ScreenLoader::read(file, world().registry(), bare);
        FAIL() << "read should fail";
    } catch (const engine::DesignError& e) {
        EXPECT_EQ(std::string(e.what()), file + ":28: object 'Canvas/Controller': field 'doc' of "
                                                "Probe: no text resource named 'words'");
    }
    EXPECT_NO_THROW((void)engine::ScreenLoader::read(file, world().registry(), w.resources()));
}

class TemplateCopyTest : public ScreenLoaderTest {
protected:
    TemplateCopyTest() {
        // Runs after the base constructor, which has set the text this screen needs. The start
        // hooks of the screen must also be over when this returns: the first copy test later
        // expects start lines from its copies alone.
        w.load("LoaderGood");
        journal.clear();
    }
    // Goes through Controller on each call, so it works while LoaderGood is the current screen. A
    // test that loads another screen has to take its reference beforehand.
    engine::TemplateRef tile() { return probeOn({"Canvas", "Controller"}).tile; }
};

TEST_F(TemplateCopyTest, TwoCopiesAreIndependentAndPointInsideThemselves) {
    const ObjectRef canvas = at({"Canvas"}).ref();
    const ObjectRef a = world().instantiate(tile(), canvas);
    const ObjectRef b = world().instantiate(tile(), canvas);
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(a == b);
    // Controller, Board and ShuffleBtn, plus the two copies.
    EXPECT_EQ(canvas->childCount(), 5u);

    for (const ObjectRef& copy : {a, b}) {
        EXPECT_EQ(copy->name(), "BLOCK_");
        EXPECT_TRUE(copy->parent() == canvas);
        EXPECT_EQ(copy->tag(), "Tile");
        EXPECT_EQ(copy->localPosition(), (engine::Vec3{5, -2, 0}));  // the template's own placement
        EXPECT_FLOAT_EQ(copy->localRotation(), 30);
        EXPECT_EQ(copy->localScale(), (engine::Vec2{0.5f, 0.5f}));
        EXPECT_EQ(copy->size(), (engine::Vec2{120, 130}));
        engine::GameObject& face = copy->child(0);
        Probe* root = copy->getComponent<Probe>();
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(root->target == face.ref());
        EXPECT_EQ(&root->buddy.get(), face.getComponent<Probe>());
        // Board is not part of the template, so both copies share the one on the screen, while
        // target and buddy lead into the copy itself.
        EXPECT_TRUE(root->helper == at({"Canvas", "Board"}).ref());  // from the screen
        EXPECT_TRUE(face.getComponent<Probe>()->target == copy);
    }
    EXPECT_FALSE(a->child(0).ref() == b->child(0).ref());
    // Written during instantiate, without a step: parent before child, and with the fields set
    // before the hooks run.
    EXPECT_EQ(journal, (std::vector<std::string>{"tile created, buddy face", "face created",
                                                 "tile created, buddy face", "face created"}));

    // Bindings of a copy reach the copy's own components, and the screen's.
    journal.clear();
    b->getComponent<engine::Button>()->click();
    EXPECT_EQ(journal, (std::vector<std::string>{"tile points at Face", "controller says tile pressed"}));
    EXPECT_TRUE(b->getComponent<Probe>()->pointed == b->child(0).ref());
    EXPECT_FALSE(a->getComponent<Probe>()->pointed);

    // Renaming a copy changes nothing for the next: names in designs are design names.
    a->setName("BLOCK_1");
    const ObjectRef c = world().instantiate(tile(), {});
    EXPECT_TRUE(c->getComponent<Probe>()->target == c->child(0).ref());
    EXPECT_EQ(world().roots().back(), c.id());  // a null parent makes a root

    journal.clear();
    // Each copy has a Probe on its root and one on its face, so three copies write 2 times 3
    // lines.
    w.step();
    EXPECT_EQ(journal.size(), 6u);  // start hooks of the three copies
}

TEST_F(TemplateCopyTest, ATemplateOutlivesItsDesignButNotTheObjectsItNames) {
    // The kept Audio object holds the template; the design it came from was released.
    const engine::TemplateRef held = probeOn({"Audio"}).tile;
    // Canvas goes away here and Board with it, so the template's helper field now names an object
    // that no longer exists.
    w.load("LoaderPlain");
    journal.clear();
    ASSERT_TRUE(held);
    EXPECT_EQ(held->name, "Tile");
    const std::size_t roots = world().roots().size();
    try {
        world().instantiate(held, {});
        FAIL() << "the copy should fail";
    } catch (const engine::DesignError& e) {
        EXPECT_EQ(std::string(e.what()),
                  kScreens + "LoaderGood.xml:8: template 'Tile', object 'BLOCK_': field 'helper' "
                             "of Probe: object 'Board' of screen 'LoaderGood' is gone");
    }
    w.step();
    EXPECT_EQ(world().roots().size(), roots);  // the half-made copy went away
    EXPECT_TRUE(journal.empty());
}

TEST_F(TemplateCopyTest, ACopyUnderADestroyedParentIsRefused) {
    const ObjectRef cell = probeOn({"Canvas", "Controller"}).items.at(0);
    world().destroy(cell);
    w.step();
    // A dead parent must not be treated like the null parent, which makes a root.
    EXPECT_THROW(world().instantiate(tile(), cell), engine::MissingObject);
}

}  // namespace
