#!/usr/bin/env bash
# Sets up the machine, builds the VST3 plug-in in Release and installs the
# bundle to ~/.vst3 so that hosts find it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bash "$root/scripts/setup.sh"

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target Morvenquillet_VST3

bundle="$build/source/plugin/Morvenquillet_artefacts/Release/VST3/Morvenquillet.vst3"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Morvenquillet.vst3"
cp -R "$bundle" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/Morvenquillet.vst3"
