#!/usr/bin/env bash
# `dayvane --list` against Debian's `birthday` and `remind` on the same 1000 yearly events, in
# one run: instructions (valgrind callgrind, one run each: they repeat to within a fraction of a
# per cent), and PAIRS rounds in which the programs run one after the other, their order turning
# each round, each timed as a whole process (wall seconds, user+system CPU seconds and peak
# memory from measure_child). The wall times are compared pair by pair (dayvane's run against
# the other's in the same round) and the median of those ratios given: on a shared machine
# the load drifts between rounds, far less within one.
# The program is measured as installed (`cmake --install --strip` into a scratch prefix), as
# users run it: the package's binaries are stripped too (CPACK_STRIP_FILES). `birthday` takes
# no date, so all are given today's, and print the same events.
# Usage: bench/list_bench.sh BUILD_DIR [PAIRS]
set -euo pipefail
build=$(realpath "${1:?usage: list_bench.sh BUILD_DIR [PAIRS]}")
pairs=${2:-31}
for tool in valgrind remind birthday; do
  command -v "$tool" >/dev/null || { echo "list_bench.sh: $tool is missing (apt-get install valgrind remind birthday)" >&2; exit 2; }
done
measure=$build/bench/measure_child
for program in "$build/dayvane" "$measure" "$build/bench/list_without_qt" "$build/bench/cxx_runtime_floor"; do
  [[ -x $program ]] || { echo "list_bench.sh: $program is not built" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
cmake --install "$build" --prefix "$work/prefix" --strip >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; echo "list_bench.sh: cmake --install failed (build the target all first)" >&2; exit 2; }
dayvane=$work/prefix/bin/dayvane

# 1000 events spread over the year and a century of years, 0 to 30 days of warning, every other
# one with its count of years: in Dayvane's columns, as remind's REM lines (the count computed
# with [year(trigdate())-YYYY]) and as birthday's lines (an "ann" with its year is counted,
# an "ev" without a year comes every year; wN its days of warning).
months=(Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
printf 'events.dat\r\n30\r\nFalse\r\n' >"$work/dayvane.ini"
for ((i = 0; i < 1000; i++)); do
  day=$((i % 28 + 1)) month=$((i % 12)) year=$((1900 + i % 100)) warn=$((i % 31)) type=$((i % 2 + 1))
  printf '%02d %s %d   %-30s   %03d    %d\r\n' $day "${months[month]}" $year "Event number $i" $warn $type >>"$work/events.dat"
  if ((type == 1)); then
    printf 'REM %s %d +%d MSG %%b: Event number %d [year(trigdate())-%d] Years\n' "${months[month]}" $day $warn $i $year >>"$work/events.rem"
    printf 'Event number %d=%02d/%02d/%d ann w%d\n' $i $day $((month + 1)) $year $warn >>"$work/events.birthdays"
  else
    printf 'REM %s %d +%d MSG %%b: Event number %d\n' "${months[month]}" $day $warn $i >>"$work/events.rem"
    printf 'Event number %d=%02d/%02d ev w%d\n' $i $day $((month + 1)) $warn >>"$work/events.birthdays"
  fi
done

read -r year month day < <(date '+%Y %-m %-d')
names=(dayvane birthday remind without_qt cxx_floor)
# command_of NAME: that program's listing of today's events, into the array `command`.
command_of() {
  case $1 in
    dayvane) command=("$dayvane" --list --date "$(printf '%04d-%02d-%02d' "$year" "$month" "$day")") ;;
    birthday) command=(birthday -f "$work/events.birthdays") ;;
    remind) command=(remind -q "$work/events.rem" "$day" "${months[month - 1]}" "$year") ;;
    without_qt) command=("$build/bench/list_without_qt" "$year" "$month" "$day") ;;
    cxx_floor) command=("$build/bench/cxx_runtime_floor") ;;
  esac
}
cd "$work"
declare -A due instructions
for name in "${names[@]}"; do
  command_of "$name"
  due[$name]=$("${command[@]}" | grep -c 'Event number' || true)
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "${command[@]}" >/dev/null 2>"$work/valgrind.log"
  instructions[$name]=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/valgrind.log")
done
echo "events due on $year-$month-$day: dayvane ${due[dayvane]}, birthday ${due[birthday]}, remind ${due[remind]}, without Qt ${due[without_qt]}"

# Each round: every program once, the order turned by one place each round; one warm-up round.
for ((r = -1; r < pairs; r++)); do
  for ((k = 0; k < ${#names[@]}; k++)); do
    name=${names[(k + (r < 0 ? 0 : r)) % ${#names[@]}]}
    command_of "$name"
    read -r cpu peak wall < <("$measure" "${command[@]}" 2>/dev/null | tail -1)
    ((r < 0)) || echo "$cpu $peak $wall" >>"$work/$name.runs"
  done
done
median() { sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
column() { awk -v c="$2" '{print $c}' "$work/$1.runs" | median; }
# The median of the ratios of one figure (column 1 CPU, 3 wall) of the same round (line N of
# each file).
paired() { paste -d ' ' "$work/$1.runs" "$work/$2.runs" | awk -v c="$3" '{print $c / $(c + 3)}' | median; }

printf '\n| | Instructions | Wall ms | CPU ms | Peak KiB |\n|---|---|---|---|---|\n'
for name in "${names[@]}"; do
  awk -v n="$name" -v i="${instructions[$name]}" -v w="$(column "$name" 3)" -v c="$(column "$name" 1)" -v m="$(column "$name" 2)" \
    'BEGIN {printf "| %s | %.2f M | %.2f | %.2f | %d |\n", n, i / 1e6, w * 1000, c * 1000, m}'
done
printf '\n(medians of %d rounds)\n\n| Ratio | Instructions | Wall, median of the paired ratios | CPU, the same |\n|---|---|---|---|\n' "$pairs"
for other in birthday remind; do
  awk -v o="$other" -v a="${instructions[dayvane]}" -v b="${instructions[$other]}" -v w="$(paired dayvane "$other" 3)" \
    -v c="$(paired dayvane "$other" 1)" 'BEGIN {printf "| dayvane / %s | %.3f | %.3f | %.3f |\n", o, a / b, w, c}'
done
for name in without_qt cxx_floor; do
  awk -v n="$name" -v a="${instructions[$name]}" -v b="${instructions[birthday]}" -v w="$(paired "$name" birthday 3)" \
    -v c="$(paired "$name" birthday 1)" 'BEGIN {printf "| %s / birthday | %.3f | %.3f | %.3f |\n", n, a / b, w, c}'
done
