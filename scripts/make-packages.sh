#!/usr/bin/env bash
# Makes the packages of a built tree:
#   scripts/make-packages.sh BUILD_DIR OUT_DIR
# OUT_DIR receives the Debian package (CPack) and the portable archive, one
# folder holding the stripped program with config.ini and the licence beside
# it.
set -euo pipefail
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

(cd "$build" && cpack -G DEB -B "$build/cpack" >/dev/null)
mv "$build/cpack/"qinghe-calculator_*.deb "$out/"

name=qinghe-calculator-$version-linux-x86_64
stage=$build/portable
rm -rf "$stage"
mkdir -p "$stage/$name"
install -m 0755 "$build/bin/qinghe-calculator" "$stage/$name/"
strip --strip-all "$stage/$name/qinghe-calculator"
install -m 0644 "$build/bin/config.ini" "$stage/$name/"
install -m 0644 "$(dirname "$0")/../LICENSE" "$stage/$name/"
tar -C "$stage" --owner=0 --group=0 --sort=name -czf "$out/$name.tar.gz" "$name"
