#!/usr/bin/env python3
"""Makes the battle of the campaign's last mission (mission 3): the guardian of the sunken-bell
ruins, met at place 3, and its event script battle\\battle0003.txt.

    tools/make_sample_last_battle.py [sample folder]     (default: sample/)

The guardian (static person 45, tools/make_sample_persons.py) stands right in front of the party
on the sample battle field (8 x 8, index = row * 8 + column).  Its blow (skill 20) cannot be
answered and it never strikes back itself, so a party that only waits falls, and one that attacks
with everything brings it down first.  Its victory finishes the mission; the mission's reward
(mission0003.txt, tools/make_sample_scripts.py) then plays the ending scene over the field, whose
last line, over the ship homeward, ends the play-through and tells what the save of the next one
carries.  A lost battle
goes back to the title, where the backup taken at the battle's start gives it another try.
"""
import os
import sys

from PIL import Image, ImageDraw

from make_sample_battle_menus import CAPTION_SIZE, ICON_SIZE, write_animation, write_picture
from make_sample_content import bmp24, crlf, write
from make_sample_dialogue import action, child, resource, scene
from make_sample_labels import WHITE, words_at

GUARDIAN = 45
# The guardian's blow (skill.csv): its caption and icon, as the sample's other skills have them.
GUARDIAN_SKILL = 20
BRONZE = (160, 110, 50)
GUARDIAN_LEVEL = 1
# The party on row 1, columns 1 and 2; the guardian at column 1, row 2, facing them.
LEADER_FLOOR, COMPANION_FLOOR, GUARDIAN_FLOOR = 9, 10, 17
WIN, LOSE = "擊倒沉鐘守衛", "我方全員倒下"

BATTLE_SCRIPT = """
-- 最後一戰：沉鐘遺跡的守衛擋在古鐘前。
function OnInitiate()
  DataBattle:SetString("strSceneFile", "Scene\\\\Battle.sce")
  DataBattle:SetString("strMusicFile", "Music\\\\theme.ogg")
  DataBattle:SetString("strWinCondition", "%(win)s")
  DataBattle:SetString("strLoseCondition", "%(lose)s")
  Battle_PersomAppear(define.Team_Player, 1, %(leader)d, 0)
  Battle_PersomAppear(define.Team_Player, 2, %(companion)d, 0)
  Battle_CopyPersomAppear(define.Team_Static, %(guardian)d, define.Team_Enemy1, 1, %(level)d, true, %(floor)d, 2)
end

function OnRoundStart(table)
end

function OnBeforeAction(table)
end

function OnBeforeAttack(table)
end

function OnChangeHP(table)
end

function OnAfterMove(table)
end

function OnPersonDie(table)
  if Battle_GetTeamLivePersonCount(define.Team_Enemy1) == 0 then
    Battle_Victory()
  elseif Battle_GetTeamLivePersonCount(define.Team_Player) == 0 then
    Battle_Defeat()
  end
end

-- The mission's reward ends the play-through.
function OnVictory()
  BattleFlag[1] = BattleFlag[1] + 1
  FinishBranchMission()
end

-- Back to the title: the backup of the battle's start may be loaded from there.
function OnDefeat()
  BattleFlag[2] = BattleFlag[2] + 1
  ChangeProcedure("begin")
end
""" % {"win": WIN, "lose": LOSE, "leader": LEADER_FLOOR, "companion": COMPANION_FLOOR, "guardian": GUARDIAN,
       "level": GUARDIAN_LEVEL, "floor": GUARDIAN_FLOOR}

