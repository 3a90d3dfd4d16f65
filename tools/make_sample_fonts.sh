#!/usr/bin/env bash
# Makes the sample's bitmap fonts (too large to keep in the repository) from the characters the
# sample and the game's screens use; does nothing when the fonts already hold exactly those.
# Needs the build folder configured.
set -euo pipefail
cd "$(dirname "$0")/.."
chars=$(mktemp)
trap 'rm -f "$chars"' EXIT
python3 tools/sample_font_chars.py > "$chars"
stamp=sample/Font/chars.utf8
sizes=(12 14 20)
up_to_date=1
cmp -s "$chars" "$stamp" || up_to_date=0
for size in "${sizes[@]}"; do
  [ -f "sample/Font/${size}_${size}.fon" ] || up_to_date=0
done
[ "$up_to_date" = 1 ] && exit 0
cmake --build build -j4 --target make_fon
mkdir -p sample/Font
for size in "${sizes[@]}"; do
  ./build/make_fon "sample/Font/${size}_${size}.fon" --size "$size" --chars "$chars"
done
cp "$chars" "$stamp"
