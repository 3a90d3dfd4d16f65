#!/usr/bin/env python3
"""Makes the sample content of the battle panels: the two unit-state layouts, their base maps by
camp, the gauges and level-up marker, the command icons with their frames and RAP window, the
turn-order strip's faces and markers, the state icons, each carrying its state's word (the race
icons come from make_sample_frame), and the level-up marker its word.  Flat colours that
read-backs can tell apart.

    tools/make_sample_battle_panels.py [sample folder]     (default: sample/)

Animations put the top-left corner of their one picture at their origin, but the faces, which are
centred across it and hang below it, and the markers put where a face is, which are bars under it.
"""
import os
import struct
import sys

from make_sample_content import bmp24, crlf, write
from make_sample_battle import SURFACES
from make_sample_frame import state_icon
from make_sample_ui import page_line

# The sample persons' surface ids and colours (SURFACES) and their large faces "face\\F%04d" come
# from make_sample_battle.
SKIN = (240, 210, 180)
# Black: the darkest ground for the strip's coloured order numbers, the red ones above all.
BADGE = (0, 0, 0)
# Icon ids of the sample states.
STATE_ICONS = range(1, 9)
BASE_MAPS = {"BattleStateplayer": (40, 70, 150), "BattleStateEnemy": (150, 40, 40),
             "BattleStateNeutral": (60, 120, 60)}
# The base map reaches above the name row, whose words stand over their place; its 30 pixels on the
# side of the screen's middle hold the column of state icons.
BASE_SIZE = (280, 132)
# The command icons and the colour of each.
COMMANDS = {"01": (230, 200, 60), "02": (90, 140, 240), "04": (200, 90, 200), "06": (90, 200, 120),
            "07": (60, 160, 90), "08": (240, 240, 240), "10": (200, 130, 60), "11": (170, 110, 50),
            "12": (140, 90, 40), "13": (120, 200, 220)}
ICON_SIZE = (40, 20)
FRAMES = {"micon_Enable": (80, 80, 110), "micon_Disable": (60, 60, 60), "micon_Action": (250, 220, 120)}
FRAME_SIZE = (48, 24)
SINGLES = {"Rap_Window": ((100, 24), (30, 30, 60))}
# The level-up marker, beside the name while the unit has points to spend: the word the party
# screen's help gives spending them on the ability page (能力配點), black on a level-up's gold in a
# dark frame.  A little wider than high, it stands between the name and the gauges, clear of the
# words beside it and of the state icons' column.
LEVEL_UP_MARKER = "LevelUp"
LEVEL_UP_SIZE = (36, 24)
LEVEL_UP_GOLD = (250, 200, 0)
LEVEL_UP_FRAME = (110, 70, 0)
LEVEL_UP_WORD = "配點"
LEVEL_UP_WORD_SIZE = 16
# The strip's and the deployment's small faces: a face is centred across its place and hangs
# FACE_DROP below it, so that the strip's faces, placed 30 below the screen's top, clear the battle's
# help bar (24 high) across that top.  The strip's order number stands 10 to 22 right of the place
# and 0 to 12 below its top, on the face's dark patch, clear of the next face 43 along.  The markers
# put at a face's place are bars under the face.
FACE_SIDE = 42
FACE_DROP = 16
MARKERS = {"OrderAct": (250, 250, 80), "OrderTarget": (250, 80, 80)}
MARKER_SIZE = (FACE_SIDE, 6)
BAR_SIZE = (100, 8)
# A string stands on its place (the place is its bottom): a gauge's label and value are set below
# the gauge's top-left corner so that they stand on its row.
LABEL_DROP = -10


def flat(colour):
    return lambda x, y: colour


def level_up_marker():
    """Pillow is asked for here alone, as make_sample_frame's icons ask for it."""
    from PIL import Image, ImageDraw
    from make_sample_labels import standing_out, words_at
    width, height = LEVEL_UP_SIZE
    image = Image.new("RGB", LEVEL_UP_SIZE, LEVEL_UP_GOLD)
    ImageDraw.Draw(image).rectangle((0, 0, width - 1, height - 1), outline=LEVEL_UP_FRAME)
    words_at(image, LEVEL_UP_WORD, LEVEL_UP_WORD_SIZE, standing_out(image), (width / 2.0, height / 2.0), "mm")
    return bmp24(width, height, lambda x, y: image.getpixel((x, y)))


def pic_line(picture, width, height):
    """Upright, unscaled, its top-left corner at the origin, blended by its alpha."""
    return "%s 1 1 0 0 0 1 0 0 0 1 %f %f 0 4 4 1 5 6 FFFFFFFF" % (picture, width / 2.0, -height / 2.0)


