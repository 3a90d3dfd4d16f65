#!/usr/bin/env python3
"""Makes the sample's dialogue scenes: the speakers' person data, their faces (one page per
expression), the talk box's frame, the "next" arrow and the option highlight, and two scenes with
their text files.

    tools/make_sample_dialogue.py [sample folder]     (default: sample/)

Pictures are flat colours that read-backs can tell apart.  The scenes are read from the game data
("GameData\\Dialogue\\..."); scripts queue them by the names HARBOUR_SCENE and FAREWELL_SCENE.
"""
import os
import sys

from make_sample_content import bmp24, crlf, write

HARBOUR_SCENE = "Dialogue\\Harbour.txt"
FAREWELL_SCENE = "Dialogue\\Farewell.txt"

# Speakers: the face animation and one colour per expression page (normal, glad, cross).
FACE_SIDE = 48
FACE_SCALE = 2
SPEAKERS = [
    ("Sailor", [(200, 120, 60), (230, 170, 90), (150, 60, 40)]),
    ("Merchant", [(60, 120, 200), (90, 170, 230), (40, 60, 150)]),
    ("Captain", [(70, 150, 70), (120, 210, 120), (40, 90, 40)]),
]

# One speaker a line: name colour, name, face.  The colours are written in both number forms and
# the separators mixed, as hand-written person data has them.
PERSON_DATA = """
0xFFFFE080 , 水手 , Face\\Sailor.ant
4286628095\t商人\tFace\\Merchant.ant
0XFFA0FFA0 (船長) Face\\Captain.ant
0xFFFFFFFF , 林曉風 , Face\\Hero.ant
0xFFB4A0FF , 霧影 , Face\\MistShade.ant
"""

# The squares' people (Square.csv): script stem, name, face and line.  Each speaks in a scene of
# its own, "Dialogue\\Square\\<stem>.txt", as speaker SQUARE_FIRST_PERSON + its place here.  A
# line that asks a question carries its options as rows of its own (SQUARE_REPLIES answers them).
SQUARE_PERSONS = [
    ("Fisher", "漁夫老陳", "Sailor", "今天的魚特別多。"),
    ("FlowerGirl", "賣花的小女孩", "Merchant", "這是今天剛摘的花，送你一朵好嗎？\\n收下\\n不用了"),
    ("Elder", "霧林村長", "Captain", "霧林村歡迎你。"),
    ("Sailor", "水手阿海", "Sailor", "港口的風很大。"),
    ("Merchant", "行商老王", "Merchant", "東邊的商路又通了。"),
    ("Guard", "碼頭守衛", "Captain", "晚上不要到碼頭去。"),
    ("Child", "港口的孩子", "Sailor", "我長大也要出海！"),
    ("Bard", "吟遊詩人", "Merchant", "來聽一首歌吧。"),
    ("Hunter", "獵人阿山", "Captain", "森林裡有怪物出沒。"),
]
SQUARE_FIRST_PERSON = 5
# The answers to a square person's options, one per option row, by the person's script stem; they
# follow the persons' lines in the square's text file.
SQUARE_REPLIES = {
    "FlowerGirl": ["謝謝你收下！祝你一路平安。", "那下次再來看花喔。"],
}
SQUARE_TEXT_FILE = "Dialogue\\SquareText.txt"


def square_scene_name(stem):
    return "Dialogue\\Square\\%s.txt" % stem


# The campfire's companions (favortalk.csv): script stem, name, face and line.  Each talk is a scene
# of its own, "Dialogue\\Favor\\<stem>.txt", that goes back to the town at its end; the speakers
# follow the squares' people.
FAVOR_TALKS = [
    ("Ryan", "萊恩", "Captain", "劍要常磨，人也一樣。"),
    ("Mira", "米拉", "Merchant", "要不要聽我說個笑話？"),
    ("Nova", "諾娃", "Sailor", "明天也要早起喔。"),
    ("Glen", "葛倫", "Captain", "當年我在海上的時候啊！"),
]
FAVOR_FIRST_PERSON = SQUARE_FIRST_PERSON + len(SQUARE_PERSONS)
FAVOR_TEXT_FILE = "Dialogue\\FavorText.txt"


