// Level reader speed against one plain parse of the same text.
// Targets: a query on an unchanged text costs at most a tenth of one parse, and the first
// load of a new text (LoadLevelNewText; the strict check, the parse and the look-up) and the
// home screen's 42 queries on a new text (level count and price of 21 categories) each read
// the text twice: once by the strict check (StrictCheck), once by the parse (RawParse).
// Compare figures from one run of a release build; the parse allocates half a megabyte, so
// run with --benchmark_enable_random_interleaving=true --benchmark_repetitions=10 to keep
// the allocator's warm-up out of the ratios.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include <pugixml.hpp>

#include "content/LevelFile.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "game/GameWorld.h"
#include "game/HeadlessServices.h"
#include "platform/StrictXml.h"
#include "platform/TextFingerprint.h"

namespace {

constexpr int kCategories = 21;
constexpr int kLevels = 100;

// A level file shaped like the game's: 3 to 6 wheel letters, a 6 x 6 grid, five answers
// with their cell names, four extra words.
std::string levelFile() {
    std::mt19937 engine(7);
    auto rng = [&] { return static_cast<unsigned>(engine()); };
    auto letter = [&] { return static_cast<char>('A' + rng() % 26); };
    auto word = [&](unsigned length) {
        std::string w;
        for (unsigned i = 0; i < length; ++i) w += letter();
        return w;
    };
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LoadData>\n";
    for (int c = 1; c <= kCategories; ++c) {
        const std::string cat = "Cat_" + std::to_string(c);
        text += "  <" + cat + ">\n    <DATA TOTAL=\"" + std::to_string(kLevels) + "\" Cost=\"" +
                std::to_string(c * 150) + "\" CategoryName=\"Word Category " + std::to_string(c) +
                "\" Category_Name=\"Category " + std::to_string(c) + "\"" +
                (c == 1 ? " TotalCategory=\"21\"" : "") + ">\n";
        for (int l = 1; l <= kLevels; ++l) {
            std::string letters, grid, answers, extras;
            const unsigned count = 3 + rng() % 4;
            for (unsigned i = 0; i < count; ++i) letters += (i ? "," : "") + std::string(1, letter());
            for (int i = 0; i < 36; ++i) grid += (i ? " " : "") + (rng() % 3 == 0 ? std::string("~") : std::string(1, letter()));
            for (int a = 0; a < 5; ++a) {
                const unsigned length = 3 + rng() % 3;
                answers += (a ? "$" : "") + word(length) + "#";
                for (unsigned i = 0; i < length; ++i) answers += (i ? "," : "") + ("G" + std::to_string(rng() % 36 + 1));
            }
            for (int e = 0; e < 4; ++e) extras += (e ? "," : "") + word(4);
            text += "      <LVL_" + std::to_string(l) + " WORDSPLITARRAY=\"" + letters + "\" GRIDWORDS=\"" +
                    grid + "\" ANSPOS=\"" + answers + "\" EXTRA=\"" + extras + "\"/>\n";
        }
        text += "    </DATA>\n  </" + cat + ">\n";
    }
    return text + "</LoadData>\n";
}

const std::string& text() {
    static const std::string t = levelFile();
    return t;
}

engine::TextResource asset() {
    return std::make_shared<engine::TextAsset>(engine::TextAsset{"levels", text()});
}

// A world holding one reader, as a screen would.
struct Reader {
    Reader() : resources("."), game(resources, services.bundle()) {
        reader = &game.world().createObject("LevelReader")->addComponent<LevelFile>();
        reader->xmlFile = first;
    }
    // Two resources with the same text: switching between them makes the next query parse.
    void switchText() { reader->xmlFile = reader->xmlFile == first ? second : first; }
    engine::World& world() { return game.world(); }

    game::HeadlessServices services;
    engine::Resources resources;
    game::GameWorld game;
    LevelFile* reader = nullptr;
    engine::TextResource first = asset();
    engine::TextResource second = asset();
};

void RawParse(benchmark::State& state) {
    const std::string& t = text();
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(t.data(), t.size()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * t.size()));
    state.counters["file_kB"] = static_cast<double>(t.size()) / 1000.0;
}
BENCHMARK(RawParse)->Unit(benchmark::kMicrosecond);

