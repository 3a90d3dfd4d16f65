#!/usr/bin/env python3
"""Writes the sample person tables: the static template persons of each difficulty
(sample/Data/StaticData%02d/staticperson.csv) and the new-game party of each difficulty
(sample/Data/NewGame%02d/person.csv).  Big5, CR LF, laid out as the game writes them, so that
loading and saving a table gives the same bytes.  Every name and number here is our own."""

import os
import sys

ELEMENTS = ["Nil", "Earth", "Water", "Fire", "Vorl", "Light", "Dark", "Money"]
RACES = ["Nil", "Armor", "Darkfog", "Nature", "Unknown"]
ANTIBODIES = ["Freeze", "Stone", "Coma", "Numb", "Sleep", "Disorder", "Confuse", "Poison", "Silent",
              "Fear", "Blind", "Curse", "PowerDown", "Hurt", "Change", "Move"]

# The 127 person columns in file order, with the text a template starts from.
COLUMNS = [
    ("nTeamNumber", "0"), ("nStaticID", "0"), ("strName", ""), ("nWorkState", "1"),
    ("nSurfaceID", "0"), ("strExternalsScript", "nil"), ("strDieScript", "nil"), ("strRace", "Nil"),
    ("nLevel", "1"), ("nEXP", "0"), ("nPointPerLV", "3"), ("nPowerPoint", "0"),
    ("nDirection", "0"), ("nFloorID", "0"), ("nSize", "1"), ("nShadowSize", "1"),
    ("nLifeState", "0"), ("bLegacyBody", "FALSE"), ("nDieTime", "0"), ("bSummonRole", "FALSE"),
    ("nSummonTime", "0"), ("nSummonerID", "-1"), ("nInnateStateList", "nil"),
    ("strBattleStateList", "nil"), ("SkillList", "nil"), ("nTitleNameID", "-1"), ("nWeapon", "-1"),
    ("nArmor", "-1"),
    ("EmblemRed.nID", "-1"), ("EmblemRed.nLv", "0"), ("EmblemRed.nExp", "0"),
    ("EmblemBlue.nID", "-1"), ("EmblemBlue.nLv", "0"), ("EmblemBlue.nExp", "0"),
    ("EmblemGreen.nID", "-1"), ("EmblemGreen.nLv", "0"), ("EmblemGreen.nExp", "0"),
    ("nWeapon_Red", "-1"), ("nWeapon_Blue", "-1"), ("nArmor_Red", "-1"), ("nArmor_Blue", "-1"),
    ("nAIType", "0"), ("nAIHP", "30"), ("nAIMove", "0"), ("nAIPersonID", "0"), ("nAIPos", "0"),
    ("nLegacyExp", "0"), ("nLegacyMoney", "0"), ("LegacyItemList", "nil"), ("StealItemList", "nil"),
    ("ChangeItemList", "nil"), ("fHPRate", "1.000000"), ("fMaxHP", "100.000000"),
    ("fSPRate", "1.000000"), ("fMaxSP", "30.000000"), ("nRAP", "0"), ("nMorale", "100"),
    ("nStrength", "10"), ("nVitality", "10"), ("nDexterity", "10"), ("nAgile", "10"),
    ("nIntelligence", "10"), ("nSpirit", "10"), ("nLuck", "10"), ("nMove", "4"), ("nJumpDown", "3"),
    ("nJumpUp", "2"), ("nMoveType", "0"),
    ("nGrowRateStrength", "1"), ("nGrowRateVitality", "1"), ("nGrowRateDexterity", "1"),
    ("nGrowRateAgile", "1"), ("nGrowRateIntelligence", "1"), ("nGrowRateSpirit", "1"),
    ("nDodgeCounterRate", "0"), ("nCounterRate", "10"), ("nDeadlyStrikeRate", "5"),
    ("bEnableMove", "TRUE"), ("bEnableAttack", "TRUE"), ("bEnableMagic", "TRUE"), ("bEnableItem", "FALSE"),
    # No unit regenerates at a round's start: each gauge that does floats its change over every
    # unit then, a full gauge's 0 too, over the turn's menu and boxes.  Waiting wins HP and SP back.
    ("nRestoreHP", "0"), ("nRestoreSP", "0"), ("nRestoreMOR", "0"),
] + [("nElementEnhance" + e, "0") for e in ELEMENTS] \
  + [("nElementResist" + e, "0") for e in ELEMENTS] \
  + [("nRaceEnhance" + r, "0") for r in RACES] \
  + [("nRaceResist" + r, "0") for r in RACES] \
  + [("nAntibody" + a, "0") for a in ANTIBODIES] \
  + [("strExplain", "")]
assert len(COLUMNS) == 127