def favor_scene_name(stem):
    return "Dialogue\\Favor\\%s.txt" % stem


# What the captain tells when a place has nothing to do or a reward is paid: script stem and line.
# Each is a scene of its own, "Dialogue\\Notice\\<stem>.txt".
NOTICES = [
    ("Ruins", "遺跡的入口被落石封住了，現在還進不去。"),
    ("Reward0002", "委託完成！得到報酬 500 G 與野菇湯 x3。"),
    ("Reward0001", "委託完成！得到報酬 300 G 與回復藥草 x3。"),
    ("Reward0003", "委託完成！得到報酬 1200 G 與紅蓮刻紋 x1。"),
    ("Way0003", "沉鐘遺跡在銀帆港的東南方，就是小地圖上的紅點。"),
]
NOTICE_SPEAKER = 2
NOTICE_TEXT_FILE = "Dialogue\\NoticeText.txt"


def notice_scene_name(stem):
    return "Dialogue\\Notice\\%s.txt" % stem


# The talk box across the bottom of the screen: page 0 for the crew, page 1 for the captain.
FRAME_SIZE = (190, 40)
FRAME_SCALE = 4
FRAME_COLOURS = [(20, 30, 80), (70, 25, 25)]
FRAME_Y = -210

# The favour talk's scenes play over the campfire, whose message box fills the screen's bottom
# from y -119 and whose member rows reach down to y 64: their talk box stands between the two.
FAVOR_RAISE = 180

# The "next" arrow blinks; the option highlight is a translucent bar one row high, its top-left
# corner at the animation's origin so that it lies over the row it marks.
ARROW_SIDE = 16
ARROW_COLOURS = [(255, 230, 80), (160, 130, 40)]
HIGHLIGHT_SIZE = (49, 23)
HIGHLIGHT_SCALE_X = 10
HIGHLIGHT_COLOUR = (255, 255, 192)

# The scene's strings: the line's rows are 23 high and 480 wide.
TALK_X, TALK_Y = -240, -168
# The speaker's name stands inside the frame's top edge, above the first line.
NAME_Y = -146
TALK_WIDTH = 480

HARBOUR_TEXT = """
歡迎來到港口，旅人。\\n船明天早上出發。
#Color 0xFFFFE080#貨物#Color 0xFFFFFFFF#都準備好了。
要一起出航嗎？\\n一起出航\\n留在港口
好，明天見！
那就留在港口，好好逛逛吧。
"""

# Said as the mission to the misty wood is taken: where to go, and what ends it.
FAREWELL_TEXT = """
一路順風！\\n往西北方航行到霧林村查明鐘聲，委託就完成了。
"""


def flat(colour):
    return lambda x, y: colour


def page_line(milliseconds, radius):
    """No message, no sound, one picture; the sphere is the picture's."""
    return "%d 0 0 -1 1 0.000000 0.000000 0.000000 %f" % (milliseconds, radius)


def pic_line(image, scale_x, scale_y=None, x=0.0, y=0.0, blend=False, colour="FFFFFFFF"):
    """The picture centred on (x, y), scale_x by scale_y times its size."""
    scale_y = scale_x if scale_y is None else scale_y
    return "%s 1 %d 0 0 0 %d 0 0 0 1 %f %f 0 4 4 %d 5 6 %s" % (image, scale_x, scale_y, x, y, 1 if blend else 0,
                                                                colour)


def ant(title, pages):
    """pages: (milliseconds, radius, picture line) for each page."""
    lines = [str(len(pages)), title]
    for milliseconds, radius, pic in pages:
        lines += [page_line(milliseconds, radius), pic]
    return crlf("\n".join(lines) + "\n")


