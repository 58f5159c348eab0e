#!/usr/bin/env bash
# The layering check passes on a tree in order and fails on one include that
# goes upwards, naming the file and line; it fails too on the report model or
# engine including a widget room of the framework, its dialogs' ui/ aside;
# on a room of the report model including one above it in its order; and on
# a report library including one of a higher rank.
set -uo pipefail
check="$(dirname "$0")/../../scripts/check-layers.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# The check passes on $tree; $1 says what the tree holds.
passes() {
  bash "$check" "$tree" || { echo "FAIL: $1 refused"; exit 1; }
}
# The check fails on $tree ($1 says why it should), its report holding every
# line given after.
fails() {
  local why=$1 out
  shift
  out=$(bash "$check" "$tree" 2>&1) && { echo "FAIL: $why passed"; exit 1; }
  for expected in "$@"; do
    grep -q "$expected" <<<"$out" || { echo "FAIL: unexpected report: $out"; exit 1; }
  done
}
# A fresh tree with these folders.
fresh() {
  rm -rf "$tree"
  tree=$(mktemp -d)
  for dir in "$@"; do mkdir -p "$tree/$dir"; done
}

fresh platform/rtl kordan/app quenor/data
printf '#include "platform/rtl/Variant.h"\n' >"$tree/kordan/app/kdAppli.cpp"
printf '#include "kordan/app/kdAppli.h"\n#include "platform/rtl/Variant.h"\n' >"$tree/quenor/data/gUnit.cpp"
printf '#include <QString>\n#include "Variant.h"\n' >"$tree/platform/rtl/Variant.cpp"
passes "a tree in order"
printf '\n#include "quenor/data/gUnit.h"\n' >>"$tree/kordan/app/kdAppli.cpp"
fails "an upward include" 'kordan/app/kdAppli.cpp:3: kordan includes quenor'
fresh platform/rtl kordan/app quenor/data
printf '#include <platform/rtl/Variant.h>\n#include <QString>\n' >"$tree/kordan/app/kdAppli.cpp"
passes "an angle include downwards"
printf '#include <quenor/data/gUnit.h>\n' >>"$tree/kordan/app/kdAppli.cpp"
fails "an upward angle include" 'kordan/app/kdAppli.cpp:3: kordan includes quenor'

fresh kordan/utils reportg/model/text reportg/model/design/ui reportg/engine
printf '#include "kordan/utils/kdRichText.h"\n' >"$tree/reportg/model/text/RGRichTextDocument.cpp"
printf '#include "kordan/forms/kdForm.h"\n' >"$tree/reportg/model/design/ui/TRGForm.h"
printf '#include "kordan/utils/kdDateUtils.h"\n' >"$tree/reportg/engine/TRGComponentInfo.cpp"
passes "a model over kordan/utils and dialogs over kordan/forms"
printf '#include "kordan/controls/kdRichText.h"\n' >>"$tree/reportg/model/text/RGRichTextDocument.cpp"
printf '#include "kordan/grid/kdGrid.h"\n' >>"$tree/reportg/engine/TRGComponentInfo.cpp"
fails "a widget room included by the model" \
  'reportg/model/text/RGRichTextDocument.cpp:2: includes kordan/controls/kdRichText.h, a widget room' \
  'reportg/engine/TRGComponentInfo.cpp:2: includes kordan/grid/kdGrid.h'

# The libraries linking Qt Widgets are read from the tree's CMakeLists.txt.
fresh reportg/model/text reportg/model/design/ui reportg/engine reportg/editors
cat >"$tree/CMakeLists.txt" <<'END'
quenor_folder_library(reportg_model ${CMAKE_CURRENT_SOURCE_DIR}/reportg/model DEPS kordan
  EXCLUDE design/ui)
quenor_folder_library(reportg_model_ui ${CMAKE_CURRENT_SOURCE_DIR}/reportg/model/design/ui DEPS reportg_model Qt6::Widgets)
quenor_folder_library(reportg_editors ${CMAKE_CURRENT_SOURCE_DIR}/reportg/editors
  DEPS reportg_model_ui Qt6::Widgets)
quenor_folder_library(reportg_engine ${CMAKE_CURRENT_SOURCE_DIR}/reportg/engine
  DEPS reportg_model Qt6::Widgets)
END
printf '#include <QString>\n#include <QFont>\n#include "reportg/model/text/RGTextTools.h"\n' \
  >"$tree/reportg/engine/TRGComponentInfo.h"
printf '#include <QImage>\n' >"$tree/reportg/model/text/RGTextTools.cpp"
printf '#include <QWidget>\n' >"$tree/reportg/model/design/ui/TRGMenuItem.cpp"
printf '#include <QLineEdit>\n#include "reportg/model/design/ui/TRGMenuItem.h"\n' >"$tree/reportg/editors/TRGMaskEdit.cpp"
passes "a model and an engine over Qt's Core and Gui, dialogs and editors over widgets"
printf '#include <QWidget>\n' >>"$tree/reportg/engine/TRGComponentInfo.h"
printf '#  include <QtWidgets/QDialog>\n' >"$tree/reportg/engine/TRGPrint.cpp"
printf '#include "reportg/editors/RGGridEditorClasses.h"\n' >"$tree/reportg/engine/TRGRun.cpp"
printf '#include <reportg/model/design/ui/TRGMenuItem.h>\n' >>"$tree/reportg/model/text/RGTextTools.cpp"
fails "a widget header in the engine or the model" \
  'reportg/engine/TRGComponentInfo.h:4: includes QWidget, a widget header' \
  'reportg/engine/TRGPrint.cpp:1: includes QtWidgets/QDialog, a widget header' \
  'reportg/engine/TRGRun.cpp:1: includes reportg/editors/RGGridEditorClasses.h, a widget library' \
  'reportg/model/text/RGTextTools.cpp:2: includes reportg/model/design/ui/TRGMenuItem.h, a widget library'

