#!/usr/bin/env python3
"""Makes the sample content of the way into a play-through: the logo, the title screen and its
configuration and their entries in the file-name table.

    tools/make_sample_title.py [sample folder]     (default: sample/)

Screen pictures are flat colours that read-backs can tell apart.  The title picture is small and
drawn four times its size, so that it fills the 800 x 600 screen from one texture.
"""
import os
import sys

from make_sample_content import bmp24, crlf, write

# The logo: four pages of 300 ms, a square that brightens from the dark.
LOGO_PAGES = [(40, 20, 10), (120, 60, 30), (220, 140, 60), (250, 210, 120)]
LOGO_SIDE = 128

# The title picture: 200 x 150 drawn at 4 x; four pages of 400 ms, the sky lightening; the last
# page rests behind the buttons.  The light panel at the lower right carries the version number.
TITLE_SIZE = (200, 150)
TITLE_SKIES = [(10, 10, 40), (20, 30, 90), (40, 70, 150), (60, 110, 190)]
TITLE_PANEL = (150, 118, 196, 146)
TITLE_PANEL_COLOUR = (230, 230, 210)

# Buttons: 160 x 32, four pages of 60 ms from the normal colour to the pointed-at one.
BUTTON_SIZE = (160, 32)
MAIN_BUTTONS = [
    ("NewGame", "NewGame Normal", (60, 120, 60), (150, 230, 150)),
    ("LoadGame", "LoadGame", (60, 60, 130), (150, 150, 240)),
    ("ExitGame", "ExitGame", (130, 60, 60), (240, 150, 150)),
]
# Level buttons: the game level and the game text that explains it.
LEVEL_BUTTONS = [
    ("Level0", 0, 46, (70, 130, 130), (170, 230, 230)),
    ("Level1", 1, 47, (90, 140, 90), (190, 240, 190)),
    ("Level2", 2, 48, (140, 140, 70), (240, 240, 160)),
    ("Level3", 3, 49, (150, 80, 60), (250, 180, 160)),
]
BUTTON_X = 0
BUTTON_TOP = -40
BUTTON_STEP = 50

# A spark that loops at the top of the title, loaded as its decoration.
SPARK_COLOURS = [(255, 255, 200), (255, 200, 120), (255, 160, 80)]
SPARK_SIDE = 16


def flat(colour):
    return lambda x, y: colour


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def page_line(milliseconds, width, height):
    """No message, no sound, one picture; the sphere is the picture's."""
    return "%d 0 0 -1 1 0.000000 0.000000 0.000000 %f" % (milliseconds, max(width, height) / 2.0)


def pic_line(image, scale):
    """Upright, centred on the animation's origin, drawn scale times its size."""
    return "%s 1 %d 0 0 0 %d 0 0 0 1 0 0 0 4 4 0 5 6 FFFFFFFF" % (image, scale, scale)


def ant(title, pages):
    """pages: (milliseconds, picture, width, height, scale) for each page."""
    lines = [str(len(pages)), title]
    for milliseconds, image, width, height, scale in pages:
        lines += [page_line(milliseconds, width * scale, height * scale), pic_line(image, scale)]
    return crlf("\n".join(lines) + "\n")


def title_pixel(sky):
    left, top, right, bottom = TITLE_PANEL

    def pixel(x, y):
        if left <= x < right and top <= y < bottom:
            return TITLE_PANEL_COLOUR
        # A ground band below the horizon.
        return (40, 80, 40) if y >= 110 else sky
    return pixel


def button_node(name, stem, index, depth_keys):
    y = BUTTON_TOP - BUTTON_STEP * index
    lines = ["\t[%s]" % name, "\t{", "\t\tszAniName = Begin\\%s.ant" % stem,
             "\t\txyzPos = %d.000000 , %d.000000 , 0.000000" % (BUTTON_X, y)]
    lines += ["\t\t%s" % key for key in depth_keys]
    return lines + ["\t}"]


