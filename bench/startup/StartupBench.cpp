// Start-up and idle cost of the game beside the floor program, in one run:
// each is launched by fork and exec with its output on a pipe, and the
// moment its line "first frame drawn" (and "first frame that takes a tap")
// arrives is taken from just before the exec. Then both run side by side,
// idle, for a while: their CPU time over it and their peak resident memory.
// With --mini-game CODE, the game's peak resident memory is taken also while
// it plays that mini-game alone (--game CODE) for the idle time.
// The game and the floor start twice a run: as they are, and without a network
// (each in a network namespace of its own, through unshare, when the machine
// allows one; there a window's program reaches no session bus either, so the
// two are compared in the same state). With a network route the home screen
// takes no tap until the research server has answered its content update;
// without one it asks no server.
// Prints the medians and the game's ratios to the floor against the goals;
// --json FILE writes the medians for the figures program too.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Program {
    std::string name;
    std::vector<std::string> argv;
    std::vector<std::string> env;  // NAME=value added to the environment
};

// A launched program and what its output told so far.
struct Launch {
    pid_t pid = -1;
    int fd = -1;
    double execAt = 0;
    std::string pending;
    std::optional<double> first, tap, logged;
};

Launch Start(const Program& program) {
    Launch launch;
    int out[2];
    if (pipe(out) != 0) return launch;
    std::vector<char*> argv;
    for (auto& a : program.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    launch.execAt = Now();
    launch.pid = fork();
    if (launch.pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        for (auto& e : program.env) putenv(const_cast<char*>(e.c_str()));
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    launch.fd = out[0];
    fcntl(launch.fd, F_SETFL, O_NONBLOCK);
    return launch;
}

// The number before " ms after exec" in a line, if any.
std::optional<double> LoggedMilliseconds(const std::string& line) {
    size_t at = line.find(" ms after exec");
    if (at == std::string::npos) return std::nullopt;
    size_t begin = line.rfind(' ', at - 1);
    return std::atof(line.substr(begin + 1, at - begin - 1).c_str());
}

void Take(Launch& launch, const std::string& line, double at) {
    if (!launch.first && line.find("first frame drawn") != std::string::npos) {
        launch.first = at - launch.execAt;
        launch.logged = LoggedMilliseconds(line);
    }
    if (!launch.tap && line.find("first frame that takes a tap") != std::string::npos) launch.tap = at - launch.execAt;
}

// Reads what the programs print until the deadline (or, with stopWhenStarted,
// until each has shown its first frame that takes a tap).
void Pump(std::vector<Launch*> launches, double until, bool stopWhenStarted) {
    while (Now() < until) {
        if (stopWhenStarted && std::all_of(launches.begin(), launches.end(), [](Launch* l) { return l->first && l->tap; }))
            return;
        std::vector<pollfd> fds;
        for (Launch* l : launches) fds.push_back({l->fd, POLLIN, 0});
        int wait = std::max(1, static_cast<int>((until - Now()) * 1000));
        if (poll(fds.data(), fds.size(), wait) <= 0) continue;
        double at = Now();
        for (size_t i = 0; i < launches.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            ssize_t n = read(launches[i]->fd, buffer, sizeof buffer);
            if (n <= 0) {
                if (fds[i].revents & POLLHUP) launches[i]->fd = -1;
                continue;
            }
            Launch& l = *launches[i];
            l.pending.append(buffer, static_cast<size_t>(n));
            for (size_t end; (end = l.pending.find('\n')) != std::string::npos; l.pending.erase(0, end + 1))
                Take(l, l.pending.substr(0, end), at);
        }
    }
}

std::string ProcFile(pid_t pid, const char* name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// User and system CPU seconds of every thread of the process.
double CpuSeconds(pid_t pid) {
    std::string stat = ProcFile(pid, "stat");
    size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    double ticks = 0;
    // utime and stime are fields 14 and 15: the 12th and 13th after the command name.
    for (int i = 1; i <= 13 && fields >> field; ++i)
        if (i >= 12) ticks += std::atof(field.c_str());
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double PeakResidentMegabytes(pid_t pid) {
    std::string status = ProcFile(pid, "status");
    size_t at = status.find("VmHWM:");
    return at == std::string::npos ? 0 : std::atof(status.c_str() + at + 6) / 1024.0;
}

void Stop(Launch& launch) {
    if (launch.pid <= 0) return;
    kill(launch.pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(launch.pid, nullptr, WNOHANG) == launch.pid) break;
        if (i == 99) {
            kill(launch.pid, SIGKILL);
            waitpid(launch.pid, nullptr, 0);
        }
        usleep(10000);
    }
    if (launch.fd >= 0) close(launch.fd);
    launch.pid = -1;
}

double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Figures {
    std::vector<double> first, tap, logged, idle, rss, miniGameRss;
};

constexpr const char* kUnshare = "/usr/bin/unshare";

// Whether this machine lets a program run in a network namespace of its own.
bool NetworkNamespaces() {
    return access(kUnshare, X_OK) == 0 &&
           std::system((std::string(kUnshare) + " --net --map-root-user true 2>/dev/null").c_str()) == 0;
}

// The program run without a network: in a network namespace of its own, which has no route.
Program WithoutNetwork(const Program& program) {
    Program offline = program;
    offline.name = program.name + " without a network";
    offline.argv.insert(offline.argv.begin(), {kUnshare, "--net", "--map-root-user", "--"});
    return offline;
}

void Row(const char* what, const char* unit, const Figures& game, const Figures& floor,
         std::vector<double> Figures::*field, double goal) {
    double g = Median(game.*field), f = Median(floor.*field);
    double ratio = f > 0 ? g / f : 0;
    std::printf("%-34s %9.2f %9.2f %8.2fx", what, g, f, ratio);
    if (goal > 0) std::printf("   goal %.1fx %s", goal, ratio <= goal ? "met" : "NOT met");
    std::printf("   (%s, %zu runs)\n", unit, (game.*field).size());
}

void WriteJson(const std::string& file, bool window, const std::string& miniGame, const Figures& game,
               const Figures& floor, const Figures& offline, const Figures& offlineFloor) {
    FILE* out = std::fopen(file.c_str(), "w");
    if (!out) return;
    auto medians = [&](const Figures& f) {
        std::fprintf(out, "{\"first_ms\": %.3f, \"tap_ms\": %.3f, \"rss_mb\": %.3f, \"idle_percent\": %.4f",
                     Median(f.first), Median(f.tap), Median(f.rss), Median(f.idle));
        if (!f.miniGameRss.empty()) std::fprintf(out, ", \"mini_game_rss_mb\": %.3f", Median(f.miniGameRss));
        std::fprintf(out, "}");
    };
    std::fprintf(out, "{\"mode\": \"%s\", \"mini_game\": \"%s\", \"game\": ", window ? "window" : "headless",
                 miniGame.c_str());
    medians(game);
    if (!offline.first.empty()) {
        std::fprintf(out, ", \"offline\": ");
        medians(offline);
        std::fprintf(out, ", \"offline_floor\": ");
        medians(offlineFloor);
    }
    std::fprintf(out, ", \"floor\": ");
    medians(floor);
    std::fprintf(out, "}\n");
    std::fclose(out);
}

int Usage() {
    std::fprintf(stderr,
                 "usage: bench_startup --game PATH --floor PATH [--window] [--runs N] [--idle-runs N]\n"
                 "                     [--idle-seconds S] [--data-dir DIR] [--mini-game CODE] [--json FILE]\n"
                 "  headless by default; --window opens both in windows on $DISPLAY\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string game, floor, dataDir = "/tmp/zg-bench-startup", miniGame, json;
    bool window = false;
    int runs = 11, idleRuns = 3;
    double idleSeconds = 10;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--game") game = next();
        else if (arg == "--floor") floor = next();
        else if (arg == "--window") window = true;
        else if (arg == "--runs") runs = std::max(1, std::atoi(next().c_str()));
        else if (arg == "--idle-runs") idleRuns = std::max(1, std::atoi(next().c_str()));
        else if (arg == "--idle-seconds") idleSeconds = std::max(1.0, std::atof(next().c_str()));
        else if (arg == "--data-dir") dataDir = next();
        else if (arg == "--mini-game") miniGame = next();
        else if (arg == "--json") json = next();
        else return Usage();
    }
    if (game.empty() || floor.empty()) return Usage();
    if (window && !std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_startup: --window needs a display ($DISPLAY)\n");
        return 2;
    }

    Program gameProgram{"game", {game, "--data-dir", dataDir}, {}};
    Program floorProgram{"floor", {floor}, {}};
    if (!window) {
        // The game draws offscreen only when it has a picture to write; it is stopped before it writes one.
        gameProgram.argv.insert(gameProgram.argv.end(), {"--headless", "--screenshot", dataDir + "/last-frame.png"});
        floorProgram.env.push_back("SDL_VIDEODRIVER=offscreen");
    }

    Figures gameFigures, floorFigures, offlineFigures, offlineFloorFigures;
    std::vector<std::pair<const Program*, Figures*>> starts{{&gameProgram, &gameFigures}, {&floorProgram, &floorFigures}};
    const Program offlineGame = WithoutNetwork(gameProgram), offlineFloor = WithoutNetwork(floorProgram);
    if (NetworkNamespaces()) {
        starts.push_back({&offlineGame, &offlineFigures});
        starts.push_back({&offlineFloor, &offlineFloorFigures});
    } else {
        std::fprintf(stderr, "bench_startup: no network namespace here, so the starts without a network are left out\n");
    }
    // One start of each first, not counted: it fills the page cache and the game's data folder.
    for (int run = -1; run < runs; ++run) {
        for (auto [program, figures] : starts) {
            Launch launch = Start(*program);
            Pump({&launch}, Now() + 20, true);
            Stop(launch);
            if (!launch.first || !launch.tap) {
                std::fprintf(stderr, "bench_startup: %s showed no first frame\n", program->name.c_str());
                return 1;
            }
            if (run < 0) continue;
            figures->first.push_back(*launch.first * 1000);
            figures->tap.push_back(*launch.tap * 1000);
            if (launch.logged) figures->logged.push_back(*launch.logged);
        }
    }
    for (int run = 0; run < idleRuns; ++run) {
        Launch g = Start(gameProgram), f = Start(floorProgram);
        Pump({&g, &f}, Now() + 20, true);
        // Let the start-up's after-work (the sound device, late art) settle first.
        Pump({&g, &f}, Now() + 2, false);
        double g0 = CpuSeconds(g.pid), f0 = CpuSeconds(f.pid), t0 = Now();
        Pump({&g, &f}, t0 + idleSeconds, false);
        double span = Now() - t0;
        gameFigures.idle.push_back((CpuSeconds(g.pid) - g0) / span * 100);
        floorFigures.idle.push_back((CpuSeconds(f.pid) - f0) / span * 100);
        gameFigures.rss.push_back(PeakResidentMegabytes(g.pid));
        floorFigures.rss.push_back(PeakResidentMegabytes(f.pid));
        Stop(g);
        Stop(f);
        if (miniGame.empty()) continue;
        Program playing = gameProgram;
        playing.argv.insert(playing.argv.begin() + 1, {"--game", miniGame});
        Launch m = Start(playing);
        Pump({&m}, Now() + 2 + idleSeconds, false);
        gameFigures.miniGameRss.push_back(PeakResidentMegabytes(m.pid));
        Stop(m);
    }

    std::printf("%s: medians, game beside the floor\n", window ? "in a window" : "headless");
    std::printf("%-34s %9s %9s %9s\n", "", "game", "floor", "ratio");
    Row("exec to first frame shown", "ms", gameFigures, floorFigures, &Figures::first, 1.5);
    Row("exec to first frame taking a tap", "ms", gameFigures, floorFigures, &Figures::tap, 0);
    if (!offlineFigures.first.empty()) {
        Row("... shown, without a network", "ms", offlineFigures, offlineFloorFigures, &Figures::first, 1.5);
        Row("... taking a tap, without a network", "ms", offlineFigures, offlineFloorFigures, &Figures::tap, 1.5);
    }
    Row("peak resident memory", "MB", gameFigures, floorFigures, &Figures::rss, 2.5);
    Row("idle CPU", "% of a core", gameFigures, floorFigures, &Figures::idle, 2.0);
    std::printf("%-34s %9.2f %9s            (ms, as the game logs it)\n", "first frame, the game's own figure",
                Median(gameFigures.logged), "");
    if (!miniGame.empty())
        std::printf("%-34s %9.2f %9s            (MB, %zu runs)\n", ("peak resident memory, " + miniGame).c_str(),
                    Median(gameFigures.miniGameRss), "", gameFigures.miniGameRss.size());
    if (!json.empty()) WriteJson(json, window, miniGame, gameFigures, floorFigures, offlineFigures, offlineFloorFigures);
    return 0;
}
