#!/usr/bin/env bash
# Makes the sample's bitmap fonts (too large to keep in the repository) from the characters the
# sample and the game's screens use; does nothing when the fonts already hold exactly those, drawn
# as the face draws them now.  Needs the build folder configured.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The face is make_fon's own.  A few of its glyphs stand for how it draws: they change with the face,
# with how the platform maps it onto an installed face, and with the installed face itself.
cmake --build build -j4 --target make_fon >/dev/null
printf 'Mi1 \xe4\xb8\xad\xe3\x80\x80' > "$work/probe.utf8"
# The file keeps its own name: made in the work folder, it is the same name on every run.
(cd "$work" && "$OLDPWD/build/make_fon" probe.fon --size 12 --chars probe.utf8)
{
  echo "face $(sha256sum < "$work/probe.fon" | cut -d' ' -f1)"
  python3 tools/sample_font_chars.py
} > "$work/fonts.stamp"
stamp=sample/Font/fonts.stamp
sizes=(12 14 20)
up_to_date=1
cmp -s "$work/fonts.stamp" "$stamp" || up_to_date=0
for size in "${sizes[@]}"; do
  [ -f "sample/Font/${size}_${size}.fon" ] || up_to_date=0
done
[ "$up_to_date" = 1 ] && exit 0
mkdir -p sample/Font
python3 tools/sample_font_chars.py > "$work/chars.utf8"
for size in "${sizes[@]}"; do
  ./build/make_fon "sample/Font/${size}_${size}.fon" --size "$size" --chars "$work/chars.utf8"
done
cp "$work/fonts.stamp" "$stamp"
