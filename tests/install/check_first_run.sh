#!/usr/bin/env bash
# The first day, as a user starting from the menu meets it: the program is started in a folder
# without dayvane.ini. With the samples in $XDG_CONFIG_HOME/dayvane it starts on them and ends
# at its countdown; with them nowhere it says "Dayvane.ini not found", names both folders and
# gives the README's first-run command, and ends with status 1 once the message is closed.
# With $XDG_CONFIG_HOME naming a file, or a folder started in that was deleted, it names that.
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
tries=100
until [[ $(readlink "/proc/$dayvane/cwd" 2>/dev/null) == "$work/config-off/dayvane" ]]; do
  kill -0 "$dayvane" 2>/dev/null || x_fail "ended with the countdown off: $(cat "$work/errors.log")"
  ((--tries)) || x_fail "the program works in $(readlink "/proc/$dayvane/cwd"), not in $work/config-off/dayvane"
  sleep 0.1
done
kill "$dayvane"

# 3. No samples anywhere: the message, on a real X server so that it can be closed.
x_start "$work"
first_run=$(grep -o 'mkdir -p ~/.config/dayvane && cp -n [^`]*' "$readme" | sort -u)
[[ -n $first_run ]] || x_fail "the README gives no first-run command"
own_examples=$(dirname "$program")/examples  # the samples a build tree's program names
[[ -f $own_examples/dayvane.ini ]] || own_examples=/usr/share/dayvane/examples
mkdir "$work/home" "$work/empty"
without_settings() {  # without_settings ENV...: starts, checks the message, closes it; sets errors
  (cd "$work/menu" && exec env "$@" "$program") >"$work/output.log" 2>"$work/errors.log" &
  dayvane=$!
  x_pids+=("$dayvane")
  box=$(x_window '^Dayvane$') && [[ -n $box ]] || x_fail "no message came up: $(cat "$work/errors.log")"
  errors=$(grep -v '^QStandardPaths: ' "$work/errors.log")
  [[ $(head -1 <<<"$errors") == "Dayvane.ini not found" ]] || x_fail "the headline is not \"Dayvane.ini not found\": $errors"
  grep -qF "The settings file $work/menu/dayvane.ini could not be read." <<<"$errors" ||
    x_fail "the message does not name the folder started in: $errors"
  x_keys "$box" Return
  x_wait_exit "$dayvane" || x_fail "the program did not end when the message was closed"
  ((x_status == 1)) || x_fail "ended with status $x_status"
  # Built with the sanitizers, a finding would end it with status 1 too.
  ! grep -q 'Sanitizer' "$work/errors.log" || x_fail "$(cat "$work/errors.log")"
}

# The usual user: XDG_CONFIG_HOME unset. The command is the README's, character for character,
# with this program's own samples folder.
without_settings -u XDG_CONFIG_HOME HOME="$work/home"
grep -qxF "There is none in $work/home/.config/dayvane either." <<<"$errors" ||
  x_fail "the message does not name the configuration folder: $errors"
grep -qxF -- "${first_run//\/usr\/share\/dayvane\/examples/$own_examples}" <<<"$errors" ||
  x_fail "the message does not give the README's first-run command: $errors"

# XDG_CONFIG_HOME elsewhere: the command puts the samples where the program will look.
without_settings XDG_CONFIG_HOME="$work/empty" HOME="$work/home"
grep -qxF "There is none in $work/empty/dayvane either." <<<"$errors" ||
  x_fail "the message does not name \$XDG_CONFIG_HOME/dayvane: $errors"
grep -qxF -- "mkdir -p $work/empty/dayvane && cp -n $own_examples/dayvane.ini $own_examples/events.dat $work/empty/dayvane/" \
  <<<"$errors" || x_fail "the message does not give the command for \$XDG_CONFIG_HOME: $errors"
# XDG_CONFIG_HOME naming a file: the message says so, in full, and gives help that can work
# (a command that makes a folder below a file never could).
touch "$work/not-a-folder"
without_settings XDG_CONFIG_HOME="$work/not-a-folder" HOME="$work/home"
grep -qxF "There is no configuration folder $work/not-a-folder/dayvane: $work/not-a-folder is a file, not a folder." \
  <<<"$errors" || x_fail "the message does not say that \$XDG_CONFIG_HOME names a file: $errors"
! grep -q 'mkdir -p' <<<"$errors" || x_fail "the message gives a command that cannot work: $errors"

# Started in a folder deleted before the start: the message names it in full and says it is gone.
mkdir "$work/deleted"
(cd "$work/deleted" && rmdir "$work/deleted" && exec env -u XDG_CONFIG_HOME HOME="$work/home" "$program") \
  >"$work/output.log" 2>"$work/errors.log" &
dayvane=$!
x_pids+=("$dayvane")
box=$(x_window '^Dayvane$') && [[ -n $box ]] || x_fail "no message came up: $(cat "$work/errors.log")"
errors=$(grep -v '^QStandardPaths: ' "$work/errors.log")
grep -qF "The settings file $work/deleted/dayvane.ini could not be read." <<<"$errors" ||
  x_fail "the message does not name the deleted folder's settings file in full: $errors"
grep -qxF "Dayvane was started in $work/deleted, which no longer exists." <<<"$errors" ||
  x_fail "the message does not say the folder is gone: $errors"
x_keys "$box" Return
x_wait_exit "$dayvane" || x_fail "the program did not end when the message was closed"

for folder in "$work/menu" "$work/empty"; do
  [[ -z $(ls -A "$folder") ]] || x_fail "the program created files in $folder: $(ls -A "$folder")"
done
echo "started from a folder without settings: the samples in the configuration folder were used, and without them the message said what to do"
