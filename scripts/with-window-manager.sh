#!/usr/bin/env bash
# Runs a command on a virtual X display with a window manager (openbox) running, so that window
# tests see what a desktop does: activation, stacking and focus handed on by the window manager
# rather than by Qt's offscreen platform. Usage: scripts/with-window-manager.sh command [args...]
set -euo pipefail

if ! command -v Xvfb >/dev/null || ! command -v openbox >/dev/null; then
  echo "with-window-manager: Xvfb and openbox are needed (scripts/install-deps.sh installs them)" >&2
  exit 1
fi

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -f "$display_file"
}
trap cleanup EXIT

for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  sleep 0.05
done
if [ ! -s "$display_file" ]; then
  echo "with-window-manager: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$display_file")"
openbox >/dev/null 2>&1 &
wm=$!
# The window manager owns the screen once it has set its check window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.05
done

export QT_QPA_PLATFORM=xcb
"$@"
