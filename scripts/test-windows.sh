#!/usr/bin/env bash
# Cross-builds the Windows programs into build-windows/ with MinGW-w64 and
# runs their tests under Wine (arguments go to CTest, e.g. -R package): a Wine prefix of the build's own, no debug
# output, no Mono or Gecko offers, no crash dialogs, and a private Xvfb
# server for whatever wants a display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-windows"

mapfile -t wanted < <(grep -v '^\s*#' "$root/scripts/packages-windows.txt" | grep -v '^\s*$')
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  # Other users of this machine may be running apt too.
  $SUDO flock /tmp/apt.lock apt-get update
  $SUDO flock /tmp/apt.lock env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
fi

cd "$root"
cmake --preset windows >/dev/null

# The same prefix as the build's emulator (cmake/toolchains/).
export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$WINEPREFIX"
# One Wine server for the whole run: each test program then starts in a
# fraction of a second. It is this prefix's server alone that is ended.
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
# and later; here it is Debian's curl, which Wine starts as a Linux program.
# A copy, not a symbolic link: the mail test renames curl.exe for a while,
# and Wine renames the file a link leads to, which would take /usr/bin/curl.
cp -f --remove-destination /usr/bin/curl "$WINEPREFIX/drive_c/windows/system32/curl.exe"

# Wine starts its background programs (services, the desktop window) with
# the first program of a session, and they keep that program's standard
# output and error open for as long as the server lives. So that first
# program is wineboot, writing to a file: a test program whose output CTest
# reads to the end must not be the one.
# Under load Wine now and then fails to start a test program at all (it ends
# at once, with no output): a failed test gets one more run. A real failure
# fails both.
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -e
  wine wineboot >"$1/wine-services.log" 2>&1
  cmake --build --preset windows
  ctest --preset windows --repeat until-pass:2 "${@:2}"
' _ "$build" "$@"
