#!/usr/bin/env bash
# The installed program (cmake --install into a scratch prefix) under the libraries users
# preload, on a real X server: with Debian's jemalloc as the allocator its window comes up, and
# SIGTERM ends it cleanly (the same process, now the windows program, under the name dayvane);
# under faketime the window and --list take the same faked day: the window's printed list (Print,
# to a PDF) heads it and holds the day's reminders that --list prints.
# Usage: check_preloaded.sh BUILD_DIR SAMPLES_DIR
set -euo pipefail
build=$(realpath -e "$1")
samples=$(realpath -e "$2")
source "$(dirname "$0")/../x_session.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/dayvane-preloaded.XXXXXX")
trap 'x_stop; rm -rf "$work"' EXIT

multiarch=$(gcc -print-multiarch)
jemalloc=/usr/lib/$multiarch/libjemalloc.so.2
faketime=/usr/lib/$multiarch/faketime/libfaketime.so.1
for library in "$jemalloc" "$faketime"; do
  [[ -f $library ]] || x_fail "$library is missing (scripts/setup.sh installs libjemalloc2 and faketime)"
done
DESTDIR=$work/root cmake --install "$build" --prefix /opt/dayvane-test >/dev/null
program=$work/root/opt/dayvane-test/bin/dayvane
x_start "$work"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME"

# starts NAME ENV...: the installed program in a fresh folder of samples with no countdown, in
# the environment given; its process id in `dayvane`.
starts() {
  local name=$1
  shift
  mkdir "$work/$name"
  cp "$samples/dayvane.ini" "$samples/events.dat" "$work/$name/"
  sed -i '2s/.*/9999\r/' "$work/$name/dayvane.ini"
  (cd "$work/$name" && exec env "$@" "$program") >"$work/$name.out" 2>"$work/$name.err" &
  dayvane=$!
  x_pids+=("$dayvane")
  main=$(x_window '^Dayvane 1.0$') && [[ -n $main ]] || x_fail "$name: no main window came up: $(cat "$work/$name.err")"
}
# ends NAME: SIGTERM, and a clean end.
ends() {
  kill -TERM "$dayvane"
  x_wait_exit "$dayvane" || x_fail "$1: the program was still running 10 s after SIGTERM"
  ((x_status == 0)) || x_fail "$1: the program ended with status $x_status: $(cat "$work/$1.err")"
}

starts jemalloc LD_PRELOAD="$jemalloc"
# The window is the windows program, in the process started as dayvane, under that name.
[[ $(readlink "/proc/$dayvane/exe") == */dayvane/dayvane-windows ]] ||
  x_fail "the window's process runs $(readlink "/proc/$dayvane/exe")"
[[ $(cat "/proc/$dayvane/comm") == dayvane ]] || x_fail "ps shows the window's process as $(cat "/proc/$dayvane/comm")"
[[ $(tr '\0' ' ' <"/proc/$dayvane/cmdline") == "$program " ]] ||
  x_fail "the window's command line is $(tr '\0' ' ' <"/proc/$dayvane/cmdline")"
grep -q libjemalloc "/proc/$dayvane/maps" || x_fail "jemalloc is not loaded in the window's process"
ends jemalloc
echo "under jemalloc the installed program showed its window and ended cleanly"

# 10 Mar 2024: Dad's birthday (12 Mar, 14 days of warning) is due, as it is on no day in December.
day=(FAKETIME='@2024-03-10 09:00:00' LD_PRELOAD="$faketime")
listed=$(cd "$work/jemalloc" && env "${day[@]}" "$program" --list)
[[ $(cd "$work/jemalloc" && "$program" --list --date 2024-03-10) == "$listed" ]] ||
  x_fail "--list under faketime is not the faked day's: $listed"
[[ $listed == *"Mar 12: Dad's birthday"* ]] || x_fail "--list under faketime printed: $listed"
starts faketime "${day[@]}"
x_keys "$main" ctrl+p
dialog=$(x_window '^Print') && [[ -n $dialog ]] || x_fail "Print showed no dialog: $(cat "$work/faketime.err")"
x_keys "$dialog" Return
pdf=
for _ in $(seq 100); do
  pdf=$(find "$HOME" -name '*.pdf' -size +0 | head -1)
  [[ -n $pdf ]] && break
  sleep 0.1
done
[[ -n $pdf ]] || x_fail "printing to a file made no PDF in $HOME: $(cat "$work/faketime.err")"
ends faketime
printed=$(pdftotext -layout "$pdf" -)
grep -q 'Today is 10 Mar 2024' <<<"$printed" || x_fail "the window's list is not headed with the faked day: $printed"
while IFS= read -r line; do
  text=$(sed 's/^\*\*\* *//; s/ *\*\*\*$//; s/  */ /g' <<<"$line")
  grep -qF -- "$text" < <(sed 's/  */ /g' <<<"$printed") || x_fail "the window's list lacks '$text' of --list: $printed"
done <<<"$listed"
echo "under faketime the window and --list took the same day"
