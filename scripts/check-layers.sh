#!/usr/bin/env bash
# Fails when a file of a lower folder includes a header of a higher one.
# Folders from the bottom up: platform, kordan, reportg, quenor, interop.
# Fails too when the report model or engine includes a widget header: Qt's
# Widgets module (its folder or any class header of it, as the installed Qt
# lists them), a widget room of the framework (kordan/controls, forms, grid,
# menus) or a library of ours that links Qt Widgets (src/CMakeLists.txt):
# they work without windows. The model's own dialogs (its ui/ folders) are
# widgets and may.
# Inside the report model, a room includes only itself and the rooms below it
# (src/reportg/README.md): base; text, printer, barcode; expr, eventlog;
# export; core and fields, one level (a report holds its fields, a field its
# report); design; controls. The model's dialogs (design/ui) stand above.
# The report generator's libraries keep their own order (below).
# Includes are read in either form, "..." or <...>.
# Usage: check-layers.sh [SOURCE_ROOT]   (default: the project's src/)
set -uo pipefail
root=${1:-"$(dirname "$0")/../src"}
layers="platform kordan reportg quenor interop"
# An include line, either form; $1 is what its name starts with (a regex).
includes() { printf '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]%s' "$1"; }
# The name an include line of grep -n names, in awk: everything between its
# quotes or angle brackets.
included='function included(s) { sub(/^[^"<]*["<]/, "", s); sub(/[">].*/, "", s); return s }'

faults=$(
  for layer in $layers; do
    [ -d "$root/$layer" ] || continue
    grep -rnE --include='*.h' --include='*.cpp' --include='*.c' "$(includes '[^">/]+/')" "$root/$layer"
  done | awk -v root="$root/" -v layers="$layers" "$included"'
    BEGIN { n = split(layers, names, " "); for (i = 1; i <= n; i++) rank[names[i]] = i }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      line = rest; sub(/:.*/, "", line)
      target = included(rest); sub(/\/.*/, "", target)
      rel = substr(file, length(root) + 1)
      own = rel; sub(/\/.*/, "", own)
      if ((target in rank) && rank[target] > rank[own])
        printf "%s:%s: %s includes %s, which stands above it\n", rel, line, own, target
    }')
# The widget headers, as "kind name": Qt's Widgets module by folder and by
# each class header in it that Qt's other modules do not hold too; the
# framework's widget rooms; the folders of our libraries that link Qt
# Widgets, the model and the engine themselves aside.
widget_headers() {
  local qt
  qt=$(qtpaths6 --query QT_INSTALL_HEADERS 2>/dev/null || pkg-config --variable=includedir Qt6Widgets 2>/dev/null)
  echo "folder QtWidgets/"
  if [ -d "$qt/QtWidgets" ]; then
    comm -23 <(ls "$qt/QtWidgets" | sort) <(ls "$qt/QtGui" "$qt/QtCore" 2>/dev/null | sort -u) | sed 's/^/qt /'
  else
    echo "check-layers: no Qt Widgets headers found; only <QtWidgets/...> is recognised" >&2
  fi
  printf 'room kordan/%s/\n' controls forms grid menus
  [ -f "$root/CMakeLists.txt" ] &&
    awk '/quenor_folder_library\(/ { block = "" }
         { block = block " " $0 }
         /\)/ { if (block ~ /quenor_folder_library\(/ && block ~ /Qt6::Widgets/ &&
                    match(block, /\$\{CMAKE_CURRENT_SOURCE_DIR\}\/[^ )]+/))
                  print "library " substr(block, RSTART + 28, RLENGTH - 28) "/"
                block = "" }' "$root/CMakeLists.txt" | grep -vE '^library reportg/(model|engine)/$'
}
widget_faults=$(
  for dir in "$root/reportg/model" "$root/reportg/engine"; do
    [ -d "$dir" ] || continue
    grep -rnE --include='*.h' --include='*.cpp' "$(includes '')" "$dir"
  done | grep -v '/ui/[^:]*:' | awk -v root="$root/" -v list="$(widget_headers)" "$included"'
    BEGIN {
      n = split(list, lines, "\n")
      for (i = 1; i <= n; i++) {
        split(lines[i], kv, " ")
        if (kv[1] == "qt") qt[kv[2]] = 1; else { prefix[++np] = kv[2]; kind[np] = kv[1] }
      }
      why["folder"] = "a widget header"; why["room"] = "a widget room"; why["library"] = "a widget library"
    }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      line = rest; sub(/:.*/, "", line)
      target = included(rest)
      reason = ""
      if (target in qt) reason = "a widget header"
      for (i = 1; i <= np && reason == ""; i++)
        if (index(target, prefix[i]) == 1) reason = why[kind[i]]
      if (reason != "")
        printf "%s:%s: includes %s, %s\n", substr(file, length(root) + 1), line, target, reason
    }')
