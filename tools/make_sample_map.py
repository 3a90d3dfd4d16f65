#!/usr/bin/env python3
"""Makes the sample world map: the map description, nine part scenes (a flat sea tile and an
island each, the middle one also the open sea around them), the place shapes, the ship, the sky,
the small-map, ship, point, town-button and menu animations, one picture per place and the place
scripts (the music comes from make_sample_music.py).

    tools/make_sample_map.py [sample folder]     (default: sample/)

The world is 300 x 300 units cut into 3 x 3 parts of 100 x 100; part i (from 0) lies in column
i % 3 and row i // 3 and is named by the number i + 1.
The map record itself is tools/sample-text/Data/NewGame00/map.csv.
"""
import os
import sys

from make_sample_city import TOWNS, town_sites_script
from make_sample_content import bmp24, crlf, write
from make_sample_record import page_line, pic_line

WORLD, PARTS = 300.0, 3
PART = WORLD / PARTS

MAP_DESCRIPTION = """
fMapWidth = %.1f
fMapLength = %.1f
nMapPartSizeX = %d
nMapPartSizeZ = %d
strMapPartName = WorldMap\\Tile%%d.sce
""" % (WORLD, WORLD, PARTS, PARTS)

# The whole world's lighting, read from the first part: a grey-blue haze, the colour the map also
# clears to, that closes the view over the open sea beyond the parts shown around the ship.
LIGHT = """
[LightMan]
{
	AmbientLight_Red = 96
	AmbientLight_Green = 96
	AmbientLight_Blue = 110
	bFogEnable = 1
	dwFogColor = 0xFF8098B0
	fFogStartValue = 60.000000
	fFogEndValue = 200.000000
%s}
"""

BULB = """	[LightBulb%d]
	{
		bEnable = %d
		dwLightType = 2
		fDiffuseRed = 1.000000
		fDiffuseGreen = 0.950000
		fDiffuseBlue = 0.850000
		fLightYaw = -0.785398
		fLightPitch = 0.785398
	}
"""

# Sea tiles alternate between two blues, so that a read-back tells the parts apart.
SEA = [(0.10, 0.30, 0.60), (0.15, 0.40, 0.70)]
SAND, TOWN = (0.80, 0.72, 0.45), (0.75, 0.30, 0.20)
# Times the sea's picture repeats along a part, and the picture's side.
WAVES, SEA_SIDE = 10.0, 32


def sea_picture(colour):
    """Open water: the blue with a lighter crest across it."""
    base = tuple(int(c * 255) for c in colour)
    crest = tuple(min(255, c + 40) for c in base)
    return bmp24(SEA_SIDE, SEA_SIDE, lambda x, y: crest if (x + 2 * y) % SEA_SIDE < 2 else base)


def flat_picture(colour):
    return bmp24(8, 8, lambda x, y: tuple(int(c * 255) for c in colour))

ISLAND_SE = """
[Island]
{
	Type = xfile
	Name = Island
	XFileName = WorldMap\\Island.x
	[Matrix]
	{
		fPosX = %.1f
		fPosZ = %.1f
	}
}
"""

# Shape index -> scale of the town box.
PLACE_SHAPES = {1: 6.0, 2: 4.0, 3: 5.0}
# The town box's height before its scale.  The boxes stand at the parameters' place height (5) and
# the ship sails at 10: each box's top stays below the ship, which sails over a town it reaches.
TOWN_HEIGHT = 0.8

PLACE_SE = """
[Town]
{
	Type = xfile
	Name = Town
	XFileName = WorldMap\\Town.x
	[Matrix]
	{
		fScaleX = %.1f
		fScaleY = %.1f
		fScaleZ = %.1f
	}
}
"""

# The ship: its first object is the animated one whose clock the map speeds up and slows down.
SHIP_SE = """
[Ship]
{
	Type = xfile
	Name = Ship
	XFileName = Sway.x
	bLoop = 1
	fSpeed = 1
	[Matrix]
	{
		fScaleX = 4
		fScaleY = 4
		fScaleZ = 4
	}
}
"""

