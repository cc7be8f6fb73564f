#!/usr/bin/env bash
# `dayvane --list` on the built program, from a shell with no display (an unusable Qt platform
# proves no window system is touched): a table of data files and days, the lines printed, the
# exit status and what standard error says.
# Usage: check_list.sh PROGRAM
set -uo pipefail
program=$(realpath "$1")
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
failures=0
export QT_QPA_PLATFORM=no-such-platform
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
# No configuration folder to fall back on: every case reads the folder it is started in.
export XDG_CONFIG_HOME=$work/no-config HOME=$work/no-home

# record DATE EVENT DAYS TYPE: one line of the data file, in its fixed columns.
record() { printf '%-11s   %-30s   %03d    %d' "$1" "$2" "$3" "$4"; }
crlf() { local line; for line in "$@"; do printf '%s\r\n' "$line"; done; }

# case NAME FILE_LINES... -- ARGS...: writes the files, runs, sets out, err, status.
run_case() {
  local name=$1; shift
  local dir=$work/$name lines=()
  while [[ $1 != -- ]]; do lines+=("$1"); shift; done
  shift
  mkdir -p "$dir"
  crlf events.dat 30 False >"$dir/dayvane.ini"
  crlf "${lines[@]}" >"$dir/events.dat"
  in_case "$dir" "$@"
}
in_case() {
  local dir=$1; shift
  local errors=$work/stderr
  out=$(cd "$dir" && timeout 10 "$program" --list "$@" 2>"$errors"; echo "status:$?")
  status=${out##*status:}
  out=${out%status:*}
  out=${out%$'\n'}
  err=$(cat "$errors")
}
expect() {  # expect NAME STATUS OUTPUT
  [[ $status == "$2" ]] || fail "$1: status $status, not $2 ($err)"
  [[ $out == "$3" ]] || fail "$1: printed
$out
instead of
$3"
}

wedding=$(record "05 Jan 1975" "Mum and Dad wedding" 14 1)
service=$(record "30 Dec 1990" "Car service" 0 2)
party=$(record "31 Dec 1999" "Office party" 1 1)
library=$(record "10 Jan 1980" "Library card" 5 1)

# The year's turn: next year's anniversary counts next year's years; trailing blanks dropped.
run_case year_turn "$wedding" "$service" "$party" "$library" -- --date 2000-12-30
expect year_turn 0 "  6 Days until Jan 05: Mum and Dad wedding              26 Years
***   Today is Dec 30: Car service                                 ***
  1 Day  until Dec 31: Office party                      1 Year"
[[ -z $err ]] || fail "year_turn wrote to standard error: $err"
run_case year_turn_2001 "$(record "02 Jan 1990" "Ann and Bob" 7 1)" -- --date=2001-12-28
expect year_turn_2001 0 "  5 Days until Jan 02: Ann and Bob                      12 Years"

# 29 February: on the 28th in other years, on the day itself in a leap year.
tom=$(record "29 Feb 1996" "Tom born" 3 1)
run_case feb29_common "$tom" -- --date 2001-02-28
expect feb29_common 0 "***   Today is Feb 29: Tom born                          5 Years   ***"
run_case feb29_leap "$tom" -- --date 2004-02-28
expect feb29_leap 0 "  1 Day  until Feb 29: Tom born                          8 Years"

# Nothing due: nothing at all, not the window's "No Reminders Today".
run_case nothing_due "$library" -- --date 2000-12-30
expect nothing_due 0 ""
[[ -z $err ]] || fail "nothing_due wrote to standard error: $err"

# A damaged line is passed over; the others are still reminded. Windows-1252 prints as UTF-8.
run_case damaged "xx Jan 19x5   Scribbled                        014    1" "$(record "30 Dec 1990" $'Zo\xeb \x80' 0 2)" \
  -- --date 2000-12-30
expect damaged 0 "***   Today is Dec 30: Zoë €                                       ***"

# Control characters in an event's text reach no terminal (ESC could send it any escape
# sequence): each prints as U+FFFD, one record per byte. CR and LF end a record, so they cannot
# stand in one.
mkdir -p "$work/controls"
crlf events.dat 30 False >"$work/controls/dayvane.ini"
shown=""
for byte in 00 01 07 08 09 0b 0c 1b 1f 7f 81 8d 8f 90 9d; do
  printf "30 Dec 1990   Ctl X\x${byte}Y%23s   000    2\r\n" ''
  shown+="***   Today is Dec 30: Ctl X�Y                                     ***"$'\n'
done >"$work/controls/events.dat"
(cd "$work/controls" && timeout 10 "$program" --list --date 2000-12-30 >"$work/controls.out" 2>"$work/stderr")
status=$?
out=$(cat "$work/controls.out")
expect controls 0 "${shown%$'\n'}"
controls=$(LC_ALL=C tr -dc '\000-\011\013-\037\177' <"$work/controls.out" | wc -c)
((controls == 0)) || fail "controls: $controls control bytes reached the terminal"

# Names in any script, in a UTF-8 data file: printed in UTF-8, padded by the cells a terminal
# gives them (a Chinese character takes two), with no isolate around a right-to-left name.
run_case scripts \
  "15 Jun 1990   李雷                               007    1" \
  "15 Jun 1990   Дмитрий                          007    2" \
  "15 Jun 1990   محمد                             007    1" -- --date 2001-06-10
expect scripts 0 "  5 Days until Jun 15: 李雷                             11 Years
  5 Days until Jun 15: Дмитрий
  5 Days until Jun 15: محمد                             11 Years"

# Unreadable files: status 1, the reason on standard error, nothing printed.
run_case no_data "$wedding" -- --date 2000-12-30
rm "$work/no_data/events.dat"
in_case "$work/no_data" --date 2000-12-30
expect no_data 1 ""
[[ $err == "File not opened"$'\n'"The data file $work/no_data/events.dat, named in"* &&
   $err == *"No such file or directory"* ]] || fail "no_data said: $err"
mkdir -p "$work/no_settings"
in_case "$work/no_settings"
expect no_settings 1 ""
[[ $err == "Dayvane.ini not found"* && $err == *"$work/no_settings/dayvane.ini"* ]] || fail "no_settings said: $err"
run_case bad_settings "$wedding" -- --date 2000-12-30
crlf events.dat thirty False >"$work/bad_settings/dayvane.ini"
in_case "$work/bad_settings"
expect bad_settings 1 ""
[[ $err == *"line 2 is not a number"* ]] || fail "bad_settings said: $err"
if ((EUID != 0)); then  # root reads any file
  run_case unreadable "$wedding" -- --date 2000-12-30
  chmod 000 "$work/unreadable/events.dat"
  in_case "$work/unreadable" --date 2000-12-30
  expect unreadable 1 ""
  [[ $err == *"Permission denied"* ]] || fail "unreadable said: $err"
fi

# A bad --date: status 2, one line on standard error, nothing printed, files not even needed.
for date in 2001-02-29 2001-13-01 30.12.2000 2000-12-30x ""; do
  in_case "$work/no_settings" --date "$date"
  expect "date '$date'" 2 ""
  [[ $err == *"--date"* && $(wc -l <<<"$err") -eq 1 ]] || fail "date '$date' said: $err"
done

((failures == 0)) || exit 1
echo "--list printed the day's lines, nothing when none was due, and refused what it should"
