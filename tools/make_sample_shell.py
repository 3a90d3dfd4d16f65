#!/usr/bin/env python3
"""Makes the sample content the game object loads at set-up: the loading picture, the cursor's
scene-element file, the floor colours of battle and the pose-name list.

    tools/make_sample_shell.py [sample folder]     (default: sample/)

The loading picture has two pages of one flat banner in two colours; the game shows a page
chosen at random whenever it changes procedure or loads a record.
"""
import os
import sys

from make_sample_content import bmp24, crlf, write
from make_sample_scene import MOUSE_SE

# The loading picture's side lengths and the colour of each page: it fills the screen, for it is
# drawn over whatever the last frame showed (a field, its strip, a talk just begun) and stands alone.
BANNER = (800, 600)
BANNER_COLOURS = [(30, 60, 150), (30, 130, 70)]

FLOOR_COLOR = """
// 戰場格子的顏色：出發點、移動目標，與移動、攻擊距離、攻擊範圍的各層顏色（ARGB）。
[FloorColor]
{
	dwStartingPoint = 0x8000FF00
	dwMoveTarget = 0x80FFFF00
}
[MoveScope]
{
	Color0 = 0x600000FF
	Color1 = 0x400000FF
	Color2 = 0x6000FFFF
}
[AttackDistance]
{
	Color0 = 0x60FF8000
}
[AttackScope]
{
	Color0 = 0x60FF0000
	Color1 = 0x40FF0000
}
"""

PERSON_POSE = """
// 人物姿勢名稱與編號。
Stand = 0
Walk = 1
Attack = 2
Defend = 3
Hurt = 4
Die = 5
"""


def loading_ant():
    width, height = BANNER
    lines = [str(len(BANNER_COLOURS)), "讀取中"]
    for page in range(len(BANNER_COLOURS)):
        lines.append("100 0 0 -1 1 0.000000 0.000000 0.000000 %f" % max(width, height))
        lines.append("NowLoading%d.bmp 1 1 0 0 0 1 0 0 0 1 0 0 0 4 4 0 5 6 FFFFFFFF" % page)
    return "\n".join(lines) + "\n"


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    width, height = BANNER
    for page, colour in enumerate(BANNER_COLOURS):
        write(os.path.join(root, "AniTexture", "NowLoading%d.bmp" % page), bmp24(width, height, lambda x, y, c=colour: c))
    write(os.path.join(root, "Ani", "NowLoading.ant"), crlf(loading_ant()))
    data = os.path.join(root, "GameData")
    write(os.path.join(data, "Scene", "Mouse.txt"), crlf(MOUSE_SE))
    write(os.path.join(data, "FloorColor.txt"), crlf(FLOOR_COLOR))
    write(os.path.join(data, "PersonPose.txt"), crlf(PERSON_POSE))


if __name__ == "__main__":
    main()
