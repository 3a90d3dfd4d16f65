#!/usr/bin/env python3
"""Makes the sample content of the consulate and the mission boxes: the keepers and the consulate's
background, the base menu's window, panels and button bar, the mission list's window and bars, the
mission boxes, the five base-menu icons and the offered missions' pictures, as flat colours that
read-backs can tell apart, the keepers, background and pictures labelled in Big5 with their names.

    tools/make_sample_consulate.py [sample folder]     (default: sample/)

Needs Pillow (Debian's python3-pil) for the labels.  Every picture has its top-left corner at the
given offset from the animation's origin (y up).  The consulate records, the missions and the help
texts 60 to 65 are rows of the tables under tools/sample-text.
"""
import csv
import os
import sys

from PIL import Image

from make_sample_battle_menus import write_animation
from make_sample_content import bmp24, write
from make_sample_labels import WHITE, labelled, words_at

# Animations under Ani (pictures under AniTexture): path, width, height, top-left offset, page colours.
# Three pages make a button: normal, pointed at, pressed.
ANIMATIONS = [
    ("UI\\BaseMessage", 280, 140, (0, 0), [(236, 226, 196)]),
    ("WorldMap\\MissionBG", 380, 280, (-190, 140), [(226, 214, 170)]),
    ("UI\\StateWin03", 340, 390, (0, 0), [(120, 100, 70)]),
    # The base menu's list: its five rows of 30 from 30 below its top, the last (rest) above its
    # bottom edge, which stops short of the information panel 205 below its top.
    ("UI\\LogoBaseList", 300, 204, (0, 0), [(160, 140, 100)]),
    ("UI\\LogoGameInfo", 300, 140, (0, 0), [(200, 190, 150)]),
    # The mission list's window: wide enough for the longest reward line, which does not wrap.
    ("UI\\MissionWin", 400, 540, (0, 0), [(210, 200, 160)]),
    ("UI\\MissionBar", 320, 18, (0, 0), [(180, 160, 110), (230, 210, 150), (130, 110, 70)]),
]

# Labelled pictures of the consulates: path, width, height, offset, colour, label, font size, the
# label's centre on the picture (None: the picture's centre).  The keepers stand on their
# bottom-left corner at the screen's bottom edge.  The background's name stands in its top right
# quarter, clear of what the consulate opens over it: the base menu's and the mission list's
# windows on the left (to 360 and 420 from the left edge), the keeper on the bottom right and the
# greeting box along the bottom.
LABELLED = [
    ("Shop\\SellerConsulate", 200, 300, (0, 300), (70, 90, 140), "領事葛雷", 28, None),
    ("Shop\\SellerClerk", 200, 300, (0, 300), (140, 80, 110), "書記官露娜", 28, None),
    ("Shop\\BaseConsulate", 800, 600, (0, 0), (90, 110, 90), "領事館", 48, (580, 130)),
]

# The base menu's icons "icon\other\consulate_01.bmp" to "_05" of the texture folder.
ICONS = [(230, 200, 60), (200, 80, 60), (60, 140, 200), (120, 120, 120), (90, 180, 90)]
ICON_SIDE = 16

MISSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sample-text", "Data", "StaticData", "mission.csv")
# The mission pictures, in the game folder, labelled with the mission's name.
MISSION_PICTURE = (128, 96)
MISSION_COLOURS = [(90, 130, 170), (110, 150, 90), (150, 100, 80)]


def rewrite_labelled(path, text, size, place=None):
    image = labelled(path, text, size) if place is None else words_at(Image.open(path).convert("RGB"), text, size, WHITE,
                                                                       place, "mm")
    write(path, bmp24(image.width, image.height, lambda x, y: image.getpixel((x, y))))


def missions():
    """(picture, name) of each mission that names a picture."""
    with open(MISSIONS, encoding="utf-8") as f:
        rows = list(csv.reader(f))
    columns = rows[1]
    for row in rows[2:]:
        if len(row) == len(columns):
            yield row[columns.index("strPic")], row[columns.index("strName")]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    for path, width, height, offset, colours in ANIMATIONS:
        write_animation(root, path, width, height, offset, colours)
    for path, width, height, offset, colour, text, size, place in LABELLED:
        write_animation(root, path, width, height, offset, [colour])
        rewrite_labelled(os.path.join(root, "AniTexture", *path.split("\\")) + "0.bmp", text, size, place)
    for number, colour in enumerate(ICONS, 1):
        name = "consulate_%02d.bmp" % number
        write(os.path.join(root, "Texture", "icon", "other", name), bmp24(ICON_SIDE, ICON_SIDE, lambda x, y: colour))
    for index, (picture, name) in enumerate(missions()):
        path = os.path.join(root, *picture.split("\\"))
        colour = MISSION_COLOURS[index % len(MISSION_COLOURS)]
        write(path, bmp24(MISSION_PICTURE[0], MISSION_PICTURE[1], lambda x, y: colour))
        rewrite_labelled(path, name, 16)


if __name__ == "__main__":
    main()
