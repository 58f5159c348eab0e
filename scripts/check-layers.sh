#!/usr/bin/env bash
# Fails when a file of a lower folder includes a header of a higher one.
# Folders from the bottom up: platform, kordan, reportg, quenor, interop.
# Usage: check-layers.sh [SOURCE_ROOT]   (default: the project's src/)
set -uo pipefail
root=${1:-"$(dirname "$0")/../src"}
layers=(platform kordan reportg quenor interop)

rank() {
  local i
  for i in "${!layers[@]}"; do
    [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }
  done
  echo -1
}

faults=0
for ((low = 0; low < ${#layers[@]}; low++)); do
  dir="$root/${layers[$low]}"
  [ -d "$dir" ] || continue
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"/]+)\/.*/\1/' <<<"${rest#*:}")
    high=$(rank "$target")
    if [ "$high" -gt "$low" ]; then
      echo "${file#"$root"/}:$line: ${layers[$low]} includes ${layers[$high]}, which stands above it"
      faults=$((faults + 1))
    fi
  done < <(grep -rnE --include='*.h' --include='*.cpp' --include='*.c' \
             '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"/]+/' "$dir")
done
if [ "$faults" -gt 0 ]; then
  echo "check-layers: $faults include(s) against the order ${layers[*]}" >&2
  exit 1
fi
