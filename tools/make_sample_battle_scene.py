#!/usr/bin/env python3
"""Makes what the battle's stage shows around the units: the focus frame and mark, the facing
arrows, and the short person scripts of the battle (death with and without a body, body gone,
level-up, revival, learned skill, item got).

    tools/make_sample_battle_scene.py [sample folder]     (default: sample/)

The scripts know the unit as "Person"; the learned-skill and item scripts show their text in the
string object "JumpString", and the level-up script its own word in one; the arrow script has the
events [Normal], [Action] and [Close].
"""
import os
import sys

from make_sample_content import bmp24, crlf, wait_first, write
from make_sample_title import set_file_name

# Colour key of the picture loaders: transparent.
KEY = (0, 255, 0)
FRAME_SIDE = 32
FRAME_BORDER = 3
MARK_SIDE = 32
ARROW_SIDE = 32

# Lies flat on the cell whose north-west corner is the origin, one cell wide at scale 1, so that a
# scale of n covers an n x n block; a little above the floor so that it is never hidden by it.
FRAME_ANT = """
1
FloorFrame
200 0 0 -1 1 0.500000 0.020000 -0.500000 0.710000
battle\\FloorFrame.bmp 1 {s} 0 0 0 0 {s} 0 -1 0 0.5 0.02 -0.5 4 4 1 5 6 FFFFFFFF
""".format(s=1.0 / FRAME_SIDE)

FLOOR_FRAME_SE = """
[FloorFrame]
{
	Type = ani
	Name = FloorFrame
	AniName = battle\\FloorFrame.ant
}
"""

FOCUS_MARK_SE = """
[FocusMark]
{
	Type = pic
	Name = FocusMark
	TextureName = FocusMark.bmp
	bUseBillboarding = TRUE
	[Matrix]
	{
		fScaleX = 0.015
		fScaleY = 0.015
		fScaleZ = 0.015
	}
}
"""

# The facing arrows lie on the cells round the unit; a player must see each one, over a unit standing
# on its cell or a block in front of it: they are drawn after the field, without the depth test.
ARROW_SCRIPT = """
[PersonDirectionArrow]
{
	[Resource]
	{
		[Arrow]
		{
			Type = pic
			Name = Arrow
			TextureName = DirectionArrow.bmp
			RenderQueue = Foreground
			[RenderState]
			{
				[SetRenderState]
				{
					ZEnable = 7 , 0
					ZWriteEnable = 14 , 0
				}
			}
			[Matrix]
			{
				fPosY = 0.05
				fPosZ = 1.0
				fRotPitch = 90
				fScaleX = 0.02
				fScaleY = 0.02
				fScaleZ = 0.02
			}
		}
	}
	[ActionList]
	{
		[Init]
		{
			[Hide]
			{
				Type = SetShow
				Object = Arrow
				bShow = FALSE
			}
		}
		[Normal]
		{
			[Show]
			{
				Type = SetShow
				Object = Arrow
				bShow = TRUE
			}
			[Dim]
			{
				Type = SetColor
				Object = Arrow
				dwColor = 0xA0FFFFFF
				fWorkTime = 0.1
			}
		}
		[Action]
		{
			[Show]
			{
				Type = SetShow
				Object = Arrow
				bShow = TRUE
			}
			[Light]
			{
				Type = SetColor
				Object = Arrow
				dwColor = 0xFFFFFF40
				fWorkTime = 0.1
			}
		}
		[Close]
		{
			[Hide]
			{
				Type = SetShow
				Object = Arrow
				bShow = FALSE
			}
		}
	}
}
"""

# One colour change of the unit, then an optional second step.
PERSON_SCRIPT = """
[{name}]
{{
	[ActionList]
	{{
		[Init]
		{{
{steps}
		}}
	}}
}}
"""


def color_step(name, colour, time, inner=""):
    return ("\t\t\t[%s]\n\t\t\t{\n\t\t\t\tType = SetColor\n\t\t\t\tObject = Person\n\t\t\t\tdwColor = %s\n"
            "\t\t\t\tfWorkTime = %s\n%s\t\t\t}" % (name, colour, time, inner))