fresh reportg/model/base reportg/model/controls reportg/model/core reportg/model/fields reportg/model/text \
  reportg/model/design/ui
printf '#include "reportg/model/design/TRGInterfaceDesigning.h"\n#include "reportg/model/core/TRGReport.h"\n' \
  >"$tree/reportg/model/controls/RGModelClasses.cpp"
printf '#include "reportg/model/fields/TRGCustomField.h"\n#include "reportg/model/base/RGExceptions.h"\n' \
  >"$tree/reportg/model/core/TRGReport.cpp"
printf '#include "reportg/model/core/TRGReport.h"\n' >"$tree/reportg/model/fields/TRGCustomField.cpp"
printf '#include "reportg/model/controls/TRGField.h"\n' >"$tree/reportg/model/design/ui/TRGFormField.cpp"
passes "rooms of the model over lower ones, core and fields over one another, dialogs over controls"
printf '#include "reportg/model/design/TRGInterfaceDesigning.h"\n' >>"$tree/reportg/model/core/TRGReport.cpp"
printf '#include "reportg/model/core/TRGReport.h"\n' >"$tree/reportg/model/text/RGTextTools.cpp"
mkdir -p "$tree/reportg/model/charts"
printf '#include "reportg/model/core/TRGReport.h"\n' >"$tree/reportg/model/charts/TRGChart.cpp"
fails "a room of the model including one above it, or a room out of the order" \
  'reportg/model/core/TRGReport.cpp:3: includes reportg/model/design/TRGInterfaceDesigning.h, a room of the model above core' \
  'reportg/model/text/RGTextTools.cpp:1: includes reportg/model/core/TRGReport.h, a room of the model above text' \
  'reportg/model/charts/TRGChart.cpp:1: includes reportg/model/core/TRGReport.h, from or into a room'
fresh reportg/model/export reportg/export reportg/engine reportg/table/gridprint reportg/services
printf '#include "reportg/model/export/TRGExport.h"\n' >"$tree/reportg/export/TRGExportTextGenerator.cpp"
printf '#include "reportg/export/RGExportGenerators.h"\n#include "reportg/engine/TRGPrint.h"\n' \
  >"$tree/reportg/services/RGServices.cpp"
printf '#include "reportg/table/RTGenerator.h"\n#include "reportg/engine/TRGRun.h"\n' \
  >"$tree/reportg/table/gridprint/TGridPrint.cpp"
passes "each report library over those below it"
printf '#include "reportg/engine/TRGRun.h"\n' >>"$tree/reportg/export/TRGExportTextGenerator.cpp"
printf '#include "reportg/table/gridprint/TGridPrint.h"\n' >"$tree/reportg/engine/TRGPrint.cpp"
printf '#include "reportg/export/TRGExportXMLGenerator.h"\n' >"$tree/reportg/model/export/TRGExport.cpp"
fails "a report library over a higher one" \
  'reportg/export/TRGExportTextGenerator.cpp:2: includes reportg/engine/TRGRun.h, a library above export' \
  'reportg/engine/TRGPrint.cpp:1: includes reportg/table/gridprint/TGridPrint.h, a library above engine' \
  'reportg/model/export/TRGExport.cpp:1: includes reportg/export/TRGExportXMLGenerator.h, a library above model'
# A kind's folder inside the charts or word-processing room stands above the
# engine: its room below may not include it, nor the engine.
fresh reportg/charts/report reportg/charts/feed reportg/wordprocessing/generation reportg/engine reportg/services
printf '#include "reportg/engine/TRGPrint.h"\n#include "reportg/charts/report/TRGChart.h"\n' \
  >"$tree/reportg/charts/feed/TRGChartKind.cpp"
printf '#include "reportg/engine/TRGPrint.h"\n' >"$tree/reportg/wordprocessing/generation/TRGWordProcessingKind.cpp"
printf '#include "reportg/charts/feed/TRGChartKind.h"\n' >"$tree/reportg/services/RGControlKindRegistration.cpp"
passes "the kinds over the engine and their rooms, services over the kinds"
printf '#include "reportg/charts/feed/TRGChartFeed.h"\n' >"$tree/reportg/charts/report/TRGChart.cpp"
printf '#include "reportg/wordprocessing/generation/TRGWordProcessingKind.h"\n' >"$tree/reportg/engine/TRGPrint.cpp"
fails "a room or the engine over a kind" \
  'reportg/charts/report/TRGChart.cpp:1: includes reportg/charts/feed/TRGChartFeed.h, a library above charts' \
  'reportg/engine/TRGPrint.cpp:1: includes reportg/wordprocessing/generation/TRGWordProcessingKind.h, a library above engine'
echo "ok"
