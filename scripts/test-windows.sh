#!/usr/bin/env bash
# Cross-builds the Windows programs into build-windows/ with MinGW-w64 and
# runs their tests under Wine (arguments go to CTest, e.g. -R package): a
# Wine prefix of the build's own, made once and kept from run to run, and a
# private Xvfb server for whatever wants a display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-windows"
"$root/scripts/install-deps.sh"

cd "$root"
cmake --preset windows >/dev/null

# The same prefix as the build's emulator (cmake/toolchains/); the test
# preset gives the tests the rest of Wine's settings.
export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$WINEPREFIX"
# One Wine server for the whole run: each test program then starts in a
# fraction of a second. It is this prefix's server alone that is ended.
# A server an earlier run left behind for this prefix goes first, and is
# waited for, so that the run's own does not meet it on its way out.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
wineserver -p
trap 'wineserver -k || true' EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wine wineboot --init >"$build/wineboot.log" 2>&1
fi
# The prefix's settings (tests/win32/wine-prefix.reg.in): a virtual desktop,
# no crash dialogs (a crashing test must fail, not wait for someone to close
# a dialog), the Chinese font faces. regedit reads UTF-16.
settings="$root/tests/win32/wine-prefix.reg.in"
stamp="$WINEPREFIX/.qh-settings"
if ! cmp -s "$settings" "$stamp"; then
  iconv -f UTF-8 -t UTF-16 "$settings" >"$build/wine-prefix.reg"
  wine regedit /S "$(winepath -w "$build/wine-prefix.reg")" >>"$build/wineboot.log" 2>&1
  cp "$settings" "$stamp"
fi

# The mail transport runs %SystemRoot%\System32\curl.exe, as on Windows 10
# and later; the test win32_curl_standin puts a stand-in for Debian's curl
# there (tests/win32/curl_standin.cpp).

# Wine starts its background programs (services, the desktop window) with
# the first program of a session, and they keep that program's standard
# output and error open for as long as the server lives. So that first
# program is wineboot, writing to a file: a test program whose output CTest
# reads to the end must not be the one.
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -e
  wine wineboot >"$1/wine-services.log" 2>&1
  start=$SECONDS
  cmake --build --preset windows
  echo "phase windows-build: $((SECONDS - start)) s"
  start=$SECONDS
  ctest --preset windows "${@:2}"
  echo "phase windows-tests: $((SECONDS - start)) s"
' _ "$build" "$@"
