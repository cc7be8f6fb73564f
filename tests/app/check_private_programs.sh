#!/usr/bin/env bash
# The built program where it cannot show its window: with no display at all it says so and
# ends with status 1; in a scratch layout (a copy of the program) whose windows program is
# missing, cut short, not executable or not a program, it names the file and why, status 1, and
# never dies of a signal; the same for the notification program. A whole copy starts.
# Usage: check_private_programs.sh PROGRAM WINDOWS_PROGRAM NOTIFY_PROGRAM SAMPLES_DIR
set -uo pipefail
program=$(realpath -e "$1")
windows=$(realpath -e "$2")
notify=$(realpath -e "$3")
samples=$(realpath -e "$4")
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/dayvane-private.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/events" "$work/layout"
cp "$samples/dayvane.ini" "$samples/events.dat" "$work/events/"
sed -i '2s/.*/0\r/' "$work/events/dayvane.ini"  # countdown 0: a window that starts ends at once
cd "$work/events"

run() {  # run PROGRAM ARGS...: sets out, err, status
  out=$(timeout 20 "$@" 2>"$work/err")
  status=$?
  err=$(cat "$work/err")
}

# No display, and no Qt platform chosen: a message, not Qt's abort and a core dump.
run env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program"
((status == 1)) || fail "with no display the program ended with status $status: $err"
[[ $err == "dayvane: Dayvane needs a graphical session to show its window, and there is none here
(neither DISPLAY nor WAYLAND_DISPLAY is set); dayvane --list prints the day's reminders
without one." && -z $out ]] || fail "with no display the program said: $out$err"
run env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --list --date 2024-03-10
((status == 0)) && [[ $out == *"Mar 12: Dad's birthday"* ]] || fail "--list with no display: $status $out $err"

export QT_QPA_PLATFORM=offscreen
# A copy of the program looks for its private programs beside itself (or under its prefix).
copy=$work/layout/dayvane
cp "$program" "$copy"
run "$copy"
((status == 1)) || fail "with no windows program the program ended with status $status: $err"
[[ $err == "dayvane: the window cannot be shown: not found (looked for $work/layout/dayvane-windows, "*"/dayvane/dayvane-windows)" ]] ||
  fail "with no windows program the program said: $err"

size=$(stat -c %s "$windows")
for cut in 1024 4096 102400 512000 $((size - 1)); do
  head -c "$cut" "$windows" >"$work/layout/dayvane-windows"
  chmod 755 "$work/layout/dayvane-windows"
  run "$copy"
  ((status == 1)) || fail "a windows program cut to $cut bytes ended the program with status $status: $err"
  [[ $err == "dayvane: the window cannot be shown: $work/layout/dayvane-windows is damaged: it is cut short ($cut of at least $size bytes)" ]] ||
    fail "a windows program cut to $cut bytes: $err"
done
printf '#!/bin/sh\necho ran\n' >"$work/layout/dayvane-windows"
run "$copy"
((status == 1)) && [[ $err == *"$work/layout/dayvane-windows is damaged: it is not a program (no ELF header)" && -z $out ]] ||
  fail "a script in the windows program's place: $status $out $err"
cp "$windows" "$work/layout/dayvane-windows"
chmod 644 "$work/layout/dayvane-windows"
run "$copy"
((status == 1)) && [[ $err == "dayvane: the window cannot be shown: $work/layout/dayvane-windows is not executable (Permission denied)" ]] ||
  fail "a windows program that is not executable: $status $err"
chmod 755 "$work/layout/dayvane-windows"
run "$copy"
((status == 0)) || fail "the whole windows program beside the copy did not start: $status $err"

# --notify on a day with reminders due needs the notification program.
run "$copy" --notify --date 2024-03-10
((status == 1)) && [[ $err == "dayvane: the reminders could not be shown: not found (looked for $work/layout/dayvane-notify, "* ]] ||
  fail "--notify with no notification program: $status $err"
head -c 2048 "$notify" >"$work/layout/dayvane-notify"
chmod 755 "$work/layout/dayvane-notify"
run "$copy" --notify --date 2024-03-10
((status == 1)) && [[ $err == "dayvane: the reminders could not be shown: $work/layout/dayvane-notify is damaged: it is cut short"* ]] ||
  fail "--notify with a notification program cut short: $status $err"
echo "no display, and each damaged or missing private program: a message and status 1"
