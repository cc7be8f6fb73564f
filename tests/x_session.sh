# Sourced by the tests that drive the real program on a real X server: Xvfb, with xdotool for
# the keys. Without a window manager, `windowfocus --sync` gives a window the keyboard.
# Every wait is bounded; the caller's EXIT trap runs x_stop, which ends what was started here.
source "$(dirname "${BASH_SOURCE[0]}")/poll.sh"
x_pids=()

x_fail() { echo "FAIL: $*" >&2; exit 1; }

# x_start DIR: starts Xvfb on a free display (it writes the number into DIR/display) and
# points DISPLAY at it. A missing tool fails the test: nothing is skipped.
x_start() {
  local dir=$1 tool
  for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || x_fail "$tool is not installed (scripts/setup.sh installs it)"
  done
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
  x_pids+=($!)
  poll 10 test -s "$dir/display" || x_fail "Xvfb did not start: $(cat "$dir/xvfb.log")"
  export DISPLAY=:$(head -1 "$dir/display")
  unset QT_QPA_PLATFORM
  # No session bus here, as on a desktop whose bus is gone: Qt's D-Bus calls fail at once.
  # Without an address, libdbus would try to start a bus itself, a path that leaks a buffer
  # of its own under LeakSanitizer.
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$dir/no-session-bus
}

# x_window TITLE_REGEX: the id of a visible window with that title, waiting up to 10 s for it.
x_window() {
  timeout 10 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -1
}

# x_window_gone TITLE_REGEX: waits up to 10 s until no visible window has that title.
x_window_gone() {
  poll 10 x_no_window "$1"
}
x_no_window() { ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }

# x_keys WINDOW KEY...: gives the window the keyboard and types the keys into it.
x_keys() {
  local window=$1
  shift
  timeout 10 xdotool windowfocus --sync "$window" key --delay 100 "$@"
}

# x_wait_exit PID: waits up to 10 s for the process to end; its status in x_status.
x_wait_exit() {
  poll 10 x_ended "$1" || return 1
  x_status=0
  wait "$1" || x_status=$?
}

# x_running PID: the process is still there; x_ended PID: it is not.
x_running() { kill -0 "$1" 2>/dev/null; }
x_ended() { ! x_running "$1"; }

x_stop() {
  local pid
  for pid in "${x_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${x_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
