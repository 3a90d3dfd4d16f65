#!/usr/bin/env python3
"""Makes the sample campaign's Lua scripts: the main script, the scripts of missions 1 to 3, the
shared library, the battle event script of the first battle and the script of the crystal shop's
site.

    tools/make_sample_scripts.py [sample folder]     (default: sample/)

Every script is read below "script\\" of the static data, so the names the scripts and records give
are relative to that folder.  The scripts keep to what Lua 5.0 and 5.1 both run (no "for k, v in t",
no nested long strings, no table.setn); their texts are written in Big5, where a character whose
second byte is 0x5C (a backslash) may stand in a string only with that byte doubled: the scripts
keep Chinese to their comments.
"""
import os
import sys

from make_sample_content import crlf, write

# The campaign's start: the main script offers the branch missions still open (lib.txt), and on the
# first start of a play-through it takes on mission 1 at once; later starts send the party to the
# world map, or once to the harbour town (place 1) when the party chose to stay there in mission 1's
# harbour scene (tools/make_sample_dialogue.py).
MAIN_SCRIPT = """
-- 主線劇本：新遊戲開始與每個任務結束後，安排下一步。
-- GameFlag[1] 數著主線被告知開始任務的次數。
-- GameFlag[2] 為 1：在港口選了留下，下一步回到港口的城鎮，不出航。
dofile("lib.txt")
MainScriptLoaded = 1

function OnStartMission()
  GameFlag[1] = GameFlag[1] + 1
  OfferOpenMissions()
  if GameFlag[1] == 1 then
    AcceptMission(1)
  elseif GameFlag[2] == 1 then
    GameFlag[2] = 0
    LoadPlaceScript(1)
  else
    ChangeProcedure("map")
  end
end
"""

# What every script may use: dofile("lib.txt") defines it in the calling state.
LIB_SCRIPT = """
-- 共用函式：任務腳本與主線劇本以 dofile("lib.txt") 載入。

-- The consulate offers exactly these missions, in this order.
function OfferMissions(Missions)
  ClearBranchMission()
  for i, nMissionID in ipairs(Missions) do
    AddBranchMission(nMissionID)
  end
end

-- The branch missions in the order the campaign tells them.  The consulate offers those not yet
-- done; the last, whose reward ends the play-through, only once every other is done, so that the
-- ending's words hold.
BranchMissions = {2, 3}

-- A mission's reward marks it done, for the rest of the play-through.
function SetMissionDone(nMissionID)
  GameFlag[100 + nMissionID] = 1
end

function IsMissionDone(nMissionID)
  return GameFlag[100 + nMissionID] == 1
end

function OfferOpenMissions()
  local Open = {}
  local bOthersOpen = false
  for i, nMissionID in ipairs(BranchMissions) do
    local bLast = BranchMissions[i + 1] == nil
    if not IsMissionDone(nMissionID) then
      if not (bLast and bOthersOpen) then table.insert(Open, nMissionID) end
      bOthersOpen = true
    end
  end
  OfferMissions(Open)
end

-- Counts one more of a mission flag.
function CountFlag(nFlag)
  MissionFlag[nFlag] = MissionFlag[nFlag] + 1
end

-- The chapter the save slots name.
function SetChapter(strChapter)
  DataMain:SetString("strChapter", strChapter)
end

-- The place the world map marks red (its small map's red dot) as the mission's goal; -1 for none.
function MarkMissionPlace(nPlaceID)
  DataMap:SetLong("nRedMissionFlag", nPlaceID)
end

-- Money of the party, never below nothing.
function AddMoney(nAmount)
  local nMoney = DataMain:GetLong("nMoney") + nAmount
  if nMoney < 0 then nMoney = 0 end
  DataMain:SetLong("nMoney", nMoney)
end
"""

# Mission flags of every mission: 1 accepted, 2 cities entered, 3 times on the world map, 4 the last
# site, 5 the last place, 6 battles won, 7 the mission's own scene played.  While a mission is
# current its script hears of every site and place entered in place of their own scripts: missions
# that leave the towns open hand the entries on to them.
MISSION_EVENTS = """
function OnEnterCity()
  CountFlag(2)
end

function OnEnterMap()
  CountFlag(3)
%(map)s
end

function OnEnterSite(nSiteID)
  MissionFlag[4] = nSiteID
%(site)s
end

function OnEnterPlace(nPlaceID)
  MissionFlag[5] = nPlaceID
%(place)s
end

function OnBattleVictory()
  CountFlag(6)
%(victory)s
end

function OnGetReward()
%(reward)s
end
"""

