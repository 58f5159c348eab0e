#!/usr/bin/env bash
# The layering check passes on a tree in order and fails on one include that
# goes upwards, naming the file and line; it fails too on the report model or
# engine including a widget room of the framework, its dialogs' ui/ aside;
# and on a room of the model below controls/ including its design room.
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

rm -rf "$tree"
tree=$(mktemp -d)
mkdir -p "$tree/kordan/utils" "$tree/reportg/model/text" "$tree/reportg/model/design/ui" "$tree/reportg/engine"
printf '#include "kordan/utils/kdRichText.h"\n' >"$tree/reportg/model/text/RGRichTextDocument.cpp"
printf '#include "kordan/forms/kdForm.h"\n' >"$tree/reportg/model/design/ui/TRGForm.h"
printf '#include "kordan/utils/kdDateUtils.h"\n' >"$tree/reportg/engine/TRGComponentInfo.cpp"
bash "$check" "$tree" || { echo "FAIL: a model over kordan/utils and dialogs over kordan/forms were refused"; exit 1; }
printf '#include "kordan/controls/kdRichText.h"\n' >>"$tree/reportg/model/text/RGRichTextDocument.cpp"
printf '#include "kordan/grid/kdGrid.h"\n' >>"$tree/reportg/engine/TRGComponentInfo.cpp"
out=$(bash "$check" "$tree" 2>&1) && { echo "FAIL: a widget room included by the model passed"; exit 1; }
grep -q 'reportg/model/text/RGRichTextDocument.cpp:2: includes kordan/controls/kdRichText.h, a widget room' <<<"$out" ||
  { echo "FAIL: unexpected report: $out"; exit 1; }
grep -q 'reportg/engine/TRGComponentInfo.cpp:2: includes kordan/grid/kdGrid.h' <<<"$out" ||
  { echo "FAIL: unexpected report: $out"; exit 1; }

rm -rf "$tree"
tree=$(mktemp -d)
mkdir -p "$tree/reportg/model/controls" "$tree/reportg/model/core" "$tree/reportg/model/fields"
printf '#include "reportg/model/design/RGDesignCanvas.h"\n' >"$tree/reportg/model/controls/TRGField.cpp"
printf '#include "reportg/model/design/TRGInterfaceDesigning.h"\n' >"$tree/reportg/model/core/TRGReport.cpp"
printf '#include "reportg/model/core/IRGInterfaceLookup.h"\n' >"$tree/reportg/model/fields/RGFieldLookup.cpp"
bash "$check" "$tree" || { echo "FAIL: the controls and the report over the design room were refused"; exit 1; }
printf '#include "reportg/model/design/TRGInterfaceDesigning.h"\n' >>"$tree/reportg/model/fields/RGFieldLookup.cpp"
out=$(bash "$check" "$tree" 2>&1) && { echo "FAIL: a field over the design room passed"; exit 1; }
grep -q 'reportg/model/fields/RGFieldLookup.cpp:2: includes reportg/model/design/TRGInterfaceDesigning.h' <<<"$out" ||
  { echo "FAIL: unexpected report: $out"; exit 1; }
echo "ok"
