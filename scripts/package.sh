#!/usr/bin/env bash
# Installs what is missing, builds the Release program and writes its
# packages into dist/: a Debian package (checked with lintian) and a portable
# .tar.gz.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" "$root/scripts/packages.txt" "$root/scripts/packages-packaging.txt"
# The release preset: build-release/, Release, no tests.
"$root/scripts/build.sh" release
rm -rf "$root/dist"
"$root/scripts/make-packages.sh" "$root/build-release" "$root/dist"
lintian --fail-on error "$root"/dist/*.deb
echo "Packages in $root/dist:"
ls -l "$root/dist"
echo "Stripped program: $(stat -c %s "$root/build-release/portable/"*/qinghe-calculator) bytes"
