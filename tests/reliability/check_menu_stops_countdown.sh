#!/usr/bin/env bash
# The real program under X: with the countdown running, opening the Settings menu (Alt+S) stops
# it. The window's picture changes while the seconds count down, and stays the same, the program
# still running, once the menu is open.
# Usage: check_menu_stops_countdown.sh PROGRAM SAMPLES_DIR
set -euo pipefail
program=$(realpath -e "$1")
samples=$(realpath -e "$2")
source "$(dirname "$0")/../x_session.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/dayvane-menu-countdown.XXXXXX")
trap 'x_stop; rm -rf "$work"' EXIT
x_start "$work"

cp "$samples/dayvane.ini" "$samples/events.dat" "$work/"
sed -i '2s/.*/30\r/' "$work/dayvane.ini"
(cd "$work" && exec "$program") >"$work/out" 2>"$work/err" &
dayvane=$!
x_pids+=("$dayvane")
main=$(x_window '^Dayvane 1.0$') && [[ -n $main ]] || x_fail "no main window came up: $(cat "$work/err")"

shot() { import -window "$main" "$work/$1.png"; }
same() { [[ $(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true) == 0 ]]; }
# as_now NAME: the window looks now as it did in the shot NAME.
as_now() { shot now && same "$1" now; }
# The program's windows on the screen: the main window, and the menu once it is open.
menu_open() { (($(xdotool search --onlyvisible --pid "$dayvane" 2>/dev/null | wc -l) > 1)); }
# The picture stays the same from one shot to the next.
steady() { shot steady && as_now steady; }

shot running1
poll 10 not as_now running1 || x_fail "the countdown did not run before the menu was opened"

x_keys "$main" alt+s
poll 10 menu_open || x_fail "the Settings menu did not open"
poll 10 steady || x_fail "the window kept changing with the Settings menu open"
# Longer than the countdown's second: a count still running would show.
shot open
holds 2.5 as_now open || x_fail "the countdown still ran with the Settings menu open"
kill -0 "$dayvane" 2>/dev/null || x_fail "the program ended with the Settings menu open"
echo "the countdown stopped when the Settings menu opened; the program is still running"
