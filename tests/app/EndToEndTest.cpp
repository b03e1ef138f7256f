// The real program, run headless (offscreen video, software renderer, disk or dummy audio)
// with automation scripts: what it draws, logs, plays and returns.
#include <gtest/gtest.h>

#include <array>

#include <SDL.h>
#include <SDL_image.h>
#include <sqlite3.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/support/FileText.h"
#include "tests/support/ProgramRun.h"

// Each test starts the program as a process of its own in a fresh temporary folder and judges it
// by its exit code, its captured output and the files it leaves. The fixture supplies the folder
// and the environment overrides, script() writes the automation script there, and run() starts the
// program and gathers an Outcome. A script must be written before the run that names it, and
// relative names for scripts and shots resolve inside the folder. Screenshots are then decoded by
// Image and checked pixel by pixel.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The tests tell three endings apart: 0 for a normal end, 1 for a script fault or a screen that
// cannot load, 2 for a bad option. The -1 stands only until a run fills it in.
struct Outcome {
    int exitCode = -1;
    std::string log;  // standard error
    std::string out;  // standard output
};

using testing_support::fileText;

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // folders. Clearing the folder first matters because process ids are reused and a failed
        // test leaves its files behind.
        dir = fs::temp_directory_path() / ("ww_e2e_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // These are defaults that a test may replace before it calls run(), as the audio tests do
        // with the disk driver. Offscreen video and the software renderer need neither a display
        // nor a graphics card.
        env["SDL_VIDEODRIVER"] = "offscreen";
        env["SDL_RENDER_DRIVER"] = "software";
        env["SDL_AUDIODRIVER"] = "dummy";
        // Keeps a run that is given no --data-dir away from the real user's saved data.
        env["XDG_DATA_HOME"] = (dir / "xdg").string();
    }
    void TearDown() override {
        // After a failure, fatal or not, the folder stays, so its logs, shots and script can be
        // looked at.
        if (!HasFailure()) fs::remove_all(dir);
    }

    // The temporary stream closes at the end of the statement, so the text is on disk before a run
    // starts. A second call replaces the earlier script.
    void script(const std::string& text) const { std::ofstream(dir / "run.script") << text; }

    // Runs the program in the test's folder with the given arguments.
    Outcome run(const std::vector<std::string>& args) const {
        // The inherited environment goes through a map so that an override replaces the variable
        // of the same name. Simply appending it would leave two entries for one name, and which
        // one counts would be up to the reader.
        std::map<std::string, std::string> all;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string kv = *e;
            // Only the first '=' separates name from value, so a value may hold more of them:
            // "A=b=c" gives "A" and "b=c". An entry without '=' is dropped.
            const auto eq = kv.find('=');
            if (eq != std::string::npos) all[kv.substr(0, eq)] = kv.substr(eq + 1);
        }
        for (const auto& [k, v] : env) all[k] = v;
        std::vector<std::string> envText;
        for (const auto& [k, v] : all) envText.push_back(k + "=" + v);
        std::vector<std::string> argText{WW_APP_BINARY};
        argText.insert(argText.end(), args.begin(), args.end());
        testing_support::ProgramRun program;
        program.argv = std::move(argText);
        program.environment = std::move(envText);
        program.errFile = dir / "stderr.txt";
        program.outFile = dir / "stdout.txt";
        // Working in the test's folder is what lets tests pass bare names such as run.script and
        // end.png and then look for them under dir.
        program.workDir = dir;
        Outcome r;
        r.exitCode = testing_support::exitCodeOf(testing_support::startProgram(program));
        r.log = fileText(program.errFile);
        r.out = fileText(program.outFile);
        return r;
    }

    // Seed, clock and time step are fixed so that a run draws the same picture each time; the step
    // is a sixtieth of a second. The caller's arguments come last, and tests rely on the later of
    // two equal options winning: "--window 800x960" has to override the 540x960 given here.
    std::vector<std::string> demo(std::vector<std::string> more) const {
        std::vector<std::string> a{"--assets", WW_DEMO_DIR, "--screen", "Demo", "--window", "540x960",
                                   "--data-dir", (dir / "data").string(), "--seed", "7",
                                   "--now", "2026-01-01T12:00:00", "--fixed-dt", "0.0166667"};
        a.insert(a.end(), more.begin(), more.end());
        return a;
    }

    fs::path dir;
    std::map<std::string, std::string> env;
};

// Owns the decoded picture and frees it once, which is why copying is deleted. A missing or
// unreadable file leaves surface null, so a test must check it before reading pixels.
struct Image {
    explicit Image(const fs::path& file) : surface(IMG_Load(file.c_str())) {
        if (surface != nullptr) {
            // The conversion fixes the layout at four bytes per pixel, in memory order red, green,
            // blue, alpha on any machine. All the pixel reads here index p[0] to p[2] on that
            // basis, whatever format the file was decoded to.
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(surface);
            surface = rgba;
        }
    }
    ~Image() {
        if (surface != nullptr) SDL_FreeSurface(surface);
    }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    // The colour at a point of the 1080 x 1920 design, in a 540 x 960 shot.
    std::string at(int refX, int refY) const {
        // Rows are stepped by pitch, as a surface may pad them beyond width times four. Design
        // coordinates are halved and rounded down: (696, 1540) reads pixel (348, 770), and 105
        // becomes 52. The point must lie inside the picture.
        const auto* p = static_cast<const Uint8*>(surface->pixels) + (refY / 2) * surface->pitch + (refX / 2) * 4;
        // Eight characters hold '#', six hex digits and the closing zero.
        char text[8];
        std::snprintf(text, sizeof text, "#%02X%02X%02X", p[0], p[1], p[2]);
        return text;
    }
    // Counts pixels whose three channels each lie less than 30 from the wanted colour, which lets
    // in slightly blended ones. The corners are design coordinates, halved as in at(), and the
    // right and bottom limits are excluded.
    int countNear(int r, int g, int b, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0 / 2; y < y1 / 2; ++y)
            for (int x = x0 / 2; x < x1 / 2; ++x) {
                const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
                n += std::abs(p[0] - r) < 30 && std::abs(p[1] - g) < 30 && std::abs(p[2] - b) < 30;
            }
        return n;
    }
    SDL_Surface* surface;
};

