#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libboost-dev
  libsdl2-dev libsdl2-ttf-dev libfontconfig-dev
  libx11-dev
  # The desktop test types keys as a user would, through the XTest extension.
  libxtst-dev
  libvorbis-dev
  libfluidsynth-dev timgm6mb-soundfont
  fonts-ipafont-gothic
  nlohmann-json3-dev
  xvfb
  # The desktop test runs under a small window manager and under a full one.
  evilwm openbox
  # SDL draws its message boxes under X with the server's core fonts; without
  # them no box can be shown and every question gets its safe answer (the
  # close asked for in a stage could never be confirmed).
  xfonts-base
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
