#!/usr/bin/env python3
"""Makes the sample content of a visit to a shop or a square: the sellers and backdrops of the
shops and the consulate, the two squares' backdrops and name bar, the side
windows of the shop frames, the lists' headings (the cooking list's, the price list's, the item
list's and the equipment chooser's), the cook books' icons and the Lua scripts of
the persons standing in the squares.

    tools/make_sample_shop_visits.py [sample folder]     (default: sample/)

Pictures are flat colours that read-backs can tell apart, the sellers and backdrops labelled with
their Big5 names in a real CJK font (WenQuanYi Micro Hei), drawn without smoothing in one colour.
Each picture is a small bitmap that its animation line stretches to its size on screen.  Needs
Pillow (Debian's python3-pil, installed by tools/install-deps.sh).  The person scripts count their
runs in Lua globals, so that a run can be read back.
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

from make_sample_content import bmp24, crlf, write
from make_sample_dialogue import SQUARE_PERSONS, square_scene_name

FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
LABEL_COLOUR = (255, 255, 255)

# Backdrops: path under Ani/ (and AniTexture/), label, colour.  800 x 600 on screen from a bitmap of
# that size, the top-left corner at the animation's origin.  A shop's backdrop is its title: it names the
# town's site that opens the shop (test_Code_Content checks it against the site table).  The title
# stands in the strip along the top that every screen of a visit leaves open: between the item
# frame's tabs and the gold field, above the windows of the crystal and emblem frames, whose base
# map the backdrop is.
BACKDROPS = [
    ("Shop/BaseCrystal", "晶石店", (70, 40, 110)),
    ("Shop/BaseEmblem", "刻紋店", (110, 70, 40)),
    ("Shop/BaseItem", "雜貨店", (40, 90, 60)),
    ("Shop/BaseBait", "餌料店", (90, 80, 30)),
    ("Shop/BaseCook", "料理店", (120, 50, 50)),
    ("Shop/BaseMonster", "魔獸小屋", (50, 110, 110)),
]
# The squares' backdrops: path, label, colour; 800 x 600 on screen from a quarter-size bitmap, the
# label in the middle.
SQUARES = [
    ("Square/Harbor", "銀帆港廣場", (40, 80, 120)),
    ("Square/Village", "霧林村廣場", (60, 100, 70)),
]
BACKDROP_SIZE = (800, 600)
BACKDROP_TITLE = (330, 22)
BACKDROP_TITLE_SIZE = 32

# Sellers: path, label, colour; 220 x 300 on screen, unscaled, standing on the animation's origin
# (its bottom-left corner).  Each carries the seller's name of the shop table near its top: the
# greeting's box covers its lower part.
SELLERS = [
    ("Shop/SellerCrystal", "晶石商人艾拉", (180, 120, 220)),
    ("Shop/SellerEmblem", "刻紋師傅老杜", (220, 170, 90)),
    ("Shop/SellerItem", "雜貨店小梅", (120, 200, 130)),
    ("Shop/SellerBait", "獵人阿岡", (200, 190, 90)),
    ("Shop/SellerCook", "廚師大胖", (230, 120, 110)),
    ("Shop/SellerMonster", "馴獸師菲菲", (110, 210, 200)),
]
SELLER_SIZE = (220, 300)
SELLER_NAME = (110, 40)

# A list's rows, under its heading: where their labels begin, from the heading's left edge, and the
# width of a byte in the game's fixed-pitch face, in which the rows pad their labels and print their
# numbers right-aligned.
ROW_LABEL_X = 29
BYTE_WIDTH = 7


def column_end(bytes_before):
    """The right edge of a row's column that ends after so many bytes of the row."""
    return ROW_LABEL_X + bytes_before * BYTE_WIDTH


# Frame windows and the lists' headings: path, size on screen, colour, label.  The
# side windows stateWin03/04 are the party screen's, made with it.  A list's heading places each
# word over its column: the name's word by its left edge over the rows' labels, a number's word by
# its right edge over the number's last digit.
WINDOWS = [
    # Tall enough for the twelve rows of the shops' and the kitchen's lists.
    ("UI/CookingWin", (360, 400), (150, 120, 90), None),
    # The kitchen's rows: the recipe in 28 bytes, then the fee in 6.
    ("UI/LogoCookingCost", (300, 24), (170, 110, 60),
     [("料理名稱", "left", ROW_LABEL_X), ("費用", "right", column_end(28 + 6))]),
    # The shops' rows: the label in 18 bytes, the count in 3, seven blanks, the price in 6.
    ("UI/LogoShopCost", (300, 24), (180, 150, 60),
     [("名稱", "left", ROW_LABEL_X), ("數量", "right", column_end(18 + 3)), ("價格", "right", column_end(18 + 3 + 7 + 6))]),
    ("UI/LogoMaterialsList", (200, 24), (60, 150, 180), "物品"),
    ("UI/LogoWeaponList", (180, 26), (60, 110, 120), "裝備"),
]

# The square's name bar: three pages (normal, pointed at, pressed), centred on its origin.  Light
# parchment: the bar's label is drawn black.
SQUARE_BAR = ("UI/SquareBar", (260, 32), [(225, 210, 165), (250, 238, 195), (190, 172, 125)])

