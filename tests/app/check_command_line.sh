#!/usr/bin/env bash
# The built program's command line: --help and --version print and exit 0 with no display
# (an unusable Qt platform proves no window system is touched); anything else is refused with
# one line on standard error and status 2.
# Usage: check_command_line.sh PROGRAM
set -uo pipefail
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
export QT_QPA_PLATFORM=no-such-platform
unset DISPLAY WAYLAND_DISPLAY

run() {  # run ARGS...: sets out, err, status
  local errors
  errors=$(mktemp)
  out=$(timeout 10 "$program" "$@" 2>"$errors")
  status=$?
  err=$(cat "$errors")
  rm -f "$errors"
}

run --help
((status == 0)) || fail "--help ended with status $status: $err"
[[ $out == "Usage: dayvane [--list | --notify] [--date YYYY-MM-DD]"* ]] || fail "--help printed: $out"
[[ $out == *dayvane.ini* && $out == *"man dayvane"* && $out == *--list* && $out == *--notify* ]] ||
  fail "--help printed: $out"
[[ -z $err ]] || fail "--help wrote to standard error: $err"
help=$out
run -h
((status == 0)) && [[ $out == "$help" ]] || fail "-h is not --help: $status $out"

run --version
((status == 0)) || fail "--version ended with status $status: $err"
[[ $out == "Dayvane 1.0" ]] || fail "--version printed: $out"

run --no-such-option
((status == 2)) || fail "an unknown argument ended with status $status"
[[ -z $out ]] || fail "an unknown argument printed: $out"
[[ $err == *"'--no-such-option'"* && $(wc -l <<<"$err") -eq 1 ]] || fail "an unknown argument said: $err"

echo "--help, --version and an unknown argument answered as they should"
