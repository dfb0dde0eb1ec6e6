#!/usr/bin/env bash
# Builds the game, the floor program and the start-up benchmark (Release), then
# measures start-up and idle cost beside the floor: headless, and in a window
# when a display is present (through xvfb-run when none is but it is installed).
# Options go to bench_startup (e.g. --runs 15 --idle-runs 5).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZG_TESTS=OFF -DZG_BENCH=ON >/dev/null
cmake --build "$build" --parallel 3 --target zhuyin-garden startup_floor bench_startup
bench="$build/bench/bench_startup"
programs=(--game "$build/zhuyin-garden" --floor "$build/bench/startup_floor")
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$bench" "${programs[@]}" --data-dir "$data" "$@"
if [[ -n "${DISPLAY:-}" ]]; then
  "$bench" "${programs[@]}" --data-dir "$data" --window "$@"
elif command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1920x1080x24" "$bench" "${programs[@]}" --data-dir "$data" --window "$@"
else
  echo "no display and no xvfb-run: the window run is left out"
fi
