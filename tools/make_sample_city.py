#!/usr/bin/env python3
"""Makes the sample content of the town, the consulate visit and the favour talk: the town scene,
window, icons and site buttons, the site pictures, the favour talk's background, message box,
member bar and portraits, their music, and the Lua scripts of the sites, the consulate's exit, the
talks and the talk's leave row.

    tools/make_sample_city.py [sample folder]     (default: sample/)

Button animations have three pages (normal, pointed at, pressed), each one flat picture centred on
the button's origin.  The scripts count their runs in Lua globals, so that a run can be read back,
and call the game's procedure functions only where the state has them.
"""
import csv
import os
import sys

from make_sample_content import bmp24, crlf, write
from make_sample_dialogue import FAVOR_TALKS, favor_scene_name

# Animations drawn at 4 x their picture, so that the pictures stay small.
SCALE = 4

# The town window: 800 x 240 along the bottom of the screen, its origin at the bottom's middle.
TOWN_WINDOW = (200, 60, (70, 60, 50))
# Icons: stem, side and the colours of the three pages.
TOWN_ICONS = [
    ("IconMission", 48, [(60, 110, 170), (120, 180, 240), (30, 60, 110)]),
    ("IconState", 48, [(70, 150, 80), (140, 220, 150), (30, 90, 40)]),
    ("IconSave", 48, [(160, 130, 50), (230, 200, 110), (100, 80, 20)]),
    ("IconExit", 48, [(160, 60, 60), (240, 130, 130), (100, 30, 30)]),
]
# The site button: 96 x 28.
SITE_BUTTON = (96, 28, [(110, 90, 60), (190, 160, 100), (70, 50, 30)])
# The picture of the town and of each site, 72 x 72.
SITE_PICTURE_SIDE = 72
TOWN_PICTURE = ("town", (90, 120, 150))
SITE_PICTURES = [
    ("Dock", (60, 120, 160)),
    ("Crystal", (200, 60, 60)),
    ("Item", (170, 150, 90)),
    ("Consulate", (60, 80, 170)),
    ("Emblem", (150, 70, 160)),
    ("Cook", (220, 140, 50)),
    ("Tavern", (120, 70, 40)),
    ("Square", (90, 170, 90)),
    ("Monster", (140, 60, 120)),
    ("Bait", (110, 140, 60)),
    ("Elder", (150, 120, 90)),
    ("Bell", (120, 120, 130)),
    ("Mill", (160, 140, 110)),
]
# The village's sites, one for every row of the town record (the town builds a button for each):
# open, name, icon, explanation, look-at point (x, y, z), pitch, yaw, script.  No consulate: the
# village's mission is taken at the harbour.  Its shops are the harbour's, under their names; the
# last three are shut (grey, not to be entered): the town neither points at nor enters a shut
# site, so its row says it is shut and why, after its name.  The harbour's are the rows of the
# new-game town record.
VILLAGE_SITES = [
    ("TRUE", "雜貨店", "Town\\Site\\Item.bmp", "村裡唯一的雜貨店，賣旅行用品與料理材料。", -6.0, 0.0, 6.0, -15.0, 270.0, "Site\\Site0002.txt"),
    ("TRUE", "旅店", "Town\\Site\\Tavern.bmp", "在旅店歇腳，和夥伴們聊聊天。", 8.0, 0.0, -4.0, -15.0, 120.0, "Site\\Site0006.txt"),
    ("TRUE", "村口廣場", "Town\\Site\\Square.bmp", "村民們聚集的地方。", 0.0, 0.0, 10.0, -25.0, 180.0, "Site\\Site0010.txt"),
    ("TRUE", "碼頭", "Town\\Site\\Dock.bmp", "回到船上，再次出航。", 4.0, 0.0, 16.0, -20.0, 200.0, "Site\\Site0011.txt"),
    ("TRUE", "料理店", "Town\\Site\\Cook.bmp", "村民也來這裡，用材料做出好吃的料理。", -10.0, 0.0, -6.0, -20.0, 315.0, "Site\\Site0005.txt"),
    ("TRUE", "餌料店", "Town\\Site\\Bait.bmp", "獵人們買誘餌的小店。", 12.0, 0.0, 8.0, -15.0, 150.0, "Site\\Site0009.txt"),
    ("FALSE", "村長家(外出)", "Town\\Site\\Elder.bmp", "村長到廣場去了。", -4.0, 0.0, -12.0, -15.0, 20.0, ""),
    ("FALSE", "古鐘樓(封閉)", "Town\\Site\\Bell.bmp", "鐘聲響起之後，就沒人敢進去了。", 0.0, 4.0, -18.0, -10.0, 0.0, ""),
    ("FALSE", "磨坊(停業)", "Town\\Site\\Mill.bmp", "水車壞了，磨坊暫停營業。", 14.0, 0.0, -10.0, -15.0, 100.0, ""),
]
# The towns the world map's places open, by place id: scene file, the name the screen shows over the
# town (the place's name in map.csv), the scene's sky, which is also the clear colour behind it, and
# the town's sites (None: the new-game record's).  The place scripts (tools/make_sample_map.py)
# write the town's sites and set its scene before they open it.
TOWNS = {
    1: ("Scene\\Town.sce", "銀帆港", "0xFF486890", None),
    2: ("Scene\\Village.sce", "霧林村", "0xFF4C7458", VILLAGE_SITES),
}
# The town record of a new game: one table of sites for every town.
CITY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sample-text", "Data", "NewGame00", "city.csv")
# The site columns a place script writes, in the order of a site's row above.
SITE_COLUMNS = ["bOpen", "strName", "strIcon", "strExplain", "fPosX", "fPosY", "fPosZ", "fPitch", "fYaw", "strSiteScript"]
# Writes one row of the town record's sites.  The texts stand in level-one long brackets, where
# Lua reads no escapes (a Big5 character's second byte may be a backslash) and no "]" a character
# ends with closes them.
WRITE_SITE = """function WriteTownSite(nID, Site)
  local Columns = {%s}
  GetDataSite(nID, "TownSite")
  for nColumn = 1, %d do
    TownSite:SetString(Columns[nColumn], Site[nColumn])
  end
end
"""

