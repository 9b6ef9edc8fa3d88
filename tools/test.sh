#!/usr/bin/env bash
# Installs what is needed, builds into build/ and runs every test.
#   tools/test.sh             release build with tests
#   tools/test.sh --sanitize  the same under AddressSanitizer and UBSan, in build-asan/
#   tools/test.sh --tsan      the programs that run threads (core, platform and app
#                             tests, gamerun) under ThreadSanitizer, in build-tsan/
#   --build-only              builds without running the tests (tools/ci-time.sh times the two apart)
#   --test-only               runs the tests of an existing build
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh

# Tests need no debug information; leaving it out makes the build much faster.
build=build
extra=(-DCMAKE_BUILD_TYPE=Release)
targets=()
labels=()
run_tests=1
build_it=1
for arg in "$@"; do
  case "$arg" in
    --sanitize)
      build=build-asan
      # -O1: the whole-program runs draw every pixel of every frame, which is many
      # times slower unoptimised than -O1 costs to build; line tables (-g1) are
      # all the sanitizers' reports need. The test programs' own code is built
      # at -O0 (cmake/Targets.cmake).
      extra=(-DVP_SANITIZE=ON -DVP_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1") ;;
    --tsan)
      build=build-tsan
      # ThreadSanitizer slows unoptimised code far more than -O1 costs to build;
      # the test programs' own code is built at -O0, as under --sanitize.
      extra=(-DVP_TSAN=ON -DVP_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1")
      targets=(--target tsan_programs)
      # The desktop test drives the X server and Mesa, whose threads the sanitizer
      # cannot see; it runs in the other two builds.
      labels=(-L '^(core_tests|platform_tests|app_tests)$' -LE '^desktop$')
      # The scenario suites play whole stories, stages and replays. The harness and
      # stage runs kept here already take the program's threads through start-up,
      # play, pauses, replays, boxes and closes; the scenarios run in the other two
      # builds, and here they would take most of CI's time.
      labels+=(-E '^(Attempts/|Entries/)?Gamerun(ReplayDigest|StagePixels|StageDigest|Story|EnterRuns|SceneRun|DialogRun|FileDialogRun|RendererRun)Test\.') ;;
    --build-only) run_tests=0 ;;
    --test-only) build_it=0 ;;
    *) echo "usage: tools/test.sh [--sanitize | --tsan] [--build-only | --test-only]" >&2; exit 2 ;;
  esac
done

jobs=$(nproc)
if [ "$build_it" = 1 ]; then
  cmake -S . -B "$build" -G Ninja "${extra[@]}"
  cmake --build "$build" -j "$jobs" "${targets[@]}"
fi
[ "$run_tests" = 1 ] || exit 0
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# One report fails its test. The suppressions cover only libraries we do not build.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tools/tsan-suppressions.txt"
ctest --test-dir "$build" --output-on-failure -j "$jobs" "${labels[@]}"
