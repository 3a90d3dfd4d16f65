#!/usr/bin/env python3
"""Makes the sample content of monster fusion and skill inheritance: the fusion grid, the monster
house (a small lit room with fog), the two shows of the fusion screen, and the windows, logos and
list bar of the skill window, the logos with readable Big5 labels.

    tools/make_sample_fusion.py [sample folder]     (default: sample/)

The grid (Data/StaticData/compose.csv) is not symmetric on purpose: fox + turtle and turtle + fox
give different monsters, one cell holds 0 and one is empty, and the mud doll (7) that turtle + fox
makes has no row or column; each of those gives the default monster 44.  Needs Pillow for the labels (tools/install-deps.sh installs python3-pil).
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

from make_sample_content import bmp24, crlf, write
from make_sample_map import x_file

FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"

# Row: the left monster's static ID, then the result for each right monster of the header.
COMPOSE = """compose
ID,40,41,44
40,40,44,41
41,7,41,0
44,44,40,


"""

FOG_COLOUR = "0xFF503868"

# The house's floor: a still stage of stone slabs under the monsters' feet (the figures stand at
# y 1.5, two on either side of the middle and the new one in it), small enough that the fog fills
# the house around it and above its back edge, from the help frame down to the monsters' heads.
FLOOR_MESH = "MonsterHouse\\Floor.x"
FLOOR_X = (-6.0, 6.0)
FLOOR_Z = (-5.0, 3.5)
FLOOR_Y = 1.5
FLOOR_COLOUR = (0.55, 0.5, 0.6)
SLAB_SIDE = 32


def slab(x, y):
    """One stone slab, a darker joint along two of its edges."""
    return (70, 62, 80) if x < 2 or y < 2 else (120, 110, 130)


def floor():
    """One slab for every two units each way."""
    (x0, x1), (z0, z1) = FLOOR_X, FLOOR_Z
    vertices = [(x0, FLOOR_Y, z0), (x0, FLOOR_Y, z1), (x1, FLOOR_Y, z1), (x1, FLOOR_Y, z0)]
    u, v = (x1 - x0) / 2.0, (z1 - z0) / 2.0
    uvs = [(0.0, 0.0), (0.0, v), (u, v), (u, 0.0)]
    return x_file(vertices, [(0, 1, 2, 3)], lambda f: (0.0, 1.0, 0.0), FLOOR_COLOUR, "Floor.bmp", uvs)


HOUSE_SCENE = """[Earth]
{
	Mesh00 = %s
}
[LightMan]
{
	AmbientLight_Red = 110
	AmbientLight_Green = 100
	AmbientLight_Blue = 120
	bFogEnable = 1
	dwFogColor = %s
	fFogStartValue = -10.000000
	fFogEndValue = 60.000000
%s}
""" % (FLOOR_MESH, FOG_COLOUR, "".join(
    "\t[LightBulb%d]\n\t{\n\t\tbEnable = %d\n\t\tdwLightType = 2\n\t\tfDiffuseRed = 1.000000\n"
    "\t\tfDiffuseGreen = 0.900000\n\t\tfDiffuseBlue = 0.950000\n\t\tfLightYaw = -0.785398\n"
    "\t\tfLightPitch = 0.785398\n\t}\n" % (n, 1 if n == 0 else 0) for n in range(6)))


def fade(name, target, colour, seconds, then=""):
    return ("\t\t\t[%s]\n\t\t\t{\n\t\t\t\tType = SetColor\n\t\t\t\tObject = %s\n\t\t\t\tdwColor = %s\n"
            "\t\t\t\tfWorkTime = %s\n%s\t\t\t}\n" % (name, target, colour, seconds, then))


def hide(target):
    return ("\t\t\t\t[Hide]\n\t\t\t\t{\n\t\t\t\t\tType = SetShow\n\t\t\t\t\tObject = %s\n"
            "\t\t\t\t\tbShow = FALSE\n\t\t\t\t}\n" % target)


def script(name, works):
    return "[%s]\n{\n\t[ActionList]\n\t{\n\t\t[Init]\n\t\t{\n%s\t\t}\n\t}\n}\n" % (name, "".join(works))


# The pair fades out while the new monster fades in between them.
MIX = script("MonsterHouseMix", [
    fade("FadeLeft", "Person1", "0x00FFFFFF", "0.8", hide("Person1")),
    fade("FadeRight", "Person2", "0x00FFFFFF", "0.8", hide("Person2")),
    fade("Dim", "Person3", "0x00FFFFFF", "0.0"),
    fade("Appear", "Person3", "0xFFFFFFFF", "1.0"),
])

# The leaving monster fades out where the coming one fades in.
CHANGE = script("MonsterHouseChangePerson", [
    fade("FadeOut", "LastPerson", "0x00FFFFFF", "0.3", hide("LastPerson")),
    fade("Dim", "Person", "0x00FFFFFF", "0.0"),
    fade("FadeIn", "Person", "0xFFFFFFFF", "0.3"),
])

# Path under Ani/ (and AniTexture/), size on screen, page colours, label.  The source window
# StateWin03 is the consulate's, made with it.
PICTURES = [
    ("UI/StateWin04", (330, 250), [(60, 80, 90)], None),
    ("UI/LogoSourceSkill", (128, 24), [(120, 70, 40)], "來源技能"),
    ("UI/LogoMonsterSkill", (128, 24), [(40, 90, 120)], "魔獸技能"),
    ("UI/ItemBar04", (260, 26), [(100, 80, 60), (160, 130, 90), (220, 190, 90)], None),
]


def picture(colour, size, label):
    """A picture of the animation's own size, the label centred on it."""
    image = Image.new("RGB", size, colour)
    if label:
        draw = ImageDraw.Draw(image)
        draw.fontmode = "1"
        font = ImageFont.truetype(FONT, size[1] - 6)
        left, top, right, bottom = draw.textbbox((0, 0), label, font=font)
        draw.text(((size[0] - (right - left)) // 2 - left, (size[1] - (bottom - top)) // 2 - top), label,
                  fill=(255, 255, 255), font=font)
    return bmp24(size[0], size[1], lambda x, y: image.getpixel((x, y)))


def animation(root, path, size, colours, label):
    """One page per colour, each picture with its top-left corner at the origin; a heading (a
    labelled picture) is centred on it instead, above the list it names."""
    width, height = size
    centre = (0.0, 0.0) if label else (width / 2.0, -height / 2.0)
    lines = [str(len(colours)), os.path.basename(path)]
    for page, colour in enumerate(colours):
        image = path + (str(page) if len(colours) > 1 else "") + ".bmp"
        write(os.path.join(root, "AniTexture", *image.split("/")), picture(colour, size, label))
        lines.append("100 0 0 -1 1 %f %f 0.000000 %f" % (centre[0], centre[1], max(size) / 2.0))
        lines.append("%s 1 1 0 0 0 1 0 0 0 1 %f %f 0 4 4 1 5 6 FFFFFFFF" % (
            image.replace("/", "\\"), centre[0], centre[1]))
    write(os.path.join(root, "Ani", *(path + ".ant").split("/")), crlf("\n".join(lines) + "\n"))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    write(os.path.join(root, "Data", "StaticData", "compose.csv"), crlf(COMPOSE))
    write(os.path.join(root, "GameData", "Scene", "MonsterHouse.sce"), crlf(HOUSE_SCENE))
    write(os.path.join(root, "XFile", "MonsterHouse", "Floor.x"), floor())
    write(os.path.join(root, "XFile", "MonsterHouse", "Floor.bmp"), bmp24(SLAB_SIDE, SLAB_SIDE, slab))
    write(os.path.join(root, "GameData", "script", "MonsterHouseMix.txt"), crlf(MIX))
    write(os.path.join(root, "GameData", "script", "MonsterHouseChangePerson.txt"), crlf(CHANGE))
    for path, size, colours, label in PICTURES:
        animation(root, path, size, colours, label)


if __name__ == "__main__":
    main()
