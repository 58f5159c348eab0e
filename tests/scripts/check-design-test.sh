#!/usr/bin/env bash
# The design check passes on a tree holding each figure at its limit (read
# from the top of the script) and fails on each figure one over it: one more
# dynamic_cast in reportg/, one more file in its engine, one more member
# function in an engine class, one more unit in the framework's include
# circle, and a circle in a folder allowed none.
set -uo pipefail
check="$(dirname "$0")/../../scripts/check-design.sh"
limit() { sed -n "s/^$1=\([0-9]*\).*/\1/p" "$check"; }
casts=$(limit max_dynamic_casts)
files=$(limit max_engine_files)
methods=$(limit max_engine_methods)
circle=$(sed -n 's/^kordan \([0-9]*\)$/\1/p' "$check")
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# The check passes on $tree; $1 says what the tree holds.
passes() {
  bash "$check" "$tree" >/dev/null || { echo "FAIL: $1 refused:"; bash "$check" "$tree"; exit 1; }
}
# The check fails on $tree ($1 says why it should), its report holding the
# line given after.
fails() {
  local out
  out=$(bash "$check" "$tree" 2>&1) && { echo "FAIL: $1 passed"; exit 1; }
  grep -qF "$2" <<<"$out" || { echo "FAIL: $1, unexpected report: $out"; exit 1; }
}
# A class of $1 member functions, written in the forms a header takes; its
# data members, nested class and enumeration count for nothing.
engine_class() {
  printf '#pragma once\n#include <functional>\n'
  printf 'class TRGBig : public IRGBig, public QObject\n{\n    Q_OBJECT\n    Q_PROPERTY(int Size READ Size)\n\npublic:\n'
  printf '    explicit TRGBig(int size = f(1));\n    ~TRGBig() override;\n'
  printf '    TRGBig(const TRGBig &) = delete;\n    TRGBig &operator=(const TRGBig &) = delete;\n'
  printf '    bool operator==(const TRGBig &other) const { return m_size == other.m_size; }\n'
  printf '    template <class T> T *Find(const QString &name) const;\n'
  printf '    int Size() const\n    {\n        if (m_size > 0) { return m_size; }\n        return 0;\n    }\n'
  printf '    // Not a member: void Commented(int);\n'
  printf '    struct Page\n    {\n        int Top() const { return 0; }\n        int Bottom = g(2);\n    };\n'
  printf '    enum class Kind { Text, Chart };\n'
  printf 'signals:\n    void Changed(int what);\n\nprivate slots:\n    void OnTimer();\n\nprivate:\n'
  for i in $(seq 10 "$1"); do printf '    void Step%d(std::function<void(int)> done = {});\n' "$i"; done
  printf '    int m_size = f(3);\n    std::function<void(int)> m_done;\n    void (*m_hook)(int) = nullptr;\n'
  printf '    QString m_name{QStringLiteral("a(b);")};\n};\n'
}
# Units kordan/app/u1 ... u$1, each including the next, the last the first.
kordan_circle() {
  mkdir -p "$tree/kordan/app"
  for i in $(seq 1 "$1"); do
    printf '#include "u%d.h"\n' $((i % $1 + 1)) >"$tree/kordan/app/u$i.h"
    printf '#include "u%d.h"\n#include <QString>\n' "$i" >"$tree/kordan/app/u$i.cpp"
  done
}
fresh() {
  rm -rf "$tree"
  tree=$(mktemp -d)
  mkdir -p "$tree/reportg/model" "$tree/reportg/engine" "$tree/quenor/data"
  for i in $(seq 1 "$casts"); do echo "    auto *f$i = dynamic_cast<TRGField *>(c);"; done >"$tree/reportg/model/Casts.cpp"
  echo "// What dynamic_cast gives, in a comment." >>"$tree/reportg/model/Casts.cpp"
  engine_class "$methods" >"$tree/reportg/engine/TRGBig.h"
  for i in $(seq 2 "$files"); do : >"$tree/reportg/engine/f$i.cpp"; done
  kordan_circle "$circle"
  printf '#include "quenor/data/gUnit.h"\n' >"$tree/quenor/data/gPage.cpp"
  printf '#include "kordan/app/u1.h"\n' >"$tree/quenor/data/gUnit.h"
  printf '#include "gUnit.h"\n' >"$tree/quenor/data/gUnit.cpp"
}

fresh
passes "each figure at its limit"
echo "    auto *g = dynamic_cast<TRGField *>(c);" >>"$tree/reportg/model/Casts.cpp"
fails "one dynamic_cast too many" "dynamic_cast in reportg: $((casts + 1)), over $casts"
fresh
: >"$tree/reportg/engine/TRGOneMore.h"
fails "one engine file too many" "files in reportg/engine: $((files + 1)), over $files"
fresh
engine_class $((methods + 1)) >"$tree/reportg/engine/TRGBig.h"
fails "one member function too many" "(TRGBig reportg/engine/TRGBig.h): $((methods + 1)), over $methods"
fresh
rm -r "$tree/kordan"
kordan_circle $((circle + 1))
fails "a larger circle" "include circle of kordan: $((circle + 1)) units, over $circle"
fresh
printf '#include "gPage.h"\n' >>"$tree/quenor/data/gUnit.cpp"
: >"$tree/quenor/data/gPage.h"
fails "a circle where none was" "include circle of quenor: 2 units, over none"
echo "ok"