def resource(name, kind, keys, x=0, y=0, z=0):
    """A screen object of the script at (x, y), drawn at depth z (nearer when lower)."""
    lines = ["\t\t[%s]" % name, "\t\t{", "\t\t\tType = %s" % kind, "\t\t\tName = %s" % name,
             "\t\t\tCoordinateSystem = Screen"]
    lines += ["\t\t\t%s" % key for key in keys]
    return lines + ["\t\t\t[Matrix]", "\t\t\t{", "\t\t\t\tfPosX = %d" % x, "\t\t\t\tfPosY = %d" % y,
                    "\t\t\t\tfPosZ = %d" % z, "\t\t\t}", "\t\t}"]


def talk_box_resources(face, raise_by=0):
    """FrameA, PortraitA, NameA and TalkA, raise_by above their usual place; the pictures hold
    still on the page a command sets."""
    lines = resource("FrameA", "ani", ["AniName = menu\\TalkFrame.ant", "bPlay = FALSE"], 0, FRAME_Y + raise_by, 50)
    lines += resource("PortraitA", "ani", ["AniName = %s" % face, "bPlay = FALSE"], -310, FRAME_Y + raise_by, 40)
    lines += resource("NameA", "string", ["Data = ", "dwFontSize = 1", "fLineMaxLength = 300"], TALK_X,
                      NAME_Y + raise_by, 30)
    lines += resource("TalkA", "string", ["Data = ", "bAutoLineFeed = TRUE", "fLineMaxLength = %d" % TALK_WIDTH,
                                          "fLineInterval = 23"], TALK_X, TALK_Y + raise_by, 30)
    return lines


def show_actions(names):
    lines = []
    for name in names:
        lines += ["\t\t\t[Show%s]" % name, "\t\t\t{", "\t\t\t\tType = SetShow", "\t\t\t\tObject = %s" % name,
                  "\t\t\t\tbShow = TRUE", "\t\t\t}"]
    return lines


def action(name, depth, keys, children=()):
    tabs = "\t" * depth
    lines = [tabs + "[%s]" % name, tabs + "{"] + [tabs + "\t" + key for key in keys]
    for child in children:
        lines += child(depth + 1)
    return lines + [tabs + "}"]


def child(name, keys, children=()):
    return lambda depth: action(name, depth, keys, children)


def scene(text_file, face, objects, run, raise_by=0, hidden=()):
    """objects: (name, resource lines) of the scene's own objects beside the talk box's, shown from
    its start; hidden: the same, left for the run to show."""
    lines = ["// 對話場景：說話者的臉、名字與對話框。", "[Dialogue]", "{", "\t[Sys]", "\t{",
             "\t\tDialogueFile = %s" % text_file, "\t}", "\t[Resource]", "\t{"]
    lines += talk_box_resources(face, raise_by)
    for _, object_lines in list(objects) + list(hidden):
        lines += object_lines
    lines += ["\t}", "\t[ActionList]", "\t{", "\t\t[Init]", "\t\t{"]
    lines += show_actions(["FrameA", "PortraitA", "NameA", "TalkA"] + [name for name, _ in objects])
    lines += run(3)
    lines += ["\t\t}", "\t}", "}"]
    return crlf("\n".join(lines) + "\n")


# Said as the party chooses to stay: the main script then sends it to the harbour town, not to sea,
# after the battle (tools/make_sample_scripts.py).
STAY_SCRIPT = "GameFlag[2] = 1"


def harbour_run(depth):
    """The sailor greets, the merchant answers, the sailor asks; row 1 brings the captain's answer
    (the party sails after the battle), row 2 the merchant's farewell (it stays in the harbour).
    Each speaker's face is set as the line starts: the face stands in the talk box (face_object),
    over the portrait."""
    sail = child("Sail", ["dwConditionOfStart = 1", "Type = SetFace", "dwPersonIdx = 2"], [
        child("Stern", ["Type = SetExpression", "dwExpression = 2"]),
        child("Answer", ["Type = Talk", "dwPersonIdx = 2", "dwPage = 1", "dwTalk = 3"]),
    ])
    stay = child("Stay", ["dwConditionOfStart = 2", "Type = SetFace", "dwPersonIdx = 1"], [
        child("Farewell", ["Type = Talk", "dwPersonIdx = 1", "dwTalk = 4"]),
        child("Remember", ["Type = LoadScriptString", "Script = %s" % STAY_SCRIPT]),
    ])
    ask = child("Ask", ["Type = SetFace", "dwPersonIdx = 0"], [
        child("Question", ["Type = Option", "dwPersonIdx = 0", "dwPage = 0", "dwTalk = 2", "dwItemCoun = 2"],
              [sail, stay]),
    ])
    reply = child("Reply", ["Type = SetFace", "dwPersonIdx = 1"], [
        child("Smile", ["Type = SetExpression", "dwExpression = 1"]),
        child("Answer", ["Type = Talk", "dwPersonIdx = 1", "dwTalk = 1"], [ask]),
    ])
    return action("Greeting", depth, ["Type = SetFace", "dwPersonIdx = 0"], [
        child("Glad", ["Type = SetExpression", "dwExpression = 1"]),
        child("Welcome", ["Type = Dialogue", "dwPerson = 0", "dwExpression = 1", "dwTalk = 0"], [reply]),
    ])


