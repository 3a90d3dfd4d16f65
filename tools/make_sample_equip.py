#!/usr/bin/env python3
"""Makes the sample content of the equipment page: the slot bars, the logos of the slots and the
slot list, and the icons of every weapon, armour, crystal, emblem and title record with each thing
kind's "nothing.bmp", flat colours that read-backs can tell apart.  The chooser's heading is made
with the other headings by tools/make_sample_shop_visits.py.

    tools/make_sample_equip.py [sample folder]     (default: sample/)

The bars are three-page buttons (normal, pointed at, selected) with their top-left corner at the
animation's origin, like the other bars of the frame.
"""
import csv
import os
import sys

from make_sample_content import bmp24, write
from make_sample_frame import animation

# Three-page bars: path, size on screen, page colours.
BARS = [
    ("UI/itembar01", (220, 30), [(120, 100, 70), (180, 150, 100), (230, 200, 90)]),
    ("UI/itembar02", (200, 30), [(90, 110, 130), (140, 170, 200), (200, 220, 110)]),
]

# Single-page logos: path, size on screen, colour, how far the picture's top stands above its origin.
LOGOS = [
    ("UI/LogoEquip", (140, 22), (150, 60, 60), 0),
    ("UI/LogoEmblem", (140, 22), (60, 120, 60), 0),
    ("UI/LogoTitle", (140, 22), (60, 60, 150), 0),
    # The page's banner reaches from the top of its window down to just above the title's heading:
    # tall enough for words of 20 pixels, the least at which the font draws 覽 with all its strokes
    # (smaller, its 罒 closes up and it reads as the Japanese 覧).
    ("UI/LogoEquipList", (180, 24), (110, 60, 120), 6),
]

THINGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sample-text", "Data", "StaticData", "thing")
# Table name in the thing files -> icon folder.
FOLDERS = {"weapon": "Weapon", "armor": "Armor", "crystalred": "CrystalRed", "crystalblue": "CrystalBlue",
           "emblemred": "EmblemRed", "emblemgreen": "EmblemGreen", "emblemblue": "EmblemBlue", "title": "Title",
           "keyitem": "KeyItem"}
# Every kind's folder, for its "nothing.bmp".
ALL_FOLDERS = ["Weapon", "Armor", "CrystalRed", "CrystalBlue", "EmblemRed", "EmblemGreen", "EmblemBlue", "Title",
               "CookBook", "Item", "Bait", "KeyItem"]
ICON_SIDE = 16
NOTHING_COLOUR = (40, 40, 40)


def thing_ids(file_name):
    """(icon folder, id) of every record but the empty one."""
    folder = None
    with open(os.path.join(THINGS, file_name), encoding="utf-8") as f:
        for row in csv.reader(f):
            if len(row) == 1:
                folder = FOLDERS.get(row[0])
            elif folder and row and row[0].isdigit():
                yield folder, int(row[0])


# An emblem's icon takes its emblem's colour, a shade darker for each further record.
EMBLEM_COLOURS = {"EmblemRed": (230, 70, 60), "EmblemGreen": (70, 200, 80), "EmblemBlue": (70, 100, 230)}


def icon_colour(folder, thing_id):
    if folder in EMBLEM_COLOURS:
        return tuple(max(0, c - 30 * (thing_id - 1)) for c in EMBLEM_COLOURS[folder])
    base = 23 * ALL_FOLDERS.index(folder)
    return ((60 + base + 40 * thing_id) % 256, (200 - base) % 256, (90 + 31 * thing_id) % 256)


def write_icon(root, folder, name, colour):
    write(os.path.join(root, "Texture", "icon", folder, name), bmp24(ICON_SIDE, ICON_SIDE, lambda x, y: colour))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    for path, size, colours in BARS:
        animation(root, path, size, colours)
    for path, size, colour, top in LOGOS:
        animation(root, path, size, [colour], top)
    for file_name in ("equipment.csv", "crystal.csv", "emblem.csv", "title.csv", "item.csv"):
        for folder, thing_id in thing_ids(file_name):
            write_icon(root, folder, "%04d.bmp" % thing_id, icon_colour(folder, thing_id))
    for folder in ALL_FOLDERS:
        write_icon(root, folder, "nothing.bmp", NOTHING_COLOUR)


if __name__ == "__main__":
    main()
