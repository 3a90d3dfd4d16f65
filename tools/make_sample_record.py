#!/usr/bin/env python3
"""Makes the sample content of the save/load screen, the system menu and the paged list: their
backgrounds, bars, tabs, markers, arrows and switches as flat colours that read-backs can tell
apart, and "none.bmp", the picture of an empty list row.

    tools/make_sample_record.py [sample folder]     (default: sample/)

Every animation here has its pictures' top-left corner at the animation's origin, except the
slider mark, which is centred on it so that a cursor put onto the mark stands on it.  Buttons have
three pages (normal, pointed at, pressed); pictures have one.  Large flat pictures are stored
small and scaled by their picture line.  The system window carries the words of its rows and the
sliders' tracks, drawn with Pillow where the menu puts its switches and marks; the speed's track
says at its ends which is slow and which is fast.
"""
import os
import sys

from PIL import Image, ImageDraw

from make_sample_content import bmp24, crlf, write
from make_sample_labels import words_at

# Pictures of one page: animation path, picture stem, width, height, scale, colour, centred.
PICTURES = [
    ("record\\sl_background", 200, 150, 4, (40, 50, 70), False),
    ("record\\sl_new", 60, 20, 1, (240, 200, 40), False),
    ("record\\tabsave", 110, 26, 1, (70, 150, 90), False),
    ("record\\tabload", 110, 26, 1, (70, 90, 160), False),
    ("UI\\scrollbar", 20, 90, 1, (120, 120, 130), False),
    ("system\\sysMark", 10, 16, 1, (250, 240, 220), True),
]

# The help bar: its left edge, in screen units from the animation's origin, and its size.  Every
# help line begins 90 units in; in battle the round plate fills the corner before it.
HELP_BAR = ("menu\\Help", 84, (179, 6), 4, (90, 80, 60))

# Buttons: animation path, width, height, and the colours of the normal, pointed-at and pressed pages.
# The screen puts its five slot bars 109 apart from y 65 down: the fifth, pressed 1.4 lower, ends
# above the screen's bottom at 600 only when a bar is less than 98 high.
BUTTONS = [
    ("record\\sl_bar01", 700, 96, [(150, 130, 100), (180, 160, 120), (120, 100, 80)]),
    ("record\\sl_bar02", 360, 26, [(110, 100, 140), (150, 140, 180), (80, 70, 110)]),
    ("record\\sl_changeicon", 60, 24, [(200, 110, 60), (240, 150, 90), (160, 80, 40)]),
    ("UI\\arrow_UP", 24, 24, [(60, 170, 200), (120, 210, 230), (30, 120, 150)]),
    ("UI\\arrow_DOWN", 24, 24, [(200, 60, 170), (230, 120, 210), (150, 30, 120)]),
    ("system\\sysSwitch", 40, 20, [(60, 200, 60), (120, 240, 120), (30, 150, 30)]),
    ("system\\sysSwitch_a", 40, 20, [(200, 60, 60), (240, 120, 120), (150, 30, 30)]),
    ("system\\sysTitle", 120, 26, [(180, 180, 60), (220, 220, 110), (130, 130, 30)]),
]

# The system window: its place on the screen, size and colour.  The menu puts the music and sound
# switches at x 530, y 236 and 269, and the three slider marks at y 237, 270 and 304, running from
# x 345 (value 0) to x 490 (value 1): each row's words stand left of its track.
SYSTEM_WINDOW = ("system\\systemMenu", (193, 202), (420, 170), (60, 70, 90))
SLIDER_X = (345, 490)
SYSTEM_ROWS = [("音樂", 237), ("音效", 270), ("速度", 304)]
SYSTEM_WORDS = (255, 255, 255)
# The game speed's slider says which end is which: slow at value 0, where a new game starts, fast
# at value 1 (three times the pace).  Smaller and dimmer than the rows' words, just off the ends.
SPEED_ROW = "速度"
SPEED_ENDS = ("慢", "快")
END_WORDS = (190, 200, 220)
END_WORDS_SIZE = 16
END_GAP = 8
TRACK = (25, 30, 45)
TRACK_HALF_HEIGHT = 3
TICK_HALF_HEIGHT = 8
WORDS_X = 230
WORDS_SIZE = 18

# The picture of a list row without an item.
NONE_BMP = (16, 16, (30, 30, 30))


