#!/usr/bin/env bash
# The test card's pages as BMPs to look through: every page of build/ddcard
# at a few frames, the screen page for every screen-effect kind and the tint,
# each in the modes the program runs in.
#   tools/cards.sh OUTDIR
# Builds build/ (Release) first and writes the sample project to a scratch
# folder; OUTDIR gets MODE-PAGE[-kK]-fN.bmp.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 1 ]; then
  echo "usage: tools/cards.sh OUTDIR" >&2
  exit 2
fi
out=$1
mkdir -p "$out"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j "$(nproc)" --target ddcard make_sample > /dev/null

sample=$(mktemp -d)
trap 'rm -rf "$sample"' EXIT
build/make_sample "$sample" > /dev/null

modes=(
  "d3d32-window:--d3d --bpp 32"
  "d3d16-full:--d3d --bpp 16 --fullscreen"
  "dd32-window:--bpp 32"
  "dd16-full:--bpp 16 --fullscreen"
  "dd8-full:--bpp 8 --fullscreen"
)
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
for mode in "${modes[@]}"; do
  name=${mode%%:*}
  # shellcheck disable=SC2086 # the flags split into words
  set -- ${mode#*:}
  build/ddcard "$sample" "$out/$name-card.bmp" "$@"
  build/ddcard "$sample" "$out/$name-fonts.bmp" "$@" --page fonts
  for frame in 0 10 30; do
    build/ddcard "$sample" "$out/$name-effects-f$frame.bmp" "$@" --page effects --frame "$frame"
  done
  for frame in 0 5 20 40; do
    build/ddcard "$sample" "$out/$name-messages-f$frame.bmp" "$@" --page messages --frame "$frame"
    build/ddcard "$sample" "$out/$name-animations-f$frame.bmp" "$@" --page animations --frame "$frame"
    build/ddcard "$sample" "$out/$name-menus-f$frame.bmp" "$@" --page menus --frame "$frame"
  done
  for kind in $(seq 0 14); do
    for frame in 3 30 47; do
      build/ddcard "$sample" "$out/$name-screen-k$kind-f$frame.bmp" "$@" --page screen --kind "$kind" --frame "$frame"
    done
  done
done
echo "$(ls "$out" | wc -l) cards in $out"
