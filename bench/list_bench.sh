#!/usr/bin/env bash
# `dayvane --list` against Debian's `remind` on the same 1000 yearly events, in one run:
# instructions (valgrind callgrind, one run each: they repeat to within a fraction of a per
# cent), wall time (perf stat, ROUNDS rounds of 20 runs each, the two programs taking turns),
# and user+system CPU seconds and peak memory (measure_child, median of 21 interleaved runs).
# Both are given the same day, 10 June 2001, and print the same events.
# Usage: bench/list_bench.sh BUILD_DIR [ROUNDS]
set -euo pipefail
build=$(realpath "${1:?usage: list_bench.sh BUILD_DIR [ROUNDS]}")
rounds=${2:-5}
for tool in valgrind perf remind; do
  command -v "$tool" >/dev/null || { echo "list_bench.sh: $tool is missing (apt-get install valgrind linux-perf remind)" >&2; exit 2; }
done
dayvane=$build/dayvane
measure=$build/bench/measure_child
for program in "$dayvane" "$measure" "$build/bench/list_without_qt"; do
  [[ -x $program ]] || { echo "list_bench.sh: $program is not built" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS

# 1000 events spread over the year and a century of years, 0 to 30 days of warning, every other
# one with its count of years: in Dayvane's columns, and as remind's REM lines.
months=(Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
printf 'events.dat\r\n30\r\nFalse\r\n' >"$work/dayvane.ini"
for ((i = 0; i < 1000; i++)); do
  day=$((i % 28 + 1)) month=${months[i % 12]} year=$((1900 + i % 100)) warn=$((i % 31)) type=$((i % 2 + 1))
  printf '%02d %s %d   %-30s   %03d    %d\r\n' $day "$month" $year "Event number $i" $warn $type >>"$work/events.dat"
  if ((type == 1)); then
    printf 'REM %s %d +%d MSG %%b: Event number %d [year(trigdate())-%d] Years\n' "$month" $day $warn $i $year
  else
    printf 'REM %s %d +%d MSG %%b: Event number %d\n' "$month" $day $warn $i
  fi >>"$work/events.rem"
done

dayvane_run=("$dayvane" --list --date 2001-06-10)
remind_run=(remind -q "$work/events.rem" 10 Jun 2001)
bare_run=("$build/bench/list_without_qt" 2001 6 10)
cd "$work"
due_dayvane=$("${dayvane_run[@]}" | wc -l)
due_remind=$("${remind_run[@]}" | grep -c 'Event number')
due_bare=$("${bare_run[@]}" | wc -l)
echo "events due on 10 Jun 2001: dayvane $due_dayvane, remind $due_remind, without Qt $due_bare"

instructions() {
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$@" >/dev/null 2>"$work/valgrind.log"
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/valgrind.log"
}
i_dayvane=$(instructions "${dayvane_run[@]}")
i_remind=$(instructions "${remind_run[@]}")
i_bare=$(instructions "${bare_run[@]}")

# perf stat's mean wall time of 20 runs, in milliseconds.
elapsed() {
  perf stat -r 20 "$@" 2>&1 >/dev/null | sed -n 's/^ *\([0-9.]*\) +- .*seconds time elapsed.*/\1/p'
}
w_dayvane=() w_remind=() w_bare=()
for ((r = 0; r < rounds; r++)); do
  w_dayvane+=("$(elapsed "${dayvane_run[@]}")")
  w_remind+=("$(elapsed "${remind_run[@]}")")
  w_bare+=("$(elapsed "${bare_run[@]}")")
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

c_dayvane=() c_remind=() m_dayvane=() m_remind=() c_bare=() m_bare=()
for ((r = 0; r < 21; r++)); do
  read -r cpu peak < <("$measure" "${dayvane_run[@]}" 2>/dev/null | tail -1)
  c_dayvane+=("$cpu") m_dayvane+=("$peak")
  read -r cpu peak < <("$measure" "${remind_run[@]}" 2>/dev/null | tail -1)
  c_remind+=("$cpu") m_remind+=("$peak")
  read -r cpu peak < <("$measure" "${bare_run[@]}" 2>/dev/null | tail -1)
  c_bare+=("$cpu") m_bare+=("$peak")
done

wd=$(median "${w_dayvane[@]}") wr=$(median "${w_remind[@]}")
cd_=$(median "${c_dayvane[@]}") cr=$(median "${c_remind[@]}")
md=$(median "${m_dayvane[@]}") mr=$(median "${m_remind[@]}")
wb=$(median "${w_bare[@]}") cb=$(median "${c_bare[@]}") mb=$(median "${m_bare[@]}")
printf '\n| | Instructions | Wall ms (median of %d means of 20) | CPU ms | Peak KiB |\n|---|---|---|---|---|\n' "$rounds"
awk -v i="$i_dayvane" -v w="$wd" -v c="$cd_" -v m="$md" 'BEGIN {printf "| dayvane --list | %.2f M | %.2f | %.2f | %d |\n", i / 1e6, w * 1000, c * 1000, m}'
awk -v i="$i_remind" -v w="$wr" -v c="$cr" -v m="$mr" 'BEGIN {printf "| remind | %.2f M | %.2f | %.2f | %d |\n", i / 1e6, w * 1000, c * 1000, m}'
awk -v i="$i_bare" -v w="$wb" -v c="$cb" -v m="$mb" 'BEGIN {printf "| the same without Qt | %.2f M | %.2f | %.2f | %d |\n", i / 1e6, w * 1000, c * 1000, m}'
awk -v a="$i_bare" -v b="$i_remind" -v w1="$wb" -v w2="$wr" -v m1="$mb" -v m2="$mr" \
  'BEGIN {printf "| without Qt / remind | %.3f | %.3f | | %.3f |\n", a / b, w1 / w2, m1 / m2}'
awk -v a="$i_dayvane" -v b="$i_remind" -v w1="$wd" -v w2="$wr" -v m1="$md" -v m2="$mr" \
  'BEGIN {printf "| dayvane / remind | %.3f | %.3f | | %.3f |\n", a / b, w1 / w2, m1 / m2}'
