#!/usr/bin/env bash
# Start-up and memory of the Windows program against a bare Win32 window of
# its size (../shared/bench/hello-win32), pair by pair under the same Wine:
# first paint (Wine's own start included), CPU time to first paint, USS.
# The Release program (build-windows-release/bin) with config.ini beside
# it; a Wine prefix of the benchmark's own without a virtual desktop, so
# each program maps its own X window, with the test prefix's Song face.
# BENCH_PAIRS sets the pairs (default 20). Nothing passes or fails here.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build-bench-windows
pairs=${BENCH_PAIRS:-20}
yardstick=$root/../shared/bench/startup.sh
reference=$root/../shared/bench/hello-win32/hello-win32.c
if [ ! -f "$yardstick" ] || [ ! -f "$reference" ]; then
  echo "== Windows start-up: $yardstick or $reference not found; skipped"
  exit 0
fi

cmake --preset windows-release >/dev/null
cmake --build "$root/build-windows-release" -j2 --target qinghe-calculator config_ini >/dev/null
mkdir -p "$out/program"
install -m 0755 "$root/build-windows-release/bin/qinghe-calculator.exe" "$out/program/"
x86_64-w64-mingw32-strip --strip-all "$out/program/qinghe-calculator.exe"
install -m 0644 "$root/build-windows-release/bin/config.ini" "$out/program/"
x86_64-w64-mingw32-gcc -O2 -municode -mwindows -static -o "$out/hello-win32.exe" "$reference"

export WINEPREFIX=$out/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
mkdir -p "$WINEPREFIX"
wineserver -p
trap 'wineserver -k || true' EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  DISPLAY= wine wineboot --init >"$out/wineboot.log" 2>&1
fi
# The font faces of the test prefix, nothing else of it (no virtual desktop).
{
  echo 'Windows Registry Editor Version 5.00'
  echo
  sed -n '/^\[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements\]/,/^$/p' "$root/tests/win32/wine-prefix.reg.in"
} | iconv -f UTF-8 -t UTF-16 >"$out/fonts.reg"
DISPLAY= wine regedit /S "$(winepath -w "$out/fonts.reg")" >>"$out/wineboot.log" 2>&1
# A fresh server: the session's background programs (the desktop window
# among them) start with the first measured program, on the yardstick's
# display, rather than with the set-up steps above, which have none.
wineserver -k || true
wineserver -w
wineserver -p

echo "== Windows start-up: $pairs pairs against the bare Win32 window (Wine $(wine --version))"
sh "$yardstick" --vs --runs "$pairs" --no-dbus --env "WINEPREFIX=$WINEPREFIX" --names calc,bare \
  "wine $out/program/qinghe-calculator.exe" "wine $out/hello-win32.exe" 2>/dev/null
