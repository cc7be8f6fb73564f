#!/usr/bin/env bash
# The first day, as a user starting from the menu meets it: the program is started in a folder
# without dayvane.ini. With the samples in $XDG_CONFIG_HOME/dayvane it starts on them and ends
# at its countdown; with them nowhere it says "Dayvane.ini not found", names both folders, asks
# whether to create its files in the configuration folder and gives the README's copy command:
# No ends it with status 1 and nothing created, Yes creates them and opens the edit view, and
# a folder that cannot be made is named with the reason, then status 1. With $XDG_CONFIG_HOME
# naming a file it says so and asks nothing; a folder started in that was deleted is named.
# Usage: check_first_run.sh PROGRAM SAMPLES_DIR README
set -euo pipefail
program=$(realpath -e "$1")
samples=$(realpath -e "$2")
readme=$(realpath -e "$3")
source "$(dirname "$0")/../x_session.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/dayvane-first-run.XXXXXX")
trap 'x_stop; rm -rf "$work"' EXIT
mkdir "$work/menu"  # where a desktop starts the program: a folder without dayvane.ini

# The samples in the configuration folder, the countdown set in the copy.
config_with_samples() {  # config_with_samples FOLDER COUNTDOWN
  mkdir -p "$1/dayvane"
  cp "$samples/dayvane.ini" "$samples/events.dat" "$1/dayvane/"
  sed -i "2s/.*/$2\r/" "$1/dayvane/dayvane.ini"
}

# 1. Samples in $XDG_CONFIG_HOME/dayvane, countdown 0: it starts on them (the data file's name
# in them is relative) and ends by its countdown.
config_with_samples "$work/config" 0
status=0
(cd "$work/menu" && XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen timeout 10 "$program") \
  >"$work/output.log" 2>"$work/errors.log" || status=$?
((status != 124)) || x_fail "still running 10 s after starting with countdown 0"
((status == 0)) || x_fail "ended with status $status: $(cat "$work/errors.log")"
[[ -z $(ls -A "$work/menu") ]] || x_fail "files appeared in the folder started in: $(ls -A "$work/menu")"
cmp -s "$work/config/dayvane/events.dat" "$samples/events.dat" || x_fail "the data file changed"

# 2. The same with the countdown off: the program runs on, in the configuration folder.
config_with_samples "$work/config-off" 9999
(cd "$work/menu" && XDG_CONFIG_HOME=$work/config-off QT_QPA_PLATFORM=offscreen exec "$program") \
  >"$work/output.log" 2>"$work/errors.log" &
dayvane=$!
x_pids+=("$dayvane")
works_in_config_off() {
  x_running "$dayvane" || x_fail "ended with the countdown off: $(cat "$work/errors.log")"
  [[ $(readlink "/proc/$dayvane/cwd" 2>/dev/null) == "$work/config-off/dayvane" ]]
}
poll 10 works_in_config_off ||
  x_fail "the program works in $(readlink "/proc/$dayvane/cwd"), not in $work/config-off/dayvane"
kill "$dayvane"

# 3. No samples anywhere: the message, on a real X server so that it can be closed.
x_start "$work"
first_run=$(grep -o 'mkdir -p ~/.config/dayvane && cp -n [^`]*' "$readme" | sort -u)
[[ -n $first_run ]] || x_fail "the README gives no first-run command"
own_examples=$(dirname "$program")/examples  # the samples a build tree's program names
[[ -f $own_examples/dayvane.ini ]] || own_examples=/usr/share/dayvane/examples
mkdir "$work/home" "$work/empty"
# The message's window, its text on standard error (Qt's own notes left out) and its headline.
message_up() {
  box=$(x_window '^Dayvane$') && [[ -n $box ]] || x_fail "no message came up: $(cat "$work/errors.log")"
  errors=$(grep -v '^QStandardPaths: ' "$work/errors.log")
  [[ $(head -1 <<<"$errors") == "Dayvane.ini not found" ]] || x_fail "the headline is not \"Dayvane.ini not found\": $errors"
}
ended_with_1() {
  x_wait_exit "$dayvane" || x_fail "the program did not end when the message was closed"
  ((x_status == 1)) || x_fail "ended with status $x_status"
  # Built with the sanitizers, a finding would end it with status 1 too.
  ! grep -q 'Sanitizer' "$work/errors.log" || x_fail "$(cat "$work/errors.log")"
}
start_in_menu() {  # start_in_menu ENV...
  (cd "$work/menu" && exec env "$@" "$program") >"$work/output.log" 2>"$work/errors.log" &
  dayvane=$!
  x_pids+=("$dayvane")
}
# Starts without settings anywhere, checks the question and answers No (Escape, as the close box).
answer_no() {  # answer_no ENV...
  start_in_menu "$@"
  message_up
  grep -qF "There is no dayvane.ini in $work/menu, nor in " <<<"$errors" ||
    x_fail "the message does not name the folder started in: $errors"
  x_keys "$box" Escape
  ended_with_1
}

