#!/usr/bin/env python3
"""Makes the sample content of the shops' buy and sell pages: the icons of the sell page's seven kind
buttons, flat colours that read-backs can tell apart.  The headings above the lists are made with
the other headings by tools/make_sample_shop_visits.py.

    tools/make_sample_shops.py [sample folder]     (default: sample/)

The stock's things, their prices and the shop records are rows of the tables under
tools/sample-text; their icons come with the other thing icons.
"""
import os
import sys

from make_sample_content import write
from make_sample_frame import flat_bmp

# The sell page's kind buttons: icon file under Texture/icon/other/, colour.
KIND_ICONS = [
    ("item", (230, 230, 120)),
    ("crystalred", (220, 60, 60)),
    ("crystalblue", (60, 90, 220)),
    ("emblemred", (190, 40, 90)),
    ("emblemgreen", (40, 180, 80)),
    ("emblemblue", (40, 140, 200)),
    ("bait", (170, 110, 50)),
]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    for name, colour in KIND_ICONS:
        write(os.path.join(root, "Texture", "icon", "other", name + ".bmp"), flat_bmp(colour, 16))


if __name__ == "__main__":
    main()
