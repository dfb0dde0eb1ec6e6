#include "engine/platform/LaunchClock.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace engine {
namespace {

double Seconds(clockid_t clock) {
    timespec t{};
    if (clock_gettime(clock, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The process's start on the boot-time clock (its fork, as /proc records it), 0 when unknown.
double ForkedAt() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    // Field 22 (start time, in clock ticks since boot) is the 20th after the command name.
    for (int i = 0; i < 20 && fields >> field; ++i) {}
    long ticks = sysconf(_SC_CLK_TCK);
    if (field.empty() || ticks <= 0) return 0;
    return std::stod(field) / static_cast<double>(ticks);
}

double execAt = 0;

// Runs before every other initializer of the executable.
__attribute__((constructor(101))) void NoteExec() {
    double now = Seconds(CLOCK_BOOTTIME);
    execAt = std::max(ForkedAt(), now - Seconds(CLOCK_THREAD_CPUTIME_ID));
}

}  // namespace

double LaunchClock::SecondsSinceExec() { return Seconds(CLOCK_BOOTTIME) - execAt; }

}  // namespace engine
