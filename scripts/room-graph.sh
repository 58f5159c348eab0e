#!/usr/bin/env bash
# Prints the include graph between the rooms (first-level sub-folders) of one
# folder of src/, then its circles: each group of rooms that reach one another
# through includes, with the includes that close it.
# Usage: room-graph.sh [FOLDER]   (default: the report model, reportg/model)
# Exits 1 when there is a circle, so it can guard a cut.
set -uo pipefail
src="$(cd "$(dirname "$0")/../src" && pwd)"
folder=${1:-reportg/model}
dir="$src/$folder"
[ -d "$dir" ] || { echo "room-graph: no folder $dir" >&2; exit 2; }

grep -rnE --include='*.h' --include='*.cpp' \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]+"'"$folder"'/[^"/]+/' "$dir" |
  awk -v dir="$dir/" -v folder="$folder/" '
    {
      file = $0; sub(/:.*/, "", file)
      rel = substr(file, length(dir) + 1)
      own = rel; sub(/\/.*/, "", own)
      target = $0; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
      to = substr(target, length(folder) + 1); sub(/\/.*/, "", to)
      if (own == to || index(rel, "/") == 0) next
      key = own " " to
      if (!(key in count)) { edges[++n] = key; first[key] = rel " -> " target }
      count[key]++
      rooms[own] = 1; rooms[to] = 1
      adj[own] = adj[own] " " to
    }
    # Tarjan: the strongly connected components of the room graph.
    function visit(v,    w, i, k, list) {
      index_[v] = low[v] = ++counter
      stack[++top] = v; onstack[v] = 1
      k = split(adj[v], list, " ")
      for (i = 1; i <= k; i++) {
        w = list[i]
        if (!(w in index_)) { visit(w); if (low[w] < low[v]) low[v] = low[w] }
        else if (onstack[w] && index_[w] < low[v]) low[v] = index_[w]
      }
      if (low[v] == index_[v]) {
        comp++
        do { w = stack[top--]; onstack[w] = 0; member[w] = comp; size[comp]++ } while (w != v)
      }
    }
    END {
      for (i = 1; i <= n; i++) {
        split(edges[i], e, " ")
        printf "%-10s -> %-10s %4d  (%s)\n", e[1], e[2], count[edges[i]], first[edges[i]]
      }
      for (r in rooms) if (!(r in index_)) visit(r)
      circles = 0
      for (c = 1; c <= comp; c++) {
        if (size[c] < 2) continue
        circles++
        line = ""
        for (r in member) if (member[r] == c) line = line " " r
        printf "circle:%s\n", line
        for (i = 1; i <= n; i++) {
          split(edges[i], e, " ")
          if (member[e[1]] == c && member[e[2]] == c)
            printf "  %s -> %s (%d)\n", e[1], e[2], count[edges[i]]
        }
      }
      if (circles == 0) print "no circle"
      exit circles > 0
    }'