# The town's name in the sky above the town window, centred, in the large face with a dark frame.
TITLE_SE = """
[Title]
{
	Type = string
	Name = Title
	CoordinateSystem = Screen
	Data = %s
	dwFontSize = 2
	dwAligeText = 1
	bRenderFontFrame = TRUE
	[Matrix]
	{
		fPosX = 0
		fPosY = 240
		fPosZ = -10
	}
}
"""


def site_rows():
    """(id, row by column name) of every site of the new-game town record."""
    with open(CITY, encoding="utf-8", newline="") as f:
        lines = list(csv.reader(f))
    start = lines.index(["site"]) + 1
    columns = lines[start]
    return [(int(row[0]), dict(zip(columns, row))) for row in lines[start + 1:] if row and row[0].isdigit()]


def town_sites_script(place):
    """The Lua lines of a town's place script that write the town's sites over the record's rows,
    one site a row."""
    rows = site_rows()
    sites = TOWNS[place][3]
    if sites is None:
        sites = [tuple(row[column] for column in SITE_COLUMNS) for _, row in rows]
    assert len(sites) == len(rows), "a town has a site for every row of the town record"
    lines = [WRITE_SITE % (", ".join('"%s"' % column for column in SITE_COLUMNS), len(SITE_COLUMNS))]
    for (site_id, _), site in zip(rows, sites):
        lines.append("WriteTownSite(%d, {%s})" % (site_id, ", ".join(
            "[=[%s]=]" % ("%f" % value if isinstance(value, float) else value) for value in site)))
    return "\n".join(lines)


def title_element(scene):
    return "SceneElement\\Town\\%s.se" % os.path.splitext(os.path.basename(scene.replace("\\", "/")))[0]

