#!/usr/bin/env python3
"""Makes the shows of battle actions: the floating numbers (the glyph pictures and their definition,
game file 55, and the number scripts of game files 220 to 224 and 227) and the battle scripts of
"BattleScript\\": "1000.txt", the show of a skill that names none, and one per fight script the
sample skills name.

    tools/make_sample_battle_script.py [sample folder]     (default: sample/)

A battle script holds the shared node "[BattleScriptSys]" and the templates of the acting, struck
and called units.  The attacker lunges at the target cell and, at the blow, sends "[Hit]" to the
struck units; each flinches ("[HitHit]") or sidesteps ("[HitDodge]"), counts the blow and goes on
to its "[Result]" branch: stand, fall leaving a body, or fall and fade.  The number scripts make a
render string "JumpString" that rises and fades; the game fills it with the glyphs.
"""
import csv
import os
import re
import sys

from make_sample_content import bmp24, crlf, write
from make_sample_title import set_file_name

KEY = (0, 255, 0)
WHITE = (255, 255, 255)
# The ring round every stroke: the game tints a glyph by multiplying its colours, so the ring stays
# black whatever the number's colour, and a number reads over the menus, the panels' words and
# other numbers as well as over the field.
RING = (0, 0, 0)
# Glyphs are drawn from 5 x 7 dot patterns, each dot SCALE pixels, with a one-dot margin that the
# ring fills beside the strokes.
SCALE = 3
DOTS = {
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    "+": ["00000", "00100", "00100", "11111", "00100", "00100", "00000"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    "J": ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
}

# The fifteen nodes of the definition, in the order the game reads them, with the text drawn.
GLYPHS = [("Num%d" % digit, str(digit)) for digit in range(10)] + [
    ("Add", "+"), ("SP", "SP"), ("MOR", "MOR"), ("EXP", "EXP"), ("JEXP", "JEXP")]

# Game file id, file name and script name of each number script.
NUMBER_SCRIPTS = [
    (220, "FloatHP"), (221, "FloatSP"), (222, "FloatHP2"), (223, "FloatMorale"), (224, "FloatExp"), (227, "FloatHit")]
# Where each number shows over its unit and how it moves.  The numbers of one result come in one
# frame, each on a row of its own: the change of life lowest, then SP; they rise fast enough that a
# number the same unit shows again half a second later (a player's rest right after an action)
# starts clear below the one before.  The experience shows over the attacker once the numbers of
# the blow are gone (those over another unit anywhere on the field, struck by a skill from afar,
# may stand where it rises), on a row above the highest the SP rises to, and rises little: what
# comes over the attacker meanwhile (a counter-attack's damage, its rest) stays below it.  Morale,
# which a result may show, has the row above the experience, and rises as little.  The glyphs face
# the camera, which looks down some 40 degrees on the field: rows apart in height stand closer on
# the screen than the glyphs are high, so a row is a glyph's height and a little more over 0.77.
# Units side by side stand up to half a glyph higher or lower on the screen: the glyphs are small
# enough that the numbers of one blow over two of them stand clear.  A number shows NUMBER_TIME, and
# what comes after the numbers of a step waits NUMBER_CLEAR, a little longer: the experience of a
# blow, and the computer's next step (the game parameters' fPersonActionInterval2, written here
# from the same number), so the numbers over a unit are gone before the numbers of its next step
# come.  A hit count, which comes with the blows before the result, rises far above them.
SCALE_OF_NUMBERS = 0.014
GLYPH_HEIGHT = 9 * SCALE * SCALE_OF_NUMBERS
ROW = round(GLYPH_HEIGHT / 0.77 + 0.03, 2)
# Seconds a number shows and the fade at its end; seconds from a number's start until what comes
# after it may show.
NUMBER_TIME, NUMBER_FADE = 0.9, 0.3
NUMBER_CLEAR = round(NUMBER_TIME + 0.1, 2)
# Seconds a number waits before it shows.
NUMBER_WAITS = {"FloatExp": NUMBER_CLEAR}
# Where each number starts and how far it rises while it shows.
RISE, SLOW_RISE = 0.9, 0.2
HP_START = 0.9
SP_START = HP_START + ROW
EXP_START = SP_START + RISE + ROW
# A hit count starts higher, rises higher and stays a little longer.
HIT_TIME = 1.2
NUMBER_PATHS = {"FloatHP": (HP_START, RISE), "FloatHP2": (HP_START, RISE), "FloatSP": (SP_START, RISE),
                "FloatExp": (EXP_START, SLOW_RISE), "FloatMorale": (EXP_START + SLOW_RISE + ROW, SLOW_RISE),
                "FloatHit": (3.9, 1.2)}


def glyph_size(text):
    return ((6 * len(text) + 1) * SCALE, 9 * SCALE)


def glyph_pixel(text):
    def stroke(dot_x, dot_y):
        char, column = divmod(dot_x - 1, 6)
        if not 0 <= char < len(text) or column >= 5 or not 1 <= dot_y <= 7:
            return False
        return DOTS[text[char]][dot_y - 1][column] == "1"

    def pixel(x, y):
        dot_x, dot_y = x // SCALE, y // SCALE
        if stroke(dot_x, dot_y):
            return WHITE
        if any(stroke(dot_x + dx, dot_y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
            return RING
        return KEY
    return pixel


def definition():
    lines = ["// 跳字的數字與標籤圖：十個數字、加號、SP、MOR、EXP、JEXP。"]
    for name, text in GLYPHS:
        width, height = glyph_size(text)
        lines += ["[%s]" % name, "{", "\tTexture = JumpString\\%s.bmp" % name,
                  "\tWidth = %d" % width, "\tHeight = %d" % height, "}"]
    return "\n".join(lines) + "\n"


# The string waits, shows, rises all the while it shows and fades as it ends.  A number is drawn in
# front of the battle's panels and menus (group 70, the list menus 71): the command menu is back
# beside the acting unit, over its neighbours, while the numbers of its blow rise; the help bar and
# the signboard (91) stay in front of the numbers.
NUMBER_SCRIPT = """
[{name}]
{{
	[Resource]
	{{
		[JumpString]
		{{
			Type = string
			Name = JumpString
			Data = -
			bUseBillboarding = TRUE
			dwFontSize = 1
			dwAligeText = 1
			RenderQueue = Menu
			iRenderQueueDelta = 5
			[Matrix]
			{{
				fPosY = {start}
				fScaleX = {scale}
				fScaleY = {scale}
				fScaleZ = {scale}
			}}
		}}
	}}
	[ActionList]
	{{
		[Init]
		{{
			[Wait]
			{{
				Type = Nothing
				fWorkTime = {wait}
				[Appear]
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
					fWorkTime = {time}
				}}
				[Stay]
				{{
					Type = Nothing
					fWorkTime = {stay}
					[Fade]
					{{
						Type = SetColor
						Object = JumpString
						dwColor = 0x00FFFFFF
						fWorkTime = {fade}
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


def number_script(name):
    start, rise = NUMBER_PATHS[name]
    time = HIT_TIME if name == "FloatHit" else NUMBER_TIME
    return NUMBER_SCRIPT.format(name=name, start="%g" % round(start, 2), scale=SCALE_OF_NUMBERS,
                                wait="%g" % NUMBER_WAITS.get(name, 0), rise="%g" % rise, time="%g" % time,
                                stay="%g" % round(time - NUMBER_FADE, 2), fade="%g" % NUMBER_FADE)


def action(name, lines, children=(), depth=0):
    """One action node: its leaves, then its child actions, indented under depth tabs."""
    tab = "\t" * depth
    text = "%s[%s]\n%s{\n" % (tab, name, tab)
    text += "".join("%s\t%s\n" % (tab, line) for line in lines)
    text += "".join(child(depth + 1) for child in children)
    return text + "%s}\n" % tab


def node(name, lines, *children):
    return lambda depth: action(name, lines, children, depth)


def event(name, *children):
    return node(name, [], *children)


def pose(name, pose_name, *children):
    return node(name, ["Type = SetPose", "Object = Person", "Pose = %s" % pose_name], *children)


def pause(name, time, *children):
    return node(name, ["Type = Nothing", "fWorkTime = %s" % time], *children)


def send(name, target, what):
    return node(name, ["Type = SendMessage", "Target = %s" % target, "Action = %s" % what])


def color(name, colour, time, *children, real_time=False):
    lines = ["Type = SetColor", "Object = Person", "dwColor = %s" % colour, "fWorkTime = %s" % time]
    if real_time:
        lines.append("bUseRealTime = TRUE")
    return node(name, lines, *children)


def lunge(name, position, *children):
    """The attacker closes 0.4 of the way to the target cell; PersonHoming brings it back."""
    return node(name, ["Type = SetPosition", "Object = Person",
                       "xyzPosition = #mul #sub #Parameter xyzTargetFloorPos #Parameter %s 0.4" % position,
                       "fWorkTime = 0.2"], *children)


def home(name):
    return node(name, ["Type = PersonHoming", "Object = Person", "fWorkTime = 0.2"])


def script(name, sections):
    return "[%s]\n{\n%s}\n" % (name, "".join(section(1) for section in sections))


def action_list(*events, list_name="ActionList"):
    return event(list_name, *events)


def shared_node(skill_level):
    return script("BattleScriptSys", [
        node("Parameter", ["dwSkillLevel = %d" % skill_level, "fBlowTime = 0.25"]),
        action_list(event("Init"))])


def active_template(name, position, blows):
    """The attacker strikes `blows` times, sending "[Hit]" to the struck units at each blow."""
    chain = home("Home")
    for index in range(blows, 0, -1):
        chain = node("Blow%d" % index, ["Type = Nothing", "fWorkTime = #Parameter fBlowTime"],
                     send("Strike", "[PassivePerson]", "[Hit]"), chain)
    return script(name, [action_list(event("Init", lunge("Lunge", position, chain)))])


def passive_template(hit_flash=None, real_time=False):
    # The result plays once the flinch is over.
    flinch_steps = [node("Count", ["Type = JumpResult", "Object = Person"])]
    flinch = pose("Flinch", "Hurt", pause("Hold", "0.2", pose("Recover", "Stand"), send("ToResult", "This", "[Result]")))
    hit_hit = event("HitHit", flinch, *flinch_steps)
    if hit_flash:
        hit_hit = event("HitHit", flinch, color("Flash", hit_flash, "0.15", color("Back", "0xFFFFFFFF", "0.15",
                                                                                 real_time=real_time),
                                                real_time=real_time), *flinch_steps)
    dodge = node("Sidestep", ["Type = SetPosition", "Object = Person", "xyzPosition = 0.3 , 0 , 0",
                              "fWorkTime = 0.15"], home("Back"))
    result = event("Result",
                   event("ResultLive", pose("Stand", "Stand")),
                   event("ResultDieHaveBody", node("Fall", ["Type = UpdatePersonLifeState", "Object = Person"])),
                   event("ResultDieNoBody", node("Fall", ["Type = UpdatePersonLifeState", "Object = Person"])))
    return script("PassivePerson", [action_list(event("Init"), event("Hit", hit_hit, event("HitDodge", dodge)),
                                                result)])


def call_template():
    return script("CallPerson", [action_list(event("Init", color("Appear", "0xFFFFFFFF", "0.3")))])


def battle_script(blows=1, hit_flash=None, real_time=False, extra=""):
    return (shared_node(1) + active_template("ActivePerson", "xyzActivePersonPos", blows) +
            active_template("ActivePerson2", "xyzActivePersonPos2", 1) +
            passive_template(hit_flash, real_time) + call_template() + extra)


# A file script of its own beside the persons: the target cell's marker rises while the show runs.
FIRE_MARK = """[FireMark]
{
	[ActionList]
	{
		[Init]
		{
			[Glow]
			{
				Type = Nothing
				fWorkTime = 0.3
			}
		}
	}
}
"""

# The skills whose shows differ from the plain one.  A show of two blows counts "2 HIT": only a
# flurry has it, never the plain slash, whose one blow is one strike.
OWN_SHOWS = {
    "FightGale": dict(blows=2),
    "FightFireBall": dict(hit_flash="0xFFFF6020", extra=FIRE_MARK),
    "FightHeal": dict(hit_flash="0xFF60FF60", real_time=True),
}


def fight_scripts(root):
    """The fight script names of the sample skills, read from the skill table's source."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sample-text", "Data", "StaticData00", "skill.csv")
    with open(path, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    header = rows[1]
    column = header.index("strFightScript")
    return sorted({row[column] for row in rows[2:] if len(row) > column and row[column] not in ("", "nil")})


def set_battle_parameter(root, name, value):
    """The [Battle] game parameter's line in GameData\\GameParameter.txt set to the value."""
    path = os.path.join(root, "GameData", "GameParameter.txt")
    with open(path, "rb") as f:
        text = f.read().decode("cp950")
    words = "%g" % value
    if "." not in words:
        words += ".0"
    start = text.index("[Battle]")
    line = re.compile(r"(\t%s = )[^\r\n]*" % name)
    found = line.search(text, start)
    text = text[:found.start()] + found.group(1) + words + text[found.end():]
    with open(path, "wb") as f:
        f.write(text.encode("cp950"))


def extend_file_names(root, last):
    """Entries up to number last, the new ones "none", so that set_file_name finds them."""
    path = os.path.join(root, "GameData", "GameFileName.txt")
    with open(path, "rb") as f:
        text = f.read().decode("cp950")
    lines = text.rstrip("\r\n").split("\r\n")
    numbers = [int(line.split("=")[0]) for line in lines if line[:1].isdigit()]
    lines += ["%d = none" % number for number in range(max(numbers) + 1, last + 1)]
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp950"))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    data = os.path.join(root, "GameData")
    for name, text in GLYPHS:
        width, height = glyph_size(text)
        write(os.path.join(root, "Texture", "JumpString", name + ".bmp"), bmp24(width, height, glyph_pixel(text)))
    write(os.path.join(data, "FloatNumber.txt"), crlf(definition()))
    set_battle_parameter(root, "fPersonActionInterval2", NUMBER_CLEAR)
    extend_file_names(root, max(number for number, _ in NUMBER_SCRIPTS))
    for number, name in NUMBER_SCRIPTS:
        write(os.path.join(data, "script", name + ".txt"), crlf(number_script(name)))
        set_file_name(root, number, "Script\\%s.txt" % name)
    write(os.path.join(data, "BattleScript", "1000.txt"), crlf(battle_script()))
    for name in fight_scripts(root):
        write(os.path.join(data, "BattleScript", name), crlf(battle_script(**OWN_SHOWS.get(name, {}))))


if __name__ == "__main__":
    main()