// The strict well-formedness check alone, which every new text passes before it is read.
void StrictCheck(benchmark::State& state) {
    const std::string& t = text();
    for (auto _ : state) benchmark::DoNotOptimize(platform::strictXmlFault(t));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * t.size()));
}
BENCHMARK(StrictCheck)->Unit(benchmark::kMicrosecond);

void LoadLevelNewText(benchmark::State& state) {
    Reader r;
    int level = 0;
    for (auto _ : state) {
        r.switchText();
        LevelFile::loadLevel(r.world(), level % kCategories + 1, level % kLevels + 1);
        ++level;
    }
}
BENCHMARK(LoadLevelNewText)->Unit(benchmark::kMicrosecond);

void LoadLevelUnchangedText(benchmark::State& state) {
    Reader r;
    LevelFile::getTotalLevels(r.world(), 1);
    int level = 0;
    for (auto _ : state) {
        LevelFile::loadLevel(r.world(), level % kCategories + 1, level % kLevels + 1);
        ++level;
    }
}
BENCHMARK(LoadLevelUnchangedText)->Unit(benchmark::kMicrosecond);

void QueryUnchangedText(benchmark::State& state) {
    Reader r;
    LevelFile::getTotalLevels(r.world(), 1);
    int cat = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(r.reader->getCategoryCost(cat % kCategories + 1));
        ++cat;
    }
}
BENCHMARK(QueryUnchangedText)->Unit(benchmark::kMicrosecond);

// The home screen's category set-up: level count and price for each category, the first
// query on a text not parsed before.
void HomeScreenQueriesNewText(benchmark::State& state) {
    Reader r;
    for (auto _ : state) {
        r.switchText();
        for (int cat = 1; cat <= kCategories; ++cat) {
            benchmark::DoNotOptimize(LevelFile::getTotalLevels(r.world(), cat));
            benchmark::DoNotOptimize(r.reader->getCategoryCost(cat));
        }
    }
}
BENCHMARK(HomeScreenQueriesNewText)->Unit(benchmark::kMicrosecond);

// The shipped level file, read from disk: the game's first level query (the text resource
// read, the fingerprint that the build's strict check is known by, the parse, the look-up) against pugixml reading and parsing the
// same file, and against reading the file alone. Target: FirstQueryFromFile at most 1.2 x
// PugiLoadFile.
const std::string kShippedLevels = std::string(WW_ASSET_DIR) + "/text/levels.xml";

void FirstQueryFromFile(benchmark::State& state) {
    game::HeadlessServices services;
    engine::Resources resources(WW_ASSET_DIR);
    game::GameWorld game(resources, services.bundle());
    LevelFile& reader = game.world().createObject("LevelReader")->addComponent<LevelFile>();
    int level = 0;
    for (auto _ : state) {
        // A new resource each time: read from the file, as at the program's start.
        resources.setTextFile("levels", kShippedLevels);
        reader.xmlFile = resources.text("levels");
        LevelFile::loadLevel(game.world(), 1, level % 40 + 1);
        ++level;
    }
}
BENCHMARK(FirstQueryFromFile)->Unit(benchmark::kMicrosecond);

void PugiLoadFile(benchmark::State& state) {
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_file(kShippedLevels.c_str()));
    }
}
BENCHMARK(PugiLoadFile)->Unit(benchmark::kMicrosecond);

// The fingerprint that lets the shipped file skip the strict check: a small part of a parse.
void FingerprintShipped(benchmark::State& state) {
    engine::Resources resources(WW_ASSET_DIR);
    resources.setTextFile("levels", kShippedLevels);
    const std::string text = resources.text("levels")->text;
    for (auto _ : state) benchmark::DoNotOptimize(platform::TextFingerprint::of(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(FingerprintShipped)->Unit(benchmark::kMicrosecond);

void ReadFileOnly(benchmark::State& state) {
    for (auto _ : state) {
        engine::Resources resources(WW_ASSET_DIR);
        resources.setTextFile("levels", kShippedLevels);
        benchmark::DoNotOptimize(resources.text("levels"));
    }
}
BENCHMARK(ReadFileOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
