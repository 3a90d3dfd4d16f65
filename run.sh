#!/usr/bin/env bash
# Installs what is missing, builds, and plays the bundled sample content in a window.  Each step
# says what it does as it starts, so that a long one (the first build) is not taken for a hang.
set -euo pipefail
cd "$(dirname "$0")"
step() { echo "==> $*"; }
./tools/install-deps.sh
step "Configuring the build in build/"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo --log-level=WARNING
step "Building the game on $(nproc) cores (the first build takes several minutes)"
cmake --build build -j "$(nproc)" --target game make_fon
step "Making the sample's fonts (the first time only)"
./tools/make_sample_fonts.sh
# A game folder the user named is kept.
export GAME_FOLDER="${GAME_FOLDER:-$PWD/sample/}"
step "Starting the game on ${GAME_FOLDER}"
exec ./tools/play-game.sh ./build/game