# Cook books with icons (the table's IDs but the empty one).
COOK_BOOKS = (1, 2, 3)
ICON_SIDE = 16

# The persons' scripts under Data/StaticData/script/Square/: each counts the talks and plays its
# person's scene.
PERSON_SCRIPT = """-- 廣場人物：記下交談次數與最後交談的人物。
SquareTalks = (SquareTalks or 0) + 1
LastSquarePerson = "%s"
"""


def word_x(draw, word, font, edge, at_x):
    """Where to draw a word so that its ink's left edge, middle or right edge falls on at_x."""
    left, _, right, _ = draw.textbbox((0, 0), word, font=font)
    width = right - left
    if edge == "left":
        return int(at_x) - left
    if edge == "right":
        return int(at_x) - width - left
    return int(2 * at_x - width) // 2 - left


def label_image(size, colour, text, font_size, at=None):
    """A flat picture with its label on one line centred on the point at (its middle by default):
    a text centred there, or a heading's words, each (word, edge, x) with that edge at x."""
    image = Image.new("RGB", size, colour)
    if text:
        draw = ImageDraw.Draw(image)
        draw.fontmode = "1"
        font = ImageFont.truetype(FONT, font_size)
        at_x, at_y = at or (size[0] / 2.0, size[1] / 2.0)
        words = [(text, "middle", at_x)] if isinstance(text, str) else text
        _, top, _, bottom = draw.textbbox((0, 0), "".join(word for word, _, _ in words), font=font)
        y = int(2 * at_y - (bottom - top)) // 2 - top
        for word, edge, x in words:
            draw.text((word_x(draw, word, font, edge, x), y), word, fill=LABEL_COLOUR, font=font)
    return image


def write_bmp(root, name, image):
    write(os.path.join(root, "AniTexture", *name.split("/")),
          bmp24(image.width, image.height, lambda x, y: image.getpixel((x, y))))


def ant(title, images, size, bitmap_size, centre):
    """One page per image, each stretched from its bitmap to its size on screen, its centre at centre."""
    width, height = size
    lines = [str(len(images)), title]
    for image in images:
        lines.append("100 0 0 -1 1 %f %f 0.000000 %f" % (centre[0], centre[1], max(width, height) / 2.0))
        lines.append("%s 1 %f 0 0 0 %f 0 0 0 1 %f %f 0 4 4 1 5 6 FFFFFFFF" % (
            image.replace("/", "\\"), width / float(bitmap_size[0]), height / float(bitmap_size[1]),
            centre[0], centre[1]))
    return crlf("\n".join(lines) + "\n")


def picture(root, path, size, colours, labels, scale, font_size, centre, at=None):
    """An animation of one page per colour, its bitmaps 1/scale of its size on screen, the label
    centred on the point at of the bitmap (its middle by default)."""
    bitmap_size = (size[0] // scale, size[1] // scale)
    images = []
    for page, colour in enumerate(colours):
        image = path + (str(page) if len(colours) > 1 else "") + ".bmp"
        write_bmp(root, image, label_image(bitmap_size, colour, labels, font_size, at))
        images.append(image)
    write(os.path.join(root, "Ani", *(path + ".ant").split("/")),
          ant(os.path.basename(path), images, size, bitmap_size, centre))


def make_pictures(root):
    width, height = BACKDROP_SIZE
    for path, label, colour in BACKDROPS:
        picture(root, path, BACKDROP_SIZE, [colour], label, 1, BACKDROP_TITLE_SIZE, (width / 2.0, -height / 2.0),
                BACKDROP_TITLE)
    for path, label, colour in SQUARES:
        picture(root, path, BACKDROP_SIZE, [colour], label, 4, 24, (width / 2.0, -height / 2.0))
    width, height = SELLER_SIZE
    for path, label, colour in SELLERS:
        picture(root, path, SELLER_SIZE, [colour], label, 1, 28, (width / 2.0, height / 2.0), SELLER_NAME)
    for path, size, colour, label in WINDOWS:
        # A heading is centred on its origin, above the list it names; a window hangs from its corner.
        centre = (0.0, 0.0) if label else (size[0] / 2.0, -size[1] / 2.0)
        picture(root, path, size, [colour], label, 1 if label else 8, 14, centre)
    path, size, colours = SQUARE_BAR
    picture(root, path, size, colours, None, 4, 0, (0.0, 0.0))


def make_icons(root):
    for book in COOK_BOOKS:
        colour = ((90 + 50 * book) % 256, (160 + 30 * book) % 256, (40 + 70 * book) % 256)
        write(os.path.join(root, "Texture", "icon", "CookBook", "%04d.bmp" % book),
              bmp24(ICON_SIDE, ICON_SIDE, lambda x, y: colour))


def make_scripts(root):
    folder = os.path.join(root, "Data", "StaticData", "script", "Square")
    for stem, _, _, _ in SQUARE_PERSONS:
        text = PERSON_SCRIPT % stem + 'DialogueScript("%s")\n' % square_scene_name(stem).replace("\\", "\\\\")
        write(os.path.join(folder, stem + ".txt"), crlf(text))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    make_pictures(root)
    make_icons(root)
    make_scripts(root)


if __name__ == "__main__":
    main()