def config():
    lines = ["// 標題畫面：背景、主選單按鈕與難度按鈕。", "[Background]", "{",
             "\tszAniName = Begin\\Title.ant",
             "\txyzPos = 0.000000 , 0.000000 , 100.000000",
             "\txyzVersionPos = 320.000000 , -260.000000 , 0.000000",
             "\t[SceneElementList]", "\t{", "\t\tszFileName = SceneElement\\Begin\\Title.se", "\t}", "}",
             "[Button]", "{"]
    for index, (stem, command, _, _) in enumerate(MAIN_BUTTONS):
        lines += button_node("Button%d" % index, stem, index, ["Command = %s" % command])
    lines += ["}", "[LevelButton]", "{"]
    for index, (stem, level, explain, _, _) in enumerate(LEVEL_BUTTONS):
        lines += button_node("Level%d" % index, stem, index,
                             ["dwLevel = %d" % level, "bCanTransformVorl3 = FALSE", "dwExplain = %d" % explain])
    lines += ["}"]
    return crlf("\n".join(lines) + "\n")


TITLE_ELEMENTS = """
[Spark]
{
	Type = ani
	Name = Spark
	CoordinateSystem = Screen
	AniName = Begin\\Spark.ant
	[Matrix]
	{
		fPosX = -300
		fPosY = 250
		fPosZ = -10
	}
}
"""

def set_file_name(root, number, name):
    """Puts the name in entry number of the file-name table, as the game reads it."""
    path = os.path.join(root, "GameData", "GameFileName.txt")
    with open(path, "rb") as f:
        lines = f.read().decode("cp950").split("\r\n")
    prefix = "%d = " % number
    lines = [prefix + name if line.startswith(prefix) else line for line in lines]
    with open(path, "wb") as f:
        f.write("\r\n".join(lines).encode("cp950"))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    textures = os.path.join(root, "AniTexture", "Begin")
    anis = os.path.join(root, "Ani", "Begin")

    for page, colour in enumerate(LOGO_PAGES):
        write(os.path.join(root, "AniTexture", "Logo%d.bmp" % page), bmp24(LOGO_SIDE, LOGO_SIDE, flat(colour)))
    write(os.path.join(root, "Ani", "Logo.ant"),
          ant("標誌", [(300, "Logo%d.bmp" % page, LOGO_SIDE, LOGO_SIDE, 1) for page in range(len(LOGO_PAGES))]))

    width, height = TITLE_SIZE
    for page, sky in enumerate(TITLE_SKIES):
        write(os.path.join(textures, "Title%d.bmp" % page), bmp24(width, height, title_pixel(sky)))
    write(os.path.join(anis, "Title.ant"),
          ant("標題", [(400, "Begin\\Title%d.bmp" % page, width, height, 4) for page in range(len(TITLE_SKIES))]))

    width, height = BUTTON_SIZE
    buttons = [(stem, normal, lit) for stem, _, normal, lit in MAIN_BUTTONS]
    buttons += [(stem, normal, lit) for stem, _, _, normal, lit in LEVEL_BUTTONS]
    for stem, normal, lit in buttons:
        for page in range(4):
            write(os.path.join(textures, "%s%d.bmp" % (stem, page)), bmp24(width, height, flat(mix(normal, lit, page / 3))))
        write(os.path.join(anis, stem + ".ant"),
              ant(stem, [(60, "Begin\\%s%d.bmp" % (stem, page), width, height, 1) for page in range(4)]))

    for page, colour in enumerate(SPARK_COLOURS):
        write(os.path.join(textures, "Spark%d.bmp" % page), bmp24(SPARK_SIDE, SPARK_SIDE, flat(colour)))
    write(os.path.join(anis, "Spark.ant"),
          ant("星火", [(200, "Begin\\Spark%d.bmp" % page, SPARK_SIDE, SPARK_SIDE, 1) for page in range(len(SPARK_COLOURS))]))
    write(os.path.join(root, "GameData", "SceneElement", "Begin", "Title.se"), crlf(TITLE_ELEMENTS))

    write(os.path.join(root, "GameData", "GameBeginConfig.txt"), config())
    # The title plays the sample's theme.
    set_file_name(root, 125, "Music\\theme.ogg")
    set_file_name(root, 151, "Logo.ant")


if __name__ == "__main__":
    main()
