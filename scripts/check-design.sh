#!/usr/bin/env bash
# Measures the design's figures on the sources and fails when one is over its
# limit. Each limit is one line here:
max_dynamic_casts=211 # lines of reportg/ with a dynamic_cast, comments aside
max_engine_methods=80 # member functions of one class declared in reportg/engine
max_engine_files=60   # files under reportg/engine, its sub-folders included
# The largest include circle of each library, in units (a .h and its .cpp
# are one unit): a group of units each of which reaches all the others
# through includes. A library not listed may hold no circle; a circle across
# libraries has no limit.
circle_limits="
interop 5
kordan 14
platform_component 5
platform_controls 2
platform_data 21
platform_paradox 3
platform_rtl 2
platform_ui 7
reportg_charts 3
reportg_editors 2
reportg_engine 3
reportg_gridprint 2
reportg_model 24
reportg_preview 7
reportg_table 7
"
# The libraries are the folders of src/CMakeLists.txt (a file belongs to the
# deepest); without it, the top folders.
# Usage: check-design.sh [SOURCE_ROOT]   (default: the project's src/)
set -uo pipefail
root=${1:-"$(dirname "$0")/../src"}
cd "$root" || exit 2

faults=()
# $1: what; $2: the figure; $3: its limit.
figure() {
  printf '%s: %s (limit %s)\n' "$1" "$2" "$3"
  [ "$2" -le "$3" ] || faults+=("$1: $2, over $3")
}

casts=$( [ -d reportg ] && grep -rn --include='*.h' --include='*.cpp' 'dynamic_cast' reportg |
  grep -vc '//.*dynamic_cast')
figure "dynamic_cast in reportg" "${casts:-0}" "$max_dynamic_casts"

files=$( [ -d reportg/engine ] && find reportg/engine -type f | wc -l)
figure "files in reportg/engine" "${files:-0}" "$max_engine_files"