def farewell_run(depth):
    return action("Farewell", depth, ["Type = Dialogue", "dwPerson = 2", "dwTalk = 0"])


def square_reply_lines():
    """The replies' line numbers in the square's text file, by script stem."""
    numbers, line = {}, len(SQUARE_PERSONS)
    for stem, _, _, _ in SQUARE_PERSONS:
        replies = SQUARE_REPLIES.get(stem, [])
        numbers[stem] = list(range(line, line + len(replies)))
        line += len(replies)
    return numbers


def square_run(index):
    """The person's line; a question is asked as an option of its rows, each row answered."""
    stem = SQUARE_PERSONS[index][0]
    person = SQUARE_FIRST_PERSON + index
    replies = square_reply_lines()[stem]
    if not replies:
        return lambda depth: action("Talk", depth, ["Type = Dialogue", "dwPerson = %d" % person, "dwTalk = %d" % index])
    answers = [child("Answer%d" % (row + 1), ["dwConditionOfStart = %d" % (row + 1), "Type = Talk",
                                              "dwPersonIdx = %d" % person, "dwTalk = %d" % line])
               for row, line in enumerate(replies)]
    ask = child("Ask", ["Type = Option", "dwPersonIdx = %d" % person, "dwTalk = %d" % index,
                        "dwItemCoun = %d" % len(replies)], answers)
    return lambda depth: action("Talk", depth, ["Type = Dialogue", "dwPerson = %d" % person], [ask])


def favor_run(index):
    back = child("ToTown", ["Type = LoadScriptString", 'Script = ChangeProcedure("city")'])
    return lambda depth: action("Talk", depth, ["Type = Dialogue", "dwPerson = %d" % (FAVOR_FIRST_PERSON + index),
                                                "dwTalk = %d" % index], [back])


def notice_run(index):
    return lambda depth: action("Notice", depth, ["Type = Dialogue", "dwPerson = %d" % NOTICE_SPEAKER,
                                                  "dwTalk = %d" % index])


