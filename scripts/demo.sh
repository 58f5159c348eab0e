#!/usr/bin/env bash
# Sets up the machine, builds the wizard and the demonstration tool, writes a
# demonstration installation (a Wine prefix whose registry and KPX.INI lead to
# generated company folders) and starts the wizard on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

build=${BUILD_DIR:-build/demo}
jobs=${JOBS:-$(nproc)}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENOR_TESTS=OFF >/dev/null
cmake --build "$build" --target quenor democompany -j "$jobs"

prefix=$(realpath -m "${DEMO_PREFIX:-$build/installation}")
rm -rf "$prefix"
"$build/tools/democompany/democompany" "$prefix" --societes "${DEMO_SOCIETES:-2}"
export WINEPREFIX="$prefix"
programme=$(realpath "$build/bin/quenor")

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat <<MSG
Aucun affichage graphique n'est disponible ici (DISPLAY et WAYLAND_DISPLAY sont vides) :
l'assistant ne peut pas ouvrir sa fenêtre.
- Depuis une session graphique :
    WINEPREFIX="$prefix" "$programme"
- Sans écran, dans un affichage virtuel (la fenêtre n'est pas visible) :
    WINEPREFIX="$prefix" xvfb-run -a "$programme"
MSG
  exit 0
fi
exec "$programme"
