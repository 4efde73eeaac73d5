#!/usr/bin/env bash
# Installs what is missing, builds, runs every test; then builds again with
# AddressSanitizer + UndefinedBehaviorSanitizer and runs every test there too;
# last runs each fuzz target for QH_FUZZ_SECONDS (default 45), then
# cross-builds for Windows and runs the Windows tests under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
export QT_QPA_PLATFORM=offscreen
# The presets of CMakePresets.json: dev in build/, asan in build-asan/.
"$root/scripts/build.sh" dev
(cd "$root" && ctest --preset dev)
"$root/scripts/build.sh" asan
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$root" && ctest --preset asan)
"$root/scripts/fuzz.sh" "${QH_FUZZ_SECONDS:-45}"
"$root/scripts/test-windows.sh"
