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

void runPlan(benchmark::State& state, const GenerationPlan& plan) {
    const WordList* words = standardWords();
    if (words == nullptr) {
        state.SkipWithError("no SCOWL lists or word frequencies (scripts/levels-setup.sh)");
        return;
    }
    std::int64_t levels = 0;
    for (auto _ : state) {
        LevelGenerator::Options options;
        options.seed = LevelGenerator::kShippedSeed;
        const auto file = LevelGenerator(*words, options).generate(plan);
        for (const auto& c : file.categories) levels += static_cast<std::int64_t>(c.levels.size());
        benchmark::DoNotOptimize(file.categories.data());
    }
    state.SetItemsProcessed(levels);
    state.counters["levels_per_s"] =
        benchmark::Counter(static_cast<double>(levels), benchmark::Counter::kIsRate);
}

// The whole shipped plan: what `levelgen` does after reading the lists.
void BM_LevelGenWholePlan(benchmark::State& state) {
    runPlan(state, GenerationPlan::builtIn());
}
BENCHMARK(BM_LevelGenWholePlan)->Unit(benchmark::kMillisecond);

// The daily pool: the whole plan again, then the pool's levels from the sets left free.
void BM_LevelGenDailyPool(benchmark::State& state) {
    const WordList* words = standardWords();
    if (words == nullptr) {
        state.SkipWithError("no SCOWL lists or word frequencies (scripts/levels-setup.sh)");
        return;
    }
    std::int64_t levels = 0;
    for (auto _ : state) {
        LevelGenerator::Options options;
        options.seed = LevelGenerator::kShippedSeed;
        const LevelGenerator generator(*words, options);
        GenerationState taken(*words);
        generator.generate(GenerationPlan::builtIn(), nullptr, &taken);
        const auto pool = generator.generateDaily(GenerationPlan::dailyPool(), taken);
        levels += static_cast<std::int64_t>(pool.categories.front().levels.size());
    }
    state.SetItemsProcessed(levels);
}
BENCHMARK(BM_LevelGenDailyPool)->Unit(benchmark::kMillisecond);

// The hardest category alone (6 letters, the most answers), the slowest per level.
void BM_LevelGenHardestCategory(benchmark::State& state) {
    const WordList* words = standardWords();
    if (words == nullptr) {
        state.SkipWithError("no SCOWL lists or word frequencies (scripts/levels-setup.sh)");
        return;
    }
    const auto plan = GenerationPlan::builtIn().categories.back();
    std::int64_t levels = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        LevelGenerator::Options options;
        options.seed = seed;
        GenerationState taken(*words);
        Rng rng(seed++);
        const auto category = LevelGenerator(*words, options).generateCategory(plan, taken, rng);
        levels += static_cast<std::int64_t>(category.levels.size());
    }
    state.SetItemsProcessed(levels);
    state.counters["levels_per_s"] =
        benchmark::Counter(static_cast<double>(levels), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelGenHardestCategory)->Unit(benchmark::kMillisecond);

}  // namespace
