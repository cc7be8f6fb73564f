#!/usr/bin/env bash
# Start-up cost of Dayvane against two yardsticks: the same-content window (the main window's
# content alone) and the bare window (one list of one line). All three end at their first 200 ms
# tick; Dayvane runs with the flash screen off, countdown 0 and a 1000-record data file.
#
# Reports, in one run:
#   - instructions of the whole start (valgrind callgrind, offscreen);
#   - instructions up to the first window shown (callgrind on xcb under Xvfb, counted up to the
#     request that maps the top-level window);
#   - user+system CPU seconds and peak memory (offscreen): median of RUNS interleaved runs;
#   - time to the first window shown (xcb on a fresh Xvfb display, no window manager): from the
#     start of the process to the map of its top-level window, wall and CPU seconds, median of
#     RUNS interleaved runs;
#   - the ratios the start-up targets are stated in, and the same ratios for the same-content window;
#   - Dayvane's instructions at 0, 250, 500 and 1000 records.
# Instruction counts repeat to within about 0.3 %, so one run of each is enough.
# Needs valgrind and xvfb besides the build (see README.md).
# Usage: bench/startup_bench.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(realpath "${1:?usage: startup_bench.sh BUILD_DIR [RUNS]}")
runs=${2:-51}
for tool in valgrind Xvfb; do
  command -v "$tool" >/dev/null || { echo "startup_bench.sh: $tool is missing (apt-get install valgrind xvfb)" >&2; exit 2; }
