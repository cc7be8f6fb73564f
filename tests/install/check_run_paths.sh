#!/usr/bin/env bash
# No binary under the folders given (the build tree: the program, its private programs and
# module, the tests, the benchmarks; or an installed layout) may carry a run path entry that the
# loader would take from the working folder: an empty entry (a path of colons), "." or any other
# relative one. Entries are absolute or start with $ORIGIN, the binary's own folder.
# Usage: check_run_paths.sh FOLDER...
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
checked=0 faults=()
while IFS= read -r -d '' file; do
  [[ $(head -c 4 "$file" | od -An -tx1 | tr -d ' ') == 7f454c46 ]] || continue
  checked=$((checked + 1))
  # readelf -d: "(RUNPATH)  Library runpath: [a:b]" or "(RPATH)  Library rpath: [a:b]".
  while IFS= read -r paths; do
    IFS=: read -r -a entries <<<"$paths:"  # the trailing colon keeps a last empty entry
    ((${#entries[@]} > 0)) || entries=("")
    for entry in "${entries[@]}"; do
      [[ $entry == /* || $entry == '$ORIGIN'* || $entry == '${ORIGIN}'* ]] ||
        faults+=("$file: run path [$paths] has the entry '$entry', taken from the working folder")
    done
  done < <(readelf -d "$file" 2>/dev/null | sed -n 's/.*Library r\(un\)\{0,1\}path: \[\(.*\)\]$/\2/p')
done < <(find "$@" -type f \( -perm -u+x -o -name '*.so' -o -name '*.so.*' \) -print0)
((checked > 0)) || fail "no binary found in $*"
((${#faults[@]} == 0)) || fail "$(printf '%s\n' "${faults[@]}")"
echo "$checked binaries, none with a run path taken from the working folder"
