#pragma once

namespace engine {

// How long ago this program was started by exec. Taken when the executable's
// first code runs, as the later of the process's start (its fork) and that
// moment less the CPU time the main thread had used by then (the kernel's exec
// and the dynamic linker's loading, which are almost all CPU work). A shell
// that builds and then execs the game therefore does not count, and a
// launcher that forks and execs at once costs well under a millisecond of error.
class LaunchClock {
public:
    static double SecondsSinceExec();
};

}  // namespace engine
