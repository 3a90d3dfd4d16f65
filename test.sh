#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.  --sanitize builds with ASan and UBSan.
# Each step says what it does as it starts; a long silence of the tests names those still running.
set -euo pipefail
cd "$(dirname "$0")"
step() { echo "==> $*"; }
./tools/install-deps.sh

BUILD_DIR=build
CMAKE_ARGS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  BUILD_DIR=build-sanitize
  CMAKE_ARGS=(-DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON)
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi

step "Configuring the build in $BUILD_DIR/"
cmake -S . -B "$BUILD_DIR" "${CMAKE_ARGS[@]}" --log-level=WARNING
step "Building the game and its tests on $(nproc) cores (the first build takes a long while)"
cmake --build "$BUILD_DIR" -j "$(nproc)"
step "Running the tests, $(nproc) at a time (after each 30 s without a line, one names those still running)"
cd "$BUILD_DIR"
ctest --output-on-failure -j "$(nproc)" | ../tools/name-running-tests.sh