TEST_F(Program, DemoScriptDrawsTheScreenAndPlaysAnEffect) {
    // SDL's disk driver writes the mixed samples to the named file instead of a device, so the
    // test can read what would have been heard.
    env["SDL_AUDIODRIVER"] = "disk";
    env["SDL_DISKAUDIOFILE"] = (dir / "audio.raw").string();
    script("# the demo screen, driven like a player would\n"
           "0.2 tap Shuffle\n"
           "swipe CAT\n"
           "0.5 sound correct2\n"
           "0.6 shot mid.png\n"
           "1.4 quit\n");
    const Outcome r = run(demo({"--script", "run.script", "--screenshot", "end.png"}));
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("first frame presented"), std::string::npos) << r.log;
    // Catches a failure that the program logs but survives, which the exit code alone would not
    // show.
    EXPECT_EQ(r.log.find("could not"), std::string::npos) << r.log;
    ASSERT_TRUE(fs::exists(dir / "mid.png"));

    const Image shot(dir / "end.png");
    ASSERT_NE(shot.surface, nullptr);
    ASSERT_EQ(shot.surface->w, 540);
    ASSERT_EQ(shot.surface->h, 960);
    EXPECT_EQ(shot.at(40, 940), "#1E3A5F") << "background";
    EXPECT_EQ(shot.at(300, 720), "#F5A623") << "filled part of the progress bar";
    EXPECT_EQ(shot.at(800, 720), "#D5DEE8") << "the rest of the bar";
    EXPECT_EQ(shot.at(696, 1480 + 60), "#FFF3D6") << "tile A, an SVG circle";
    EXPECT_EQ(shot.at(160, 1810), "#7ED321") << "the turned square";
    // This point lies 55 to the left of and above the square's centre. Seeing the background
    // there, while the centre is green, shows that the corner has moved away with the turn.
    EXPECT_EQ(shot.at(160 - 55, 1810 - 55), "#1E3A5F") << "outside the turned square";
    EXPECT_EQ(shot.at(920, 1810 + 55), "#F5A623") << "shuffle button";
    // The area is 500 by 60 pixels of the shot, 30000 in all, so over a thousand near-white ones
    // mean real text and not a few stray dots.
    EXPECT_GT(shot.countNear(255, 255, 255, 40, 140, 1040, 260), 1000) << "the title's letters";

    const std::string audio = fileText(dir / "audio.raw");
    ASSERT_FALSE(audio.empty()) << "the disk audio driver wrote nothing";
    std::size_t loud = 0;
    // Each pair of bytes is one signed 16-bit sample, low byte first: 0x10 then 0x27 gives 0x2710,
    // or 10000, which counts as loud. The casts to unsigned char keep a low byte of 0x80 or more
    // from spreading its sign over the high byte. An odd last byte is ignored.
    for (std::size_t i = 0; i + 1 < audio.size(); i += 2) {
        const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(audio[i]) |
                                                      (static_cast<unsigned char>(audio[i + 1]) << 8));
        loud += std::abs(sample) > 1000;
    }
    EXPECT_GT(loud, 1000u) << "the effect's samples reach the output";
}

TEST_F(Program, NothingReachesTheAudioOutputWithoutAnEffect) {
    env["SDL_AUDIODRIVER"] = "disk";
    env["SDL_DISKAUDIOFILE"] = (dir / "audio.raw").string();
    script("0.6 quit\n");
    ASSERT_EQ(run(demo({"--script", "run.script"})).exitCode, 0);
    const std::string audio = fileText(dir / "audio.raw");
    // An empty file would also pass the search for a non-zero byte below, so the driver must first
    // be shown to have written something. Silence in signed samples is all zero bytes.
    ASSERT_FALSE(audio.empty());
    EXPECT_EQ(audio.find_first_not_of('\0'), std::string::npos);
}

TEST_F(Program, ScriptFaultsStopTheRunWithTheirLine) {
    // The expected numbers show that blank lines count and that a good line before the fault does
    // not stop the run. In the second case C and A can be matched on the tiles C A T, and B is the
    // letter that fails.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"0.1 back\n0.2 tap Nowhere\n", "script line 2: no active object named 'Nowhere'"},
        {"swipe CAB\n", "script line 1: no unused tile shows the letter 'B' (tiles: C A T)"},
        {"\n\njump 3\n", "script line 3: unknown command 'jump'"},
    };
    for (const auto& c : cases) {
        script(c.text);
        // None of these scripts quits, so the frame limit ends the run if a fault goes unnoticed.
        // 200 frames are about 3.3 seconds of game time, well past the last command at 0.2.
        const Outcome r = run(demo({"--script", "run.script", "--frames", "200"}));
        EXPECT_EQ(r.exitCode, 1) << c.text;
        EXPECT_NE(r.log.find(c.message), std::string::npos) << r.log;
    }
}