def pic_line(image, width, height, scale, centred, left=0):
    """Upright, scaled evenly; the top-left corner at the origin (or `left` right of it), or the
    centre when centred."""
    w, h = width * scale, height * scale
    x, y = (0.0, 0.0) if centred else (left + w / 2.0, -h / 2.0)
    return "%s 1 %d 0 0 0 %d 0 0 0 1 %f %f 0 4 4 0 5 6 FFFFFFFF" % (image, scale, scale, x, y)


def page_line(width, height, scale, centred, left=0):
    """100 ms, no message, no sound, one picture; the sphere's centre is the picture's centre."""
    w, h = width * scale, height * scale
    x, y = (0.0, 0.0) if centred else (left + w / 2.0, -h / 2.0)
    return "100 0 0 -1 1 %f %f 0.000000 %f" % (x, y, max(w, h))


def image_name(path, page=None):
    return path + ("" if page is None else str(page)) + ".bmp"


def flat(colour):
    return lambda x, y: colour


def write_picture(root, path, width, height, scale, colour, centred, left=0):
    folder, stem = path.split("\\")
    write(os.path.join(root, "AniTexture", folder, stem + ".bmp"), bmp24(width, height, flat(colour)))
    lines = ["1", stem, page_line(width, height, scale, centred, left),
             pic_line(image_name(path), width, height, scale, centred, left)]
    write(os.path.join(root, "Ani", folder, stem + ".ant"), crlf("\n".join(lines) + "\n"))


def write_button(root, path, width, height, colours):
    folder, stem = path.split("\\")
    lines = ["3", stem]
    for page, colour in enumerate(colours):
        write(os.path.join(root, "AniTexture", folder, "%s%d.bmp" % (stem, page)), bmp24(width, height, flat(colour)))
        lines += [page_line(width, height, 1, False), pic_line(image_name(path, page), width, height, 1, False)]
    write(os.path.join(root, "Ani", folder, stem + ".ant"), crlf("\n".join(lines) + "\n"))


def system_window():
    """The window's picture: each row's words, and its slider's track with a tick at either end."""
    (left, top), size, colour = SYSTEM_WINDOW[1:]
    image = Image.new("RGB", size, colour)
    draw = ImageDraw.Draw(image)
    x0, x1 = SLIDER_X[0] - left, SLIDER_X[1] - left
    for words, y in SYSTEM_ROWS:
        y -= top
        draw.rectangle((x0, y - TRACK_HALF_HEIGHT, x1, y + TRACK_HALF_HEIGHT), fill=TRACK)
        for x in (x0, x1):
            draw.rectangle((x - 1, y - TICK_HALF_HEIGHT, x + 1, y + TICK_HALF_HEIGHT), fill=TRACK)
        words_at(image, words, WORDS_SIZE, SYSTEM_WORDS, (WORDS_X - left, y))
        if words == SPEED_ROW:
            slow, fast = SPEED_ENDS
            words_at(image, slow, END_WORDS_SIZE, END_WORDS, (x0 - END_GAP, y), anchor="rm")
            words_at(image, fast, END_WORDS_SIZE, END_WORDS, (x1 + END_GAP, y), anchor="lm")
    return image


def write_system_window(root):
    path, _, (width, height), _ = SYSTEM_WINDOW
    folder, stem = path.split("\\")
    image = system_window()
    write(os.path.join(root, "AniTexture", folder, stem + ".bmp"), bmp24(width, height, lambda x, y: image.getpixel((x, y))))
    lines = ["1", stem, page_line(width, height, 1, False), pic_line(image_name(path), width, height, 1, False)]
    write(os.path.join(root, "Ani", folder, stem + ".ant"), crlf("\n".join(lines) + "\n"))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    for path, width, height, scale, colour, centred in PICTURES:
        write_picture(root, path, width, height, scale, colour, centred)
    path, left, (width, height), scale, colour = HELP_BAR
    write_picture(root, path, width, height, scale, colour, False, left)
    write_system_window(root)
    for path, width, height, colours in BUTTONS:
        write_button(root, path, width, height, colours)
    width, height, colour = NONE_BMP
    write(os.path.join(root, "Texture", "none.bmp"), bmp24(width, height, flat(colour)))


if __name__ == "__main__":
    main()