# The ending: the hero and the captain (rows 3 and 2 of the dialogue person data) over the field;
# then the ship homeward over the whole screen, and the captain's last line over it while the game
# turns to the next play-through.  The game complete waits for the scene's end to offer its save,
# whose screen pictures the screen as it stands then: the slot of the cleared game shows the ship
# homeward, where the loading picture of the turn would stand without the scene.
ENDING_SCENE = "Dialogue\\Ending.txt"
ENDING_TEXT_FILE = "Dialogue\\EndingText.txt"
HERO, CAPTAIN = 3, 2
# The homeward picture: a dusk sky over the sea, the ship's dark shape on the horizon, named in the
# sky; behind the talk box (depths 30 to 50), whose lines it leaves readable.
HOMEWARD = "Ending\\Homeward"
HOMEWARD_SIZE = (800, 600)
HORIZON = 330
DUSK, SEA, SHIP = (210, 130, 80), (30, 80, 120), (50, 35, 30)
HULL = [(560, 318), (680, 318), (662, 340), (578, 340)]
SAIL = [(616, 250), (616, 314), (664, 314)]
HOMEWARD_NAME, HOMEWARD_NAME_PLACE, HOMEWARD_NAME_SIZE = "歸航", (400, 150), 72
HOMEWARD_DEPTH = 60
ENDING_TEXT = """
守衛倒下了……古鐘再也不會響起。
全部任務完成，這趟航行到此結束！
下一輪冒險難度提高一級，金錢、道具與技能都會帶過去，隊伍從一級重新出發。\\n選一個欄位存檔，之後從標題讀取就能出航。
"""


def ending_run(depth):
    """The mission's end over the field; then at once the homeward picture, the play-through's end
    and the last line, which plays on over the picture once the game has turned."""
    homeward = child("Homeward", ["Type = SetShow", "Object = Homeward", "bShow = TRUE"])
    complete = child("Complete", ["Type = LoadScriptString", "Script = GameComplete()"])
    carried = child("Carried", ["Type = Dialogue", "dwPerson = %d" % CAPTAIN, "dwTalk = 2"])
    over = child("Over", ["Type = Dialogue", "dwPerson = %d" % CAPTAIN, "dwTalk = 1"], [homeward, complete, carried])
    return action("Silence", depth, ["Type = Dialogue", "dwPerson = %d" % HERO, "dwTalk = 0"], [over])


def homeward_object():
    return "Homeward", resource("Homeward", "ani", ["AniName = %s.ant" % HOMEWARD, "bPlay = FALSE"], 0, 0, HOMEWARD_DEPTH)


def write_homeward(root):
    width, height = HOMEWARD_SIZE
    write_animation(root, HOMEWARD, width, height, (-width // 2, height // 2), [DUSK])
    image = Image.new("RGB", HOMEWARD_SIZE, DUSK)
    image.paste(SEA, (0, HORIZON, width, height))
    draw = ImageDraw.Draw(image)
    draw.polygon(HULL, fill=SHIP)
    draw.polygon(SAIL, fill=SHIP)
    words_at(image, HOMEWARD_NAME, HOMEWARD_NAME_SIZE, WHITE, HOMEWARD_NAME_PLACE, "mm")
    write_picture(root, HOMEWARD + "0.bmp", image)


# The conditions are Big5 inside Lua strings: none of their bytes may read as a backslash.
assert b"\\" not in (WIN + LOSE).encode("cp950")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    write(os.path.join(root, "Data", "StaticData", "script", "battle", "battle0003.txt"), crlf(BATTLE_SCRIPT))
    game_data = os.path.join(root, "GameData")
    write(os.path.join(game_data, ENDING_TEXT_FILE.replace("\\", os.sep)), crlf(ENDING_TEXT))
    write(os.path.join(game_data, ENDING_SCENE.replace("\\", os.sep)),
          scene(ENDING_TEXT_FILE, "Face\\Hero.ant", [], ending_run, hidden=[homeward_object()]))
    write_homeward(root)
    write(os.path.join(root, "Texture", "icon", "skill", "%04d.bmp" % GUARDIAN_SKILL), bmp24(*ICON_SIZE, lambda x, y: BRONZE))
    write_animation(root, "skillname\\%04d" % GUARDIAN_SKILL, *CAPTION_SIZE, (-100, 20), [BRONZE, BRONZE])


if __name__ == "__main__":
    main()
