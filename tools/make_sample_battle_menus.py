#!/usr/bin/env python3
"""Makes the sample content of the battle's list menus and small displays: the menu background
and cursor bar, the condition board, the round plate and its digits, the hit preview box, the
empty caption, the skill, item and bait icons and the skill-name captions, as flat colours that
read-backs can tell apart; the round plate names the round and its digits show their numbers
(Pillow).

    tools/make_sample_battle_menus.py [sample folder]     (default: sample/)

The folders are written as the sample already has them ("menu"); the game matches names without
regard to case.  Every picture has its top-left corner at the given offset from the animation's
origin (y up), so each display lays out from its own top-left corner; the cursor bar stands above
its origin, where a row's text stands above its place.
"""
import csv
import os
import sys

from PIL import Image

from make_sample_content import bmp24, crlf, write
from make_sample_labels import words_at

# The round plate: its colour, and its word over the two digits, which stand centred on (30, 40)
# and (50, 40) from its top-left corner.
ROUND_PLATE = (70, 40, 90)
ROUND_WORDS = ("回合", 14, (40, 14))
WHITE = (255, 255, 255)
# Colour key of the picture loaders: transparent.
KEY = (0, 255, 0)
# The cursor bar is drawn in front of its row: a frame, so that the row's icon and text show through.
CURSOR_BAR = ("menu\\skill\\SkillBar", 222, 18, (0, 19))
CURSOR_COLOUR = (200, 170, 60)
CURSOR_BORDER = 2

# One-page animations: path, width, height, top-left offset (x, y), colour.
PANELS = [
    ("menu\\skill\\SkillMenu", 240, 200, (-20, 30), (40, 60, 90)),
    ("menu\\WinLoseMenu", 340, 120, (0, 0), (220, 210, 180)),
    ("menu\\TimeMenu", 80, 60, (0, 0), ROUND_PLATE),
    ("menu\\HitDamgeMenu", 160, 100, (0, 0), (50, 80, 60)),
    ("None", 16, 16, (0, 0), (30, 30, 30)),
]

# The sample skills: their captions are "skillname\%04d.ant", their icons "icon\skill\%04d.bmp".
SKILL_IDS = range(1, 15)
# Skills whose icons the party screen's script makes; their captions are made here, in the colours
# the things' icons take.
LATER_SKILL_IDS = range(15, 20)
CAPTION_SIZE = (200, 40)
ICON_SIZE = (16, 16)
DIGIT_SIZE = (16, 20)
# The item and bait records, whose icons the tools menu shows ("Icon\\Item\\%04d.bmp" ...).
THINGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sample-text", "Data", "StaticData", "thing", "item.csv")
ICON_FOLDERS = {"item": "Item", "bait": "Bait"}


def pic_line(image, width, height, offset):
    x, y = offset[0] + width / 2.0, offset[1] - height / 2.0
    return "%s 1 1 0 0 0 1 0 0 0 1 %f %f 0 4 4 0 5 6 FFFFFFFF" % (image, x, y)


def page_line(width, height, offset):
    """100 ms, no message, no sound, one picture; the sphere's centre is the picture's centre."""
    x, y = offset[0] + width / 2.0, offset[1] - height / 2.0
    return "100 0 0 -1 1 %f %f 0.000000 %f" % (x, y, max(width, height))


def flat(colour):
    return lambda x, y: colour


def framed(width, height, colour):
    def pixel(x, y):
        edge = min(x, y, width - 1 - x, height - 1 - y)
        return colour if edge < CURSOR_BORDER else KEY
    return pixel


def write_animation(root, path, width, height, offset, colours, paint=flat):
    """One page a colour, each its own picture "<path><page>.bmp", filled by paint(colour)."""
    folder, _, stem = path.rpartition("\\")
    lines = [str(len(colours)), stem]
    for page, colour in enumerate(colours):
        image = "%s%d.bmp" % (path, page)
        write(os.path.join(root, "AniTexture", *image.split("\\")), bmp24(width, height, paint(colour)))
        lines += [page_line(width, height, offset), pic_line(image, width, height, offset)]
    write(os.path.join(root, "Ani", *path.split("\\")) + ".ant", crlf("\n".join(lines) + "\n"))


def write_picture(root, name, image):
    """A picture under AniTexture drawn with Pillow, in place of a flat one."""
    write(os.path.join(root, "AniTexture", *name.split("\\")), bmp24(image.width, image.height, lambda x, y: image.getpixel((x, y))))


def skill_colour(skill_id):
    return (40 + 13 * skill_id, 200 - 9 * skill_id, 90 + 11 * skill_id)


def thing_ids():
    """(icon folder, id) of every item and bait record but the empty one."""
    folder = None
    with open(THINGS, encoding="utf-8") as f:
        for row in csv.reader(f):
            if len(row) == 1:
                folder = ICON_FOLDERS.get(row[0])
            elif folder and row and row[0].isdigit():
                yield folder, int(row[0])


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    for path, width, height, offset, colour in PANELS:
        write_animation(root, path, width, height, offset, [colour])
    path, width, height, offset = CURSOR_BAR
    write_animation(root, path, width, height, offset, [CURSOR_COLOUR], lambda colour: framed(width, height, colour))
    write_picture(root, "menu\\TimeMenu0.bmp", words_at(Image.new("RGB", (80, 60), ROUND_PLATE), *ROUND_WORDS[:2], WHITE,
                                                         ROUND_WORDS[2], "mm"))
    for digit in range(10):
        image = Image.new("RGB", DIGIT_SIZE, ROUND_PLATE)
        words_at(image, str(digit), DIGIT_SIZE[1] - 2, WHITE, (DIGIT_SIZE[0] / 2, DIGIT_SIZE[1] / 2), "mm")
        write(os.path.join(root, "Texture", "timenum", "%d.bmp" % digit), bmp24(*DIGIT_SIZE, lambda x, y, i=image: i.getpixel((x, y))))
    for skill_id in SKILL_IDS:
        colour = skill_colour(skill_id)
        write(os.path.join(root, "Texture", "icon", "skill", "%04d.bmp" % skill_id), bmp24(*ICON_SIZE, flat(colour)))
        write_animation(root, "skillname\\%04d" % skill_id, *CAPTION_SIZE, (-100, 20), [colour, colour])
    for skill_id in LATER_SKILL_IDS:
        colour = skill_colour(skill_id % 15)
        write_animation(root, "skillname\\%04d" % skill_id, *CAPTION_SIZE, (-100, 20), [colour, colour])
    for folder, thing_id in thing_ids():
        colour = skill_colour(thing_id % 15)
        write(os.path.join(root, "Texture", "icon", folder, "%04d.bmp" % thing_id), bmp24(*ICON_SIZE, flat(colour)))
    write_animation(root, "skillname\\counter", *CAPTION_SIZE, (-100, 20), [(230, 60, 40), (250, 120, 60)])


if __name__ == "__main__":
    main()
