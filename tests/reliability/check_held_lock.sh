#!/usr/bin/env bash
# Another program holding the data file's lock (as `flock events.dat sleep 600` would, which
# anyone who may read the file can run), on the real program on a real X server: Save File
# waits its bound (2 s), then says "File not saved" and who holds the lock, keeps the change and
# the window; once the lock is free, Save File saves. A SIGTERM while a save waits still ends
# the program: the end of the session's own save gives up after its bound, says why on
# standard error, and the status is 1.
# Usage: check_held_lock.sh PROGRAM SAMPLES_DIR
set -euo pipefail
program=$(realpath -e "$1")
samples=$(realpath -e "$2")
source "$(dirname "$0")/../x_session.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/dayvane-held-lock.XXXXXX")
trap 'x_stop; rm -rf "$work"' EXIT
x_start "$work"

# start NAME: a copy of the samples in $work/NAME, the program started there with its first
# event deleted and not saved; sets events, dayvane and main.
start() {
  events=$work/$1
  mkdir "$events"
  cp "$samples/dayvane.ini" "$samples/events.dat" "$events/"
  sed -i '2s/.*/9999\r/' "$events/dayvane.ini"  # no countdown: the program waits for the keys
  (cd "$events" && exec "$program") >"$work/$1.out" 2>"$work/$1.err" &
  dayvane=$!
  x_pids+=("$dayvane")
  main=$(x_window '^Dayvane 1.0$') && [[ -n $main ]] || x_fail "$1: no main window came up: $(cat "$work/$1.err")"
  # Make Changes; Tab from Exit to the list; Down and Home select the first event; Delete, Yes.
  x_keys "$main" alt+m Tab Down Home alt+d
  local box
  box=$(x_window '^Dayvane$') && [[ -n $box ]] || x_fail "$1: Delete asked nothing"
  x_keys "$box" y
  x_window_gone '^Dayvane$' || x_fail "$1: the delete question stayed open"
}

# hold FILE: a process that locks the file (flock) until it is killed; sets holder.
hold() {
  local ready=$work/holder.$RANDOM
  python3 -c 'import fcntl, sys, time
f = open(sys.argv[1])
fcntl.flock(f, fcntl.LOCK_EX)
print("locked", flush=True)
time.sleep(600)' "$1" >"$ready" &
  holder=$!
  x_pids+=("$holder")
  poll 10 grep -q locked "$ready" || x_fail "the lock holder never took the lock"
}

# saving_into FILE: the program has the file open, as a save does while it waits for the lock
# (the program keeps no file open otherwise).
saving_into() {
  local fd file
  file=$(realpath -e "$1")
  for fd in /proc/"$dayvane"/fd/*; do
    [[ $(readlink "$fd") == "$file" ]] && return 0
  done
  return 1
}

holds_the_deletion() {
  (($(wc -l <"$events/events.dat") == $(wc -l <"$samples/events.dat") - 1))
}

# Save File with the lock held: the message comes, with the holder named.
start save
hold "$events/events.dat"
x_keys "$main" alt+v
box=$(x_window '^Dayvane$') && [[ -n $box ]] || x_fail "the save said nothing: $(cat "$work/save.err")"
kill -0 "$dayvane" 2>/dev/null || x_fail "the program ended: $(cat "$work/save.err")"
grep -qx 'File not saved' "$work/save.err" || x_fail "standard error lacks \"File not saved\": $(cat "$work/save.err")"
grep -qx "python3 (pid $holder) is using events.dat" "$work/save.err" ||
  x_fail "standard error does not name the holder: $(cat "$work/save.err")"
cmp -s "$events/events.dat" "$samples/events.dat" || x_fail "the data file changed under the held lock"
x_keys "$box" Return
x_window_gone '^Dayvane$' || x_fail "the message stayed open"

# The lock let go: the same change saves.
kill "$holder"
wait "$holder" 2>/dev/null || true
x_keys "$main" alt+v
poll 10 holds_the_deletion || x_fail "the save after the lock was let go wrote nothing: $(cat "$work/save.err")"
x_keys "$main" alt+x  # nothing unsaved: the program ends, and its window with it
x_wait_exit "$dayvane" || x_fail "Exit did not end the program"
((x_status == 0)) || x_fail "Exit ended with status $x_status: $(cat "$work/save.err")"
echo "Save File under a held lock: \"File not saved\", the holder named, the file as it was; saved once free"

# SIGTERM while Save File waits: the program ends, status 1, the reason on standard error.
start signal
hold "$events/events.dat"
x_keys "$main" alt+v
# The save has the file open while it tries for the lock, every 50 ms for 2 s.
poll 10 saving_into "$events/events.dat" || x_fail "Save File did not start waiting for the lock: $(cat "$work/signal.err")"
kill -TERM "$dayvane"
x_wait_exit "$dayvane" || x_fail "the program was still running 10 s after SIGTERM during a waiting save"
((x_status == 1)) || x_fail "SIGTERM during a waiting save ended with status $x_status: $(cat "$work/signal.err")"
grep -qx 'File not saved' "$work/signal.err" || x_fail "standard error lacks \"File not saved\": $(cat "$work/signal.err")"
grep -qx "python3 (pid $holder) is using events.dat" "$work/signal.err" ||
  x_fail "standard error does not say why: $(cat "$work/signal.err")"
cmp -s "$events/events.dat" "$samples/events.dat" || x_fail "the data file changed under the held lock"
echo "SIGTERM while a save waited for the lock: the program ended with status 1, the reason on standard error"
