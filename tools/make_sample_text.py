#!/usr/bin/env python3
"""Writes the sample game's text files from their readable sources.

Every file under tools/sample-text/ is UTF-8 with LF line ends; it is written to the same path
under sample/ as the game reads it: Big5 (code page 950) with CR LF line ends.  The skill table of
the first difficulty also serves the other three, whose level data folders hold the same skills;
so do the new-game record files of the first difficulty, except the main record.
"""
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE = ROOT / "tools" / "sample-text"
TARGET = ROOT / "sample"

# Source path -> further target paths that receive the same bytes.
COPIES = {
    "Data/StaticData00/skill.csv": [f"Data/StaticData{level:02d}/skill.csv" for level in (1, 2, 3)],
}
# The new-game records of the four difficulties differ only in their main record.
for name in ("warehouse.csv", "shop.csv", "Square.csv", "map.csv", "city.csv", "favortalk.csv"):
    COPIES[f"Data/NewGame00/{name}"] = [f"Data/NewGame{level:02d}/{name}" for level in (1, 2, 3)]


def convert(text):
    return text.replace("\r\n", "\n").replace("\n", "\r\n").encode("cp950")


def main():
    written = 0
    for source in sorted(p for p in SOURCE.rglob("*") if p.is_file()):
        relative = source.relative_to(SOURCE).as_posix()
        data = convert(source.read_text(encoding="utf-8"))
        for target in [relative] + COPIES.get(relative, []):
            path = TARGET / target
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
            written += 1
    print(f"{written} files written under {TARGET}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
