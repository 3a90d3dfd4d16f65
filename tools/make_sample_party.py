#!/usr/bin/env python3
"""Makes the sample content of the party status screen: its two windows, the attribute page's
headings, fields, add button and attribute bar, the release button, the key-item kind icon and
the icons of the states and skills that have none yet.

    tools/make_sample_party.py [sample folder]     (default: sample/)

Flat colours that read-backs can tell apart, made like the frame's pictures; the headings and the
release button carry readable Big5 labels drawn with a real CJK font (Pillow, as
tools/make_sample_labels.py does).  The attribute bar is a 32-bit bitmap whose alpha falls along
it, so that the alpha test of the percentage bar shows the share of it that the value fills.
The bar's picture is centred 13 below the place of its attribute line, whose words stand above
that place: its gauge lies in the picture's upper part, on the words' row, and stops short of the
value at the line's end; the rest of the picture is clear.
"""
import os
import struct
import sys

from PIL import Image

from make_sample_content import bmp24, crlf, write
from make_sample_frame import SIDE, animation, flat_bmp, state_icon
from make_sample_labels import labelled, words_at

# Single-page pictures: path, size on screen, colour, label (or None) and its font size.  The right
# window ends short of the frame's page tabs, which stand beside it.
PICTURES = [
    ("UI/stateWin03", (280, 250), (140, 120, 100), None, 0),
    ("UI/stateWin04", (360, 250), (120, 130, 110), None, 0),
    ("UI/LogoAbilityList", (150, 26), (110, 70, 40), "能力", 18),
    ("UI/LogoSkillList", (180, 26), (40, 80, 110), "技能", 18),
]

# The resistance and state fields carry the words of what they hold, drawn where the attribute page
# puts its texts and icons: path, place on the page, how far the picture's top stands above that
# place, size, colour and the words with their places on the page.  Each resistance value ("%3d%%",
# its words standing on its place) has its element's name left of it (Earth, Water, Fire, Vorl,
# Light, Dark as the page lays them out).  The state icons fill the state field's width in two rows
# of 24-pixel squares centred from y -218 down: their heading stands above the first row, in a strip
# the field rises into, and the resistance field ends short of that strip.
FIELD_WORDS = (60, 40, 20)
FIELD_WORDS_SIZE = 14
RESIST_ROW_HEIGHT = 14
RESIST_NAMES = [("水", -315, -148), ("風", -237, -148), ("光", -159, -148),
                ("火", -315, -178), ("地", -237, -178), ("暗", -159, -178)]