done
names=(dayvane same-content bare)
commands=("$build/dayvane" "$build/bench/startup_same_content" "$build/bench/startup_baseline")
for program in "${commands[@]}" "$build/bench/measure_child" "$build/bench/first_window"; do
  [[ -x $program ]] || { echo "startup_bench.sh: $program is not built" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb=
cleanup() {
  if [[ -n $xvfb ]]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
# The same surroundings for every run: no desktop session (only the Xvfb display below), and a
# runtime directory of our own so that Qt does not warn about a missing one.
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# A working directory with the settings file and a data file of $1 records: dates spread over
# January of a century of years, 0 to 365 days of warning, all three types.
data_dir() {
  local dir=$work/records-$1
  mkdir -p "$dir"
  printf 'events.dat\r\n0\r\nFalse\r\n' > "$dir/dayvane.ini"
  for ((i = 0; i < $1; i++)); do
    printf '%02d Jan 19%02d   %-30s   %03d    %d\r\n' $((i % 28 + 1)) $((i % 100)) "Event number $i" $((i % 366)) $((i % 3 + 1))
  done > "$dir/events.dat"
  echo "$dir"
}
full=$(data_dir 1000)

# A display of our own: Xvfb picks a free display number and tells it.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { echo "startup_bench.sh: Xvfb did not start" >&2; exit 1; }
display=:$(head -n1 "$work/display")

median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
total_of() { awk '/^(summary|totals):/ {print $2; exit}' "$1"; }

# Dayvane replaces itself with its windows program (execv, the same process): callgrind follows it
# (--trace-children=yes) and counts the windows program afresh, so what dayvane itself ran
# before the execv is dumped on its own first (--dump-before=execv, into $out.1) and added.
# The yardsticks run no execv and are counted as before.
declare -A before_exec
# Instructions of one whole start, offscreen, run in directory $1; what came before an execv in
# before_exec[$1 $2] as well.
instructions() {
  local dir=$1 out front=0
  shift
  out=$(mktemp -u "$work/callgrind.XXXXXX")
  (cd "$dir" && QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --trace-children=yes --dump-before=execv \
     --callgrind-out-file="$out" "$@" >/dev/null 2>&1)
  [[ -s $out.1 ]] && front=$(total_of "$out.1")
  echo "$front $(($(total_of "$out") + front))"
}
# Instructions up to the request that maps the first window, on the Xvfb display. Callgrind
# writes what came before that request to $out.1 (Qt sends the request as the window is shown);
# the windows program's dump takes the place of dayvane's before the execv, which is added
# from the whole start's count ($2).
instructions_to_first_window() {
  local out
  out=$(mktemp -u "$work/callgrind.XXXXXX")
  (cd "$full" && DISPLAY=$display QT_QPA_PLATFORM=xcb valgrind --tool=callgrind --trace-children=yes \
     --dump-before=xcb_map_window --callgrind-out-file="$out" "$1" >/dev/null 2>&1)
  echo $(($(total_of "$out.1") + $2))
}
echo "Instructions (callgrind, one run each)..." >&2
declare -A instr instr_shown
for i in 0 1 2; do
  read -r front total < <(instructions "$full" "${commands[$i]}")
  before_exec[${names[$i]}]=$front
  instr[${names[$i]}]=$total
  instr_shown[${names[$i]}]=$(instructions_to_first_window "${commands[$i]}" "$front")
done

# CPU and peak memory, offscreen, interleaved so that whatever else the machine does falls on all alike.
echo "CPU and peak memory ($runs interleaved runs each)..." >&2
for i in 0 1 2; do (cd "$full" && QT_QPA_PLATFORM=offscreen "${commands[$i]}" >/dev/null 2>&1); done  # warm the caches
for ((run = 0; run < runs; run++)); do
  for i in 0 1 2; do
    (cd "$full" && QT_QPA_PLATFORM=offscreen "$build/bench/measure_child" "${commands[$i]}" 2>/dev/null) >> "$work/${names[$i]}.usage"
  done
done

echo "First window shown (xcb under Xvfb, $runs interleaved runs each)..." >&2
first_shown() {  # "wall_seconds cpu_seconds" up to the first window of one start
  (cd "$full" && DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/bench/first_window" "$1" 2>"$work/first_window.err") ||
    { echo "startup_bench.sh: no window from $1:" >&2; grep -v '^QStandardPaths' "$work/first_window.err" >&2; exit 1; }
}
for i in 0 1 2; do first_shown "${commands[$i]}" >/dev/null; done  # warm the caches
for ((run = 0; run < runs; run++)); do
  for i in 0 1 2; do first_shown "${commands[$i]}" >> "$work/${names[$i]}.shown"; done
done

echo "Scaling (callgrind, Dayvane at 0, 250 and 500 records)..." >&2
declare -A scaled
for records in 0 250 500; do
  read -r _ scaled[$records] < <(instructions "$(data_dir "$records")" "${commands[0]}")
done
scaled[1000]=${instr[dayvane]}

echo
echo "Instructions: the whole start offscreen, and up to the first window shown on xcb (exact);"
echo "of Dayvane's, ${before_exec[dayvane]} ran in dayvane itself before it replaced itself with its windows program."
echo "The rest: medians of $runs interleaved runs; cpu and peak memory offscreen, first window on xcb."
printf '%-13s %12s %12s %8s %9s %11s %11s\n' "" instructions "to 1st win" "cpu s" "peak KiB" "1st win s" "1st win cpu"
declare -A cpu mem shown shown_cpu
for name in "${names[@]}"; do
  cpu[$name]=$(awk '{print $1}' "$work/$name.usage" | median)
  mem[$name]=$(awk '{print $2}' "$work/$name.usage" | median)
  shown[$name]=$(awk '{print $1}' "$work/$name.shown" | median)
  shown_cpu[$name]=$(awk '{print $2}' "$work/$name.shown" | median)
  printf '%-13s %12s %12s %8.4f %9s %11.4f %11.4f\n' "$name" "${instr[$name]}" "${instr_shown[$name]}" \
    "${cpu[$name]}" "${mem[$name]}" "${shown[$name]}" "${shown_cpu[$name]}"
done

# ratio NAME: one row of ratios of NAME against the yardsticks.
ratio() {
  awk -v name="$1" -v i="${instr[$1]}" -v is="${instr[same-content]}" -v m="${mem[$1]}" -v mb="${mem[bare]}" \
      -v s="${shown[$1]}" -v sb="${shown[bare]}" -v x="${instr_shown[$1]}" -v xb="${instr_shown[bare]}" \
      'BEGIN {printf "%-13s %20.3f %14.3f %14.3f %18.3f\n", name, i / is, m / mb, s / sb, x / xb}'
}
echo
printf '%-13s %20s %14s %14s %18s\n' ratios "instr / same-content" "memory / bare" "1st win / bare" "instr 1st win/bare"
ratio dayvane
ratio same-content
printf '%-13s %20s %14s %14s\n' targets "at most 1.05" "at most 1.08" "at most 1.05"

echo
printf '%-8s %14s %18s\n' records instructions "per added record"
previous=
for records in 0 250 500 1000; do
  if [[ -z $previous ]]; then
    printf '%-8s %14s %18s\n' "$records" "${scaled[$records]}" -
  else
    awk -v r="$records" -v n="${scaled[$records]}" -v pr="$previous" -v pn="${scaled[$previous]}" \
      'BEGIN {printf "%-8s %14s %18.0f\n", r, n, (n - pn) / (r - pr)}'
  fi
  previous=$records
done
awk -v n="${scaled[1000]}" -v z="${scaled[0]}" 'BEGIN {printf "per record from 0 to 1000: %.0f instructions\n", (n - z) / 1000}'
