#!/usr/bin/env bash
# Fuzzes each target in turn for a bounded time (default 600 s each; the machine's cores are
# shared, so one at a time), keeps what it finds in fuzz/findings/<kind>/, and merges inputs
# that reach new code into the seed corpus fuzz/corpus/<kind>/.
# Usage: fuzz/run.sh [SECONDS] [TARGET...]   e.g. fuzz/run.sh 60 fuzz_date_text
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(fuzz_data_file fuzz_settings_file fuzz_date_text fuzz_vcard fuzz_multistatus)

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDAYVANE_BUILD_GUI=OFF -DDAYVANE_BUILD_BENCH=OFF -DDAYVANE_BUILD_FUZZ=ON >/dev/null
cmake --build build-fuzz --target fuzz_targets

for target in "${targets[@]}"; do
  kind=${target#fuzz_}
  work=build-fuzz/fuzz-work/$kind
  log=build-fuzz/fuzz-logs/$target.log
  mkdir -p "$work" "$(dirname "$log")" "fuzz/findings/$kind"
  case $kind in
    settings_file) dictionary=() ;;
    vcard) dictionary=(-dict=fuzz/vcard.dict) ;;
    multistatus) dictionary=(-dict=fuzz/multistatus.dict) ;;
    *) dictionary=(-dict=fuzz/dates.dict) ;;
  esac
  echo "$target: ${seconds} s, log in $log"
  status=0
  "build-fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=4096 -print_final_stats=1 -artifact_prefix="fuzz/findings/$kind/" "${dictionary[@]}" \
    "$work" "fuzz/corpus/$kind" >"$log" 2>&1 || status=$?
  grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec|stat::new_units_added|Done)' "$log" || true
  if ((status != 0)); then
    echo "$target found something (exit $status): see $log and fuzz/findings/$kind/" >&2
    exit "$status"
  fi
  "build-fuzz/fuzz/$target" -merge=1 "fuzz/corpus/$kind" "$work" >>"$log" 2>&1
done