def nested(text):
    return "\n".join("\t" + line for line in text.split("\n")) + "\n"


HIDE_PERSON = "\t\t\t[Hide]\n\t\t\t{\n\t\t\t\tType = SetShow\n\t\t\t\tObject = Person\n\t\t\t\tbShow = FALSE\n\t\t\t}"
STAND_UP = "\t\t\t[StandUp]\n\t\t\t{\n\t\t\t\tType = SetPose\n\t\t\t\tObject = Person\n\t\t\t\tPose = Stand\n\t\t\t}"

PERSON_SCRIPTS = {
    # A body stays on its cell, greyed.
    "PersonDeadBody.txt": color_step("Grey", "0xFF707070", "0.6"),
    # A unit without a body, or a body carried off, fades and is gone.
    "PersonDead.txt": color_step("Fade", "0x00FFFFFF", "0.8", nested(HIDE_PERSON)),
    "BodyDisappear.txt": color_step("Fade", "0x00707070", "0.6", nested(HIDE_PERSON)),
    "Revive.txt": STAND_UP + "\n" + color_step("Light", "0xFFFFFFFF", "0.4"),
}

# The text shows, rises (a move of SetPosition is relative unless it says otherwise), stays to be
# read and is gone.  The got-item words and the level-up's word stand over the unit, which the show
# puts them over itself: the game leaves them where it makes them; they rise by one.  The learned
# skill's words are a caption of the screen, in its middle below the round box and the turn strip,
# and rise by 20: the unit that learns a skill at the last enemy's fall may stand anywhere on the
# field or off the camera's view, and the camera may be close to it.  The game puts that show at
# the unit's place in the world, which a caption of the screen takes as a shift of as many pixels:
# the caption's own place takes it back.
JUMP_STRING_SCRIPT = """
[{name}]
{{
	[Resource]
	{{
		[JumpString]
		{{
			Type = string
			Name = JumpString
			Data = {data}
{look}
			dwFontSize = 1
			dwAligeText = 1
			bRenderShadow = TRUE
			fShadowPositionX = 1
			fShadowPositionY = -1
{matrix}		}}
	}}
	[ActionList]
	{{
		[Init]
		{{
			[Place]
			{{
{place}
{beside}				[Appear]
				{{
					Type = SetShow
					Object = JumpString
					bShow = TRUE
				}}
				[Rise]
				{{
					Type = SetPosition
					Object = JumpString
					xyzPosition = 0 , {rise} , 0
					fWorkTime = 1.0
					[Stay]
					{{
						Type = Nothing
						fWorkTime = {stay}
						[Hide]
						{{
							Type = SetShow
							Object = JumpString
							bShow = FALSE
						}}
					}}
				}}
			}}
		}}
	}}
}}
"""
# Over a unit: facing the camera, a pixel of a glyph a fiftieth of a cell, 1.5 above the unit.
OVER_UNIT = (["bUseBillboarding = TRUE"],
             ["[Matrix]", "{", "\tfPosY = 1.5", "\tfScaleX = 0.02", "\tfScaleY = 0.02", "\tfScaleZ = 0.02", "}"])
# The learned skill's caption: its foot 130 pixels below the screen's top, clear of the strip above.
CAPTION = (["CoordinateSystem = Screen"], [])
CAPTION_Y = 170
# Seconds the words stand still after rising: a line of a dozen characters is read in two.
JUMP_STRING_STAY = 2.0
# Seconds the got-item words and the level-up's word wait before they show: an action's finish
# shows them with its floating numbers, and they rise over the attacker where its experience, or a
# change of its own HP or SP, rises until then.
AFTER_NUMBERS_WAIT = 2.2
# The level-up's word, which the game leaves as the script has it, in gold; the unit flashes as it
# shows.  The battle plays the level-up and then the got-item words, each after the numbers' time,
# in the same place.
LEVEL_UP_WORD = "升級！"
LEVEL_UP_GOLD = "255 , 220 , 60 , 255"
LEVEL_UP_FLASH = color_step("Flash", "0xFFFFFF80", "0.2", nested(color_step("Back", "0xFFFFFFFF", "0.3")))


