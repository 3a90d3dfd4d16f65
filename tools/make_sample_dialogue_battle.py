#!/usr/bin/env python3
"""Makes the sample's dialogue battle, the one mission 2 plays in the mist wood: its battle script,
which sets the field and lets the units appear, and its scene, in which the hero and the mist
shade talk, walk and part before the party sails on.  Also the two speakers' faces.

    tools/make_sample_dialogue_battle.py [sample folder]     (default: sample/)

The speakers are rows 3 and 4 of the dialogue person data (tools/make_sample_dialogue.py).  The
scene names the battle's units as the dialogue does ("Player0001", "Enemy10001"); its last step
queues the change to the world map, so the battle ends where the scene does.
"""
import os
import sys

from make_sample_content import bmp24, crlf, write
from make_sample_dialogue import (FACE_SCALE, FACE_SIDE, action, ant, child, flat, pic_line, resource, show_actions,
                                  talk_box_resources)

BATTLE_SCRIPT_NAME = "battle0002.txt"
SCENE = "Dialogue\\Mistwood.txt"
TEXT = "Dialogue\\MistwoodText.txt"

# The shade's static person (tools/make_sample_persons.py): its own, not a monster's.
STRANGER = 46

# Rows of the dialogue person data, and each speaker's one face page.
HERO, SHADE = 3, 4
FACES = [("Hero", (220, 200, 170)), ("MistShade", (120, 110, 160))]

TALK = """
這裡就是霧林……鐘聲是從哪裡傳來的？
離開這片樹林，旅人。
我們是來查明鐘聲的！
鐘聲……會在沉鐘遺跡再次響起。
"""

# The sample battle floor is eight cells wide: the hero walks from cell 9 four rows on to 41, the
# shade steps back from 53 to 61; both walks go straight along a column.
HERO_START, HERO_STOP = 9, 41
SHADE_START, SHADE_STOP = 53, 61

BATTLE_SCRIPT = """
-- 對話戰鬥：霧林。主角與霧影交談，劇情由對話場景推進並結束。
function OnInitiate()
  DataBattle:SetString("strSceneFile", "Scene\\\\Battle.sce")
  DataBattle:SetString("strMusicFile", "Music\\\\theme.ogg")
  Battle_PersomAppear(define.Team_Player, 1, %(hero)d, 0)
  Battle_PersomAppear(define.Team_Player, 2, %(partner)d, 0)
  Battle_CopyPersomAppear(define.Team_Static, %(stranger)d, define.Team_Enemy1, 1, 4, true, %(shade)d, 2)
  DialogueScript("%(scene)s")
end
""" % {"hero": HERO_START, "partner": HERO_START + 1, "shade": SHADE_START, "stranger": STRANGER, "scene": SCENE.replace("\\", "\\\\")}


def line(name, person, talk, children=()):
    return child(name, ["Type = Dialogue", "dwPerson = %d" % person, "dwTalk = %d" % talk], children)


def walk(name, unit, floor, children=()):
    return child(name, ["Type = PersonToFloor", "Object = %s" % unit, "dwFloorIdx = %d" % floor], children)


def run(depth):
    """One line after another; each walk waits for the line before it and the next line for the walk."""
    end = child("ToMap", ["Type = LoadScriptString", 'Script = ChangeProcedure("map")'])
    omen = line("Omen", SHADE, 3, [end])
    step_back = walk("StepBack", "Enemy10001", SHADE_STOP, [omen])
    answer = line("Answer", HERO, 2, [step_back])
    approach = walk("Approach", "Player0001", HERO_STOP, [answer])
    warn = line("Warn", SHADE, 1, [approach])
    return action("Arrive", depth, ["Type = Dialogue", "dwPerson = %d" % HERO, "dwTalk = 0"], [warn])


def scene():
    lines = ["// 對話戰鬥的場景：霧林裡的相遇。", "[Dialogue]", "{", "\t[Sys]", "\t{", "\t\tDialogueFile = %s" % TEXT,
             "\t}", "\t[Resource]", "\t{"]
    lines += talk_box_resources("Face\\Hero.ant")
    lines += ["\t}", "\t[ActionList]", "\t{", "\t\t[Init]", "\t\t{"]
    lines += show_actions(["FrameA", "PortraitA", "NameA", "TalkA"])
    lines += run(3)
    lines += ["\t\t}", "\t}", "}"]
    return crlf("\n".join(lines) + "\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    for name, colour in FACES:
        write(os.path.join(root, "AniTexture", "face", name + "0.bmp"), bmp24(FACE_SIDE, FACE_SIDE, flat(colour)))
        page = (1000, FACE_SIDE * FACE_SCALE / 2, pic_line("Face\\%s0.bmp" % name, FACE_SCALE))
        write(os.path.join(root, "Ani", "face", name + ".ant"), ant(name, [page]))
    game_data = os.path.join(root, "GameData")
    write(os.path.join(game_data, TEXT.replace("\\", os.sep)), crlf(TALK))
    write(os.path.join(game_data, SCENE.replace("\\", os.sep)), scene())
    script = os.path.join(root, "Data", "StaticData", "script", "battle", BATTLE_SCRIPT_NAME)
    write(script, crlf(BATTLE_SCRIPT))


if __name__ == "__main__":
    main()