TEST_F(Program, AFirstScreenThatCannotLoadEndsTheRunWithTheErrorInTheLogAndTheWindow) {
    // A copy of the demo whose design names a component the game does not have.
    fs::copy(WW_DEMO_DIR, dir / "broken", fs::copy_options::recursive);
    {
        std::string design = fileText(dir / "broken" / "screens" / "Demo.xml");
        const std::size_t at = design.find("<Canvas/>");
        ASSERT_NE(at, std::string::npos);
        // Nine is the length of "<Canvas/>". The check before it stops the test if the demo's
        // design no longer holds that text, since replace would throw on npos.
        design.replace(at, 9, "<NoSuchPart/>");
        std::ofstream(dir / "broken" / "screens" / "Demo.xml") << design;
    }
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* logged;  // names what went wrong
    };
    // The first three cases repeat an option that demo() has already given and count on the later
    // one winning. The last builds its own list, because with the demo's screen chosen it would
    // not start the way a game with a level file does.
    const std::vector<Case> cases = {
        {"an unknown screen", demo({"--screen", "NoSuchScreen"}), "NoSuchScreen"},
        {"a missing assets folder", demo({"--assets", (dir / "nothing").string()}), "cannot read the screen design"},
        {"an unknown component", demo({"--assets", (dir / "broken").string()}), "NoSuchPart"},
        {"a missing level file",
         {"--levels", (dir / "none.xml").string(), "--data-dir", (dir / "data").string(), "--fixed-dt", "0.0166667"},
         "none.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        for (const char* more : {"--frames", "3", "--screenshot", "error.png"}) args.emplace_back(more);
        // All cases write the same file name. Without this, a case that drew nothing could pass on
        // the picture of the case before it.
        fs::remove(dir / "error.png");
        const Outcome r = run(args);
        EXPECT_EQ(r.exitCode, 1) << r.log;
        EXPECT_NE(r.log.find("could not be loaded"), std::string::npos) << r.log;
        EXPECT_NE(r.log.find(c.logged), std::string::npos) << r.log;
        const Image shot(dir / "error.png");
        ASSERT_NE(shot.surface, nullptr) << "the window shows the error";
        EXPECT_NE(shot.at(540, 200), "#000000") << "not an empty window";
    }
}

