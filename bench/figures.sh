#!/usr/bin/env bash
# Builds the game and the benchmark programs (Release) and prints the game's
# figures beside the floor program in one table (bench/figures/FiguresBench.cpp).
# Start-up, memory, idle and the tap are measured in a window when a display is
# present (through xvfb-run when none is but it is installed), else headless;
# --headless asks for headless. Other options go to bench_figures (--quick).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZG_TESTS=OFF -DZG_BENCH=ON >/dev/null
# The build's output goes to standard error, so standard output is the table alone.
cmake --build "$build" --parallel 3 --target zhuyin-garden startup_floor bench_startup bench_minigames \
  bench_content_and_users bench_tap_to_sound bench_figures >&2
figures=("$build/bench/bench_figures" --build "$build")
args=()
headless=false
for arg in "$@"; do
  if [[ "$arg" == --headless ]]; then headless=true; else args+=("$arg"); fi
done
if ! $headless && [[ -n "${DISPLAY:-}" ]]; then
  "${figures[@]}" --window "${args[@]}"
elif ! $headless && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1920x1080x24" "${figures[@]}" --window "${args[@]}"
else
  "${figures[@]}" "${args[@]}"
fi
