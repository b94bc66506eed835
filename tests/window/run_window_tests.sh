#!/usr/bin/env bash
# Runs the window tests on a real display: Xvfb, with openbox framing the windows when asked.
#   run_window_tests.sh [--wm] TEST_PROGRAM [gtest arguments]
set -euo pipefail

if [[ "${1:-}" != "--inside" ]]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" --inside "$@"
fi
shift
wm=
if [[ "${1:-}" == "--wm" ]]; then
  wm=1
  shift
fi
program=$1
shift

work=$(mktemp -d)
wmpid=
cleanup() {
  if [[ -n "$wmpid" ]]; then
    kill "$wmpid" 2>/dev/null || true
    wait "$wmpid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/config" "$work/run"
chmod 700 "$work/run"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb

if [[ -n "$wm" ]]; then
  openbox >"$work/openbox.log" 2>&1 &
  wmpid=$!
  # openbox owns the screen once it has set its supporting window.
  for _ in $(seq 1 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
fi
"$program" "$@"
