#!/usr/bin/env bash
# Installs what is missing, builds and starts the calculator. Without a
# display it runs the program on Xvfb, saves a screenshot and ends; it fails
# when the main window did not come up (a message box instead, or nothing).
# QH_BUILD_DIR chooses the build folder (default: build/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QH_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
# build/ is the dev preset's folder; another folder is built as it stands.
if [ -n "${QH_BUILD_DIR:-}" ]; then
  case "$build" in */*) ;; *) build=./$build ;; esac
  "$root/scripts/build.sh" "$build" -- --target qinghe-calculator
else
  "$root/scripts/build.sh" dev -- --target qinghe-calculator
fi
exe="$build/bin/qinghe-calculator"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe"
fi
shot="$build/screenshot.png"
rm -f "$shot"
# The test environment's offscreen platform would draw nowhere.
unset QT_QPA_PLATFORM
[ -n "${XDG_RUNTIME_DIR:-}" ] || export XDG_RUNTIME_DIR=$(mktemp -d)
status=0
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1" & pid=$!
  shown=
  for _ in $(seq 100); do
    if xdotool search --onlyvisible --name "^青禾计算器$" >/dev/null 2>&1; then shown=1; break; fi
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  sleep 1
  import -window root "$2"
  box=$(xdotool search --onlyvisible --name "^错误提示$" 2>/dev/null || true)
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  if [ -z "$shown" ] || [ -n "$box" ]; then
    echo "The main window did not come up (see the screenshot)." >&2
    exit 1
  fi
' _ "$exe" "$shot" || status=$?
echo "No display: the calculator ran on Xvfb; screenshot saved to $shot"
exit $status