model_ranks="base:1 text:2 printer:2 barcode:2 expr:3 eventlog:3 export:4 core:5 fields:5 design:6 controls:7"
model_faults=$(
  model="$root/reportg/model"
  [ -d "$model" ] &&
    grep -rnE --include='*.h' --include='*.cpp' \
      "$(includes 'reportg/model/[^">/]+/')" "$model" |
    grep -v "^$model/design/ui/" |
    awk -v root="$root/" -v model="$model/" -v ranks="$model_ranks" "$included"'
      BEGIN { n = split(ranks, pairs, " "); for (i = 1; i <= n; i++) { split(pairs[i], kv, ":"); rank[kv[1]] = kv[2] } }
      {
        file = $0; sub(/:.*/, "", file)
        rest = substr($0, length(file) + 2)
        line = rest; sub(/:.*/, "", line)
        target = included(rest)
        own = substr(file, length(model) + 1)
        if (index(own, "/") == 0) next
        sub(/\/.*/, "", own)
        to = substr(target, length("reportg/model/") + 1); sub(/\/.*/, "", to)
        where = substr(file, length(root) + 1) ":" line
        if (!(own in rank) || !(to in rank))
          printf "%s: includes %s, from or into a room of the model without a place in its order\n", where, target
        else if (rank[to] > rank[own])
          printf "%s: includes %s, a room of the model above %s\n", where, target, own
      }')
# The report generator's libraries, from the bottom up: model; charts,
# editors, export, wordprocessing; engine, table; the chart and word-processing
# kinds (charts/feed, wordprocessing/generation); preview, gridprint
# (table/gridprint); services. A library includes none of a higher rank: the
# engine reaches the export files only through the model's factory, and the
# kinds only through the table services/ fills.
library_faults=$(
  reportg="$root/reportg"
  [ -d "$reportg" ] &&
    grep -rnE --include='*.h' --include='*.cpp' \
      "$(includes 'reportg/')" "$reportg" |
    awk -v root="$root/" "$included"'
      function library(path) {
        if (path ~ /^reportg\/table\/gridprint\//) return "gridprint"
        if (path ~ /^reportg\/charts\/feed\//) return "chartfeed"
        if (path ~ /^reportg\/wordprocessing\/generation\//) return "wpgeneration"
        sub(/^reportg\//, "", path); sub(/\/.*/, "", path); return path
      }
      BEGIN {
        rank["model"] = 1; rank["charts"] = 2; rank["editors"] = 2; rank["export"] = 2; rank["wordprocessing"] = 2
        rank["engine"] = 3; rank["table"] = 3; rank["chartfeed"] = 4; rank["wpgeneration"] = 4
        rank["preview"] = 5; rank["gridprint"] = 5; rank["services"] = 6
      }
      {
        file = $0; sub(/:.*/, "", file)
        rest = substr($0, length(file) + 2)
        line = rest; sub(/:.*/, "", line)
        target = included(rest)
        rel = substr(file, length(root) + 1)
        own = library(rel); to = library(target)
        if ((own in rank) && (to in rank) && rank[to] > rank[own])
          printf "%s:%s: includes %s, a library above %s\n", rel, line, target, own
      }')
faults=$(printf '%s\n%s\n%s\n%s' "$faults" "$widget_faults" "$model_faults" "$library_faults" | sed '/^$/d')
if [ -n "$faults" ]; then
  printf '%s\n' "$faults"
  echo "check-layers: $(printf '%s\n' "$faults" | wc -l) include(s) against the order $layers, into a widget header, up the rooms of the model or into a higher report library" >&2
  exit 1
fi
