#!/usr/bin/env bash
# Start-up cost of Dayvane against a bare Qt program, both offscreen.
# Dayvane runs with the flash screen off, countdown 0 (it ends at its first tick) and a
# 1000-record data file. Prints user+system CPU seconds and peak memory, median of RUNS runs.
# Usage: bench/startup_bench.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(realpath "${1:?usage: startup_bench.sh BUILD_DIR [RUNS]}")
runs=${2:-101}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf 'events.dat\r\n0\r\nFalse\r\n' > "$work/dayvane.ini"
for i in $(seq 0 999); do
  printf '%02d Jan 19%02d   %-30s   %03d    %d\r\n' $((i % 28 + 1)) $((i % 100)) "Event number $i" $((i % 366)) $((i % 3 + 1))
done > "$work/events.dat"

measure() {  # prints "cpu_seconds peak_kib" for one run of the command
  "$build/bench/measure_child" "$@" 2>/dev/null
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

export QT_QPA_PLATFORM=offscreen
: > "$work/baseline.cpu"; : > "$work/baseline.mem"; : > "$work/dayvane.cpu"; : > "$work/dayvane.mem"
# Interleaved, so that whatever else the machine does falls on both alike.
for _ in $(seq "$runs"); do
  read -r cpu mem < <(measure "$build/bench/startup_baseline")
  echo "$cpu" >> "$work/baseline.cpu"; echo "$mem" >> "$work/baseline.mem"
  read -r cpu mem < <(cd "$work" && measure "$build/dayvane")
  echo "$cpu" >> "$work/dayvane.cpu"; echo "$mem" >> "$work/dayvane.mem"
done
base_cpu=$(median < "$work/baseline.cpu"); base_mem=$(median < "$work/baseline.mem")
day_cpu=$(median < "$work/dayvane.cpu"); day_mem=$(median < "$work/dayvane.mem")
printf '%-10s %8s %10s\n' program "cpu s" "peak KiB"
printf '%-10s %8s %10s\n' baseline "$base_cpu" "$base_mem" dayvane "$day_cpu" "$day_mem"
awk -v a="$day_cpu" -v b="$base_cpu" -v c="$day_mem" -v d="$base_mem" \
  'BEGIN {printf "ratios: cpu %.2f, memory %.2f\n", a / b, c / d}'
