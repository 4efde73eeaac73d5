#!/usr/bin/env bash
# Installs what is missing, builds the Release program with its benchmarks
# into build-bench/ and prints the figures:
#   - start-up (first map, first paint) and memory against a bare Qt 6
#     window, pair by pair in one run, twice (../shared/bench);
#   - the Windows program's start-up against a bare Win32 window under
#     Wine (scripts/bench-windows.sh);
#   - the instructions either runs to start up (callgrind), which do not
#     drift with the machine's load;
#   - a key to the display on the real window;
#   - config.ini from the file to the catalogue, by size.
# Nothing here passes or fails on a figure. BENCH_PAIRS sets the pairs
# (default 40).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-bench
pairs=${BENCH_PAIRS:-40}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DQH_BUILD_TESTS=OFF -DQH_BUILD_BENCH=ON

# The program as the packages ship it: stripped, config.ini beside it.
program=$build/stripped/qinghe-calculator
mkdir -p "$build/stripped"
install -m 0755 "$build/bin/qinghe-calculator" "$program"
strip --strip-all "$program"
install -m 0644 "$build/bin/config.ini" "$build/stripped/config.ini"

echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -1)"
yardstick=$root/../shared/bench/startup.sh
if [ -x "$yardstick" ] || [ -f "$yardstick" ]; then
  reference=$(sh "$yardstick" --reference)
  for round in 1 2; do
    echo "== start-up, round $round: $pairs pairs against the bare Qt window"
    sh "$yardstick" --vs --runs "$pairs" --names calc,bare "$program" "$reference" 2>/dev/null
  done
  echo "== start-up work: instructions in the first 8 s (callgrind), the program and the bare Qt window"
  "$root/scripts/bench-instructions.sh" calc "$program" bare "$reference"
else
  echo "== start-up: $yardstick not found; skipped"
fi

"$root/scripts/bench-windows.sh"

echo "== a key to the display (real window, offscreen)"
(cd "$build/bin" && QT_QPA_PLATFORM=offscreen ./key_display_bench)

echo "== config.ini: read, format check, settings, catalogue"
"$build/bin/config_scaling_bench" --benchmark_min_time=0.2
