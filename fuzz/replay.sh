#!/usr/bin/env bash
# Runs a fuzz target once on every file in the given folders, each file whole (a corpus
# folder would be cut to the fuzzer's length limit), and fails on any crash, leak or hang.
# Usage: fuzz/replay.sh FUZZ_TARGET FOLDER...
set -euo pipefail
target=$1
shift
inputs=()
for folder in "$@"; do
  [[ -d $folder ]] || continue
  while IFS= read -r -d '' file; do inputs+=("$file"); done \
    < <(find "$folder" -type f ! -name 'README*' ! -name '.gitkeep' -print0 | sort -z)
done
if ((${#inputs[@]} == 0)); then
  echo "no inputs in $*" >&2
  exit 1
fi
echo "Replaying ${#inputs[@]} inputs"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
"$target" -timeout=10 -rss_limit_mb=2048 "${inputs[@]}" >"$log" 2>&1 || status=$?
# One line per input is noise; the fuzzer's report of a failure is kept whole.
grep -v -e '^Running: ' -e '^Executed .* in [0-9]* ms$' "$log" || true
exit "$status"
