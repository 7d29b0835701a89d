#!/bin/sh
# Runs inside a private dbus-run-session: starts an unlocked keyring for the Secret Service
# (unless MARVOKI_E2E_NO_KEYRING=1: a desktop without one), then the WebDriver on 127.0.0.1:$1.
# Everything here ends with the WebDriver's process group.
if [ "${MARVOKI_E2E_NO_KEYRING:-}" = 1 ]; then
  echo "session.sh: no keyring" >&2
  exec WebKitWebDriver --host=127.0.0.1 --port="$1"
fi
printf 'uji-e2e' | gnome-keyring-daemon --unlock --components=secrets --foreground >/dev/null 2>&1 &
i=0
while [ "$i" -lt 50 ]; do
  if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
       org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q true; then
    break
  fi
  sleep 0.1
  i=$((i + 1))
done
echo "session.sh: keyring wait $i" >&2
exec WebKitWebDriver --host=127.0.0.1 --port="$1"