def still_ant(name, picture, size):
    width, height = size
    return crlf("\n".join(["1", name, page_line(width, height), pic_line(picture, width, height)]) + "\n")


def small_face(colour):
    """The figure's colour round its face, and a dark patch right of the face where the strip's
    order number stands, out to the picture's right edge, which the number's last stroke reaches."""
    def pixel(x, y):
        if 4 <= x < 26 and 4 <= y < 38:
            return SKIN
        return BADGE if 27 <= x and 19 - FACE_DROP <= y < 36 - FACE_DROP else colour
    return bmp24(FACE_SIDE, FACE_SIDE, pixel)


def face_ant(picture):
    """Centred across the origin, FACE_DROP below it."""
    return crlf("\n".join(["1", "face", "200 0 0 -1 1 0.000000 %f 0.000000 %f" % (-FACE_DROP, FACE_SIDE / 2.0),
                           "%s 1 1 0 0 0 1 0 0 0 1 0 %f 0 4 4 1 5 6 FFFFFFFF" % (picture, -FACE_DROP)]) + "\n")


def marker_ant(name, picture):
    """A bar under a face centred on the origin."""
    width, height = MARKER_SIZE
    y = -FACE_DROP - (FACE_SIDE + height) / 2.0
    return crlf("\n".join(["1", name, "100 0 0 -1 1 0.000000 %f 0.000000 %f" % (y, width),
                           "%s 1 1 0 0 0 1 0 0 0 1 0 %f 0 4 4 1 5 6 FFFFFFFF" % (picture, y)]) + "\n")


def tga32(width, height, pixel):
    """An uncompressed top-down 32-bit TGA; pixel(x, y) gives (r, g, b, a)."""
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, width, height, 32, 8 | 0x20)
    body = bytearray()
    for y in range(height):
        for x in range(width):
            r, g, b, a = pixel(x, y)
            body += bytes((b, g, r, a))
    return header + bytes(body)


