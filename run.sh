#!/usr/bin/env bash
# Installs what is missing, builds, and plays the bundled sample content in a window.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target game
./tools/make_sample_fonts.sh
# A game folder the user named is kept.
export GAME_FOLDER="${GAME_FOLDER:-$PWD/sample/}"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: the game runs on a virtual display (Xvfb) and its window cannot be seen." >&2
  echo "Run it from a desktop session to play it; press Ctrl+C here to stop it." >&2
  exec xvfb-run -a -s "-screen 0 1024x768x24" ./build/game
fi
exec ./build/game
