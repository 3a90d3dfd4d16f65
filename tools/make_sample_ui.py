#!/usr/bin/env python3
"""Makes the sample content of the question dialogs: the window picture and the yes, no and
counter-arrow buttons, flat colours that read-backs can tell apart.

    tools/make_sample_ui.py [sample folder]     (default: sample/)

A button animation has three pages: normal, pointed at and pressed.  Each page holds one picture
whose top-left corner stands at the button's origin.
"""
import os
import sys

from make_sample_content import bmp24, crlf, write

# Window picture: width, height and colour; its top-left at (0, 0) of the animation.  As narrow as
# the question's lines (170 wide, 14 in) and the buttons (to 195) let it be, so that it covers
# little of a screen that shows what it asks about.
WINDOW = (204, 140, (200, 190, 150))
# The dialog puts the point its window's first page names at the screen's middle: the point lies
# this far left of and below the picture's centre, so that the window stands 70 left of the middle
# to 134 right of it, and from 94 above it to 46 below.  There it leaves the lines of the
# consulate's mission readable while the question to take it is open (its name and client end 77
# left of the middle, its reward, on one line, starts 50 below it), and its words stay between the
# two columns of a record the save screen asks about, the right one's first two characters under it.
WINDOW_SHIFT = (32, 24)

# Button animations: file stem, side, and the colours of the normal, pointed-at and pressed pages.
BUTTONS = [
    ("iconYES", 20, [(60, 90, 200), (230, 210, 60), (200, 50, 50)]),
    ("iconNO", 20, [(150, 60, 160), (240, 160, 60), (120, 30, 30)]),
    ("CounterUP", 14, [(60, 160, 160), (220, 230, 120), (160, 40, 90)]),
    ("CounterDOWN", 14, [(100, 120, 60), (250, 200, 200), (40, 40, 120)]),
]


def pic_line(image, width, height):
    """Upright, unscaled, centred at (width/2, -height/2): its top-left corner at the origin.  Blended
    by its alpha, so that a widget given a half-transparent colour fades."""
    return "UI\\%s 1 1 0 0 0 1 0 0 0 1 %f %f 0 4 4 1 5 6 FFFFFFFF" % (image, width / 2.0, -height / 2.0)


def page_line(width, height, shift=(0, 0)):
    """100 ms, no message, no sound, one picture; the sphere's centre so far left of and below the
    picture's centre, its radius reaching the picture's far corners."""
    left, down = shift
    return "100 0 0 -1 1 %f %f 0.000000 %f" % (width / 2.0 - left, -height / 2.0 - down,
                                                 max(width, height) + left + down)


def window_ant():
    width, height, _ = WINDOW
    return "\n".join(["1", "詢問視窗", page_line(width, height, WINDOW_SHIFT),
                      pic_line("askWindow.bmp", width, height)]) + "\n"


def button_ant(stem, side):
    lines = ["3", stem]
    for page in range(3):
        lines += [page_line(side, side), pic_line("%s%d.bmp" % (stem, page), side, side)]
    return "\n".join(lines) + "\n"


def flat(colour):
    return lambda x, y: colour


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    width, height, colour = WINDOW
    write(os.path.join(root, "AniTexture", "UI", "askWindow.bmp"), bmp24(width, height, flat(colour)))
    write(os.path.join(root, "Ani", "UI", "askWindow.ant"), crlf(window_ant()))
    for stem, side, colours in BUTTONS:
        for page, page_colour in enumerate(colours):
            write(os.path.join(root, "AniTexture", "UI", "%s%d.bmp" % (stem, page)), bmp24(side, side, flat(page_colour)))
        write(os.path.join(root, "Ani", "UI", stem + ".ant"), crlf(button_ant(stem, side)))


if __name__ == "__main__":
    main()