def face_object():
    """The face SetFace and SetExpression change: on the talk box's portrait, nearer than it."""
    return "FaceA", resource("FaceA", "ani", ["AniName = Face\\Sailor.ant", "bPlay = FALSE"], -310, FRAME_Y, 35)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    textures = os.path.join(root, "AniTexture")
    anis = os.path.join(root, "Ani")
    game_data = os.path.join(root, "GameData")

    # Into the one "face" folder the battle's faces use too: the game matches names without case,
    # so two folders apart only by case would hide one another.
    for name, colours in SPEAKERS:
        pages = []
        for page, colour in enumerate(colours):
            image = "Face\\%s%d.bmp" % (name, page)
            write(os.path.join(textures, "face", "%s%d.bmp" % (name, page)), bmp24(FACE_SIDE, FACE_SIDE, flat(colour)))
            pages.append((1000, FACE_SIDE * FACE_SCALE / 2, pic_line(image, FACE_SCALE)))
        write(os.path.join(anis, "face", name + ".ant"), ant(name, pages))

    width, height = FRAME_SIZE
    frame_pages = []
    for page, colour in enumerate(FRAME_COLOURS):
        write(os.path.join(textures, "menu", "TalkFrame%d.bmp" % page), bmp24(width, height, flat(colour)))
        frame_pages.append((1000, width * FRAME_SCALE / 2, pic_line("menu\\TalkFrame%d.bmp" % page, FRAME_SCALE)))
    write(os.path.join(anis, "menu", "TalkFrame.ant"), ant("對話框", frame_pages))

    arrow_pages = []
    for page, colour in enumerate(ARROW_COLOURS):
        write(os.path.join(textures, "menu", "TalkNext%d.bmp" % page), bmp24(ARROW_SIDE, ARROW_SIDE, flat(colour)))
        arrow_pages.append((300, ARROW_SIDE / 2, pic_line("menu\\TalkNext%d.bmp" % page, 1)))
    write(os.path.join(anis, "menu", "TalkNext.ant"), ant("下一句", arrow_pages))

    width, height = HIGHLIGHT_SIZE
    write(os.path.join(textures, "menu", "TalkSelect.bmp"), bmp24(width, height, flat(HIGHLIGHT_COLOUR)))
    bar = pic_line("menu\\TalkSelect.bmp", HIGHLIGHT_SCALE_X, 1, width * HIGHLIGHT_SCALE_X / 2, -height / 2,
                   blend=True, colour="60FFFFFF")
    write(os.path.join(anis, "menu", "TalkSelect.ant"), ant("選項", [(1000, width * HIGHLIGHT_SCALE_X / 2, bar)]))

    square_speakers = "".join("0xFFFFFFFF , %s , Face\\%s.ant\n" % (name, face)
                              for _, name, face, _ in SQUARE_PERSONS + FAVOR_TALKS)
    write(os.path.join(game_data, "Dialogue", "DialoguePersonData.txt"), crlf(PERSON_DATA + square_speakers))
    write(os.path.join(game_data, FAVOR_TEXT_FILE.replace("\\", os.sep)),
          crlf("".join(line + "\n" for _, _, _, line in FAVOR_TALKS)))
    for index, (stem, _, face, _) in enumerate(FAVOR_TALKS):
        write(os.path.join(game_data, favor_scene_name(stem).replace("\\", os.sep)),
              scene(FAVOR_TEXT_FILE, "Face\\%s.ant" % face, [], favor_run(index), FAVOR_RAISE))
    replies = [reply for stem, _, _, _ in SQUARE_PERSONS for reply in SQUARE_REPLIES.get(stem, [])]
    write(os.path.join(game_data, SQUARE_TEXT_FILE.replace("\\", os.sep)),
          crlf("".join(line + "\n" for line in [person[3] for person in SQUARE_PERSONS] + replies)))
    for index, (stem, _, face, _) in enumerate(SQUARE_PERSONS):
        write(os.path.join(game_data, square_scene_name(stem).replace("\\", os.sep)),
              scene(SQUARE_TEXT_FILE, "Face\\%s.ant" % face, [], square_run(index)))
    write(os.path.join(game_data, NOTICE_TEXT_FILE.replace("\\", os.sep)),
          crlf("".join(line + "\n" for _, line in NOTICES)))
    for index, (stem, _) in enumerate(NOTICES):
        write(os.path.join(game_data, notice_scene_name(stem).replace("\\", os.sep)),
              scene(NOTICE_TEXT_FILE, "Face\\Captain.ant", [], notice_run(index)))
    write(os.path.join(game_data, "Dialogue", "HarbourText.txt"), crlf(HARBOUR_TEXT))
    write(os.path.join(game_data, "Dialogue", "FarewellText.txt"), crlf(FAREWELL_TEXT))
    write(os.path.join(game_data, HARBOUR_SCENE.replace("\\", os.sep)),
          scene("Dialogue\\HarbourText.txt", "Face\\Sailor.ant", [face_object()], harbour_run))
    write(os.path.join(game_data, FAREWELL_SCENE.replace("\\", os.sep)),
          scene("Dialogue\\FarewellText.txt", "Face\\Captain.ant", [], farewell_run))


if __name__ == "__main__":
    main()