SKY_SE = """
[Sky]
{
	Type = pic
	Name = Sky
	TextureName = WorldMap\\sky.bmp
	[Matrix]
	{
		fPosY = 120
		fScaleX = 12
		fScaleY = 12
		fScaleZ = 12
	}
}
"""

# Place id -> picture colour.  Every place of the record has its picture.
PLACE_PICTURES = {1: (220, 200, 120), 2: (90, 160, 90), 3: (130, 110, 150)}

# A place script notes its runs in a global, then goes to the town or tells why it cannot.
PLACE_SCRIPT = """
-- Place %d of the sample world.
PlaceEntered = ( PlaceEntered or 0 ) + 1
LastPlaceEntered = %d
%s
"""
# A town's place writes the town's own sites and sets its own scene, which shows its name, and
# opens it.
GO_TO_TOWN = """%s
if DataCity then DataCity:SetString("strSceneFile", "%s") end
if ChangeProcedure then ChangeProcedure( "city" ) end"""
# The ruins hold nothing until the last mission's battle: the captain says so and the ship stays.
RUINS = 3
RUINS_NOTICE = 'DialogueScript("Dialogue\\\\Notice\\\\Ruins.txt")'

# Animations: path, width, height, scale, centred, colours of the pages (one page a picture, three
# for a button).
PICTURES = [
    ("WorldMap\\SmallMap", 50, 50, 4, False, [(40, 90, 150)]),
    ("WorldMap\\Ship", 12, 12, 1, True, [(250, 220, 60)]),
    ("WorldMap\\Point", 8, 8, 1, True, [(255, 255, 255)]),
    ("WorldMap\\TownIcon", 140, 85, 2, False, [(230, 220, 190), (245, 240, 215), (200, 190, 160)]),
    ("WorldMap\\WorldMapMenu", 75, 65, 2, False, [(70, 60, 50)]),
    ("WorldMap\\WorldMapIcon01", 48, 34, 1, False, [(180, 80, 80), (220, 120, 120), (140, 50, 50)]),
    ("WorldMap\\WorldMapIcon02", 48, 34, 1, False, [(80, 180, 80), (120, 220, 120), (50, 140, 50)]),
    ("WorldMap\\WorldMapIcon03", 48, 34, 1, False, [(80, 80, 180), (120, 120, 220), (50, 50, 140)]),
    ("WorldMap\\WorldMapIcon04", 48, 34, 1, False, [(180, 180, 80), (220, 220, 120), (140, 140, 50)]),
]


def x_file(vertices, faces, normal_of, colour, texture, uvs):
    """A static text X file: one mesh, one flat-shaded material lit and glowing in its colour, its
    texture (a picture beside the X file) laid on by the vertices' texture coordinates: a mesh
    without a texture shows white."""
    lines = ["xof 0303txt 0032", "Frame Root {", "  FrameTransformMatrix {",
             "    1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;;", "  }", "  Mesh Body {",
             "    %d;" % len(vertices)]
    lines += ["    %f;%f;%f;%s" % (x, y, z, ";" if i == len(vertices) - 1 else ",") for i, (x, y, z) in enumerate(vertices)]
    lines.append("    %d;" % len(faces))
    lines += ["    %d;%s;%s" % (len(f), ",".join(map(str, f)), ";" if i == len(faces) - 1 else ",") for i, f in enumerate(faces)]
    normals = [normal_of(f) for f in faces]
    lines += ["    MeshNormals {", "      %d;" % len(normals)]
    lines += ["      %f;%f;%f;%s" % (x, y, z, ";" if i == len(normals) - 1 else ",") for i, (x, y, z) in enumerate(normals)]
    lines.append("      %d;" % len(faces))
    lines += ["      %d;%s;%s" % (len(f), ",".join([str(i)] * len(f)), ";" if i == len(faces) - 1 else ",")
              for i, f in enumerate(faces)]
    lines += ["    }", "    MeshTextureCoords {", "      %d;" % len(uvs)]
    lines += ["      %f;%f;%s" % (u, v, ";" if i == len(uvs) - 1 else ",") for i, (u, v) in enumerate(uvs)]
    r, g, b = colour
    lines += ["    }", "    MeshMaterialList {", "      1;", "      %d;" % len(faces),
              "      %s;" % ",".join(["0"] * len(faces)), "      Material Colour {",
              "        %f;%f;%f;1.000000;;" % (r, g, b), "        0.000000;", "        0.000000;0.000000;0.000000;;",
              "        %f;%f;%f;;" % (r * 0.6, g * 0.6, b * 0.6),
              "        TextureFilename {", '          "%s";' % texture, "        }", "      }", "    }", "  }", "}"]
    return crlf("\n".join(lines) + "\n")


