#!/usr/bin/env bash
# Counts the instructions a program runs in its first seconds on a private
# Xvfb (valgrind's callgrind): start-up to the first paint, then an idle
# event loop that adds next to nothing. The count does not drift with the
# machine's load as times do, so it shows what start-up work costs.
#   scripts/bench-instructions.sh NAME PROGRAM [NAME PROGRAM ...]
# Prints one line per program, NAME instructions=N, and for two programs
# their ratio: ratio A/B instructions_ratio=R.
set -euo pipefail
seconds=${QH_INSTRUCTION_SECONDS:-8}
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
display=:$((RANDOM % 400 + 300))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
xvfb=$!
sleep 0.5
names=() totals=()
while [ $# -ge 2 ]; do
  name=$1 program=$2
  shift 2
  mkdir -p "$work/$name/home"
  # Each program alone, with a fresh HOME, as the start-up yardstick runs it.
  DISPLAY=$display HOME=$work/$name/home \
    timeout -s TERM "$((seconds + 30))" valgrind --tool=callgrind \
    --callgrind-out-file="$work/$name/out.%p" "$program" >/dev/null 2>"$work/$name/log" &
  run=$!
  sleep "$seconds"
  pkill -TERM -f -- "--callgrind-out-file=$work/$name/" || true
  wait "$run" || true
  # The program's own process is the biggest profile (helpers it forks are small).
  profile=$(ls -S "$work/$name"/out.* | head -1)
  total=$(callgrind_annotate "$profile" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
  echo "$name instructions=$total"
  names+=("$name") totals+=("$total")
done
if [ ${#names[@]} -eq 2 ]; then
  awk -v a="${totals[0]}" -v b="${totals[1]}" -v n="${names[0]}/${names[1]}" \
    'BEGIN { printf "ratio %s instructions_ratio=%.3f\n", n, a / b }'
fi
