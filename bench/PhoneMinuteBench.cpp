// The scripted minute of play (the day's reward, eleven levels of the first category with the
// shipped file's answers, home again) at a phone's sizes, each beside a bare SDL program that
// makes the same frames' drawing calls, in one run. Pin it to one core:
//   taskset -c 3 build/release/bench/ww_bench --benchmark_filter=PhoneMinute
// For each size, four runs of the real binary and the anchor, one after the other:
//   game   a first start (empty pictures cache) at 60 frames a second, --frame-times: every
//          frame's time from its events to its present; its peak resident memory; the
//          pictures cache's size on disk after the minute
//   trace  the same minute drawn in full (--full-redraw) with libww_draw_trace preloaded,
//          which records its drawing calls (untimed)
//   bare   ww_bare_replay making those calls frame by frame at 60 a second: its frames'
//          times and peak memory (bench/anchor/bare_replay.cpp)
// Counters (ms unless named): median, p95, p99, worst, the shares of frames over 8.3 and
// 16.7 ms (%), peak_MB, for the game (g_) and the bare program (b_); cache_MB; lc_: the
// level-complete motion's frames (the panel's second before each "Next"), medians of both
// and their ratio; rss_ratio. Goals at 1080 x 2340: g_worst < 16.7, g_over8 <= 1 %,
// lc_ratio <= 0.6, rss_ratio <= 1.3, cache_MB <= 8; at 540 x 960 median ratio <= 1.05 and
// rss_ratio <= 1.6 (peak under 30 MB).
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/ChildRun.h"

namespace {

namespace fs = std::filesystem;

// The minute's script; `marks` gets the frames of each level-complete motion: the panel's
// second before "Next" is tapped.
void writeMinute(const fs::path& file, std::vector<std::pair<long, long>>& marks) {
    pugi::xml_document levels;
    levels.load_file((std::string(WW_ASSET_DIR) + "/text/levels.xml").c_str());
    std::ofstream s(file);
    s << "0.8 tap CollectBtn\n1.5 tap CloseBtn\n2.5 tap PlayBtn\n3.5 tap 1\n";
    double t = 5;
    const pugi::xml_node category = levels.child("LoadData").child("Cat_1").child("DATA");
    for (int level = 1; level <= 11; ++level) {
        const std::string answers = category.child(("LVL_" + std::to_string(level)).c_str()).attribute("ANSPOS").value();
        std::size_t at = 0;
        for (int word = 0; word < 2; ++word) {
            const std::size_t hash = answers.find('#', at);
            if (hash == std::string::npos) break;
            s << t + word << " swipe " << answers.substr(at, hash - at) << "\n";
            at = answers.find('$', hash);
            if (at == std::string::npos) break;
            ++at;
        }
        s << t + 2.5 << " tap NextLevelBtn\n";
        marks.emplace_back(static_cast<long>((t + 1.6) * 60), static_cast<long>((t + 2.5) * 60));
        t += level % 5 == 0 ? 6.5 : 3.5;
    }
    s << t << " back\n" << t + 2 << " back\n60 quit\n";
}

std::vector<double> frameTimes(const fs::path& file) {
    std::vector<double> ms;
    std::ifstream in(file);
    double v = 0;
    std::string rest;
    while (in >> v && std::getline(in, rest)) ms.push_back(v);
    return ms;
}

double at(std::vector<double> v, double share) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.at(std::min(v.size() - 1, static_cast<std::size_t>(share * static_cast<double>(v.size()))));
}

double over(const std::vector<double>& v, double ms) {
    if (v.empty()) return 0;
    return 100.0 * static_cast<double>(std::count_if(v.begin(), v.end(), [ms](double x) { return x > ms; })) /
           static_cast<double>(v.size());
}