# The usual user: XDG_CONFIG_HOME unset. The question names the configuration folder in full;
# the copy command is the README's, character for character, with this program's own samples.
answer_no -u XDG_CONFIG_HOME HOME="$work/home"
grep -qxF "Create Dayvane's files in $work/home/.config/dayvane and start with an empty list?" <<<"$errors" ||
  x_fail "the message does not ask to create the files in the configuration folder: $errors"
grep -qxF -- "${first_run//\/usr\/share\/dayvane\/examples/$own_examples}" <<<"$errors" ||
  x_fail "the message does not give the README's first-run command: $errors"
[[ ! -e $work/home/.config ]] || x_fail "No created files: $(find "$work/home")"

# XDG_CONFIG_HOME elsewhere: the files would go, and the command puts the samples, where the
# program will look.
answer_no XDG_CONFIG_HOME="$work/empty" HOME="$work/home"
grep -qxF "Create Dayvane's files in $work/empty/dayvane and start with an empty list?" <<<"$errors" ||
  x_fail "the message does not offer \$XDG_CONFIG_HOME/dayvane: $errors"
grep -qxF -- "mkdir -p $work/empty/dayvane && cp -n $own_examples/dayvane.ini $own_examples/events.dat $work/empty/dayvane/" \
  <<<"$errors" || x_fail "the message does not give the command for \$XDG_CONFIG_HOME: $errors"

# XDG_CONFIG_HOME naming a file: the message says so, in full, asks nothing and gives help that
# can work (a command that makes a folder below a file never could).
touch "$work/not-a-folder"
start_in_menu XDG_CONFIG_HOME="$work/not-a-folder" HOME="$work/home"
message_up
grep -qxF "There is no configuration folder $work/not-a-folder/dayvane: $work/not-a-folder is a file, not a folder." \
  <<<"$errors" || x_fail "the message does not say that \$XDG_CONFIG_HOME names a file: $errors"
! grep -q 'mkdir -p\|Create Dayvane' <<<"$errors" || x_fail "the message offers what cannot work: $errors"
x_keys "$box" Return
ended_with_1

# Yes where no folder can be made (/proc refuses them, to root too): the folder and the reason,
# then status 1.
start_in_menu XDG_CONFIG_HOME=/proc HOME="$work/home"
message_up
x_keys "$box" Return
failure=$(x_window '^Dayvane$') && [[ -n $failure ]] || x_fail "no second message: $(cat "$work/errors.log")"
poll 10 grep -qxF "Dayvane's files not created" "$work/errors.log" || x_fail "the failure has no headline: $(cat "$work/errors.log")"
grep -qxF "/proc/dayvane could not be created." "$work/errors.log" || x_fail "the failure does not name the folder: $(cat "$work/errors.log")"
x_keys "$failure" Return
ended_with_1

# Started in a folder deleted before the start: the question names it in full, not as a bare
# "dayvane.ini".
mkdir "$work/deleted"
(cd "$work/deleted" && rmdir "$work/deleted" && exec env -u XDG_CONFIG_HOME HOME="$work/home" "$program") \
  >"$work/output.log" 2>"$work/errors.log" &
dayvane=$!
x_pids+=("$dayvane")
message_up
grep -qF "There is no dayvane.ini in $work/deleted, nor in $work/home/.config/dayvane." <<<"$errors" ||
  x_fail "the message does not name the deleted folder in full: $errors"
x_keys "$box" Escape
ended_with_1

# Yes, the default: the files in the configuration folder, and the edit view, ready for Add.
start_in_menu -u XDG_CONFIG_HOME HOME="$work/home"
message_up
x_keys "$box" Return
window=$(x_window '^Dayvane 1.0$') && [[ -n $window ]] || x_fail "no main window after Yes: $(cat "$work/errors.log")"
[[ $(cat "$work/home/.config/dayvane/dayvane.ini") == $'events.dat\r\n30\r\nFalse\r' ]] ||
  x_fail "dayvane.ini holds: $(od -c "$work/home/.config/dayvane/dayvane.ini")"
[[ -f $work/home/.config/dayvane/events.dat && ! -s $work/home/.config/dayvane/events.dat ]] ||
  x_fail "no empty events.dat: $(ls -la "$work/home/.config/dayvane")"
[[ $(readlink "/proc/$dayvane/cwd") == "$work/home/.config/dayvane" ]] ||
  x_fail "the program works in $(readlink "/proc/$dayvane/cwd")"
holds 2 x_running "$dayvane" || x_fail "the program ended after Yes: $(cat "$work/errors.log")"
kill "$dayvane"

for folder in "$work/menu" "$work/empty"; do
  [[ -z $(ls -A "$folder") ]] || x_fail "the program created files in $folder: $(ls -A "$folder")"
done
echo "started from a folder without settings: the samples in the configuration folder were used; without them the message asked, No ended it and Yes started on new files"
