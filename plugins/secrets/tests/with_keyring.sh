#!/bin/sh
# Runs a command inside a private D-Bus session with an unlocked, empty gnome-keyring and a
# throw-away home folder, so that tests never touch the user's own keyring or folders.
# Usage: with_keyring.sh <program> [args...]
set -eu
root=$(mktemp -d "${TMPDIR:-/tmp}/marvoki-keyring.XXXXXX")
trap 'rm -rf "$root"' EXIT INT TERM
export HOME="$root/home"
export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config"
export XDG_CACHE_HOME="$HOME/.cache" XDG_RUNTIME_DIR="$root/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY

inner='
  printf "\n" | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
  keyring=$!
  tries=0
  until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null |
      grep -q "boolean true"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then echo "gnome-keyring did not start" >&2; kill "$keyring"; exit 1; fi
    sleep 0.1
  done
  rc=0
  "$@" || rc=$?
  kill "$keyring" 2>/dev/null || true
  wait "$keyring" 2>/dev/null || true
  exit "$rc"
'
rc=0
dbus-run-session -- sh -c "$inner" sh "$@" || rc=$?
exit "$rc"