# The favour talk: background 800 x 600, message box 760 x 184, member bar 160 x 32, portraits
# 160 x 400 with their bottom-left corner at the portrait's origin, on the screen's bottom edge:
# a portrait stands behind the message box and shows above it to its head.
FAVOR_BASE = (200, 150, (30, 30, 60))
MESSAGE_BOX = (190, 46, (40, 40, 70))
# The box's texts hang below its origin (the name, then the message's lines, the shops' greeting
# and its options five lines): its top stands a little above the origin and it reaches past the
# screen's bottom edge, so nothing behind it shows below it.
MESSAGE_BOX_TOP = 26
TALK_BAR = (160, 32, [(80, 60, 100), (150, 120, 180), (50, 30, 70)])
PORTRAIT = (40, 100)
PORTRAITS = [
    ("Frame", (60, 60, 90)),
    ("Ryan", (150, 90, 70)),
    ("Mira", (90, 150, 80)),
    ("Nova", (110, 90, 170)),
    ("Glen", (70, 130, 150)),
]

# The town's scene holds its name and no props: pointing at a site turns the camera to the site's
# place, where the sample scene's props would float in the sky.
TOWN_SCENE = """
[SceneElement+]
{
	SE00 = %s
}
[Earth]
{
	Mesh00 = Sway.x
}
[LightMan]
{
	AmbientLight_Red = 90
	AmbientLight_Green = 90
	AmbientLight_Blue = 100
	bFogEnable = 1
	dwFogColor = %s
	fFogStartValue = -8.000000
	fFogEndValue = 40.000000
%s}
"""
LIGHT_BULBS = "".join(
    # A light section holds all six bulbs, or the scene keeps the lighting it came from.
    "\t[LightBulb%d]\n\t{\n\t\tbEnable = %d\n\t\tdwLightType = 2\n\t\tfDiffuseRed = 1.000000\n"
    "\t\tfDiffuseGreen = 0.950000\n\t\tfDiffuseBlue = 0.850000\n\t\tfLightYaw = -0.785398\n"
    "\t\tfLightPitch = 0.523599\n\t}\n" % (n, 1 if n == 0 else 0) for n in range(6))

# Site scripts by file: what each does beyond counting its runs.
SITE_SCRIPTS = {
    "Site0001": 'EnterSite("CrystalShop", 1)\n',
    "Site0002": 'EnterSite("ItemShop", 1)\n',
    "Site0003": 'EnterSite("Consulate", 1)\n',
    "Site0004": 'EnterSite("EmblemShop", 1)\n',
    "Site0005": 'EnterSite("CookShop", 1)\n',
    "Site0006": 'if ChangeProcedure then ChangeProcedure("favortalk") end\n',
    "Site0007": 'EnterSite("Square", 0)\n',
    "Site0008": 'EnterSite("MonsterShop", 1)\n',
    "Site0009": 'EnterSite("BaitShop", 1)\n',
    "Site0010": 'EnterSite("Square", 1)\n',
    "Site0011": 'if ChangeProcedure then ChangeProcedure("map") end\n',
}
SITE_SCRIPT = """
-- 據點劇本：記下進入的次數與最後進入的據點。
SiteRuns = (SiteRuns or 0) + 1
LastSite = "%s"
%s"""

EXIT_SCRIPT = """
-- 離開領事館：回到城鎮。
ConsulateExitRuns = (ConsulateExitRuns or 0) + 1
if ChangeProcedure then ChangeProcedure("city") end
"""

TALK_SCRIPT = """
-- 夜話劇本：記下聊天的次數與對象，播放夜話，夜話結束後回到城鎮。
TalkRuns = (TalkRuns or 0) + 1
LastTalk = "%s"
DialogueScript("%s")
"""

# The favour talk has no leave control of its own: its last open row leaves.  It is no companion:
# it is worded as what it does and shows the talk's own portrait, not one of a person.
LEAVE_SCRIPT = """
-- 離開夜話：不和誰聊，回到城鎮。
if ChangeProcedure then ChangeProcedure("city") end
"""


def flat(colour):
    return lambda x, y: colour


def page_line(width, height):
    """100 ms, no message, no sound, one picture."""
    return "100 0 0 -1 1 0.000000 0.000000 0.000000 %f" % (max(width, height) / 2.0)


def pic_line(image, scale, x=0.0, y=0.0):
    """Upright, drawn scale times its size, its centre at (x, y) of the animation."""
    return "%s 1 %d 0 0 0 %d 0 0 0 1 %f %f 0 4 4 1 5 6 FFFFFFFF" % (image, scale, scale, x, y)


