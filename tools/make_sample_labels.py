#!/usr/bin/env python3
"""Writes the labels of the sample's buttons and panels into their pictures, in the game's Big5 texts
drawn with a real CJK font (WenQuanYi Micro Hei): the title's main and level buttons, the loading
banner, the question dialog's yes and no, and the save/load screen's tabs.

    tools/make_sample_labels.py [sample folder]     (default: sample/)

Runs after the scripts that make the flat pictures, on every page of each button.  Needs Pillow
(Debian's python3-pil, installed by tools/install-deps.sh).  Labels are drawn without smoothing in
one colour, so that a read-back finds that colour inside the button.
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

from make_sample_content import bmp24, write

FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
LABEL_COLOUR = (255, 255, 255)

# Picture (under AniTexture, without its page number and ".bmp"), its pages, label and font size.
LABELS = [
    ("Begin/NewGame", 4, "新的旅程", 20),
    ("Begin/LoadGame", 4, "繼續旅程", 20),
    ("Begin/ExitGame", 4, "離開遊戲", 20),
    ("Begin/Level0", 4, "輕鬆的旅程", 18),
    ("Begin/Level1", 4, "一般的旅程", 18),
    ("Begin/Level2", 4, "艱難的旅程", 18),
    ("Begin/Level3", 4, "地獄的旅程", 18),
    ("NowLoading", 2, "讀取中……", 36),
    ("UI/iconYES", 3, "是", 16),
    ("UI/iconNO", 3, "否", 16),
    ("record/tabsave", None, "儲存", 18),
    ("record/tabload", None, "讀取", 18),
]


def labelled(path, text, size):
    """The picture with the text centred on it."""
    image = Image.open(path).convert("RGB")
    draw = ImageDraw.Draw(image)
    draw.fontmode = "1"
    font = ImageFont.truetype(FONT, size)
    left, top, right, bottom = draw.textbbox((0, 0), text, font=font)
    x = (image.width - (right - left)) // 2 - left
    y = (image.height - (bottom - top)) // 2 - top
    draw.text((x, y), text, fill=LABEL_COLOUR, font=font)
    return image


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    for stem, pages, text, size in LABELS:
        names = [stem + ".bmp"] if pages is None else ["%s%d.bmp" % (stem, page) for page in range(pages)]
        for name in names:
            path = os.path.join(root, "AniTexture", *name.split("/"))
            image = labelled(path, text, size)
            write(path, bmp24(image.width, image.height, lambda x, y: image.getpixel((x, y))))


if __name__ == "__main__":
    main()