std::vector<double> marked(const std::vector<double>& v, const std::vector<std::pair<long, long>>& marks) {
    std::vector<double> out;
    for (const auto& [from, to] : marks)
        for (long i = from; i < to && i < static_cast<long>(v.size()); ++i) out.push_back(v.at(static_cast<std::size_t>(i)));
    return out;
}

std::uintmax_t bytesIn(const fs::path& folder) {
    std::uintmax_t total = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) total += it->file_size(ec);
    return total;
}

bench::ChildRun runApp(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env) {
    return bench::runChild(WW_APP_BINARY, args, {}, env);
}

void BM_PhoneMinute(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    const fs::path dir = fs::temp_directory_path() / ("ww_phone_minute_" + std::to_string(getpid()) + "_" + size);
    fs::remove_all(dir);
    fs::create_directories(dir / "trace");
    std::vector<std::pair<long, long>> marks;
    writeMinute(dir / "minute.script", marks);
    const std::vector<std::string> minute{"--window", size, "--fixed-dt", "0.0166667", "--seed", "3",
                                          "--script", (dir / "minute.script").string()};
    for (auto _ : state) {
        std::vector<std::string> game = minute;
        game.insert(game.end(), {"--data-dir", (dir / "game").string(), "--frame-times", (dir / "game.txt").string()});
        const bench::ChildRun g = runApp(game, {});
        std::vector<std::string> traced = minute;
        traced.insert(traced.end(), {"--data-dir", (dir / "traced").string(), "--full-redraw"});
        const bench::ChildRun t = runApp(traced, {{"LD_PRELOAD", WW_DRAW_TRACE_LIBRARY}, {"WW_DRAW_TRACE", (dir / "trace").string()}});
        const bench::ChildRun b = bench::runChild(WW_BARE_REPLAY_BINARY, {(dir / "trace").string(), size, (dir / "bare.txt").string()}, {});
        if (g.exitCode != 0 || t.exitCode != 0 || b.exitCode != 0) {
            state.SkipWithError(("a run failed: game " + std::to_string(g.exitCode) + ", traced " + std::to_string(t.exitCode) + ", bare " + std::to_string(b.exitCode)).c_str());
            break;
        }
        const std::vector<double> gt = frameTimes(dir / "game.txt");
        const std::vector<double> bt = frameTimes(dir / "bare.txt");
        const auto put = [&](const std::string& who, const std::vector<double>& v, long peakKb) {
            state.counters[who + "median"] = at(v, 0.5);
            state.counters[who + "p95"] = at(v, 0.95);
            state.counters[who + "p99"] = at(v, 0.99);
            state.counters[who + "worst"] = v.empty() ? 0 : *std::max_element(v.begin(), v.end());
            state.counters[who + "over8"] = over(v, 8.3);
            state.counters[who + "over16"] = over(v, 16.7);
            state.counters[who + "peak_MB"] = static_cast<double>(peakKb) / 1024.0;
        };
        put("g_", gt, g.maxRssKb);
        put("b_", bt, b.maxRssKb);
        state.counters["frames"] = static_cast<double>(gt.size());
        state.counters["cache_MB"] = static_cast<double>(bytesIn(dir / "game" / "pictures")) / (1024.0 * 1024.0);
        const double lcGame = at(marked(gt, marks), 0.5);
        const double lcBare = at(marked(bt, marks), 0.5);
        state.counters["lc_g_median"] = lcGame;
        state.counters["lc_b_median"] = lcBare;
        state.counters["lc_ratio"] = lcBare > 0 ? lcGame / lcBare : 0;
        state.counters["median_ratio"] = at(bt, 0.5) > 0 ? at(gt, 0.5) / at(bt, 0.5) : 0;
        state.counters["rss_ratio"] = b.maxRssKb > 0 ? static_cast<double>(g.maxRssKb) / static_cast<double>(b.maxRssKb) : 0;
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_PhoneMinute)
    ->ArgNames({"w", "h"})
    ->Args({540, 960})
    ->Args({720, 1600})
    ->Args({1080, 2340})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
