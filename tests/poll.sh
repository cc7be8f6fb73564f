# Sourced by the test scripts: waiting on what a test can see, never for a fixed time.

# poll SECONDS COMMAND...: runs COMMAND every tenth of a second until it succeeds; status 1
# when it has not within SECONDS (a whole or decimal number: 10, 2.5).
poll() {
  local deadline=$(($(poll_now) + $(poll_microseconds "$1")))
  shift
  until "$@"; do
    (($(poll_now) < deadline)) || return 1
    sleep 0.1
  done
}

# holds SECONDS COMMAND...: COMMAND succeeds every tenth of a second for SECONDS; status 1 at
# the first time it does not. Where a test shows that something does not happen (a countdown
# that stays stopped, a program that stays open), this is how long it looks.
holds() {
  local deadline=$(($(poll_now) + $(poll_microseconds "$1")))
  shift
  while (($(poll_now) < deadline)); do
    "$@" || return 1
    sleep 0.1
  done
}

poll_now() { echo "${EPOCHREALTIME//[!0-9]/}"; }

poll_microseconds() {
  local whole=${1%.*} fraction=000000
  [[ $1 == *.* ]] && fraction=${1#*.}000000
  echo $((10#$whole * 1000000 + 10#${fraction:0:6}))
}

# not COMMAND...: succeeds when COMMAND fails, for `poll 10 not ...`.
not() { ! "$@"; }