# Template persons (team 0).  Numbers below 40 are story characters, from 40 up monsters; 44 is
# what a fusion without a listed result gives, 45 the last battle's guardian, 46 the stranger the
# party meets in the mist wood.  The first battle's enemies are copied from 40 and
# 41 and fight as the enemies below do.  Those two carry the title 野生 (title 4): an action takes
# 40 of their gauge of 100 and a step 25, so a turn holds two actions, or one and two steps, and a
# newcomer's wait through the enemies' turns is short; a rest keeps a thousandth of what is left, so
# a monster with nothing more to do rests twice and its turn ends a pause after its last numbers
# are gone, not under them as the camera turns to the next unit.
STATIC = [
    dict(nTeamNumber=1, nStaticID=1, strName="林曉風", nSurfaceID=1, strRace="Nil", nLevel=1,
         SkillList="1(1);2(0);", nWeapon=1, nArmor=1, fMaxHP="120.000000", fMaxSP="40.000000",
         nStrength=12, nVitality=11, nDexterity=10, nAgile=11, nGrowRateStrength=3,
         nGrowRateVitality=2, nGrowRateDexterity=2, nGrowRateAgile=2, bEnableItem="TRUE",
         strExplain="出身港鎮的見習劍士"),
    dict(nTeamNumber=2, nStaticID=2, strName="白芷", nSurfaceID=2, nLevel=1,
         SkillList="3(1);4(0);", nWeapon=2, nArmor=2, fMaxHP="90.000000", fMaxSP="60.000000",
         nIntelligence=14, nSpirit=13, nGrowRateIntelligence=3, nGrowRateSpirit=3,
         bEnableItem="TRUE", strExplain="懂得草藥的旅行法師"),
    dict(nTeamNumber=7, nStaticID=7, strName="泥偶", nSurfaceID=40, strRace="Nature", nLevel=3,
         nWorkState=1, nLegacyExp=12, nLegacyMoney=20, LegacyItemList="I 1 60;I 2 20;",
         StealItemList="I 1 50;", fMaxHP="80.000000", nVitality=14, nGrowRateVitality=4,
         nElementResistEarth=20, nElementResistWater=-20, nAntibodyStone=50,
         strExplain="河岸泥土聚成的小怪物"),
    dict(nTeamNumber=40, nStaticID=40, strName="赤尾狐", nSurfaceID=41, strRace="Darkfog", nLevel=1, nTitleNameID=4,
         nLegacyExp=25, nLegacyMoney=35, LegacyItemList="I 3 40;CR 1 5;",
         fMaxHP="80.000000", nVitality=1, nAgile=4, nGrowRateAgile=1, nElementEnhanceFire=15,
         nElementResistWater=-10, SkillList="16(20);", nStrength=2, nAIHP=0, nAIMove=4,
         strExplain="尾巴會冒火星的狐"),
    dict(nTeamNumber=41, nStaticID=41, strName="鐵殼龜", nSurfaceID=42, strRace="Armor", nLevel=1, nTitleNameID=4,
         nLegacyExp=700, nLegacyMoney=10, ChangeItemList="A 3 30;", fMaxHP="100.000000", nMove=3,
         nStrength=2, nVitality=4, nAgile=4, nGrowRateVitality=1, nGrowRateStrength=1, nRaceResistArmor=10,
         SkillList="1(20);5(10);", nAIHP=0, nAIMove=3,
         strExplain="背殼硬如鐵板"),
    dict(nTeamNumber=44, nStaticID=44, strName="霧獸", nSurfaceID=43, strRace="Unknown", nLevel=4,
         nLegacyExp=20, nLegacyMoney=15, fMaxHP="95.000000", fMaxSP="50.000000", nSpirit=15,
         nGrowRateSpirit=4, nElementEnhanceDark=20, nElementResistLight=-25, nAntibodySleep=40,
         strExplain="無法捉摸的霧氣生物"),
    # The stranger of the mist wood's talk: a record of its own, so that no monster a player
    # fuses or catches shares its name.
    dict(nTeamNumber=46, nStaticID=46, strName="霧影", nSurfaceID=43, strRace="Unknown", nLevel=4,
         fMaxHP="95.000000", fMaxSP="50.000000", nSpirit=15, strExplain="霧林中現身的神秘身影"),
    # The last battle's guardian: its blows cannot be answered, and it never strikes back.
    dict(nTeamNumber=45, nStaticID=45, strName="沉鐘守衛", nSurfaceID=42, strRace="Armor", nLevel=1,
         nLegacyExp=80, nLegacyMoney=100, fMaxHP="30.000000", nMove=2, nStrength=11, nVitality=1,
         nAgile=6, nCounterRate=0, SkillList="20(20);", nAIHP=0, nAIMove=4,
         strExplain="守著沉鐘的古老石像"),
]

