#!/usr/bin/env bash
# The program opens its 800 x 600 window on a private X server and ends with code 0 when the
# window is closed. usage: window_close_test.sh <program> <close-window.py>
set -u
program=$1
closer=$2
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
mkdir -m 700 "$work/home"
HOME="$work/home" XDG_RUNTIME_DIR="$work/home" DBUS_SESSION_BUS_ADDRESS=disabled: NO_AT_BRIDGE=1 \
  "$program" >"$work/out" 2>&1 &
app=$!
size=$("$closer" Marvoki 60) || { echo "FAIL: $size"; kill "$app"; exit 1; }
status=0
for _ in $(seq 200); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$app" 2>/dev/null; then
  echo "FAIL: still running after the window was closed"
  kill "$app"
  exit 1
fi
wait "$app" || status=$?
[ "$size" = "size 800x600" ] || { echo "FAIL: window $size"; exit 1; }
[ "$status" -eq 0 ] || { echo "FAIL: exit code $status"; cat "$work/out"; exit 1; }
[ -s "$work/out" ] && { echo "FAIL: the program wrote to its output:"; cat "$work/out"; exit 1; }
echo "window 800x600 closed, exit code 0"
