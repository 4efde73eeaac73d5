#!/usr/bin/env bash
# Installs what is missing, builds the Release programs and writes their
# packages into dist/: for Linux a Debian package (checked with lintian) and
# a portable .tar.gz; for Windows (cross-built with MinGW-w64 into
# build-windows-release/) a portable .zip and an installer made with NSIS.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
# The release preset: build-release/, Release, no tests.
"$root/scripts/build.sh" release
rm -rf "$root/dist"
"$root/scripts/make-packages.sh" "$root/build-release" "$root/dist"
lintian --fail-on error "$root"/dist/*.deb

# The windows-release preset: build-windows-release/, Release, no tests, the
# target windows_packages. Its config.ini generator runs under Wine, in a
# prefix of the build's own (cmake/toolchains/).
win="$root/build-windows-release"
(export WINEDEBUG=-all; unset DISPLAY WAYLAND_DISPLAY; "$root/scripts/build.sh" windows-release)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$win/CMakeCache.txt")
cp "$win/packages/qinghe-calculator-$version-windows.zip" "$win/packages/qinghe-calculator-$version-setup.exe" \
  "$root/dist/"
WINEPREFIX="$win/wine-prefix" wineserver -k 2>/dev/null || true

echo "Packages in $root/dist:"
ls -l "$root/dist"
echo "Stripped program: $(stat -c %s "$root/build-release/portable/"*/qinghe-calculator) bytes"
echo "Stripped Windows program: $(stat -c %s "$win/packages/stage/"*/qinghe-calculator.exe) bytes"