def ant(title, pictures, scale=1, x=0.0, y=0.0):
    """One page per picture: (image, width, height) drawn scale times at (x, y)."""
    lines = [str(len(pictures)), title]
    for image, width, height in pictures:
        lines += [page_line(width * scale, height * scale), pic_line(image, scale, x, y)]
    return crlf("\n".join(lines) + "\n")


def still(root, folder, stem, size, colour, scale=SCALE, x=0.0, y=0.0):
    """A one-page animation of one flat picture."""
    width, height = size
    image = "%s\\%s.bmp" % (folder, stem)
    write(os.path.join(root, "AniTexture", folder, stem + ".bmp"), bmp24(width, height, flat(colour)))
    write(os.path.join(root, "Ani", folder, stem + ".ant"), ant(stem, [(image, width, height)], scale, x, y))


def button(root, folder, stem, width, height, colours, x=0.0, y=0.0):
    """A three-page button animation, its pictures' centre at (x, y) from its origin."""
    pictures = []
    for page, colour in enumerate(colours):
        name = "%s%d" % (stem, page)
        write(os.path.join(root, "AniTexture", folder, name + ".bmp"), bmp24(width, height, flat(colour)))
        pictures.append(("%s\\%s.bmp" % (folder, name), width, height))
    write(os.path.join(root, "Ani", folder, stem + ".ant"), ant(stem, pictures, 1, x, y))


def make_town(root):
    width, height, colour = TOWN_WINDOW
    still(root, "town", "TownWindow", (width, height), colour, SCALE, 0.0, height * SCALE / 2.0)
    for stem, side, colours in TOWN_ICONS:
        button(root, "town", stem, side, side, colours)
    # The town lays its sites out by their buttons' top-left corners.
    width, height, colours = SITE_BUTTON
    button(root, "town", "IconShop", width, height, colours, width / 2.0, -height / 2.0)
    textures = os.path.join(root, "Texture")
    side = SITE_PICTURE_SIDE
    stem, colour = TOWN_PICTURE
    write(os.path.join(textures, "Town", stem + ".bmp"), bmp24(side, side, flat(colour)))
    for stem, colour in SITE_PICTURES:
        write(os.path.join(textures, "Town", "Site", stem + ".bmp"), bmp24(side, side, flat(colour)))
    game_data = os.path.join(root, "GameData")
    for scene, name, fog, _ in TOWNS.values():
        element = title_element(scene)
        write(os.path.join(game_data, *element.split("\\")), crlf(TITLE_SE % name))
        write(os.path.join(game_data, *scene.split("\\")), crlf(TOWN_SCENE % (element, fog, LIGHT_BULBS)))


def make_favor_talk(root):
    width, height, colour = FAVOR_BASE
    # The background's top-left corner at its origin.
    still(root, "FavorTalk", "Base", (width, height), colour, SCALE, width * SCALE / 2.0, -height * SCALE / 2.0)
    width, height, colour = MESSAGE_BOX
    still(root, "menu", "MessageBox", (width, height), colour, SCALE, 0.0, MESSAGE_BOX_TOP - height * SCALE / 2.0)
    width, height, colours = TALK_BAR
    button(root, "UI", "NightTalkBar", width, height, colours)
    width, height = PORTRAIT
    for stem, colour in PORTRAITS:
        folder = "FavorTalk" if stem == "Frame" else "Portrait"
        still(root, folder, stem, PORTRAIT, colour, SCALE, width * SCALE / 2.0, height * SCALE / 2.0)


def make_scripts(root):
    scripts = os.path.join(root, "Data", "StaticData", "script")
    for stem, action in SITE_SCRIPTS.items():
        write(os.path.join(scripts, "Site", stem + ".txt"), crlf(SITE_SCRIPT % (stem, action)))
    write(os.path.join(scripts, "Consulate", "Exit.txt"), crlf(EXIT_SCRIPT))
    for stem, *_ in FAVOR_TALKS:
        scene = favor_scene_name(stem).replace("\\", "\\\\")
        write(os.path.join(scripts, "Favor", stem + ".txt"), crlf(TALK_SCRIPT % (stem, scene)))
    write(os.path.join(scripts, "Favor", "Leave.txt"), crlf(LEAVE_SCRIPT))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    make_town(root)
    make_favor_talk(root)
    make_scripts(root)


if __name__ == "__main__":
    main()
