// The game's figures in one run, beside the floor program (a minimal SDL2 +
// SDL2_ttf program drawing one line of Traditional Chinese): runs the
// benchmark programs one after another, each writing what it measured to a
// file, and prints one table of figures against their goals.
//   bench_minigames   logic time per frame and the drawing of the busiest
//                     frame of every mini-game; the busiest mini-game is the
//                     one whose busiest frame draws the most quads
//   startup_floor     the same quads drawn with plain SDL (--quads), in
//                     turns with the game's drawing of them
//   bench_startup     start-up, resident memory (the home screen and the
//                     busiest mini-game) and idle CPU, game beside the floor
//   bench_tap_to_sound        a tap to its sound's first mixing
//   bench_content_and_users   content load and a learner save
// The load of the machine (its load average before and after) is printed with
// the table, since every figure here is a time or a share of a core.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Options {
    fs::path build;
    bool window = false;
    bool quick = false;
};

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a program with its output in a log file; false (with the log's end shown) when it fails.
bool Run(const std::vector<std::string>& argv, const fs::path& log, const std::vector<std::string>& env = {}) {
    std::fprintf(stderr, "figures: %s ...\n", fs::path(argv[0]).filename().c_str());
    pid_t pid = fork();
    if (pid == 0) {
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    std::string text = ReadFile(log);
    std::fprintf(stderr, "figures: %s failed; the end of %s:\n%s\n", argv[0].c_str(), log.c_str(),
                 text.substr(text.size() > 2000 ? text.size() - 2000 : 0).c_str());
    return false;
}

std::string LoadAverage() {
    std::istringstream in(ReadFile("/proc/loadavg"));
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Google Benchmark's JSON: every entry by its name.
std::map<std::string, json> Benchmarks(const fs::path& file) {
    std::map<std::string, json> byName;
    json all = json::parse(ReadFile(file), nullptr, false);
    if (all.is_discarded()) return byName;
    for (const json& entry : all.value("benchmarks", json::array())) byName[entry.value("name", "")] = entry;
    return byName;
}

// A benchmark's CPU time per iteration in milliseconds.
double CpuMilliseconds(const json& entry) {
    const std::string unit = entry.value("time_unit", "ns");
    double scale = unit == "ms" ? 1 : unit == "us" ? 1e-3 : unit == "s" ? 1e3 : 1e-6;
    return entry.value("cpu_time", -1.0) * scale;
}

double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct Row {
    std::string figure, game, measured, floor, goal;
    std::optional<bool> pass;
};

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void Print(const std::vector<Row>& rows) {
    std::printf("%-44s %-5s %12s %12s  %-32s %s\n", "figure", "game", "measured", "floor", "ratio / goal", "");
    for (const Row& r : rows)
        std::printf("%-44s %-5s %12s %12s  %-32s %s\n", r.figure.c_str(), r.game.c_str(), r.measured.c_str(),
                    r.floor.c_str(), r.goal.c_str(), !r.pass ? "" : *r.pass ? "pass" : "FAIL");
}

int Usage() {
    std::fprintf(stderr,
                 "usage: bench_figures --build DIR [--window] [--quick]\n"
                 "  DIR is a Release build with ZG_BENCH on (the game and bench/ programs built);\n"
                 "  --window measures start-up, memory, idle and the tap in a window on $DISPLAY;\n"
                 "  --quick runs every measurement briefly (a check that the figures run)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--build" && i + 1 < argc) options.build = argv[++i];
        else if (arg == "--window") options.window = true;
        else if (arg == "--quick") options.quick = true;
        else return Usage();
    }
    if (options.build.empty()) return Usage();
    const fs::path bench = options.build / "bench";
    char folder[] = "/tmp/zg-figures-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const fs::path work = folder;
    const std::string loadBefore = LoadAverage();
    const bool quick = options.quick;

    // Every mini-game's logic and drawing; the busiest frame's quads of each kept for the floor.
    const fs::path quads = work / "quads";
    fs::create_directories(quads);
    std::vector<std::string> miniGames{(bench / "bench_minigames").string(),
                                       "--benchmark_filter=^(QuestionFrames|DrawFrame)/",
                                       "--benchmark_out=" + (work / "minigames.json").string(),
                                       "--benchmark_out_format=json"};
    if (quick) miniGames.push_back("--benchmark_min_time=0.01");
    if (!Run(miniGames, work / "minigames.log", {"ZG_BENCH_QUADS=" + quads.string()})) return 1;
    std::map<std::string, json> games = Benchmarks(work / "minigames.json");
    std::string busiest, slowest;
    double busiestQuads = -1, busiestDraw = 0, slowestLogic = -1;
    for (const auto& [name, entry] : games) {
        const std::string code = name.substr(name.find('/') + 1);
        if (name.rfind("DrawFrame/", 0) == 0) {
            double q = entry.value("quads", 0.0), draw = CpuMilliseconds(entry);
            if (q > busiestQuads || (q == busiestQuads && draw > busiestDraw))
                busiest = code, busiestQuads = q, busiestDraw = draw;
        } else if (entry.value("time_per_frame", 0.0) > slowestLogic) {
            slowest = code, slowestLogic = entry.value("time_per_frame", 0.0);
        }
    }
    if (busiest.empty()) {
        std::fprintf(stderr, "figures: bench_minigames measured no drawing\n");
        return 1;
    }
    const double busiestLogic = games["QuestionFrames/" + busiest].value("time_per_frame", -1.0) * 1000;

    // The busiest frame drawn by the game and by the floor in turns, so that both meet the same load.
    std::vector<double> gameDraws, floorDraws;
    for (int round = 0; round < (quick ? 1 : 5); ++round) {
        if (!Run({(bench / "bench_minigames").string(), "--benchmark_filter=^DrawFrame/" + busiest + "$",
                  "--benchmark_out=" + (work / "draw.json").string(), "--benchmark_out_format=json",
                  quick ? "--benchmark_min_time=0.01" : "--benchmark_min_time=0.5"},
                 work / "draw.log"))
            return 1;
        gameDraws.push_back(CpuMilliseconds(Benchmarks(work / "draw.json")["DrawFrame/" + busiest]));
        if (!Run({(bench / "startup_floor").string(), "--quads", (quads / (busiest + ".quads")).string(), "--draws",
                  quick ? "20" : "150"},
                 work / "floor-quads.log"))
            return 1;
        std::string text = ReadFile(work / "floor-quads.log");
        size_t at = text.find(" ms of CPU a frame");
        if (at != std::string::npos) floorDraws.push_back(std::atof(text.substr(text.rfind(' ', at - 1) + 1).c_str()));
    }
    const double busiestDrawMedian = Median(gameDraws), floorDraw = Median(floorDraws);

    // Start-up, memory and idle beside the floor; the memory also in the busiest mini-game.
    std::vector<std::string> startup{(bench / "bench_startup").string(), "--game",
                                     (options.build / "zhuyin-garden").string(), "--floor",
                                     (bench / "startup_floor").string(), "--data-dir", (work / "data").string(),
                                     "--mini-game", busiest, "--json", (work / "startup.json").string()};
    if (quick) startup.insert(startup.end(), {"--runs", "2", "--idle-runs", "1", "--idle-seconds", "2"});
    if (options.window) startup.push_back("--window");
    if (!Run(startup, work / "startup.log")) return 1;
    json start = json::parse(ReadFile(work / "startup.json"), nullptr, false);

    std::vector<std::string> tap{(bench / "bench_tap_to_sound").string(), "--json", (work / "tap.json").string(),
                                 "--taps", quick ? "3" : "30"};
    if (options.window) tap.push_back("--window");
    if (!Run(tap, work / "tap.log")) return 1;
    json sound = json::parse(ReadFile(work / "tap.json"), nullptr, false);

    std::vector<std::string> stores{(bench / "bench_content_and_users").string(),
                                    "--benchmark_filter=^BM_(ParseAndSetWords|UpdateUsersJSON)$",
                                    "--benchmark_out=" + (work / "stores.json").string(),
                                    "--benchmark_out_format=json"};
    if (quick) stores.push_back("--benchmark_min_time=0.01");
    if (!Run(stores, work / "stores.log")) return 1;
    std::map<std::string, json> store = Benchmarks(work / "stores.json");
    const std::string loadAfter = LoadAverage();

    auto ms = [](double v) { return Format("%.2f ms", v); };
    // A figure against the floor's, with the ratio's goal when it has one.
    auto ratioRow = [&](const std::string& figure, const std::string& game, double measured, double floor,
                        std::optional<double> goal, const char* unit) {
        double ratio = floor > 0 ? measured / floor : 0;
        Row row{figure, game, Format(unit, measured), Format(unit, floor), Format("%.2fx", ratio), {}};
        if (goal) {
            row.goal += Format(", goal <= %.1fx", *goal);
            row.pass = ratio > 0 && ratio <= *goal;
        }
        return row;
    };
    auto goalRow = [&](const std::string& figure, const std::string& game, double measured, const char* unit,
                       double goal, const std::string& goalText, const std::string& floor = "") {
        return Row{figure, game, Format(unit, measured), floor, "goal < " + goalText, measured >= 0 && measured < goal};
    };
    const json& g = start["game"];
    const json& f = start["floor"];
    std::vector<Row> rows;
    rows.push_back(ratioRow("exec to the first frame shown, home", "", g.value("first_ms", -1.0),
                            f.value("first_ms", -1.0), std::nullopt, "%.1f ms"));
    // With a network route the home screen takes its first tap once the server has answered the content
    // update, so the game's own start-up is the start without a network; the other waits on the server.
    const bool offline = start.contains("offline");
    if (offline)
        rows.push_back(ratioRow("exec to the first interactive frame, offline", "",
                                start["offline"].value("tap_ms", -1.0), start["offline_floor"].value("tap_ms", -1.0),
                                1.5, "%.1f ms"));
    rows.push_back(ratioRow(offline ? "... with a network: waits for update's reply" : "exec to the first interactive frame, home",
                            "", g.value("tap_ms", -1.0), f.value("tap_ms", -1.0),
                            offline ? std::nullopt : std::optional<double>(1.5), "%.1f ms"));
    rows.push_back(goalRow("peak resident memory, home screen", "", g.value("rss_mb", -1.0), "%.1f MB", 85, "85 MB",
                           Format("%.1f MB", f.value("rss_mb", -1.0))));
    rows.push_back(goalRow("peak resident memory, busiest mini-game", busiest, g.value("mini_game_rss_mb", -1.0),
                           "%.1f MB", 85, "85 MB"));
    rows.push_back(goalRow("CPU while the home screen idles", "", g.value("idle_percent", -1.0), "%.2f %%", 1,
                           "1 % of a core", Format("%.2f %%", f.value("idle_percent", -1.0))));
    rows.push_back(goalRow("logic per frame, busiest mini-game", busiest, busiestLogic, "%.4f ms", 0.5, "0.5 ms"));
    rows.push_back(ratioRow("drawing the busiest frame (" + Format("%.0f", busiestQuads) + " quads)", busiest,
                            busiestDrawMedian, floorDraw, 1.2, "%.2f ms"));
    const double buffer = sound.value("buffer_ms", -1.0);
    rows.push_back(Row{"tap to its sound first mixed, median", sound.value("game", ""),
                       ms(sound.value("median_ms", -1.0)), "", "goal <= one buffer, " + ms(buffer),
                       sound.value("median_ms", -1.0) >= 0 && sound.value("median_ms", -1.0) <= buffer});
    rows.push_back(Row{"tap to its sound first mixed, 90th pct.", sound.value("game", ""),
                       ms(sound.value("p90_ms", -1.0)), "", "(max " + ms(sound.value("max_ms", -1.0)) + ")", {}});
    rows.push_back(goalRow("content load (parse and build the tables)", "", CpuMilliseconds(store["BM_ParseAndSetWords"]),
                           "%.2f ms", 5, "5 ms"));
    rows.push_back(goalRow("one learner save (8 learners, durable)", "", CpuMilliseconds(store["BM_UpdateUsersJSON"]),
                           "%.2f ms", 5, "5 ms"));

    std::printf("Figures (%s%s), game beside the floor program; medians where runs repeat\n",
                options.window ? "in a window" : "headless", quick ? ", quick" : "");
    std::printf("machine: %u cores, load average %s before and %s after\n", std::thread::hardware_concurrency(),
                loadBefore.c_str(), loadAfter.c_str());
    Print(rows);
    std::printf("busiest mini-game: %s, the most quads in a frame (%.0f); the highest logic time per frame: %s "
                "(%.4f ms)\n",
                busiest.c_str(), busiestQuads, slowest.c_str(), slowestLogic * 1000);
    std::printf("tap to sound: %d taps on %s's right card, %s; of it the tap to the frame that took it: %s (median)\n",
                sound.value("taps", 0), sound.value("game", "").c_str(),
                options.window ? "SDL's dummy audio driver" : "SDL's offscreen video and dummy audio drivers",
                ms(sound.value("to_frame_median_ms", -1.0)).c_str());
    if (offline)
        std::printf("start-up: without a network, the game and the floor each start in a network namespace of its "
                    "own; with one, the home screen's content update asks the server at ZG_SERVER_HOST before it "
                    "takes a tap (none answers here: refused)\n");
    std::printf("drawing: CPU time of one frame, the game's renderer against plain SDL on the same quads from the "
                "same textures, both offscreen at 1280x720; medians of %zu turns each\n",
                gameDraws.size());
    fs::remove_all(work);
    return 0;
}