def face_normal(vertices):
    def normal(face):
        (ax, ay, az), (bx, by, bz), (cx, cy, cz) = (vertices[i] for i in face[:3])
        ux, uy, uz, vx, vy, vz = bx - ax, by - ay, bz - az, cx - ax, cy - ay, cz - az
        # Clockwise front faces of a left-handed world: the normal is v x u.
        nx, ny, nz = vy * uz - vz * uy, vz * ux - vx * uz, vx * uy - vy * ux
        size = (nx * nx + ny * ny + nz * nz) ** 0.5
        return nx / size, ny / size, nz / size
    return normal


def sea(x0, z0, side, height, colour):
    """A flat square of sea facing up, its waves laid at the same pitch everywhere."""
    vertices = [(x0, height, z0), (x0, height, z0 + side), (x0 + side, height, z0 + side), (x0 + side, height, z0)]
    waves = WAVES * side / PART
    uvs = [(0.0, 0.0), (0.0, waves), (waves, waves), (waves, 0.0)]
    return x_file(vertices, [(0, 1, 2, 3)], lambda f: (0.0, 1.0, 0.0), SEA[colour], "Sea%d.bmp" % colour, uvs)


def tile(index):
    """The flat sea of part index, in world units."""
    return sea((index % PARTS) * PART, (index // PARTS) * PART, PART, 0.0, index % 2)


# The parts shown around the ship reach only one part past the ship's own, nearer than the haze
# closes the view.  The open sea goes on below them, three worlds wide around the world's first
# copy: the middle part carries it, and the middle part always stands in that copy beside the
# part the ship is in (the map keeps the ship in the first copy), so the haze always closes over
# water.  It lies a little below the parts' sea, which hides it wherever they are.
MIDDLE_PART = PARTS * PARTS // 2
OPEN_SEA_DEPTH = 1.0


def open_sea():
    return sea(-WORLD, -WORLD, 3 * WORLD, -OPEN_SEA_DEPTH, 0)


def box(colour, height, texture):
    """A unit-wide box standing on the origin."""
    v = [(x, y, z) for y in (0.0, height) for z in (-0.5, 0.5) for x in (-0.5, 0.5)]
    faces = [(4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    return x_file(v, faces, face_normal(v), colour, texture, [(x + 0.5, z + 0.5) for x, _, z in v])


def island():
    """A low four-sided hill of sand."""
    v = [(-8.0, 0.0, -8.0), (-8.0, 0.0, 8.0), (8.0, 0.0, 8.0), (8.0, 0.0, -8.0), (0.0, 5.0, 0.0)]
    faces = [(0, 4, 3), (3, 4, 2), (2, 4, 1), (1, 4, 0)]
    return x_file(v, faces, face_normal(v), SAND, "Sand.bmp", [((x + 8.0) / 16.0, (z + 8.0) / 16.0) for x, _, z in v])


def part_scene(index):
    number = index + 1
    open_sea = "\tMesh01 = WorldMap\\OpenSea.x\n" if index == MIDDLE_PART else ""
    text = ("[SceneElement+]\n{\n\tSE00 = SceneElement\\WorldMap\\Island%02d.se\n}\n"
            "[Earth]\n{\n\tMesh00 = WorldMap\\Tile%02d.x\n%s}\n" % (number, number, open_sea))
    if index == 0:
        text += LIGHT % "".join(BULB % (i, 1 if i == 0 else 0) for i in range(6))
    return crlf(text)


# Each part has an island, in its middle but for the village's and the ruins' (parts 7 and 3), whose
# islands stand toward the harbour's part so that the voyages there are short
# (tools/sample-text/Data/NewGame00/map.csv puts the places on them).
ISLANDS = {6: (90.0, 210.0), 2: (210.0, 90.0)}


def island_at(index):
    return ISLANDS.get(index, ((index % PARTS + 0.5) * PART, (index // PARTS + 0.5) * PART))


def small_map(x, y):
    """The sea with the parts' borders and the islands' spots, north up."""
    if x % 17 == 16 or y % 17 == 16:
        return (20, 50, 90)
    for index in range(PARTS * PARTS):
        island_x, island_z = island_at(index)
        if abs(x - int(island_x / PART * 17)) <= 1 and abs(y - int((WORLD - island_z) / PART * 17)) <= 1:
            return (200, 180, 110)
    return (40, 90, 150)


def write_animation(root, path, width, height, scale, centred, colours):
    folder, stem = path.split("\\")
    lines = [str(len(colours)), stem]
    for page, colour in enumerate(colours):
        name = "%s%s.bmp" % (stem, page if len(colours) > 1 else "")
        pixel = small_map if stem == "SmallMap" else (lambda x, y, c=colour: c)
        write(os.path.join(root, "AniTexture", folder, name), bmp24(width, height, pixel))
        lines += [page_line(width, height, scale, centred), pic_line(folder + "\\" + name, width, height, scale, centred)]
    write(os.path.join(root, "Ani", folder, stem + ".ant"), crlf("\n".join(lines) + "\n"))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    game_data = os.path.join(root, "GameData")
    write(os.path.join(game_data, "WorldMap", "WorldMap.txt"), crlf(MAP_DESCRIPTION))
    for index in range(PARTS * PARTS):
        number = index + 1
        write(os.path.join(game_data, "WorldMap", "Tile%d.sce" % number), part_scene(index))
        write(os.path.join(game_data, "SceneElement", "WorldMap", "Island%02d.se" % number),
              crlf(ISLAND_SE % island_at(index)))
        write(os.path.join(root, "XFile", "WorldMap", "Tile%02d.x" % number), tile(index))
    write(os.path.join(root, "XFile", "WorldMap", "OpenSea.x"), open_sea())
    write(os.path.join(root, "XFile", "WorldMap", "Island.x"), island())
    write(os.path.join(root, "XFile", "WorldMap", "Town.x"), box(TOWN, TOWN_HEIGHT, "Town.bmp"))
    for index, colour in enumerate(SEA):
        write(os.path.join(root, "XFile", "WorldMap", "Sea%d.bmp" % index), sea_picture(colour))
    write(os.path.join(root, "XFile", "WorldMap", "Sand.bmp"), flat_picture(SAND))
    write(os.path.join(root, "XFile", "WorldMap", "Town.bmp"), flat_picture(TOWN))
    for shape, scale in PLACE_SHAPES.items():
        write(os.path.join(game_data, "SceneElement", "WorldMap", "PlaceShape%02d.se" % shape),
              crlf(PLACE_SE % (scale, scale, scale)))
    write(os.path.join(game_data, "SceneElement", "WorldMap", "Ship.se"), crlf(SHIP_SE))
    write(os.path.join(game_data, "SceneElement", "WorldMap", "sky.se"), crlf(SKY_SE))
    write(os.path.join(root, "Texture", "WorldMap", "sky.bmp"),
          bmp24(64, 32, lambda x, y: (150 + y * 2, 180 + y * 2, 230)))
    for place, colour in PLACE_PICTURES.items():
        write(os.path.join(root, "Texture", "WorldMapPlace", "wmp_%03d.bmp" % place), bmp24(64, 64, lambda x, y, c=colour: c))
        write(os.path.join(root, "Data", "StaticData", "script", "Place", "Place%04d.txt" % place),
              crlf(PLACE_SCRIPT % (place, place, RUINS_NOTICE if place == RUINS else
                                   GO_TO_TOWN % (town_sites_script(place), TOWNS[place][0].replace("\\", "\\\\")))))
    for animation in PICTURES:
        write_animation(root, *animation)


if __name__ == "__main__":
    main()
