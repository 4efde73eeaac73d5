#!/usr/bin/env bash
# Installs what is missing, builds the Release programs and writes their
# packages into dist/: for Linux a Debian package (checked with lintian) and
# a portable .tar.gz; for Windows (cross-built with MinGW-w64 into
# build-windows-release/) a portable .zip and an installer made with NSIS.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" "$root/scripts/packages.txt" "$root/scripts/packages-packaging.txt" \
  "$root/scripts/packages-windows.txt"
"$root/scripts/build.sh" "$root/build-release" -DCMAKE_BUILD_TYPE=Release -DQH_BUILD_TESTS=OFF
rm -rf "$root/dist"
"$root/scripts/make-packages.sh" "$root/build-release" "$root/dist"
lintian --fail-on error "$root"/dist/*.deb

# The Windows build runs its config.ini generator under Wine, in a prefix
# of the build's own (cmake/toolchains/).
win="$root/build-windows-release"
export WINEDEBUG=-all
cmake -S "$root" -B "$win" --toolchain "$root/cmake/toolchains/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DQH_BUILD_TESTS=OFF >/dev/null
(unset DISPLAY WAYLAND_DISPLAY; cmake --build "$win" -j2 --target windows_packages)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$win/CMakeCache.txt")
cp "$win/packages/qinghe-calculator-$version-windows.zip" "$win/packages/qinghe-calculator-$version-setup.exe" \
  "$root/dist/"
WINEPREFIX="$win/wine-prefix" wineserver -k 2>/dev/null || true

echo "Packages in $root/dist:"
ls -l "$root/dist"
echo "Stripped program: $(stat -c %s "$root/build-release/portable/"*/qinghe-calculator) bytes"
echo "Stripped Windows program: $(stat -c %s "$win/packages/stage/"*/qinghe-calculator.exe) bytes"
