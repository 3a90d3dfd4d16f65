#!/usr/bin/env bash
# Makes the engine's sample content again: Game.ini, pictures, animation, sounds and effect
# (Python), the bitmap fonts and the X file (our C++ tools, built first).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j4 --target make_fon make_sample_xfile
python3 tools/make_sample_content.py sample
python3 tools/make_sample_scene.py sample
python3 tools/make_sample_shadow.py sample
python3 tools/make_sample_ui.py sample
python3 tools/make_sample_title.py sample
chars=$(mktemp)
trap 'rm -f "$chars"' EXIT
# Printable ASCII and the Big5 characters the sample screens write.
python3 -c 'print("".join(chr(c) for c in range(32, 127)) + "戰術引擎遊戲資料")' > "$chars"
for size in 12 14 20; do
  ./build/make_fon "sample/Font/${size}_${size}.fon" --size "$size" --chars "$chars"
done
./build/make_sample_xfile sample/XFile
