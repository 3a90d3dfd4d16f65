#!/usr/bin/env bash
# Takes the README's pictures from the game itself: the campaign walk is played with every new
# screen pictured (test_Code_Campaign's PicturesTest), and a few are kept in doc/ as PNG files.
#   tools/make_readme_pictures.sh [folder for every picture]   (default: a temporary folder)
set -euo pipefail
cd "$(dirname "$0")/.."
ALL="${1:-$(mktemp -d)}"
mkdir -p "$ALL" doc
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j3 --target test_Code_Campaign
GAME_PICTURE_FOLDER="$(realpath "$ALL")" build/tests/test_Code_Campaign --gtest_filter='PicturesTest.*'
# Pillow is Debian's, for its own Python.
PIL_PYTHON=python3
python3 -c "import PIL" 2>/dev/null || PIL_PYTHON=/usr/bin/python3
"$PIL_PYTHON" tools/keep_readme_pictures.py "$ALL" doc
