#!/usr/bin/env python3
"""Makes the sample scene: a scene file with terrain, scene elements, light and a 4 x 3 grid,
its scene-element files, the mouse cursor's file and the pictures they use.

    tools/make_sample_scene.py [sample folder]     (default: sample/)

The terrain and the swaying prop are the sample X file (tools/make_sample_xfile).
"""
import os
import sys

from make_sample_content import bmp24, crlf, write

FLOOR_WIDTH, FLOOR_LENGTH = 4, 3

PROPS_SE = """
[Sway]
{
	Type = xfile
	Name = Sway
	XFileName = Sway.x
	bLoop = 1
	fSpeed = 0.5
	[Matrix]
	{
		fPosX = 1.5
		fPosZ = -1.5
	}
}
[Sign]
{
	Type = pic
	Name = Sign
	TextureName = checker.bmp
	[Matrix]
	{
		fPosX = 3
		fPosY = 1
		fPosZ = -0.5
		fScaleX = 0.02
		fScaleY = 0.02
		fScaleZ = 0.02
	}
}
"""

MOUSE_SE = """
[Arrow]
{
	Type = pic
	Name = Arrow
	CoordinateSystem = Screen
	RenderQueue = Mouse
	TextureName = cursor.bmp
}
"""


def floor_section():
    lines = ["[Floorer+]", "{", "\tdwWidth = %d" % FLOOR_WIDTH, "\tdwLength = %d" % FLOOR_LENGTH]
    for cell in range(FLOOR_WIDTH * FLOOR_LENGTH):
        lines += ["\t[Floor%03d]" % cell, "\t{", "\t\tdwPropertyID = 1",
                  "\t\tdwThrough_SOUTH = 1", "\t\tdwThrough_EAST = 1", "\t\tdwThrough_NORTH = 1", "\t\tdwThrough_WEST = 1",
                  "\t\tvec = 0.000000 0.000000 0.000000 0.000000 0.000000 ", "\t}"]
    lines.append("}")
    return "\n".join(lines) + "\n"


# The scene's world lights: a white sun from over the camera's shoulder, a dim blue ambient and fog
# that fades into the clear colour past the mesh.
SUN_YAW = -0.785398
SUN_PITCH = 0.523599


def scene_lights():
    lines = ["[LightMan]", "{",
             "\tAmbientLight_Red = 48", "\tAmbientLight_Green = 56", "\tAmbientLight_Blue = 80",
             "\tbFogEnable = 1", "\tdwFogColor = 0xFF182848",
             "\tfFogStartValue = -8.000000", "\tfFogEndValue = 12.000000"]
    for bulb in range(6):
        lines += ["\t[LightBulb%d]" % bulb, "\t{",
                  "\t\tbEnable = %d" % (1 if bulb == 0 else 0), "\t\tdwLightType = 2",
                  "\t\tfDiffuseRed = 1.000000", "\t\tfDiffuseGreen = 0.950000", "\t\tfDiffuseBlue = 0.850000",
                  "\t\tfLightYaw = %f" % SUN_YAW, "\t\tfLightPitch = %f" % SUN_PITCH,
                  "\t}"]
    lines.append("}")
    return "\n".join(lines) + "\n"


def sample_scene():
    return ("[SceneElement+]\n{\n\tSE00 = SceneElement\\Sample\\Props.se\n}\n"
            "[Earth]\n{\n\tMesh00 = Sway.x\n}\n" + scene_lights() + floor_section())


def floor_tile(x, y):
    return (90, 120, 80) if x in (0, 31) or y in (0, 31) else (110, 150, 95)


# The cursor: a white arrow with a black rim whose tip is the picture's middle pixel, since the
# picture is drawn centred on the pointer; the rest is the texture colour key (pure green), clear.
CURSOR_SIDE = 32
CURSOR_KEY = (0, 255, 0)


def in_arrow(x, y):
    dx, dy = x - CURSOR_SIDE // 2, y - CURSOR_SIDE // 2
    return 0 <= dx <= dy and 2 * dy + dx < 28


def cursor(x, y):
    if not in_arrow(x, y):
        return CURSOR_KEY
    rim = not all(in_arrow(x + ox, y + oy) for ox, oy in ((-1, 0), (1, 0), (0, -1), (0, 1)))
    return (0, 0, 0) if rim and (x, y) != (CURSOR_SIDE // 2, CURSOR_SIDE // 2) else (255, 255, 255)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    write(os.path.join(root, "Texture", "bk", "bkfloor.bmp"), bmp24(32, 32, floor_tile))
    write(os.path.join(root, "Texture", "cursor.bmp"), bmp24(CURSOR_SIDE, CURSOR_SIDE, cursor))
    data = os.path.join(root, "GameData")
    write(os.path.join(data, "SceneElement", "Sample", "Props.se"), crlf(PROPS_SE))
    write(os.path.join(data, "SceneElement", "Mouse", "DesFloor.se"), crlf(MOUSE_SE))
    write(os.path.join(data, "Scene", "Sample.sce"), crlf(sample_scene()))


if __name__ == "__main__":
    main()
