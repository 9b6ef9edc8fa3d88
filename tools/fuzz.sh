#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for a
# short time. A crash, a sanitizer report or a broken load rule fails.
#
# FUZZ_SECONDS (30 by default) is the total fuzzing time, shared equally among
# the targets (at least 1 s each): adding a target does not make CI slower,
# and every target still replays its whole seed corpus (fuzz/corpus/<target>/)
# before it mutates. An input that runs 30 s is reported as a hang.
#
# The build keeps the program's own checks (no NDEBUG). For a long run of one
# target, run it by hand after this script has built it; new inputs go to
# build-fuzz/corpus/<target>, the seeds in git stay as they are, and what is
# found is written as crash-*, timeout-* or oom-* in the current folder, e.g.
#   build-fuzz/fuzz/stage_fuzz -max_total_time=600 build-fuzz/corpus/stage_fuzz fuzz/corpus/stage_fuzz
# The simulation target (stage_play_fuzz) on two workers, for 30 minutes:
#   mkdir -p build-fuzz/corpus/stage_play_fuzz
#   build-fuzz/fuzz/stage_play_fuzz -jobs=2 -workers=2 -timeout=30 -max_len=4096 -max_total_time=1800 \
#     build-fuzz/corpus/stage_play_fuzz fuzz/corpus/stage_play_fuzz
# Each worker fuzzes in a process of its own for the whole time, sharing the
# corpus folder, and writes its output to fuzz-0.log and fuzz-1.log in the
# current folder; a worker stops at the first crash or hang it finds, and
# the run prints that worker's log when it stops. (-fork=2 goes on past a
# hang, and with -ignore_crashes=1 past a crash too, but starts a process
# for every short job, which sets up the play project and replays part of
# the corpus first: over a run of minutes this target then runs about half
# as many inputs.)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
total=${FUZZ_SECONDS:-30}
# Line tables are all a crash report needs; full debug information only slows the build.
# The program's own checks (assert) stay on: they test what the sanitizers
# cannot see, such as a chara's flows running another object's definition.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DVP_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only"
cmake --build build-fuzz -j "$(nproc)" --target fuzz_targets
shopt -s nullglob
targets=(build-fuzz/fuzz/*_fuzz)
share=$(( total / ${#targets[@]} ))
(( share >= 1 )) || share=1
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus="build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [[ -d "fuzz/corpus/$name" ]] && seeds=("fuzz/corpus/$name")
  echo "fuzzing $name for ${share}s"
  # New inputs go to the first folder only; the seeds in git stay as they are.
  "$target" -max_total_time="$share" -timeout=30 "$corpus" "${seeds[@]}"
done
