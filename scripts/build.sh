#!/usr/bin/env bash
# Configures and builds:
#   scripts/build.sh PRESET|BUILD_DIR [cmake options...] [-- build options...]
# PRESET is one of CMakePresets.json (dev, asan, release, windows); a folder
# (any argument with a slash) is configured as it is, with the options given.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
where=$1; shift
configure=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do configure+=("$1"); shift; done
[ $# -gt 0 ] && shift
if [[ "$where" == */* ]]; then
  cmake -S "$root" -B "$where" "${configure[@]}" >/dev/null
  cmake --build "$where" -j2 "$@"
else
  (cd "$root" && cmake --preset "$where" "${configure[@]}" >/dev/null)
  (cd "$root" && cmake --build --preset "$where" "$@")
fi