# Member functions of each class, as "count class file": every declaration
# and inline definition in the class's own braces (constructors, operators,
# signals and deleted ones included), its nested classes counted apart.
methods=$( [ -d reportg/engine ] && find reportg/engine -name '*.h' -o -name '*.cpp' | sort | xargs -r awk '
  function isFunction(s,    p, pre) {
    gsub(/(public|protected|private|signals|Q_SIGNALS)([ \t]+(slots|Q_SLOTS))?[ \t]*:/, "", s)
    gsub(/Q_[A-Z_]+[ \t]*(\([^()]*\))?/, "", s)
    while (gsub(/<[^<>]*>/, "", s)) ;
    sub(/^[ \t]*(template[ \t]*)?/, "", s)
    if (s ~ /^(friend|using|typedef|static_assert)([^A-Za-z0-9_]|$)/) return 0
    p = index(s, "(")
    if (p <= 1) return 0
    pre = substr(s, 1, p - 1)
    sub(/operator.*$/, "operator", pre)
    # A data member with an initializer, or a pointer to function.
    if (pre ~ /=/ || pre !~ /[A-Za-z0-9_~][ \t]*$/) return 0
    return substr(s, p + 1) !~ /^[ \t]*[*&]/
  }
  function className(s,    n, w) {
    sub(/^.*(class|struct)[ \t]+/, "", s)
    sub(/[ \t]*:([^:].*)?$/, "", s); sub(/[ \t]+final[ \t]*$/, "", s); sub(/[ \t]+$/, "", s)
    n = split(s, w, /[ \t]+/); return w[n]
  }
  FNR == 1 { depth = 0; paren = 0; stmt = ""; incomment = 0 }
  {
    line = $0
    if (incomment) { if (!sub(/^.*\*\//, "", line)) next; incomment = 0 }
    gsub(/\/\*([^*]|\*[^\/])*\*\//, " ", line)
    if (sub(/\/\*.*$/, "", line)) incomment = 1
    gsub(/\\./, "", line); gsub(/"[^"]*"/, "\"\"", line); gsub(/'"'"'[^'"'"']*'"'"'/, "0", line)
    sub(/\/\/.*$/, "", line)
    if (line ~ /^[ \t]*#/) next
    n = length(line)
    for (i = 1; i <= n; i++) {
      c = substr(line, i, 1)
      if (c == "(") { paren++; stmt = stmt c }
      else if (c == ")") { paren--; stmt = stmt c }
      else if (c == "{") {
        if (paren > 0) k = "expression"
        else if (stmt ~ /(^|[^A-Za-z0-9_])enum([^A-Za-z0-9_]|$)/) k = "other"
        else if (stmt ~ /(^|[^A-Za-z0-9_])(class|struct)[ \t]+[A-Za-z_]/ && stmt !~ /\(/) k = "class"
        else if (kind[depth] == "class" && isFunction(stmt)) { k = "body"; count[cname[depth], FILENAME]++ }
        else k = "other"
        depth++; kind[depth] = k
        if (k == "class") { cname[depth] = className(stmt); seen[cname[depth], FILENAME] = 1 }
        if (paren == 0) stmt = ""
      }
      else if (c == "}") { depth--; if (paren == 0) stmt = "" }
      else if (c == ";" && paren == 0) {
        if (kind[depth] == "class" && isFunction(stmt)) count[cname[depth], FILENAME]++
        stmt = ""
      }
      else stmt = stmt c
    }
    stmt = stmt " "
  }
  END { for (key in seen) { split(key, kf, SUBSEP); printf "%d %s %s\n", count[key] + 0, kf[1], kf[2] } }' |
  sort -k1,1nr -k2)
largest=$(printf '%s\n' "$methods" | head -1)
most=${largest%% *}
figure "member functions of the largest class of reportg/engine (${largest#* })" "${most:-0}" \
  "$max_engine_methods"
while read -r count class file; do
  [ -n "$count" ] && [ "$count" -gt "$max_engine_methods" ] && [ "$class $file" != "${largest#* }" ] &&
    faults+=("member functions of $class ($file): $count, over $max_engine_methods")
done <<<"$methods"

# The include circles, as "library size unit...", the largest first: the
# strongly connected groups of the graph of units, an include being read
# beside its file first, then from the source root.
libraries=$( [ -f CMakeLists.txt ] &&
  grep -oE 'quenor_folder_library\([A-Za-z0-9_]+ \$\{CMAKE_CURRENT_SOURCE_DIR\}/[^ )]+' CMakeLists.txt |
  sed -E 's/quenor_folder_library\(([^ ]+) [^/]*\/(.*)/\2=\1/')
circles=$(
  {
    find . -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) | sed 's|^\./|file |'
    grep -rnE --include='*.h' --include='*.cpp' --include='*.c' \
      '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' . | sed 's|^\./|include |'
  } | awk -v libraries="$libraries" '
    function unit(path) { sub(/\.(h|cpp|c)$/, "", path); return path }
    function folderOf(path) { return index(path, "/") ? substr(path, 1, match(path, /\/[^\/]*$/)) : "" }
    # a/./b/../c as a/c.
    function normal(path,    n, parts, k, i, out) {
      n = split(path, parts, "/"); k = 0
      for (i = 1; i <= n; i++) {
        if (parts[i] == "." || parts[i] == "") continue
        if (parts[i] == ".." && k > 0) { k--; continue }
        kept[++k] = parts[i]
      }
      out = ""; for (i = 1; i <= k; i++) out = out (i > 1 ? "/" : "") kept[i]
      return out
    }
    function library(u,    top, best, p) {
      top = u; sub(/\/.*/, "", top); best = ""
      for (p in libraryOf) if (index(u, p "/") == 1 && length(p) > length(best)) best = p
      return best == "" ? top : libraryOf[best]
    }
    function visit(v,    w, i, k, list, c) {
      order[v] = low[v] = ++counter
      stack[++top] = v; onStack[v] = 1
      k = split(edges[v], list, " ")
      for (i = 1; i <= k; i++) {
        w = list[i]
        if (!(w in order)) { visit(w); if (low[w] < low[v]) low[v] = low[w] }
        else if (onStack[w] && order[w] < low[v]) low[v] = order[w]
      }
      if (low[v] == order[v]) {
        c = ++groups
        do { w = stack[top--]; onStack[w] = 0; members[c] = members[c] " " w; size[c]++ } while (w != v)
      }
    }
    BEGIN { n = split(libraries, l, "\n"); for (i = 1; i <= n; i++) { split(l[i], kv, "="); libraryOf[kv[1]] = kv[2] } }
    $1 == "file" { exists[$2] = 1; units[unit($2)] = 1; next }
    {
      rest = substr($0, 9)
      file = rest; sub(/:.*/, "", file)
      target = rest; sub(/^[^"<]*include[[:space:]]*["<]/, "", target); sub(/[">].*/, "", target)
      found = normal(folderOf(file) target)
      if (!(found in exists)) { found = normal(target); if (!(found in exists)) next }
      from = unit(file); to = unit(found)
      if (from == to || ((from, to) in linked)) next
      linked[from, to] = 1
      edges[from] = edges[from] " " to
    }
    END {
      for (u in units) if (!(u in order)) visit(u)
      for (c = 1; c <= groups; c++) {
        if (size[c] < 2) continue
        k = split(members[c], m, " "); owner = ""
        for (i = 1; i <= k; i++) {
          x = library(m[i])
          if (index("+" owner "+", "+" x "+") == 0) owner = owner (owner == "" ? "" : "+") x
        }
        printf "%s %d%s\n", owner, size[c], members[c]
      }
    }' | sort -k2,2nr -k1,1)
while read -r owner size units; do
  [ -n "$owner" ] || continue
  limit=$(awk -v owner="$owner" '$1 == owner { print $2 }' <<<"$circle_limits")
  printf 'include circle of %s: %s units (limit %s)\n' "$owner" "$size" "${limit:-none}"
  [ "$size" -le "${limit:-0}" ] || faults+=("include circle of $owner: $size units, over ${limit:-none}: $units")
done <<<"$circles"

if [ ${#faults[@]} -gt 0 ]; then
  printf 'over its limit: %s\n' "${faults[@]}"
  echo "check-design: ${#faults[@]} figure(s) over the limits at the top of $0" >&2
  exit 1
fi