WORDED_FIELDS = [
    ("UI/AbilityField02", (-353, -128), 0, (250, 56), (150, 170, 150),
     [(name, (x - 18, y + RESIST_ROW_HEIGHT // 2), "mm") for name, x, y in RESIST_NAMES]),
    ("UI/AbilityField03", (-366, -195), 8, (260, 78), (150, 150, 170), [("狀態", (-360, -196), "lm")]),
]

HEADINGS = ("LogoAbilityList", "LogoSkillList")

# The attribute field, under the seven attribute lines and the points line: it reaches above its
# place, since the first line's words stand above theirs.
ABILITY_FIELD = ("UI/AbilityField01", (260, 196), (170, 160, 130))
ABILITY_FIELD_RISE = 16

# Three-page buttons: path, size on screen, page colours, label and its font size.  The release
# button stands left of its place, so that it keeps clear of the attribute page's heading right of
# it; the others have their top-left corner there.
LEFT_OF_PLACE = ("Release",)
BUTTONS = [
    ("UI/Release", (80, 26), [(170, 60, 50), (220, 100, 80), (120, 40, 30)], "釋放", 18),
    ("UI/AddIcon", (18, 18), [(60, 150, 60), (110, 210, 110), (30, 100, 30)], None, 0),
]

BAR_SIZE = (100, 48)
# The gauge within the bar picture: its columns from the left and its rows from the top.
GAUGE_WIDTH = 72
GAUGE_ROWS = range(1, 9)
BAR_COLOUR = (230, 180, 40)
ICON_SIDE = 16
# States and skills of the sample tables whose icons no other script makes.
STATE_IDS = range(9, 21)
SKILL_IDS = range(15, 20)


def bmp32(width, height, pixel):
    """A 32-bit bottom-up BMP with a version-4 header whose bit fields name an alpha mask;
    pixel(x, y) gives (r, g, b, a) with y from the top."""
    body = bytearray()
    for y in range(height - 1, -1, -1):
        for x in range(width):
            r, g, b, a = pixel(x, y)
            body += bytes((b, g, r, a))
    header_size = 108
    offset = 14 + header_size
    header = struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", header_size, width, height, 1, 32, 3, len(body), 2835, 2835, 0, 0)
    masks = struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    colour_space = struct.pack("<I", 0x73524742) + bytes(36) + bytes(12)
    return header + info + masks + colour_space + bytes(body)


def bar_fill(x, y):
    """Filled from the left: the alpha falls along the gauge, so a lower cut shows more of it."""
    if x >= GAUGE_WIDTH or y not in GAUGE_ROWS:
        return BAR_COLOUR + (0,)
    return BAR_COLOUR + (255 - x * 254 // (GAUGE_WIDTH - 1),)


def labelled_animation(root, path, size, colours, text, font_size):
    """An animation whose pictures are stored at their size on screen, the label drawn on each.
    A heading is centred on its origin, above the list it names; a button left of its place has
    its top-right corner there, the rest their top-left corner."""
    width, height = size
    centre = (0.0, 0.0) if os.path.basename(path) in HEADINGS else (width / 2.0, -height / 2.0)
    if os.path.basename(path) in LEFT_OF_PLACE:
        centre = (-width / 2.0, -height / 2.0)
    lines = [str(len(colours)), os.path.basename(path)]
    for page, colour in enumerate(colours):
        image = path + (str(page) if len(colours) > 1 else "") + ".bmp"
        picture = os.path.join(root, "AniTexture", *image.split("/"))
        write(picture, bmp24(width, height, lambda x, y: colour))
        drawn = labelled(picture, text, font_size)
        write(picture, bmp24(width, height, lambda x, y: drawn.getpixel((x, y))))
        lines += ["100 0 0 -1 1 %f %f 0.000000 %f" % (centre[0], centre[1], max(width, height) / 2.0),
                  "%s 1 1 0 0 0 1 0 0 0 1 %f %f 0 4 4 1 5 6 FFFFFFFF" % (image.replace("/", "\\"), centre[0], centre[1])]
    write(os.path.join(root, "Ani", *(path + ".ant").split("/")), crlf("\n".join(lines) + "\n"))


def worded_field(root, path, place, rise, size, colour, words):
    """A field stored at its size on screen, its left edge at its origin and its top `rise` above
    it, the words drawn at their places on the page."""
    width, height = size
    image = Image.new("RGB", size, colour)
    for text, (x, y), anchor in words:
        words_at(image, text, FIELD_WORDS_SIZE, FIELD_WORDS, (x - place[0], place[1] + rise - y), anchor)
    write(os.path.join(root, "AniTexture", *(path + ".bmp").split("/")),
          bmp24(width, height, lambda x, y: image.getpixel((x, y))))
    x, y = width / 2.0, rise - height / 2.0
    lines = ["1", os.path.basename(path), "100 0 0 -1 1 %f %f 0.000000 %f" % (x, y, max(width, height) / 2.0),
             "%s 1 1 0 0 0 1 0 0 0 1 %f %f 0 4 4 1 5 6 FFFFFFFF" % (path.replace("/", "\\") + ".bmp", x, y)]
    write(os.path.join(root, "Ani", *(path + ".ant").split("/")), crlf("\n".join(lines) + "\n"))


def raised_field(root):
    """The field's flat picture, stretched from its size, its top-left corner above its origin."""
    path, (width, height), colour = ABILITY_FIELD
    x, y = width / 2.0, ABILITY_FIELD_RISE - height / 2.0
    image = path.replace("/", "\\") + ".bmp"
    write(os.path.join(root, "AniTexture", *(path + ".bmp").split("/")), flat_bmp(colour))
    lines = ["1", os.path.basename(path), "100 0 0 -1 1 %f %f 0.000000 %f" % (x, y, max(width, height) / 2.0),
             "%s 1 %f 0 0 0 %f 0 0 0 1 %f %f 0 4 4 1 5 6 FFFFFFFF" % (image, width / float(SIDE), height / float(SIDE), x, y)]
    write(os.path.join(root, "Ani", *(path + ".ant").split("/")), crlf("\n".join(lines) + "\n"))


def icon(root, folder, name, colour):
    write(os.path.join(root, "Texture", "icon", folder, name), bmp24(ICON_SIDE, ICON_SIDE, lambda x, y: colour))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    for path, size, colour, text, font_size in PICTURES:
        if text:
            labelled_animation(root, path, size, [colour], text, font_size)
        else:
            animation(root, path, size, [colour])
    raised_field(root)
    for path, place, rise, size, colour, words in WORDED_FIELDS:
        worded_field(root, path, place, rise, size, colour, words)
    for path, size, colours, text, font_size in BUTTONS:
        if text:
            labelled_animation(root, path, size, colours, text, font_size)
        else:
            animation(root, path, size, colours)
    write(os.path.join(root, "AniTexture", "UI", "Bar", "Ability_bar.bmp"), bmp32(BAR_SIZE[0], BAR_SIZE[1], bar_fill))
    icon(root, "other", "keyitem.bmp", (200, 170, 50))
    for state_id in STATE_IDS:
        write(os.path.join(root, "Texture", "icon", "state", "%04d.bmp" % state_id),
              state_icon(state_id, ((37 * state_id) % 256, 90, (200 - 11 * state_id) % 256), ICON_SIDE))
    for skill_id in SKILL_IDS:
        icon(root, "skill", "%04d.bmp" % skill_id, (90, (41 * skill_id) % 256, (150 + 13 * skill_id) % 256))


if __name__ == "__main__":
    main()
