#!/usr/bin/env python3
"""Writes the words of the sample's buttons into their pictures, drawn with a real CJK font
(WenQuanYi Micro Hei): every animation tools/button_labels.txt calls a button or a heading gets its words on
every picture it names, and every skill's caption ("skillname\\%04d.ant") its skill's name.

    tools/make_sample_labels.py [sample folder]     (default: sample/)

Runs after the scripts that make the flat pictures.  Needs Pillow (Debian's python3-pil, installed
by tools/install-deps.sh).  Labels are drawn without smoothing in one colour, white on a dark
picture and black on a light one, so that a read-back finds that colour inside the button.  A
picture its animation scales up is first made at the size it is shown, so that the words stay
sharp; the animation then draws it unscaled.
"""
import csv
import os
import sys

from PIL import Image, ImageDraw, ImageFont

from make_sample_content import bmp24, write

FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "button_labels.txt")
SKILLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sample-text", "Data", "StaticData00", "skill.csv")
STATES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sample-text", "Data", "StaticData", "state.csv")
# Leading characters that say nothing of a state on their own (中毒 is told by 毒).
STATE_NAME_PREFIXES = "中"
WHITE, BLACK = (255, 255, 255), (0, 0, 0)
# The largest font and the margin left around the words.
MAX_SIZE = 36
MARGIN = 2
# The words' sizes the title's buttons were first drawn at: kept, so their pictures stay as they are.
SIZES = {"Begin\\NewGame.ant": 20, "Begin\\LoadGame.ant": 20, "Begin\\ExitGame.ant": 20, "Begin\\Level0.ant": 18,
         "Begin\\Level1.ant": 18, "Begin\\Level2.ant": 18, "Begin\\Level3.ant": 18, "NowLoading.ant": 36, "UI\\iconYES.ant": 16,
         "UI\\iconNO.ant": 16, "record\\tabsave.ant": 18, "record\\tabload.ant": 18}


def table():
    """(animation, kind, words) of every line of the table."""
    rows = []
    with open(TABLE, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].split()
            if line:
                rows.append((line[0], line[1], line[2] if len(line) > 2 else ""))
    return rows


def skill_names():
    """(id, name) of every skill of the sample's skill table."""
    with open(SKILLS, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    column = rows[1].index("strName")
    return [(int(row[0]), row[column]) for row in rows[2:] if row and row[0].isdigit()]


def state_words():
    """The word each state icon carries, by icon id: its state's name's first telling character."""
    with open(STATES, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    icon, name = rows[1].index("nIconID"), rows[1].index("strName")
    return {int(row[icon]): row[name].lstrip(STATE_NAME_PREFIXES)[0] for row in rows[2:] if row and row[0].isdigit()}


def find(root, name):
    """The file of a name under root, found without regard to case (as the game finds it)."""
    path = root
    for part in name.replace("\\", "/").split("/"):
        entries = {entry.lower(): entry for entry in os.listdir(path)} if os.path.isdir(path) else {}
        if part.lower() not in entries:
            return None
        path = os.path.join(path, entries[part.lower()])
    return path


def font_size(draw, text, width, height, size):
    """The given size, or the largest that fits the picture."""
    if size:
        return size
    for size in range(MAX_SIZE, 5, -1):
        left, top, right, bottom = draw.textbbox((0, 0), text, font=ImageFont.truetype(FONT, size))
        if right - left <= width - 2 * MARGIN and bottom - top <= height - 2 * MARGIN:
            return size
    return 6


def draw_words(image, text, size, colour):
    """The picture with the text centred on it."""
    draw = ImageDraw.Draw(image)
    draw.fontmode = "1"
    font = ImageFont.truetype(FONT, font_size(draw, text, image.width, image.height, size))
    left, top, right, bottom = draw.textbbox((0, 0), text, font=font)
    x = (image.width - (right - left)) // 2 - left
    y = (image.height - (bottom - top)) // 2 - top
    draw.text((x, y), text, fill=colour, font=font)
    return image


def words_at(image, text, size, colour, place, anchor="lm"):
    """The picture with the text drawn at a place of it (by default its left end, middle height)."""
    draw = ImageDraw.Draw(image)
    draw.fontmode = "1"
    draw.text(place, text, fill=colour, font=ImageFont.truetype(FONT, size), anchor=anchor)
    return image


def labelled(path, text, size):
    """The picture of the file with the text centred on it in white (the other tools' labels)."""
    return draw_words(Image.open(path).convert("RGB"), text, size, WHITE)


def standing_out(image):
    """White on a dark picture, black on a light one: the picture's own colour is its commonest,
    whether or not words are on it already."""
    r, g, b = max(image.getcolors(image.width * image.height))[1]
    return BLACK if 0.3 * r + 0.59 * g + 0.11 * b > 170 else WHITE


def shown_size(fields):
    """The scale of a picture line ("name flag m11 m12 m13 m21 m22 ..."), as (x, y)."""
    return float(fields[2]), float(fields[6])


def label_animation(root, name, text, size):
    animation = find(root, os.path.join("Ani", name))
    lines = open(animation, "rb").read().decode("cp950").split("\r\n")
    for index, line in enumerate(lines):
        fields = line.split(" ")
        if not fields[0].lower().endswith(".bmp"):
            continue
        path = find(root, os.path.join("AniTexture", fields[0]))
        image = Image.open(path).convert("RGB")
        scale_x, scale_y = shown_size(fields)
        if (scale_x, scale_y) != (1.0, 1.0):
            image = image.resize((round(image.width * scale_x), round(image.height * scale_y)), Image.NEAREST)
            fields[2], fields[6] = "1", "1"
            lines[index] = " ".join(fields)
        image = draw_words(image, text, size, standing_out(image))
        write(path, bmp24(image.width, image.height, lambda x, y: image.getpixel((x, y))))
    write(animation, "\r\n".join(lines).encode("cp950"))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    for name, kind, text in table():
        if kind in ("button", "heading"):
            label_animation(root, name, text, SIZES.get(name))
    for skill_id, text in skill_names():
        label_animation(root, "skillname\\%04d.ant" % skill_id, text, None)


if __name__ == "__main__":
    main()
