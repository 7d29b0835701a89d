#!/bin/sh
# Marvoki @VERSION@ for the current user: installs the program under the user's data folder, with
# its desktop entry and icons in the user's own folders. Needs no root. An earlier per-user
# installation is replaced in place.
#
#   marvoki-installer [--passive] [--relaunch <program>]
#     --passive             a small progress window, no questions
#     --relaunch <program>  once <program> has ended, start Marvoki again (the version just
#                           installed, or <program> itself when the installation failed)
set -u
version='@VERSION@'
payload_sha256='@PAYLOAD_SHA256@'
app_id=com.dunaro.marvoki

say() { printf 'marvoki-installer: %s\n' "$*" >&2; }
usage() { sed -n '6,9s/^# \{0,1\}//p;9q' "$0"; }

passive=0
relaunch=
while [ $# -gt 0 ]; do
  case $1 in
    --passive) passive=1 ;;
    --relaunch)
      [ $# -ge 2 ] && [ -n "$2" ] || { say "--relaunch memerlukan program yang dijalankan lagi"; exit 2; }
      relaunch=$2
      shift
      ;;
    -h | --help) usage; exit 0 ;;
    *) say "argumen tidak dikenal: $1"; usage >&2; exit 2 ;;
  esac
  shift
done

# The user's folders (a relative XDG value is invalid and ignored).
case ${HOME:-} in /*) ;; *) say "HOME tidak menunjuk ke sebuah folder"; exit 1 ;; esac
data_home=${XDG_DATA_HOME:-}
case $data_home in /*) ;; *) data_home=$HOME/.local/share ;; esac
program_dir=$data_home/marvoki
program=$program_dir/bin/marvoki
applications=$data_home/applications
icons=$data_home/icons/hicolor

# Progress: a window in passive mode when a display and zenity are there, else lines on stderr.
trap '' PIPE
window=0
progress() {  # progress <percent> <text>
  if [ "$window" = 1 ]; then
    printf '%s\n# %s\n' "$1" "$2" >&3 2>/dev/null || :
  elif [ "$passive" = 0 ]; then
    say "$2"
  fi
}

work=
old=
placed=0
waiting=
cleanup() { [ -n "$work" ] && rm -rf "$work"; }
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

# The processes that run <program> now (its file may have been replaced since they started).
running_pids() {
  target=$(readlink -f -- "$1" 2>/dev/null) || target=$1
  for p in /proc/[0-9]*; do
    exe=$(readlink "$p/exe" 2>/dev/null) || continue
    if [ "$exe" = "$target" ] || [ "$exe" = "$target (deleted)" ]; then printf '%s\n' "${p#/proc/}"; fi
  done
}

# Waits until the given processes have ended, at most 60 s.
wait_for_exit() {
  i=0
  while [ "$i" -lt 600 ]; do
    alive=0
    for pid in "$@"; do [ -d "/proc/$pid" ] && alive=1; done
    [ "$alive" = 0 ] && return 0
    sleep 0.1
    i=$((i + 1))
  done
}

start_again() {  # start_again <program>
  [ -n "$relaunch" ] || return 0
  # An update runs this package from a descriptor that it holds open ($0 is /dev/fd/N): the
  # program started again must not keep the package in memory for as long as it runs.
  case $0 in /dev/fd/[0-9]) eval "exec ${0#/dev/fd/}<&-" ;; esac
  # shellcheck disable=SC2086 # a list of process ids
  wait_for_exit $waiting
  [ -x "$1" ] || { say "$1 tidak dapat dijalankan lagi"; return 0; }
  cd "$HOME" || cd /
  if command -v setsid >/dev/null 2>&1; then
    setsid "$1" </dev/null >/dev/null 2>&1 &
  else
    "$1" </dev/null >/dev/null 2>&1 &
  fi
}

# Puts back what was there before, tells why (in the window for a moment), and starts the earlier
# program again.
fail() {
  if [ "$placed" = 1 ]; then rm -rf -- "$program_dir"; fi
  if [ -n "$old" ]; then mv -- "$old" "$program_dir"; fi
  say "Marvoki $version tidak dapat dipasang: $*"
  if [ "$window" = 1 ]; then
    printf '# %s\n' "Marvoki $version tidak dapat dipasang: $*" >&3 2>/dev/null || :
    sleep 3
    exec 3>&-
  fi
  start_again "$relaunch"
  exit 1
}

case $program in *"
"*) say "nama folder data berisi baris baru"; exit 1 ;; esac
[ -z "$relaunch" ] || waiting=$(running_pids "$relaunch")
mkdir -p -- "$data_home" || { say "folder $data_home tidak dapat dibuat"; exit 1; }
work=$(mktemp -d "$data_home/.marvoki-install.XXXXXX") || { say "folder kerja tidak dapat dibuat"; exit 1; }

if [ "$passive" = 1 ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; } &&
   command -v zenity >/dev/null 2>&1 && mkfifo "$work/progress"; then
  zenity --progress --auto-close --no-cancel --title=Marvoki --width=360 \
    --text="Memasang Marvoki $version…" <"$work/progress" >/dev/null 2>&1 &
  exec 3>"$work/progress"
  window=1
fi

progress 10 "Memeriksa paket…"
line=$(awk '/^__MARVOKI_PAYLOAD__$/ { print NR + 1; exit }' "$0") || fail "paket tidak dapat dibaca"
[ -n "$line" ] || fail "paket tidak lengkap"
tail -n +"$line" -- "$0" >"$work/payload.tar.gz" || fail "paket tidak dapat dibaca"
sum=$(sha256sum <"$work/payload.tar.gz") || fail "paket tidak dapat diperiksa"
[ "${sum%% *}" = "$payload_sha256" ] || fail "paket rusak"

progress 40 "Menyalin berkas…"
mkdir "$work/new" && tar -xzf "$work/payload.tar.gz" -C "$work/new" || fail "berkas tidak dapat diekstrak"
[ -x "$work/new/bin/marvoki" ] || fail "paket tidak berisi program"
if [ -e "$program_dir" ] || [ -L "$program_dir" ]; then
  old=$work/old
  mv -- "$program_dir" "$old" || fail "versi sebelumnya tidak dapat dipindahkan"
fi
mv -- "$work/new" "$program_dir" || fail "program tidak dapat dipasang"
placed=1

progress 70 "Mendaftarkan aplikasi…"
# The desktop entry starts this copy by its full path, quoted as desktop entries quote it when
# the path holds a reserved character (xdg-open reads an unquoted one only).
exec_line=$(printf '%s' "$program" | sed 's/%/%%/g')
case $program in
  *[[:space:]\"\'\\\>\<~\|\&\;\$\*\?\#\(\)\`]*)
    exec_line=\"$(printf '%s' "$program" | sed -e 's/[\\"`$]/\\&/g' -e 's/\\/\\\\/g' -e 's/%/%%/g')\" ;;
esac
mkdir -p -- "$applications" &&
  EXEC_LINE="$exec_line %u" awk '/^Exec=/ { print "Exec=" ENVIRON["EXEC_LINE"]; next } { print }' \
    "$program_dir/share/applications/$app_id.desktop" >"$work/$app_id.desktop" &&
  mv -- "$work/$app_id.desktop" "$applications/$app_id.desktop" ||
  fail "entri desktop tidak dapat ditulis"
for size_dir in "$program_dir"/share/icons/hicolor/*/apps; do
  size=$(basename "$(dirname "$size_dir")")
  mkdir -p -- "$icons/$size/apps" && cp -- "$size_dir/$app_id.png" "$icons/$size/apps/$app_id.png" ||
    fail "ikon tidak dapat disalin"
done
touch -- "$icons" 2>/dev/null || :
if command -v update-desktop-database >/dev/null 2>&1; then
  update-desktop-database -q "$applications" 2>/dev/null || :
fi

old=
placed=0
progress 100 "Marvoki $version terpasang"
[ "$window" = 1 ] && exec 3>&-
start_again "$program"
exit 0
__MARVOKI_PAYLOAD__
