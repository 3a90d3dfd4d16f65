#!/usr/bin/env python3
"""Makes the battle's closing content and its event record: the victory and defeat scripts (game
files 209 and 210), played on the screen over the field, and an event script that fights the first
battle while recording every event with its arguments in Lua globals, for the tests that read them
back.

    tools/make_sample_battle_end.py [sample folder]     (default: sample/)
"""
import os
import sys

from make_sample_content import crlf, wait_first, write

# A large word on the screen above its middle, over the field and never behind it (a resource
# starts hidden), held, then fading; the battle waits for it.
FINISH_SCRIPT = """
[{name}]
{{
	[Resource]
	{{
		[Title]
		{{
			Type = string
			Name = Title
			Data = {text}
			CoordinateSystem = Screen
			dwFontSize = 2
			dwAligeText = 1
			bRenderShadow = TRUE
			fShadowPositionX = 2
			fShadowPositionY = -2
			[Matrix]
			{{
				fScaleX = 3
				fScaleY = 3
				fScaleZ = 1
			}}
		}}
	}}
	[ActionList]
	{{
		[Init]
		{{
			[Place]
			{{
				Type = SetPosition
				Object = Title
				xyzPosition = 0 , 60 , 0
				[Show]
				{{
					Type = SetShow
					Object = Title
					bShow = TRUE
					[Tint]
					{{
						Type = SetColor
						Object = Title
						dwColor = {colour}
						[Hold]
						{{
							Type = SetColor
							Object = Title
							dwColor = {colour}
							fWorkTime = 1.5
							[Fade]
							{{
								Type = SetColor
								Object = Title
								dwColor = 0x00FFFFFF
								fWorkTime = 1.0
								[Hide]
								{{
									Type = SetShow
									Object = Title
									bShow = FALSE
								}}
							}}
						}}
					}}
				}}
			}}
		}}
	}}
}}
"""

# The first battle with every event recorded: EventLog holds one line per event, its name and its
# arguments (a unit as id, team, number, HP rate, floor), and EventCount counts them.
# Seconds the word waits: the last blow's floating numbers rise where it stands until then.
FINISH_WAIT = 2.2

EVENT_RECORD_SCRIPT = """
-- 戰鬥事件紀錄：第一場戰鬥，每個事件與參數都記在 EventLog。
dofile("battle\\\\battle0001.txt")

EventLog = ""
EventCount = 0
local Sample = {
  OnInitiate = OnInitiate, OnRoundStart = OnRoundStart, OnBeforeAction = OnBeforeAction,
  OnBeforeAttack = OnBeforeAttack, OnChangeHP = OnChangeHP, OnAfterMove = OnAfterMove,
  OnPersonDie = OnPersonDie, OnVictory = OnVictory, OnDefeat = OnDefeat
}

local function Unit(t)
  return string.format("%d %d %d %.2f %d", t.nPersonID, t.nTeamID, t.nTeamNumber, t.fHPRate, t.nFloorID)
end

local function Record(szLine)
  EventCount = EventCount + 1
  EventLog = EventLog .. szLine .. "\\n"
end

-- The units still in the battle, as the end of the battle finds them.
local function UnitsLeft()
  return Battle_GetTeamPersonCount(define.Team_Player) + Battle_GetTeamPersonCount(define.Team_Enemy1)
end

function OnInitiate()
  Record("OnInitiate")
  Sample.OnInitiate()
end

function OnRoundStart(table)
  Record("OnRoundStart " .. table.nRound)
  Sample.OnRoundStart(table)
end

function OnBeforeAction(table)
  Record("OnBeforeAction " .. Unit(table))
  Sample.OnBeforeAction(table)
end

function OnBeforeAttack(table)
  Record("OnBeforeAttack " .. Unit(table.AP) .. " / " .. Unit(table.PP))
  Sample.OnBeforeAttack(table)
end

function OnChangeHP(table)
  Record("OnChangeHP " .. Unit(table))
  Sample.OnChangeHP(table)
end

function OnAfterMove(table)
  Record("OnAfterMove " .. Unit(table))
  Sample.OnAfterMove(table)
end

function OnPersonDie(table)
  Record(string.format("OnPersonDie %d %d %d", table.nPersonID, table.nTeamID, table.nTeamNumber))
  Sample.OnPersonDie(table)
end

function OnVictory()
  Record("OnVictory " .. UnitsLeft())
  Sample.OnVictory()
end

function OnDefeat()
  Record("OnDefeat " .. UnitsLeft())
  Sample.OnDefeat()
end
"""


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    script = os.path.join(root, "GameData", "script")
    write(os.path.join(script, "BattleVictoryScript.txt"),
          crlf(wait_first(FINISH_SCRIPT.format(name="BattleVictory", text="勝利", colour="0xFFFFE060"),
                           FINISH_WAIT)))
    write(os.path.join(script, "BattleDefeatScript.txt"),
          crlf(wait_first(FINISH_SCRIPT.format(name="BattleDefeat", text="敗北", colour="0xFF8090FF"),
                           FINISH_WAIT)))
    write(os.path.join(root, "Data", "StaticData", "script", "battle", "EventRecord.txt"), crlf(EVENT_RECORD_SCRIPT))


if __name__ == "__main__":
    main()
