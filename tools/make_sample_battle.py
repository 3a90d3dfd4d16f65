#!/usr/bin/env python3
"""Makes the sample battle: its scene (an 8 x 8 grid with heights, a wall, a jump ledge and
impassable ground), the figures and faces of the sample persons and the engine scripts of the
battle states.

    tools/make_sample_battle.py [sample folder]     (default: sample/)

Grid (column x, row z; index = z * 8 + x):
  heights   0 everywhere but column 4, rows 0-2 (0.5) and columns 5-7, rows 0-2 (1.0);
  sides     between columns 4 and 5 on rows 0-2 the sides are 1 (crossed by a jump);
            between columns 2 and 3 on rows 3-4 they are 2 (a wall);
  terrain   property 14 at (1, 6) and (2, 6), property 24 at (6, 6), both impassable; 1 elsewhere.
Figures "man\\%04d" for the surface ids of the sample persons, each pose a pair of views A and B;
faces "face\\F%04d.ant".
"""
import os
import sys

from make_sample_content import bmp24, crlf, write

WIDTH, LENGTH = 8, 8
PLATEAU, RAMP = 1.0, 0.5
WALL_SIDE, JUMP_SIDE = 2, 1
IMPASSABLE = {(1, 6): 14, (2, 6): 14, (6, 6): 24}

# Surface ids of the sample persons with the colour of their figure.
SURFACES = {1: (40, 80, 220), 2: (30, 170, 160), 40: (150, 100, 50), 41: (220, 90, 30),
            42: (110, 130, 90), 43: (140, 70, 170)}
# Poses and the picture each shows: standing, weak (bent) or dead (lying).
POSES = {0: "stand", 4: "stand", 5: "stand", 12: "weak", 13: "dead", 15: "stand", 16: "stand", 17: "stand"}
PIC_SIDE = 40
PIC_SCALE = 2
# Colour key of the picture loader: transparent.
KEY = (0, 255, 0)

# The battle states' engine scripts: each tints the unit while the state lasts.
STATE_TINTS = {"StatePoison": "0xFF90FF90", "StateSleep": "0xFF9090FF", "StateStone": "0xFFA0A0A0",
               "StateBlind": "0xFF606060", "StatePowerUp": "0xFFFFC0C0", "StateFrenzy": "0xFFFF8080",
               "StateWeak": "0xFFC0C0FF", "StateSilent": "0xFFFFFF90"}

STATE_SCRIPT = """
[{name}]
{{
	[ActionList]
	{{
		[Init]
		{{
			[Tint]
			{{
				Type = SetColor
				Object = Person
				dwColor = {tint}
				fWorkTime = 0.5
			}}
		}}
	}}
}}
"""


def height(x, z):
    if z <= 2 and x >= 5:
        return PLATEAU
    if z <= 2 and x == 4:
        return RAMP
    return 0.0


def sides(x, z):
    """North, east, south and west side values of a cell."""
    north = south = 0
    east = JUMP_SIDE if z <= 2 and x == 4 else WALL_SIDE if 3 <= z <= 4 and x == 2 else 0
    west = JUMP_SIDE if z <= 2 and x == 5 else WALL_SIDE if 3 <= z <= 4 and x == 3 else 0
    return north, east, south, west


def floor_section():
    lines = ["[Floorer+]", "{", "\tdwWidth = %d" % WIDTH, "\tdwLength = %d" % LENGTH]
    for cell in range(WIDTH * LENGTH):
        x, z = cell % WIDTH, cell // WIDTH
        north, east, south, west = sides(x, z)
        h = height(x, z)
        lines += ["\t[Floor%03d]" % cell, "\t{", "\t\tdwPropertyID = %d" % IMPASSABLE.get((x, z), 1),
                  "\t\tdwThrough_SOUTH = %d" % south, "\t\tdwThrough_EAST = %d" % east,
                  "\t\tdwThrough_NORTH = %d" % north, "\t\tdwThrough_WEST = %d" % west,
                  "\t\tvec = " + "%f " % h * 5, "\t}"]
    lines.append("}")
    return "\n".join(lines) + "\n"


