#!/usr/bin/env bash
# The layering check passes on a tree in order and fails on one include that
# goes upwards, naming the file and line.
set -uo pipefail
check="$(dirname "$0")/../../scripts/check-layers.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/platform/rtl" "$tree/kordan/app" "$tree/quenor/data"
printf '#include "platform/rtl/Variant.h"\n' >"$tree/kordan/app/kdAppli.cpp"
printf '#include "kordan/app/kdAppli.h"\n#include "platform/rtl/Variant.h"\n' >"$tree/quenor/data/gUnit.cpp"
printf '#include <QString>\n#include "Variant.h"\n' >"$tree/platform/rtl/Variant.cpp"
bash "$check" "$tree" || { echo "FAIL: a tree in order was refused"; exit 1; }

printf '\n#include "quenor/data/gUnit.h"\n' >>"$tree/kordan/app/kdAppli.cpp"
out=$(bash "$check" "$tree" 2>&1) && { echo "FAIL: an upward include passed"; exit 1; }
grep -q 'kordan/app/kdAppli.cpp:3: kordan includes quenor' <<<"$out" || { echo "FAIL: unexpected report: $out"; exit 1; }
echo "ok"