// A level file the game can't use, or a missing design of its screens: the start-up error
// screen says so, and the log names the file (and the line, for a broken file); no home
// screen is played whose categories lead nowhere.
TEST_F(Program, ADamagedLevelFileOrAMissingDesignShowsTheErrorScreen) {
    const std::string shipped = fileText(WW_ASSET_DIR "/text/levels.xml");
    std::ofstream(dir / "truncated.xml", std::ios::binary) << shipped.substr(0, shipped.size() / 2);
    std::string nuls = shipped;
    nuls.replace(nuls.find("<Cat_2>"), 4, std::string(4, '\0'));
    std::ofstream(dir / "nuls.xml", std::ios::binary) << nuls;
    std::ofstream(dir / "empty.xml", std::ios::binary);
    {
        std::ofstream deep(dir / "deep.xml", std::ios::binary);
        deep << "<LoadData>";
        for (int i = 0; i < 100000; ++i) deep << "<a>";
        deep << "\n";
    }
    std::ofstream(dir / "nocategory.xml", std::ios::binary) << "<LoadData></LoadData>\n";
    fs::copy(WW_ASSET_DIR, dir / "assets", fs::copy_options::recursive);
    fs::remove(dir / "assets" / "screens" / "MainGamePlay.xml");
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> logged;
    } cases[] = {
        {"a truncated level file", {"--levels", "truncated.xml"}, {"truncated.xml", "line "}},
        {"NUL bytes in it", {"--levels", "nuls.xml"}, {"nuls.xml", "line "}},
        {"an empty one", {"--levels", "empty.xml"}, {"empty.xml"}},
        {"one nested too deep", {"--levels", "deep.xml"}, {"deep.xml", "line "}},
        {"one without category 1", {"--levels", "nocategory.xml"}, {"nocategory.xml", "Cat_1"}},
        {"no puzzle design", {"--assets", (dir / "assets").string()}, {"MainGamePlay.xml", "missing"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", (dir / "data").string(), "--frames", "3", "--screenshot", "error.png"});
        fs::remove(dir / "error.png");
        const Outcome r = run(args);
        EXPECT_EQ(r.exitCode, 1) << r.log;
        for (const std::string& part : c.logged) EXPECT_NE(r.log.find(part), std::string::npos) << part << "\n" << r.log;
        EXPECT_EQ(r.log.find('\0'), std::string::npos);
        const Image shot(dir / "error.png");
        ASSERT_NE(shot.surface, nullptr) << "the window shows the error";
        EXPECT_GT(shot.countNear(255, 255, 255, 40, 560, 1040, 720), 500) << "the error's title";
    }
}

TEST_F(Program, AStartLevelBeyondTheLevelFileIsABadOption) {
    // Beyond the category's levels, and a category the file does not have.
    for (const std::vector<std::string>& level : {std::vector<std::string>{"1", "999"}, {"99", "1"}}) {
        SCOPED_TRACE(level.at(0) + " " + level.at(1));
        const Outcome r = run({"--start-level", level.at(0), level.at(1), "--data-dir", (dir / "data").string(),
                               "--frames", "3"});
        // The code 2 sets a refused option apart from a screen that fails to load, which ends with
        // 1.
        EXPECT_EQ(r.exitCode, 2) << r.log;
        EXPECT_NE(r.log.find("is not a level of the level file"), std::string::npos) << r.log;
    }
}

// --start-level plays only a category the player may play: category 1 always, another once
// bought (or in a test run that opens them all).
TEST_F(Program, AStartLevelInALockedCategoryIsRefused) {
    const struct {
        std::vector<std::string> args;
        int exitCode;
    } cases[] = {
        {{"--start-level", "3", "10"}, 2},
        {{"--start-level", "21", "1"}, 2},
        {{"--start-level", "1", "5"}, 0},
        {{"--unlock-all", "--start-level", "3", "10"}, 0},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        SCOPED_TRACE(testing::PrintToString(args));
        args.insert(args.end(), {"--data-dir", (dir / "data").string(), "--frames", "3"});
        const Outcome r = run(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.log;
        EXPECT_EQ(r.log.find("is locked in this progress") != std::string::npos, c.exitCode == 2) << r.log;
    }
}

TEST_F(Program, ADataFolderThatIsAFilePlaysOnWithOneLineAndTheNoticeOnScreen) {
    std::ofstream(dir / "afile") << "not a folder";
    const Outcome r = run({"--data-dir", (dir / "afile").string(), "--now", "2026-01-01T12:00:00", "--fixed-dt",
                           "0.0166667", "--frames", "30", "--screenshot", "notice.png"});
    EXPECT_EQ(r.exitCode, 0) << r.log;
    std::istringstream log(r.log);
    int lines = 0;
    // Counts the log lines that name the bad folder. With 30 frames run, exactly one means the
    // complaint is not repeated as play goes on.
    for (std::string line; std::getline(log, line);) lines += line.find("afile") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1) << r.log;
    EXPECT_NE(r.log.find("is a file, not a folder"), std::string::npos) << r.log;
    const Image shot(dir / "notice.png");
    ASSERT_NE(shot.surface, nullptr);
    // The notice's red strip at the top, between the corner buttons.
    const std::string colour = shot.at(272, 22);  // left of the text
    // Position 0 is '#', so the pairs at 1 and 3 are red and green. For example "#C83C3C" gives
    // 200 and 60, and 200 exceeds 60 + 60, so it passes; a grey, with equal channels, cannot.
    const int red = std::stoi(colour.substr(1, 2), nullptr, 16);
    const int green = std::stoi(colour.substr(3, 2), nullptr, 16);
    EXPECT_GT(red, green + 60) << colour;
}

TEST_F(Program, AWideWindowShowsTheDesignBetweenBlackBars) {
    const Outcome r = run(demo({"--window", "800x960", "--frames", "2", "--screenshot", "wide.png"}));
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const Image shot(dir / "wide.png");
    ASSERT_NE(shot.surface, nullptr);
    ASSERT_EQ(shot.surface->w, 800);
    // The design is 540 wide in the middle: bars of 130 pixels on each side.
    auto at = [&](int x, int y) {
        // Reads window pixels directly, because Image::at halves its coordinates for a 540 x 960
        // shot and this one is 800 wide. The result is packed as 0xRRGGBB to compare with plain
        // hex colours.
        const auto* p = static_cast<const Uint8*>(shot.surface->pixels) + y * shot.surface->pitch + x * 4;
        return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    // The design covers columns 130 to 669. Columns 60 and 740 are well inside the bars, and 140
    // and 660 are each about ten pixels inside the design, so a shifted or wrongly scaled picture
    // would show up.
    EXPECT_EQ(at(60, 470), 0x000000);
    EXPECT_EQ(at(740, 470), 0x000000);
    EXPECT_EQ(at(140, 470), 0x1E3A5F);
    EXPECT_EQ(at(660, 470), 0x1E3A5F);
}

TEST_F(Program, EveryWindowShapeShowsTheGameToItsEdgesWithTheBarsOnThem) {
    const struct {
        int w, h;
    } shapes[] = {{540, 960}, {540, 1170}, {600, 800}, {1060, 600}};
    const struct {
        const char* name;
        std::vector<std::string> args;
    } screens[] = {
        {"home", {"--screen", "HomeScreen"}},
        {"levels", {"--screen", "levels"}},
        {"puzzle", {"--unlock-all", "--start-level", "3", "10"}},
    };
    for (const auto& shape : shapes) {
        for (const auto& screen : screens) {
            const std::string size = std::to_string(shape.w) + "x" + std::to_string(shape.h);
            SCOPED_TRACE(size + " " + screen.name);
            const std::string file = std::string(screen.name) + "_" + size + ".png";
            std::vector<std::string> args{"--window", size, "--frames", "30", "--fixed-dt", "0.0166667",
                                          "--seed", "3", "--now", "2026-01-01T12:00:00", "--data-dir",
                                          (dir / ("data_" + size)).string(), "--screenshot", file};
            args.insert(args.end(), screen.args.begin(), screen.args.end());
            const Outcome r = run(args);
            ASSERT_EQ(r.exitCode, 0) << r.log;
            const Image shot(dir / file);
            ASSERT_NE(shot.surface, nullptr);
            ASSERT_EQ(shot.surface->w, shape.w);
            ASSERT_EQ(shot.surface->h, shape.h);
            const auto rgb = [&](int x, int y) {
                const auto* p = static_cast<const Uint8*>(shot.surface->pixels) + y * shot.surface->pitch + x * 4;
                return std::array<int, 3>{p[0], p[1], p[2]};
            };
            // No black bar: every pixel along the four edges shows the game's background.
            int black = 0;
            for (int x = 0; x < shape.w; ++x)
                for (int y : {0, shape.h - 1}) black += rgb(x, y) == std::array<int, 3>{0, 0, 0};
            for (int y = 0; y < shape.h; ++y)
                for (int x : {0, shape.w - 1}) black += rgb(x, y) == std::array<int, 3>{0, 0, 0};
            EXPECT_EQ(black, 0);
            if (std::string(screen.name) != "puzzle") continue;
            // The top bar's dark level number sits in the window's top tenth and the wheel's
            // navy reaches into its bottom tenth, whatever the shape.
            const auto darkIn = [&](int y0, int y1) {
                int n = 0;
                for (int y = y0; y < y1; ++y)
                    for (int x = 0; x < shape.w; ++x) {
                        const auto c = rgb(x, y);
                        n += c[0] < 80 && c[1] < 90 && c[2] > 60 && c[2] < 140;
                    }
                return n;
            };
            EXPECT_GT(darkIn(0, shape.h / 10), 50) << "top bar on the top edge";
            EXPECT_GT(darkIn(shape.h - shape.h / 10, shape.h), 200) << "wheel on the bottom edge";
        }
    }
}

// A script resizes the window mid-level, as a player drags its corner or turns a phone: each
// shot has the new size and no black edge, and a level started on a tall phone (where the
// grid has room for bigger cells) and made 540 x 960 shows the grid of a level started at
// 540 x 960, pixel for pixel (it is fitted anew).
TEST_F(Program, AWindowResizedMidLevelRefitsTheScreen) {
    const auto level = [&](const std::string& window, const std::string& data) {
        return std::vector<std::string>{"--window", window, "--fixed-dt", "0.0166667", "--seed", "3", "--now",
                                        "2026-01-01T12:00:00", "--data-dir", (dir / data).string(),
                                        "--unlock-all", "--start-level", "20", "109", "--script", "run.script"};
    };
    script("1.5 resize 540 960\nwait 0.1\nshot resized.png\n"
           "resize 1060 600\nwait 0.1\nshot wide.png\n"
           "resize 540 1170\nwait 0.1\nshot tall.png\nquit\n");
    Outcome r = run(level("540x1170", "resized"));
    ASSERT_EQ(r.exitCode, 0) << r.log;
    script("1.6 shot fresh.png\nquit\n");
    r = run(level("540x960", "fresh"));
    ASSERT_EQ(r.exitCode, 0) << r.log;

    for (const auto& [file, w, h] : {std::tuple{"resized.png", 540, 960}, std::tuple{"tall.png", 540, 1170},
                                     std::tuple{"wide.png", 1060, 600}}) {
        SCOPED_TRACE(file);
        const Image shot(dir / file);
        ASSERT_NE(shot.surface, nullptr);
        ASSERT_EQ(shot.surface->w, w);
        ASSERT_EQ(shot.surface->h, h);
        int black = 0;
        for (int x = 0; x < w; ++x)
            for (int y : {0, h - 1}) {
                const auto* p = static_cast<const Uint8*>(shot.surface->pixels) + y * shot.surface->pitch + x * 4;
                black += p[0] == 0 && p[1] == 0 && p[2] == 0;
            }
        EXPECT_EQ(black, 0) << "the background reaches the new edges";
    }
    const Image resized(dir / "resized.png");
    const Image fresh(dir / "fresh.png");
    ASSERT_NE(fresh.surface, nullptr);
    ASSERT_EQ(fresh.surface->w, 540);
    const auto rowBytes = [](const Image& i, int y) {
        const auto* row = static_cast<const Uint8*>(i.surface->pixels) + y * i.surface->pitch;
        return std::vector<Uint8>(row, row + i.surface->w * 4);
    };
    // The grid's room, between the top bar and the wheel (the wheel's letters may stand a
    // pixel apart: the edge anchors moved them there and back).
    int rowsDiffering = 0;
    for (int y = 70; y < 560; ++y) rowsDiffering += rowBytes(resized, y) != rowBytes(fresh, y);
    EXPECT_EQ(rowsDiffering, 0);
}

// A screen left a few frames after it came, before the worker made its pictures (here the
// puzzle, left by its back button as soon as it is there): its fading picture is made again
// once they come, and a shot waits for them, so no shot of the cross-fade has black where a
// picture belongs (before, the puzzle faded out as a black screen with its texts on it).
TEST_F(Program, AScreenLeftBeforeItsPicturesCameFadesOutWhole) {
    script("0.8 tap CollectBtn\n2.5 tap PlayBtn\n2.55 tap 1\n2.8 tap backBtn\nshot left.png\n"
           "2.9 shot fading.png\n3.1 shot after.png\nquit\n");
    const Outcome r = run({"--window", "1080x2340", "--screen", "HomeScreen", "--fixed-dt", "0.0166667", "--fast",
                           "--seed", "3", "--now", "2026-01-01T12:00:00", "--data-dir", (dir / "data").string(),
                           "--script", "run.script"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    for (const char* file : {"left.png", "fading.png", "after.png"}) {
        SCOPED_TRACE(file);
        const Image shot(dir / file);
        ASSERT_NE(shot.surface, nullptr);
        ASSERT_EQ(shot.surface->w, 1080);
        ASSERT_EQ(shot.surface->h, 2340);
        // Both screens' backgrounds fill the window: nowhere is it black (sampled every 10 pixels).
        int black = 0;
        for (int y = 0; y < 2340; y += 10)
            for (int x = 0; x < 1080; x += 10) {
                const auto* p = static_cast<const Uint8*>(shot.surface->pixels) + y * shot.surface->pitch + x * 4;
                black += p[0] < 12 && p[1] < 12 && p[2] < 12;
            }
        EXPECT_EQ(black, 0);
    }
}

// On a simulated phone the test banner lies along the window's bottom edge, whatever its
// shape, and the wheel stands clear above it; a tap where it is drawn is the banner's.
TEST_F(Program, OnAPhoneTheBannerTakesTheWindowsBottomAndTheWheelStandsAboveIt) {
    for (const std::pair<int, int>& window : {std::pair{540, 960}, std::pair{540, 1170}}) {
        // Named copies, not structured bindings: the lambdas below capture the width.
        const int w = window.first, h = window.second;
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        const std::string file = "banner_" + size + ".png";
        script("1.5 tap AdBanner\n2 quit\n");
        const Outcome r = run({"--platform", "android", "--window", size, "--script", "run.script",
                               "--fixed-dt", "0.0166667", "--seed", "3", "--now", "2026-01-01T12:00:00",
                               "--data-dir", (dir / ("data_" + size)).string(), "--screenshot", file,
                               "--unlock-all", "--start-level", "3", "10"});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_NE(r.log.find("Banner clicked."), std::string::npos) << r.log;
        const Image shot(dir / file);
        ASSERT_NE(shot.surface, nullptr);
        const auto rgb = [&](int x, int y) {
            const auto* p = static_cast<const Uint8*>(shot.surface->pixels) + y * shot.surface->pitch + x * 4;
            return std::array<int, 3>{p[0], p[1], p[2]};
        };
        const auto navyIn = [&](int y0, int y1) {
            int n = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = 0; x < w; ++x) {
                    const auto c = rgb(x, y);
                    n += c[0] < 80 && c[1] < 90 && c[2] > 60 && c[2] < 140;
                }
            return n;
        };
        // 150 of the design's pixels: 75 of this window's, down to its last row.
        const int strip = 75;
        int notBanner = 0;
        for (int y = h - strip + 3; y < h; ++y)
            for (int x : {2, w - 3}) notBanner += rgb(x, y) != std::array<int, 3>{237, 240, 245};
        EXPECT_EQ(notBanner, 0) << "the banner's colour at both ends of its rows";
        EXPECT_EQ(navyIn(h - strip - 20, h - strip), 0) << "the wheel runs on under the banner";
        EXPECT_GT(navyIn(h - strip - 120, h - strip - 20), 200) << "the wheel just above the banner";
    }
}

TEST_F(Program, SavedStoreGoesToTheUsersDataFolder) {
    // The arguments are spelled out because demo() would add --data-dir, and this test needs the
    // program to choose its folder from XDG_DATA_HOME.
    const Outcome r = run({"--assets", WW_DEMO_DIR, "--screen", "Demo", "--frames", "1"});
    EXPECT_EQ(r.exitCode, 0) << r.log;
    bool found = false;
    // The search goes through subfolders, so the test does not depend on the path below
    // XDG_DATA_HOME. If that folder was never made, the iterator throws and the test fails here.
    for (const auto& e : fs::recursive_directory_iterator(dir / "xdg"))
        found = found || e.path().filename() == "progress.db";
    EXPECT_TRUE(found) << "no store under XDG_DATA_HOME";
}

// One game owns a store for the whole run: a second copy started on it says so on screen
// and in the log and ends, and never reads or writes the first one's progress; once the
// first has quit, the next start is the owner.
TEST_F(Program, ASecondCopyOnTheSameProgressSaysSoAndEnds) {
    const std::string data = (dir / "data").string();
    testing_support::ProgramRun first =
        testing_support::headlessRun({WW_APP_BINARY, "--data-dir", data}, dir / "xdg", dir / "first.txt");
    const pid_t owner = testing_support::startProgram(first);
    ASSERT_GT(owner, 0);
    // It owns the store once it shows its first frame.
    for (int i = 0; i < 600 && fileText(dir / "first.txt").find("first frame presented") == std::string::npos; ++i)
        usleep(20 * 1000);
    ASSERT_NE(fileText(dir / "first.txt").find("first frame presented"), std::string::npos) << fileText(dir / "first.txt");
    const std::string storeBefore = fileText(dir / "data" / "progress.db");

    const Outcome second = run({"--data-dir", data, "--frames", "3", "--screenshot", "second.png"});
    EXPECT_NE(second.exitCode, 0) << second.log;
    EXPECT_NE(second.log.find("Wordwheel is already running with this progress"), std::string::npos) << second.log;
    const Image shot(dir / "second.png");
    ASSERT_NE(shot.surface, nullptr) << "the window says so";
    EXPECT_NE(shot.at(540, 200), "#000000");
    EXPECT_EQ(fileText(dir / "data" / "progress.db"), storeBefore) << "the second copy wrote to the store";

    kill(owner, SIGTERM);
    EXPECT_EQ(testing_support::exitCodeOf(owner), 0) << fileText(dir / "first.txt");
    const Outcome next = run({"--data-dir", data, "--frames", "3"});
    EXPECT_EQ(next.exitCode, 0) << next.log;
    EXPECT_EQ(next.log.find("already running"), std::string::npos) << next.log;
}

// Options that change how the game plays (its levels, its clock, its first level, its
// random numbers, a script) play on a scratch store unless --data-dir names one: the
// player's own store is never touched, and the start says so.
TEST_F(Program, OptionsThatChangeThePlayLeaveThePlayersStoreAlone) {
    ASSERT_EQ(run({"--frames", "3"}).exitCode, 0);
    fs::path players;
    for (const auto& e : fs::recursive_directory_iterator(dir / "xdg"))
        if (e.path().filename() == "progress.db") players = e.path();
    ASSERT_FALSE(players.empty());
    const std::string before = fileText(players);
    script("0.5 quit\n");
    const struct {
        const char* name;
        std::vector<std::string> args;
    } cases[] = {
        {"--levels", {"--levels", WW_ASSET_DIR "/text/levels.xml", "--frames", "3"}},
        {"--now", {"--now", "2030-01-01T12:00:00", "--frames", "3"}},
        {"--start-level", {"--start-level", "1", "1", "--frames", "3"}},
        {"--seed", {"--seed", "9", "--frames", "3"}},
        {"--script", {"--script", "run.script"}},
        {"--unlock-all", {"--unlock-all", "--frames", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = run(c.args);
        ASSERT_EQ(r.exitCode, 0) << r.log;
        const std::size_t said = r.log.find("scratch store (");
        ASSERT_NE(said, std::string::npos) << r.log;
        EXPECT_NE(r.log.find(c.name), std::string::npos) << r.log;
        const std::string scratch = r.log.substr(said + 15, r.log.find(',', said) - said - 15);
        EXPECT_FALSE(fs::exists(scratch)) << scratch << " is left behind";
        EXPECT_EQ(fileText(players), before) << "the player's store changed";
    }
    // Named, a store is played on as it is, and nothing is said.
    const Outcome named = run({"--seed", "9", "--frames", "3", "--data-dir", (dir / "named").string()});
    EXPECT_EQ(named.exitCode, 0) << named.log;
    EXPECT_EQ(named.log.find("scratch"), std::string::npos) << named.log;
    EXPECT_TRUE(fs::exists(dir / "named" / "progress.db"));
}

TEST_F(Program, ADataFolderPathTooLongForTheStoreNamesTheCause) {
    fs::path deep = dir / "data";
    while (deep.string().size() < 495) deep /= std::string(60, 'd');
    const Outcome r = run({"--data-dir", deep.string(), "--frames", "3", "--screenshot", "long.png"});
    EXPECT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("the path is too long"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("shorter path"), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("check that the folder exists"), std::string::npos) << r.log;
}

// Files the game is given: a size limit far above what it ships, a folder refused as a bad
// option, a byte-order mark skipped, and bytes that do not print shown escaped.
TEST_F(Program, FilesItIsGivenAreBoundedAndTheirBytesShownEscaped) {
    fs::create_directories(dir / "afolder");
    std::ofstream(dir / "bom.script", std::ios::binary) << "\xEF\xBB\xBF" "0.3 quit\n";
    std::ofstream(dir / "binary.script", std::ios::binary) << std::string("0.3 qu\0it\x01\xFF\n", 12);
    const struct {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        const char* logged;
    } cases[] = {
        {"a script that is a folder", {"--script", "afolder"}, 2, "is a folder"},
        {"an endless script", {"--script", "/dev/zero"}, 2, "larger than 4 MB"},
        {"a script with a byte-order mark", {"--script", "bom.script"}, 0, "first frame presented"},
        {"a binary script", {"--script", "binary.script"}, 1, "unknown command 'qu\\x00it\\x01\\xFF'"},
        {"a level file that is a folder", {"--levels", "afolder", "--frames", "3"}, 2, "is a folder"},
        {"an endless level file", {"--levels", "/dev/zero", "--frames", "3"}, 1, "larger than 64 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", (dir / "data").string(), "--fixed-dt", "0.0166667"});
        const Outcome r = run(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.log;
        EXPECT_NE(r.log.find(c.logged), std::string::npos) << r.log;
        EXPECT_EQ(r.log.find('\0'), std::string::npos) << "a raw NUL in the log";
        EXPECT_LT(r.log.size(), 20000u);
    }
}

// Saved progress another tool or a later version left odd, played by the real program: one
// value of another type is one log line and is read or read as missing, a damaged header is
// mended, and the store is never set aside for them.
TEST_F(Program, OddValuesAndADamagedHeaderKeepTheStore) {
    const auto sql = [](const fs::path& file, const std::string& text) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, text.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    };
    const auto typed = [](const fs::path& file, const std::string& key) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        std::string out = "(none)";
        const std::string q = "SELECT typeof(value) || ' ' || value FROM entries WHERE key = '" + key + "'";
        if (sqlite3_prepare_v2(db, q.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    };
    const struct {
        const char* name;
        std::string change;  // SQL on a store the game saved
        int headerByte;      // written at offset 18 when not 0
        const char* logged;
        const char* key;
        const char* after;  // the key's typed value after the run
    } cases[] = {
        {"coins as a whole real number", "UPDATE entries SET value = 600.0 WHERE key = 'Coins'", 0, "\"Coins\"",
         "Coins", "integer 600"},
        {"coins as 1e300", "UPDATE entries SET value = 1e300 WHERE key = 'Coins'", 0, "\"Coins\"", "Coins",
         "integer 500"},
        {"coins as a blob", "UPDATE entries SET value = x'00ff' WHERE key = 'Coins'", 0, "\"Coins\"", "Coins",
         "integer 500"},
        {"the ledger as a number", "UPDATE entries SET value = 7 WHERE key = 'AllCatogery'", 0, "\"AllCatogery\"",
         "AllCatogery", nullptr},
        {"a damaged write version", "", 7, "damaged header", "Coins", "integer 500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir / "data");
        ASSERT_EQ(run({"--data-dir", (dir / "data").string(), "--frames", "30"}).exitCode, 0);
        const fs::path store = dir / "data" / "progress.db";
        if (!c.change.empty()) sql(store, "PRAGMA ignore_check_constraints = ON; " + c.change);
        if (c.headerByte != 0) {
            std::fstream file(store, std::ios::in | std::ios::out | std::ios::binary);
            file.seekp(18);
            file.put(static_cast<char>(c.headerByte));
        }
        const Outcome r = run({"--data-dir", (dir / "data").string(), "--frames", "30"});
        EXPECT_EQ(r.exitCode, 0) << r.log;
        EXPECT_NE(r.log.find(c.logged), std::string::npos) << r.log;
        EXPECT_EQ(r.log.find("could not be read"), std::string::npos) << r.log;
        for (const auto& e : fs::directory_iterator(dir / "data"))
            EXPECT_EQ(e.path().string().find(".broken"), std::string::npos) << "set aside: " << r.log;
        if (c.after != nullptr) {
            EXPECT_EQ(typed(store, c.key), c.after);
        }
        const Outcome again = run({"--data-dir", (dir / "data").string(), "--frames", "3"});
        EXPECT_EQ(again.log.find("damaged header"), std::string::npos) << again.log;
    }
}

// The reward week and a clock set back, played by the real program across runs: a day
// begun in the future is taken as begun now (one line) and the next comes a day after that;
// after the seventh day the week starts again and the day pays.
TEST_F(Program, TheRewardWeekWrapsAndAClockSetBackIsTakenAsNow) {
    const fs::path data = dir / "data";
    const auto value = [&](const std::string& key) {
        sqlite3* db = nullptr;
        sqlite3_open_v2((data / "progress.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        std::string out = "(none)";
        const std::string q = "SELECT value FROM entries WHERE key = '" + key + "'";
        if (sqlite3_prepare_v2(db, q.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    };
    const auto at = [&](const char* now, const std::string& scriptText) {
        script(scriptText);
        return run({"--data-dir", data.string(), "--now", now, "--fixed-dt", "0.0166667", "--fast", "--script", "run.script"});
    };
    // Day 1 collected with the clock a week ahead, then the clock set right.
    ASSERT_EQ(at("2026-01-10T12:00:00", "0.5 tap CollectBtn\n2.5 quit\n").exitCode, 0);
    Outcome r = at("2026-01-02T12:00:00", "0.5 quit\n");
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("lies in the future"), std::string::npos) << r.log;
    EXPECT_EQ(value("DailyReward").substr(0, 13), "2026-01-02T12");
    EXPECT_EQ(value("DailyReward_Day"), "1");
    // A day after the corrected time: day 2, and so on to day 7 and round to day 1.
    const char* days[] = {"2026-01-03T12:01:00", "2026-01-04T12:02:00", "2026-01-05T12:03:00", "2026-01-06T12:04:00",
                          "2026-01-07T12:05:00", "2026-01-08T12:06:00", "2026-01-09T12:07:00"};
    const char* expected[] = {"2", "3", "4", "5", "6", "7", "1"};
    for (std::size_t d = 0; d < std::size(days); ++d) {
        SCOPED_TRACE(days[d]);
        const int coins = std::stoi(value("Coins"));
        r = at(days[d], "0.5 tap CollectBtn\n2.5 quit\n");
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(value("DailyReward_Day"), expected[d]);
        EXPECT_EQ(value("TodaysReward"), "true");
        EXPECT_GT(std::stoi(value("Coins")), coins) << "the day paid";
    }
}

TEST_F(Program, HelpAndBadOptions) {
    // Help is a normal result and goes to standard output with code 0. Complaints about options go
    // to standard error with code 2 and must name the option at fault.
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--script FILE"), std::string::npos);
    const Outcome bad = run({"--window", "wide"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.log.find("--window"), std::string::npos);
    const Outcome badSafeArea = run({"--safe-area", "60;40"});
    EXPECT_EQ(badSafeArea.exitCode, 2);
    EXPECT_NE(badSafeArea.log.find("--safe-area"), std::string::npos);
}

}  // namespace