def bar_fill(x, y):
    """Filled from the left: the alpha falls along the bar, so a lower cut shows more of it."""
    return (80, 220, 120, 255 - x * 254 // (BAR_SIZE[0] - 1))


# The gauges: the layout's node name and the label drawn beside the gauge.  The panel's "MP" gauge
# shows SP, the word every other text of the game uses.
GAUGES = [("RAP", "RAP"), ("HP", "HP"), ("MP", "SP"), ("MOR", "MOR")]


def object_node(name, keys, x, y, z):
    """An object's keys and its place, which its [Matrix] holds."""
    lines = ["\t[%s]" % name, "\t{", "\t\tCoordinateSystem = Screen"] + ["\t\t%s = %s" % kv for kv in keys]
    matrix = ["\t\t[Matrix]", "\t\t{", "\t\t\tfPosX = %d" % x, "\t\t\tfPosY = %d" % y, "\t\t\tfPosZ = %d" % z, "\t\t}"]
    return lines + matrix + ["\t}"]


def string_node(name, x, y, text="-"):
    keys = [("dwFontSize", "1"), ("bRenderFontFrame", "1"), ("Data", text)]
    return object_node(name, keys, x, y, -20)


# A panel's state icons stand in a column at a fixed place of the panel, 770 right of and 320 above
# its origin, 34 apart downwards.  The origin is put so that the column runs down the base map's
# side towards the screen's middle, the first icon's centre at (x, STATE_ICON_TOP) on the screen,
# and the panel's own pictures are set back by as much, so that they stay where they are.  Four
# icons stand on the base map, more than a unit of the sample carries at once (a poison, the
# rally, an innate state).
STATE_ICON_PLACE = (770, 320)
STATE_ICON_HALF = 12
STATE_ICON_MARGIN = 4
# Where the panel stood with its pictures at their places in the layout below, and the top of its
# base map there.
PANEL_ORIGIN = (0, -330)
BASE_TOP = -136
STATE_ICON_TOP = -PANEL_ORIGIN[1] - BASE_TOP + STATE_ICON_MARGIN + STATE_ICON_HALF


def layout(base_left, icons_left, slide, state_node_x, left):
    """One panel: the base map at `base_left`, its state icons' column at `icons_left` on it, the
    portrait at `left`, the rest within the state node, at `state_node_x`, all within the panel;
    the panel slides out by `slide` along x."""
    icon_x = icons_left + STATE_ICON_MARGIN + STATE_ICON_HALF
    center = (icon_x - STATE_ICON_PLACE[0], -STATE_ICON_TOP - STATE_ICON_PLACE[1])
    dx, dy = PANEL_ORIGIN[0] - center[0], PANEL_ORIGIN[1] - center[1]
    hide = (center[0] + slide, center[1])
    lines = ["[Sys]", "{", "\txyzSysCenter = %d , %d , 0" % center, "\txyzSysHide = %d , %d , 0" % hide,
             "\txyzStateNode = %d , %d , 0" % (state_node_x + dx, dy)]
    lines += object_node("Ani_BaseMap", [("AniName", "Menu\\BattleStateplayer.ant")], base_left + dx, BASE_TOP + dy, 10)
    lines += object_node("Ani_Portrait", [("AniName", "face\\f0001.ant")], left + dx + 30, -196 + dy, 0)
    lines += object_node("Ani_LevelUP", [("AniName", "menu\\LevelUp.ant")], 220, -155, -10)
    lines += object_node("Pic_Race", [("TextureName", "icon\\other\\Race_Nil.bmp")], 36, -230, -10)
    for row, (key, label) in enumerate(GAUGES):
        y = -200 - 14 * row
        lines += object_node("PB_" + key, [("Background", "menu\\BarBack.bmp"), ("Foreground", "menu\\BarFill.tga")],
                             110, y, -10)
        lines += string_node("Str_" + key, 60, y + LABEL_DROP, label)
        lines += string_node("Str_%s_State" % key, 210, y + LABEL_DROP)
    lines += string_node("Str_Name", 60, -155)
    lines += string_node("Str_TitleName", 60, -170)
    lines += string_node("Str_LV", 60, -185)
    return crlf("\n".join(lines + ["}"]) + "\n")


def write_layouts(root):
    """The acting unit's panel at the bottom left has its states down its right side, the looked-at
    unit's at the bottom right down its left side."""
    folder = os.path.join(root, "GameData", "Menu", "BattleMenu")
    width = BASE_SIZE[0]
    icons = 2 * (STATE_ICON_MARGIN + STATE_ICON_HALF)
    write(os.path.join(folder, "BattleMenu_ActivePersonState.txt"), layout(10, 10 + width - icons, -300, 0, 10))
    write(os.path.join(folder, "BattleMenu_PassivePersonState.txt"), layout(510, 510, 300, 530, 540))


def write_pictures(root):
    ani, pictures, textures = (os.path.join(root, sub) for sub in ("Ani", "AniTexture", "Texture"))
    stills = {name: (BASE_SIZE, colour) for name, colour in BASE_MAPS.items()}
    stills.update({"micon_" + name: (ICON_SIZE, colour) for name, colour in COMMANDS.items()})
    stills.update({name: (FRAME_SIZE, colour) for name, colour in FRAMES.items()})
    stills.update(SINGLES)
    for name, (size, colour) in stills.items():
        write(os.path.join(pictures, "menu", name + ".bmp"), bmp24(size[0], size[1], flat(colour)))
        write(os.path.join(ani, "menu", name + ".ant"), still_ant(name, "menu\\%s.bmp" % name, size))
    write(os.path.join(pictures, "menu", LEVEL_UP_MARKER + ".bmp"), level_up_marker())
    write(os.path.join(ani, "menu", LEVEL_UP_MARKER + ".ant"),
          still_ant(LEVEL_UP_MARKER, "menu\\%s.bmp" % LEVEL_UP_MARKER, LEVEL_UP_SIZE))
    write(os.path.join(pictures, "menu", "BarBack.bmp"), bmp24(BAR_SIZE[0], BAR_SIZE[1], flat((20, 20, 20))))
    write(os.path.join(pictures, "menu", "BarFill.tga"), tga32(BAR_SIZE[0], BAR_SIZE[1], bar_fill))
    for name, colour in MARKERS.items():
        write(os.path.join(pictures, "menu", name + ".bmp"), bmp24(*MARKER_SIZE, flat(colour)))
        write(os.path.join(ani, "menu", name + ".ant"), marker_ant(name, "menu\\%s.bmp" % name))
    for surface, colour in SURFACES.items():
        write(os.path.join(pictures, "face", "of%04d.bmp" % surface), small_face(colour))
        write(os.path.join(ani, "face", "of%04d.ant" % surface), face_ant("face\\of%04d.bmp" % surface))
    for icon in STATE_ICONS:
        shade = (40 * icon % 256, 255 - 25 * icon, 120)
        write(os.path.join(textures, "icon", "state", "%04d.bmp" % icon), state_icon(icon, shade, 24))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    write_layouts(root)
    write_pictures(root)


if __name__ == "__main__":
    main()