# The chapter a save's slot names: each mission begins its own (the new game's record names the
# first too, and so does a play-through carried from a cleared one).  Big5 inside Lua strings: none
# of their bytes may read as a backslash.
CHAPTERS = {1: "序章　啟航", 2: "第一章　霧林的呼喚", 3: "終章　沉鐘遺跡"}
assert not any(b"\\" in chapter.encode("cp950") for chapter in CHAPTERS.values())

MISSIONS = {
    1: {
        "title": "-- 任務 1：港口的失物。接下任務後先聽碼頭管理員說明，再到倉庫擊退野狼。",
        "initiate": '  SetChapter("%s")\n  DialogueScript("Dialogue\\\\Harbour.txt")\n'
                    '  BattleStart("Battle\\\\Battle0001.txt")' % CHAPTERS[1],
        "site": "",
        "place": "",
        "map": "",
        "victory": "  FinishMission()",
        # Told over the world map the victory leads to (tools/make_sample_dialogue.py).
        "reward": '  AddMoney(300)\n  AddWarehouseThing("Item", 1, 3)\n  SetMissionDone(MissionID)\n'
                  '  DialogueScript("Dialogue\\\\Notice\\\\Reward0001.txt")',
    },
    2: {
        "title": "-- 任務 2：霧林的呼喚。到霧林村查明鐘聲。",
        # The captain sees the party off in the town; the mist wood's talk waits for the village,
        # marked red on the small map until the mission is done.
        "initiate": '  SetChapter("%s")\n  MarkMissionPlace(2)\n  DialogueScript("Dialogue\\\\Farewell.txt")' % CHAPTERS[2],
        "site": "  LoadSiteScript(nSiteID)",
        # Arriving at the village plays the talk in the mist wood, which ends on the world map.
        "place": '  if nPlaceID == 2 then\n    MissionFlag[7] = 1\n'
                 '    DialogueBattlefield("battle\\\\battle0002.txt")\n  else\n    LoadPlaceScript(nPlaceID)\n  end',
        # Back on the map after the talk, the mission is done and paid.
        "map": "  if MissionFlag[7] == 1 then\n    FinishBranchMission()\n  end",
        "victory": "",
        # The captain tells what was paid (tools/make_sample_dialogue.py); the consulate offers what
        # is left, the last mission now among it.
        "reward": '  AddMoney(500)\n  AddWarehouseThing("Item", 3, 3)\n  SetMissionDone(MissionID)\n  OfferOpenMissions()\n'
                  '  MarkMissionPlace(-1)\n'
                  '  DialogueScript("Dialogue\\\\Notice\\\\Reward0002.txt")',
    },
    3: {
        "title": "-- 任務 3：沉鐘遺跡。擊敗遺跡的守護者。",
        # The ruins show on the map, marked red, once the consulate has told of them; the captain
        # tells the way on the map (tools/make_sample_dialogue.py).
        "initiate": '  SetChapter("%s")\n  GetDataPlace(3, "Ruins")\n  Ruins:SetString("bOpen", "TRUE")\n'
                    '  MarkMissionPlace(3)\n  DialogueScript("Dialogue\\\\Notice\\\\Way0003.txt")\n'
                    '  ChangeProcedure("map")' % CHAPTERS[3],
        "site": "  LoadSiteScript(nSiteID)",
        "place": '  if nPlaceID == 3 then\n    BattleStart("Battle\\\\Battle0003.txt")\n  else\n    LoadPlaceScript(nPlaceID)\n  end',
        "map": "",
        "victory": "  FinishBranchMission()",
        # The last mission: the captain tells its reward, then the ending ends the play-through
        # (tools/make_sample_last_battle.py).
        "reward": '  AddMoney(1200)\n  AddWarehouseThing("EmblemRed", 1, 1)\n  SetMissionDone(MissionID)\n  MarkMissionPlace(-1)\n'
                  '  DialogueScript("Dialogue\\\\Notice\\\\Reward0003.txt")\n'
                  '  DialogueScript("Dialogue\\\\Ending.txt")',
    },
}