# The party of a new game: the main character (number 1), a companion and two monsters.
PLAYER = [
    dict(nTeamNumber=1, nStaticID=1, strName="林曉風", nSurfaceID=1, nLevel=1, SkillList="1(1);2(0);",
         nWeapon=1, nArmor=1, nTitleNameID=1, nWeapon_Red=1, nWeapon_Blue=1, nArmor_Blue=1,
         **{"EmblemRed.nID": 1, "EmblemRed.nLv": 1, "EmblemBlue.nID": 1, "EmblemBlue.nLv": 1,
            "EmblemGreen.nID": 2, "EmblemGreen.nLv": 1}, fMaxHP="120.000000", fMaxSP="40.000000", nStrength=12, nVitality=11,
         nAgile=11, nGrowRateStrength=3, nGrowRateVitality=2, nGrowRateDexterity=2,
         nGrowRateAgile=2, bEnableItem="TRUE", strExplain="出身港鎮的見習劍士"),
    dict(nTeamNumber=2, nStaticID=2, strName="白芷", nSurfaceID=2, nLevel=1, SkillList="3(1);4(1);5(1);",
         nWeapon=2, nArmor=2, fMaxHP="90.000000", fMaxSP="60.000000", nIntelligence=14, nSpirit=13,
         nGrowRateIntelligence=3, nGrowRateSpirit=3, bEnableItem="TRUE",
         strExplain="懂得草藥的旅行法師"),
    # Two tamed monsters, enough for a fusion in the monster house.
    dict(nTeamNumber=1000, nStaticID=40, strName="赤尾狐", nSurfaceID=41, strRace="Darkfog", nLevel=5,
         nInnateStateList="2;", fMaxHP="110.000000", nAgile=16, nGrowRateAgile=4, nElementEnhanceFire=15,
         nElementResistWater=-10, SkillList="1(20);2(20);16(10);", strExplain="尾巴會冒火星的狐"),
    dict(nTeamNumber=1001, nStaticID=41, strName="鐵殼龜", nSurfaceID=42, strRace="Armor", nLevel=6,
         fMaxHP="160.000000", nMove=3, nVitality=18, nGrowRateVitality=5, nGrowRateStrength=2,
         nRaceResistArmor=10, nAntibodyPoison=30, SkillList="1(20);4(10);5(10);", strExplain="背殼硬如鐵板"),
]


# The enemies of the sample battle (GameData\Scene\Battle.sce, 8 x 8): a fox on the ledge at
# column 5, row 1 and a turtle at column 6, row 4, both in battle and facing south.  The fox
# slashes, thrusts and charges and heads for the nearest enemy; the turtle slashes, heals and
# poisons, heads for where the enemies are strongest and restores itself under 40 % HP.
ENEMY1 = [
    dict(nTeamNumber=1, nStaticID=40, strName="赤尾狐", nWorkState=2, nSurfaceID=41, strRace="Darkfog",
         nLevel=5, nDirection=2, nFloorID=13, nShadowSize=100, nLegacyExp=25, nLegacyMoney=35, fMaxHP="110.000000",
         SkillList="1(20);2(20);16(10);", nAIHP=30, nAIMove=4, nAgile=16, nElementEnhanceFire=15, strExplain="尾巴會冒火星的狐"),
    dict(nTeamNumber=2, nStaticID=41, strName="鐵殼龜", nWorkState=2, nSurfaceID=42, strRace="Armor",
         nLevel=6, nDirection=2, nFloorID=38, nShadowSize=100, nLegacyExp=30, nLegacyMoney=10, fMaxHP="160.000000", nMove=3,
         SkillList="1(20);4(10);5(10);", nAIHP=40, nAIMove=3,
         nVitality=18, strExplain="背殼硬如鐵板"),
]


def row(person, level_bonus):
    cells = []
    for name, start in COLUMNS:
        value = person.get(name, start)
        if name == "nLevel" and person.get("nTeamNumber", 0) >= 40:
            value = int(value) + level_bonus
        cells.append(str(value))
    return ",".join(cells)


def table(name, persons, level_bonus=0):
    header = ",".join(column for column, _ in COLUMNS)
    lines = [name, header] + [row(p, level_bonus) for p in persons] + ["", ""]
    return "".join(line + "\r\n" for line in lines)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(text.encode("cp950"))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "sample")
    for level in range(4):
        # Monsters are two levels stronger at each harder difficulty.
        write(os.path.join(root, "Data", "StaticData%02d" % level, "staticperson.csv"),
              table("StaticPerson", STATIC, 2 * level))
        write(os.path.join(root, "Data", "NewGame%02d" % level, "person.csv"),
              table("Player", PLAYER) + table("Ally", []) + table("Enemy1", ENEMY1) +
              "".join(table(n, []) for n in ("Enemy2", "Enemy3")))


if __name__ == "__main__":
    main()
