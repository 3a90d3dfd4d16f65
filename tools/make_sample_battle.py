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
The ground lies under the floors, scene elements the scene names: a field of grass cells with their
edges drawn, the ramp and plateau tops at their heights with their faces to the camera, the wall
and the impassable cells (water, rock) marked, a wider darker ground around the field, and plain
ground beyond it as far as the camera sees.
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
PIC_SCALE = 3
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


# Pixels of a cell on the ground pictures: one world unit is one cell.
CELL = 32
GRASS, GRASS_EDGE = (86, 140, 70), (58, 100, 48)
RAMP_TOP, PLATEAU_TOP, CLIFF = (170, 150, 100), (150, 130, 95), (110, 90, 65)
WATER, ROCK, WALL, OUTSIDE = (50, 100, 170), (120, 120, 125), (70, 60, 50), (45, 75, 40)
GROUND_TEXTURE = "battle\\%s.bmp"


def cell_colour(x, z):
    """The top colour of a cell of the field."""
    if (x, z) in IMPASSABLE:
        return WATER if IMPASSABLE[(x, z)] == 14 else ROCK
    if height(x, z) == PLATEAU:
        return PLATEAU_TOP
    return RAMP_TOP if height(x, z) == RAMP else GRASS


def cells_picture(columns, rows, colour_of):
    """Cells of colour_of(column, row), each with a darker rim, and the wall between columns 2 and 3."""
    def pixel(px, py):
        x, z = px // CELL, py // CELL
        u, v = px % CELL, py % CELL
        colour = colour_of(x, z)
        if colour_of is field_colour and 3 <= z <= 4 and ((x == 2 and u >= CELL - 3) or (x == 3 and u < 3)):
            return WALL
        if min(u, v, CELL - 1 - u, CELL - 1 - v) < 1:
            return tuple(c * 2 // 3 for c in colour)
        return colour
    return bmp24(columns * CELL, rows * CELL, pixel)


def field_colour(x, z):
    return cell_colour(x, z)


# Name, picture (columns, rows, colour of a cell), centre, pitch and yaw in degrees, scale.
def ground_parts():
    s = 1.0 / CELL
    return [
        ("Outside", (3 * WIDTH // 4, 3 * LENGTH // 4, lambda x, z: OUTSIDE), (WIDTH / 2.0, -0.05, -LENGTH / 2.0), 90, 0, 4 * s),
        ("Field", (WIDTH, LENGTH, field_colour), (WIDTH / 2.0, -0.01, -LENGTH / 2.0), 90, 0, s),
        ("RampTop", (1, 3, lambda x, z: RAMP_TOP), (4.5, RAMP - 0.01, -1.5), 90, 0, s),
        ("PlateauTop", (3, 3, lambda x, z: PLATEAU_TOP), (6.5, PLATEAU - 0.01, -1.5), 90, 0, s),
        ("RampFace", (2, 1, lambda x, z: CLIFF), (4.5, RAMP / 2.0, -3.0), 0, 0, s * RAMP),
        ("PlateauFace", (3, 1, lambda x, z: CLIFF), (6.5, PLATEAU / 2.0, -3.0), 0, 0, s),
    ]


# The plain ground past the darker ring reaches this many cells beyond the grid on every side: the
# farthest a corner of the screen reaches is 51 cells, with the camera at its battle limits'
# farthest and lowest (56 away, 20 degrees) looking at a corner of the grid from two above its
# highest cell, so no edge of the scene ever shows.
HORIZON_REACH = 52
HORIZON_SIDE = 8


def horizon_part():
    """The plain ground: one flat picture of the outside colour, under the ring."""
    return ("Horizon", (WIDTH / 2.0, -0.1, -LENGTH / 2.0), 90, 0, (WIDTH + 2 * HORIZON_REACH) / float(HORIZON_SIDE))


def ground_element(name, centre, pitch, yaw, scale):
    return ("[%s]\n{\n\tType = pic\n\tName = %s\n\tTextureName = %s\n\t[Matrix]\n\t{\n"
            "\t\tfPosX = %g\n\t\tfPosY = %g\n\t\tfPosZ = %g\n\t\tfRotPitch = %g\n\t\tfRotYaw = %g\n"
            "\t\tfScaleX = %g\n\t\tfScaleY = %g\n\t\tfScaleZ = %g\n\t}\n}\n"
            % (name, name, GROUND_TEXTURE % name, centre[0], centre[1], centre[2], pitch, yaw, scale, scale, scale))


def write_ground(root):
    name, centre, pitch, yaw, scale = horizon_part()
    write(os.path.join(root, "Texture", "battle", name + ".bmp"), bmp24(HORIZON_SIDE, HORIZON_SIDE, lambda x, y: OUTSIDE))
    elements = ground_element(name, centre, pitch, yaw, scale)
    for name, (columns, rows, colour_of), centre, pitch, yaw, scale in ground_parts():
        write(os.path.join(root, "Texture", "battle", name + ".bmp"), cells_picture(columns, rows, colour_of))
        elements += ground_element(name, centre, pitch, yaw, scale)
    write(os.path.join(root, "GameData", "SceneElement", "Battle", "Ground.se"), crlf(elements))


def battle_scene():
    return "[SceneElement+]\n{\n\tSE00 = SceneElement\\Battle\\Ground.se\n}\n" + light_section() + floor_section()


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
    """One still page: the picture stands on the origin, drawn three times its size and blended."""
    half = PIC_SIDE * PIC_SCALE / 2.0
    return crlf("\n".join([
        "1", "figure",
        "200 0 0 -1 1 0.000000 %f 0.000000 %f" % (half, half),
        "%s 1 %d 0 0 0 %d 0 0 0 1 0 %f 0 4 4 1 5 6 FFFFFFFF" % (picture, PIC_SCALE, PIC_SCALE, half),
    ]) + "\n")


def face_ant(picture):
    """The middle of the face's bottom edge on its origin: a panel sets its texts beside and under it."""
    return crlf("\n".join(["1", "face", "200 0 0 -1 1 0.000000 16.000000 0.000000 16.000000",
                           "%s 1 1 0 0 0 1 0 0 0 1 0 16 0 4 4 0 5 6 FFFFFFFF" % picture]) + "\n")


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
    write_ground(root)


if __name__ == "__main__":
    main()