def mission_script(number, mission):
    text = "%s\ndofile(\"lib.txt\")\nMissionID = %d\n\nfunction OnInitiate()\n  MissionFlag[1] = 1\n%s\nend\n%s" % (
        mission["title"], number, mission["initiate"],
        MISSION_EVENTS % {"site": mission["site"], "place": mission["place"], "map": mission["map"],
                          "victory": mission["victory"], "reward": mission["reward"]})
    # Events without a line of their own close right after their flag.
    return text.replace("\n\nend", "\nend")


# The first battle: the two heroes against a fox and a tortoise on the sample battle scene, whose
# floor is eight cells wide.  Run by the battle's own state; it defines every battle event, so that
# none is reported missing.  Mission 1 ends with the victory; the branch mission 3 fights it too.
BATTLE_SCRIPT = """
-- 第一場戰鬥：倉庫前的空地。
function OnInitiate()
  DataBattle:SetString("strSceneFile", "Scene\\\\Battle.sce")
  DataBattle:SetString("strMusicFile", "Music\\\\theme.ogg")
  DataBattle:SetString("strWinCondition", "%(win)s")
  DataBattle:SetString("strLoseCondition", "%(lose)s")
  Battle_PersomAppear(define.Team_Player, 1, 9, 0)
  Battle_PersomAppear(define.Team_Player, 2, 10, 0)
  Battle_CopyPersomAppear(define.Team_Static, 40, define.Team_Enemy1, 1, 2, true, 27, 2)
  Battle_CopyPersomAppear(define.Team_Static, 41, define.Team_Enemy1, 2, 2, true, 54, 2)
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

-- The last enemy down: the leader learns the skill while the units still stand, with its show when it
-- is on the field; one changed out or gone learns it all the same.  The enemies may also have left by
-- a catch, so only a unit known to stand is acted on.
function OnPersonDie(table)
  local nEnemies = Battle_GetTeamLivePersonCount(define.Team_Enemy1)
  if nEnemies == 0 then
    if GetDataPerson(define.Team_Player, 1, "Leader") and Leader:GetLong("nWorkState") == 2 then
      Battle_GetSkill(define.Team_Player, 1, 2)
    else
      DataPersonLearnSkill(define.Team_Player, 1, 2)
    end
    Battle_Victory()
  elseif Battle_GetTeamLivePersonCount(define.Team_Player) == 0 then
    Battle_Defeat()
  elseif nEnemies == 1 and table.nTeamID == define.Team_Enemy1 and table.nTeamNumber == 1 then
    -- The fox fallen, the one enemy standing is the tortoise: it rallies for three rounds.
    Battle_AddPersonState(define.Team_Enemy1, 2, "5R3")
  end
end

function OnVictory()
  BattleFlag[1] = BattleFlag[1] + 1
  if DataMain:GetLong("nCurMissionID") == 1 then
    FinishMission()
  else
    FinishBranchMission()
    ChangeProcedure("map")
  end
end

-- A lost battle ends the play-through.
function OnDefeat()
  BattleFlag[2] = BattleFlag[2] + 1
  ChangeProcedure("begin")
end
""" % {"win": "擊倒所有敵人", "lose": "我方全員倒下"}

# The conditions are Big5 inside Lua strings: none of their bytes may read as a backslash.
assert b"\\" not in "擊倒所有敵人我方全員倒下".encode("cp950")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    script = os.path.join(root, "Data", "StaticData", "script")
    write(os.path.join(script, "mainscript.txt"), crlf(MAIN_SCRIPT))
    write(os.path.join(script, "lib.txt"), crlf(LIB_SCRIPT))
    for number, mission in MISSIONS.items():
        write(os.path.join(script, "mission", "mission%04d.txt" % number), crlf(mission_script(number, mission)))
    write(os.path.join(script, "battle", "battle0001.txt"), crlf(BATTLE_SCRIPT))


if __name__ == "__main__":
    main()
