#!/usr/bin/env bash
# The whole test command: installs what is missing; builds the Release
# program (the one the packages ship) and every test suite under
# AddressSanitizer + UndefinedBehaviorSanitizer; runs the suites, whose
# process and package tests start the Release program; replays the fuzz
# targets' corpus and explores a short while (QH_FUZZ_SECONDS, default 20,
# all three at once); then cross-builds for Windows and runs the Windows
# tests under Wine. Each phase prints its seconds; a table of them ends the
# run. The environment of the builds and tests is in CMakePresets.json.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
. "$root/scripts/phase.sh"
phase install scripts/install-deps.sh
phase build-release scripts/build.sh release
phase build-asan scripts/build.sh asan
phase test-linux ctest --preset asan
phase fuzz scripts/fuzz.sh "${QH_FUZZ_SECONDS:-20}"
phase windows scripts/test-windows.sh
phase_table
