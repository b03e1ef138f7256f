// Level generator speed on one core: levels made per second, word lists already read.
// The target is at least 200 levels/s in a release build, for the shipped plan and for the
// daily pool made after it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "tools/levelkit/FrequencyList.h"
#include "tools/levelkit/GenerationPlan.h"
#include "tools/levelkit/LevelGenerator.h"
#include "tools/levelkit/Rng.h"
#include "tools/levelkit/WordList.h"

namespace {

using namespace levelkit;

const WordList* standardWords() {
    static const std::unique_ptr<WordList> words = []() -> std::unique_ptr<WordList> {
        const std::filesystem::path dir = LevelGenerator::kDefaultWordDir;
        if (!std::filesystem::exists(dir / "english-words.10")) return nullptr;
        if (!FrequencyList::installedIn(FrequencyList::kDefaultDir)) return nullptr;
        return std::make_unique<WordList>(LevelGenerator::standardWords(
            dir, std::max(GenerationPlan::builtIn().maxGrade(), GenerationPlan::dailyPool().maxGrade()),
            LevelGenerator::kDefaultBlocklist, LevelGenerator::kDefaultSkipList,
            LevelGenerator::kDefaultPolicy, FrequencyList::load(FrequencyList::kDefaultDir)));
    }();
    return words.get();
}

// Levels made per second by one of the generator's jobs, given the standard lists and the
// run's seed; returns the number of levels it made.
using GeneratorJob = std::int64_t (*)(const WordList& words, std::uint64_t seed);

void runGenerator(benchmark::State& state, GeneratorJob job, bool freshSeedEachRun) {
    const WordList* words = standardWords();
    if (words == nullptr) {
        state.SkipWithError("no SCOWL lists or word frequencies (scripts/levels-setup.sh)");
        return;
    }
    std::int64_t levels = 0;
    std::uint64_t seed = freshSeedEachRun ? 1 : LevelGenerator::kShippedSeed;
    for (auto _ : state) {
        levels += job(*words, seed);
        if (freshSeedEachRun) ++seed;
    }
    state.SetItemsProcessed(levels);
    state.counters["levels_per_s"] =
        benchmark::Counter(static_cast<double>(levels), benchmark::Counter::kIsRate);
}

std::int64_t levelsOf(const LevelFileContent& file) {
    std::int64_t levels = 0;
    for (const auto& c : file.categories) levels += static_cast<std::int64_t>(c.levels.size());
    return levels;
}

LevelGenerator::Options seeded(std::uint64_t seed) {
    LevelGenerator::Options options;
    options.seed = seed;
    return options;
}

// The whole shipped plan: what `levelgen` does after reading the lists.
void BM_LevelGenWholePlan(benchmark::State& state) {
    runGenerator(
        state,
        [](const WordList& words, std::uint64_t seed) {
            const auto file = LevelGenerator(words, seeded(seed)).generate(GenerationPlan::builtIn());
            benchmark::DoNotOptimize(file.categories.data());
            return levelsOf(file);
        },
        /*freshSeedEachRun=*/false);
}
BENCHMARK(BM_LevelGenWholePlan)->Unit(benchmark::kMillisecond);

// The daily pool: the whole plan again, then the pool's levels from the sets left free.
void BM_LevelGenDailyPool(benchmark::State& state) {
    runGenerator(
        state,
        [](const WordList& words, std::uint64_t seed) {
            const LevelGenerator generator(words, seeded(seed));
            GenerationState taken(words);
            generator.generate(GenerationPlan::builtIn(), nullptr, &taken);
            return levelsOf(generator.generateDaily(GenerationPlan::dailyPool(), taken));
        },
        /*freshSeedEachRun=*/false);
}
BENCHMARK(BM_LevelGenDailyPool)->Unit(benchmark::kMillisecond);

// The hardest category alone (6 letters, the most answers), the slowest per level.
void BM_LevelGenHardestCategory(benchmark::State& state) {
    runGenerator(
        state,
        [](const WordList& words, std::uint64_t seed) {
            static const auto plan = GenerationPlan::builtIn().categories.back();
            GenerationState taken(words);
            Rng rng(seed);
            const auto category = LevelGenerator(words, seeded(seed)).generateCategory(plan, taken, rng);
            return static_cast<std::int64_t>(category.levels.size());
        },
        /*freshSeedEachRun=*/true);
}
BENCHMARK(BM_LevelGenHardestCategory)->Unit(benchmark::kMillisecond);

}  // namespace