def light_section():
    """A dim blue ambient and a warm sun from over the camera's shoulder."""
    lines = ["[LightMan]", "{", "\tAmbientLight_Red = 64", "\tAmbientLight_Green = 64", "\tAmbientLight_Blue = 80"]
    for bulb in range(6):
        lines += ["\t[LightBulb%d]" % bulb, "\t{", "\t\tbEnable = %d" % (1 if bulb == 0 else 0),
                  "\t\tdwLightType = 2", "\t\tfDiffuseRed = 1.000000", "\t\tfDiffuseGreen = 0.950000",
                  "\t\tfDiffuseBlue = 0.850000", "\t\tfLightYaw = -0.785398", "\t\tfLightPitch = 0.523599", "\t}"]
    lines.append("}")
    return "\n".join(lines) + "\n"


def battle_scene():
    return light_section() + floor_section()


def figure(colour, shape, back):
    """A figure on the colour key: standing (head and body), weak (bent lower) or dead (lying)."""
    shade = tuple(c * 2 // 3 for c in colour) if back else colour

    def pixel(x, y):
        if shape == "dead":
            return shade if 26 <= y < 36 and 4 <= x < 36 else KEY
        top = 14 if shape == "weak" else 4
        if top <= y < top + 10 and 15 <= x < 25:
            return (240, 210, 180) if not back else shade
        return shade if top + 10 <= y < 40 and 10 <= x < 30 else KEY
    return bmp24(PIC_SIDE, PIC_SIDE, pixel)


def face(colour):
    return bmp24(32, 32, lambda x, y: (240, 210, 180) if 6 <= x < 26 and 4 <= y < 28 else colour)


def figure_ant(picture):
    """One still page: the picture stands on the origin, drawn twice its size and blended."""
    half = PIC_SIDE * PIC_SCALE / 2.0
    return crlf("\n".join([
        "1", "figure",
        "200 0 0 -1 1 0.000000 %f 0.000000 %f" % (half, half),
        "%s 1 %d 0 0 0 %d 0 0 0 1 0 %f 0 4 4 1 5 6 FFFFFFFF" % (picture, PIC_SCALE, PIC_SCALE, half),
    ]) + "\n")


def face_ant(picture):
    return crlf("\n".join(["1", "face", "200 0 0 -1 1 0.000000 0.000000 0.000000 16.000000",
                           "%s 1 1 0 0 0 1 0 0 0 1 0 0 0 4 4 0 5 6 FFFFFFFF" % picture]) + "\n")


def write_figures(root):
    for surface, colour in SURFACES.items():
        folder = "man\\%04d" % surface
        for shape in sorted(set(POSES.values())):
            for view in "AB":
                picture = "%s\\%s%s.bmp" % (folder, shape, view)
                write(os.path.join(root, "AniTexture", *picture.split("\\")), figure(colour, shape, view == "B"))
        for pose, shape in POSES.items():
            for view in "AB":
                ant = os.path.join(root, "Ani", "man", "%04d" % surface, "%02d%s.ant" % (pose, view))
                write(ant, figure_ant("%s\\%s%s.bmp" % (folder, shape, view)))
        write(os.path.join(root, "AniTexture", "face", "F%04d.bmp" % surface), face(colour))
        write(os.path.join(root, "Ani", "face", "F%04d.ant" % surface), face_ant("face\\F%04d.bmp" % surface))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    data = os.path.join(root, "GameData")
    write(os.path.join(data, "Scene", "Battle.sce"), crlf(battle_scene()))
    for name, tint in STATE_TINTS.items():
        write(os.path.join(data, name), crlf(STATE_SCRIPT.format(name=name, tint=tint)))
    write_figures(root)


if __name__ == "__main__":
    main()
