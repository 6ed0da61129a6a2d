#!/usr/bin/env bash
# Installs everything a fresh Debian 12 machine needs to build and test
# Morvenquillet. Safe to run again: it only calls apt-get for what is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git
    juce-modules-source
    libasound2-dev libfreetype-dev libfontconfig1-dev
    libx11-dev libxext-dev libxcursor-dev libxinerama-dev libxrandr-dev libxss-dev
    libpng-dev libjpeg-dev zlib1g-dev
    fonts-lmodern
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth imagemagick
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    sudo_cmd=()
    if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