def jump_string_script(name, place, look, rise, wait=0, data="-", beside=""):
    """The show's script: `place` the keys of its first action, `look` the string's own keys and
    nodes (OVER_UNIT, CAPTION), and `rise` how far it rises; wait: seconds before it shows; data: the
    string's own text; beside: an action (three tabs in) that plays as the string shows."""
    keys, nodes = look
    text = JUMP_STRING_SCRIPT.format(name=name, place="\n".join("\t\t\t\t" + key for key in place),
                                     look="\n".join("\t\t\t" + key for key in keys),
                                     matrix="".join("\t\t\t%s\n" % line for line in nodes), rise=rise,
                                     stay=JUMP_STRING_STAY, data=data, beside=nested(beside) if beside else "")
    return wait_first(text, wait) if wait else text


def over_unit_place():
    """The keys that put the words 1.5 over the unit."""
    return ["Type = SetPosition", "Object = JumpString", "bAbsPosition = TRUE",
            "xyzPosition = #add #GetPosition Person 0 , 1.5 , 0"]


def got_item_script():
    return jump_string_script("getItem", over_unit_place(), OVER_UNIT, 1, AFTER_NUMBERS_WAIT)


def level_up_script():
    keys, nodes = OVER_UNIT
    look = (keys + ["rgbaColor = " + LEVEL_UP_GOLD], nodes)
    return jump_string_script("LevelUp", over_unit_place(), look, 1, AFTER_NUMBERS_WAIT, data=LEVEL_UP_WORD,
                              beside=LEVEL_UP_FLASH)


def learned_skill_script():
    place = ["Type = SetPosition", "Object = JumpString", "bAbsPosition = TRUE",
             "xyzPosition = #sub 0 , %d , 0 #GetPosition Person" % CAPTION_Y]
    return jump_string_script("getskill", place, CAPTION, 20)


def frame_pixel(x, y):
    edge = min(x, y, FRAME_SIDE - 1 - x, FRAME_SIDE - 1 - y)
    return (255, 255, 160) if edge < FRAME_BORDER else KEY


def mark_pixel(x, y):
    """A triangle pointing down, its tip at the bottom middle."""
    half = (MARK_SIDE - 1 - y) / 2.0
    return (255, 220, 40) if abs(x - MARK_SIDE / 2.0) <= half else KEY


def arrow_pixel(x, y):
    """A triangle pointing up, the top of the picture being the unit's front."""
    half = y / 2.0
    return (255, 255, 255) if abs(x - ARROW_SIDE / 2.0) <= half else KEY


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    data = os.path.join(root, "GameData")
    write(os.path.join(root, "AniTexture", "battle", "FloorFrame.bmp"), bmp24(FRAME_SIDE, FRAME_SIDE, frame_pixel))
    write(os.path.join(root, "Ani", "battle", "FloorFrame.ant"), crlf(FRAME_ANT))
    write(os.path.join(root, "Texture", "FocusMark.bmp"), bmp24(MARK_SIDE, MARK_SIDE, mark_pixel))
    write(os.path.join(root, "Texture", "DirectionArrow.bmp"), bmp24(ARROW_SIDE, ARROW_SIDE, arrow_pixel))
    write(os.path.join(data, "SceneElement", "Mouse", "DesFloor.se"), crlf(FLOOR_FRAME_SE))
    write(os.path.join(data, "SceneElement", "Mouse", "FocusMark.se"), crlf(FOCUS_MARK_SE))
    set_file_name(root, 181, "SceneElement\\Mouse\\FocusMark.se")
    write(os.path.join(data, "script", "PersonDirectionArrow.txt"), crlf(ARROW_SCRIPT))
    for name, steps in PERSON_SCRIPTS.items():
        write(os.path.join(data, "script", name), crlf(PERSON_SCRIPT.format(name=name[:-4], steps=steps)))
    write(os.path.join(data, "script", "getskill.txt"), crlf(learned_skill_script()))
    write(os.path.join(data, "script", "getItem.txt"), crlf(got_item_script()))
    write(os.path.join(data, "script", "LevelUp.txt"), crlf(level_up_script()))


if __name__ == "__main__":
    main()
