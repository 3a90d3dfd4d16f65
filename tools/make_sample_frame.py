#!/usr/bin/env python3
"""Makes the sample content of the tabbed frame: its base map, the person outline's windows,
arrows, faces and race icons, the explanation box, the gold field, the tabs and the list rows,
flat colours that read-backs can tell apart; a race icon carries its race's word and a state icon
its state's (Pillow).

    tools/make_sample_frame.py [sample folder]     (default: sample/)

Each picture is a small flat bitmap stretched by its animation line to its size on screen, with
its top-left corner at the animation's origin, as the screens lay them out (a button's label
stands at its picture's centre wherever that is).  Button animations have three pages: normal,
pointed at and pressed (the tabs show the pressed page when selected).
"""
import os
import sys

from make_sample_content import bmp24, crlf, write

# Single-page animations: path under Ani/ (and AniTexture/), size on screen, colour.
PICTURES = [
    ("UI/statebg", (800, 600), (60, 50, 90)),
    # The person outline's windows reach down to y 100, where the windows below them start on
    # the screens that show it: no strip of the scene behind shows between the two rows.
    ("UI/stateWin01", (400, 158), (150, 130, 90)),
    ("UI/stateWin02", (340, 158), (130, 150, 90)),
    ("UI/statemessage", (360, 120), (220, 220, 200)),
    ("UI/GoldField", (350, 30), (90, 70, 30)),
    # A base map or portrait that draws nothing: the picture loader's colour key.
    ("none", (32, 32), (0, 255, 0)),
]

# Three-page buttons: path, size on screen, the page colours.
BUTTONS = [
    ("UI/Arrow_R", (24, 24), [(200, 120, 40), (250, 200, 80), (120, 60, 20)]),
    ("UI/Arrow_L", (24, 24), [(40, 120, 200), (80, 200, 250), (20, 60, 120)]),
    ("UI/stateTagIcon", (100, 40), [(70, 110, 160), (120, 170, 220), (230, 90, 90)]),
    ("UI/ItemBar03", (290, 26), [(100, 80, 60), (170, 140, 100), (60, 40, 30)]),
]

# The race icons, one per race keyword of the person records: its colour and the word it carries,
# drawn black on a light icon and white on a dark one.
RACES = {"Nil": ((200, 200, 200), "無"), "Armor": ((150, 150, 170), "甲"), "Darkfog": ((60, 40, 80), "霧"),
         "Nature": ((60, 160, 60), "獸"), "Unknown": ((100, 100, 100), "謎")}
RACE_SIDE = 16
RACE_WORD_SIZE = 14
# A state icon's word fills this many eighths of its side.
STATE_WORD_SHARE = 7

# Side of every source bitmap: the animation line stretches it.
SIDE = 8


def pic_line(image, size, top=0):
    width, height = size
    x, y = width / 2.0, top - height / 2.0
    return "%s 1 %f 0 0 0 %f 0 0 0 1 %f %f 0 4 4 1 5 6 FFFFFFFF" % (
        image, width / float(SIDE), height / float(SIDE), x, y)


def page_line(size, top=0):
    width, height = size
    x, y = width / 2.0, top - height / 2.0
    return "100 0 0 -1 1 %f %f 0.000000 %f" % (x, y, max(width, height) / 2.0)


def ant(name, images, size, top=0):
    """The pictures' left edge at the origin, their top edge top above it."""
    lines = [str(len(images)), name]
    for image in images:
        lines += [page_line(size, top), pic_line(image.replace("/", "\\"), size, top)]
    return crlf("\n".join(lines) + "\n")


def flat_bmp(colour, side=SIDE):
    return bmp24(side, side, lambda x, y: colour)


def animation(root, path, size, colours, top=0):
    images = []
    for page, colour in enumerate(colours):
        image = path + (str(page) if len(colours) > 1 else "") + ".bmp"
        write(os.path.join(root, "AniTexture", *image.split("/")), flat_bmp(colour))
        images.append(image)
    write(os.path.join(root, "Ani", *(path + ".ant").split("/")), ant(os.path.basename(path), images, size, top))


def worded_icon(side, colour, word, size):
    """A square icon with its word centred on it; Pillow is asked for here alone, so the tools that
    take this one's pictures run without it."""
    from PIL import Image
    from make_sample_labels import standing_out, words_at
    image = Image.new("RGB", (side, side), colour)
    words_at(image, word, size, standing_out(image), (side / 2.0, side / 2.0), "mm")
    return bmp24(side, side, lambda x, y: image.getpixel((x, y)))


def state_icon(icon_id, colour, side):
    """The icon of a state of the sample's state table, carrying the state's word."""
    from make_sample_labels import state_words
    return worded_icon(side, colour, state_words()[icon_id], side * STATE_WORD_SHARE // 8)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    for path, size, colour in PICTURES:
        animation(root, path, size, [colour])
    for path, size, colours in BUTTONS:
        animation(root, path, size, colours)
    for race, (colour, word) in RACES.items():
        write(os.path.join(root, "Texture", "icon", "other", "Race_%s.bmp" % race), worded_icon(RACE_SIDE, colour, word, RACE_WORD_SIZE))


if __name__ == "__main__":
    main()
