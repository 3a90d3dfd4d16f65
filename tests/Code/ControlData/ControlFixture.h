// Small thing, state and skill tables published as the game's managers, and one person record of
// known values, for the unit statistics tests.
#pragma once

#include <string>

#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataSkillManager.h"
#include "Code/Data/XC_DataStateManager.h"
#include "Code/Data/XC_DataThingManager.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "tests/Code/Data/ReportLog.h"
#include "tests/Code/Data/SampleTables.h"

namespace ControlFixture {

using SampleTables::Table;

// Gauge costs are written in thousandths of the gauge.
inline std::string Titles() {
  return Table("title",
               "nID,strName,strExplain,strExplainEx,fHPCoefficient,fSPCoefficient,nRAPConsumeMove,"
               "nRAPConsumeAttack,nRAPConsumeMagic,nRAPConsumeEmblem,nRAPConsumeItem,strAbilityList",
               {"-1,None,,,1.0,1.0,5,10,10,10,10,nil", "1,Plain,,,1.0,1.0,1,2,3,4,5,nil",
                "2,Lined,,,1.0,1.0,1,2,3,4,5,Set nPhysicalAttackRate 50;Add nPhysicalAttack 10;Add nReaction 5;"});
}

inline std::string Equipment() {
  const char* szHeader = "nID,strName,strExplain,strExplainEx,nCost,nSkillID,strAbilityList";
  return Table("weapon", szHeader,
               {"-1,None,,,0,1,nil", "1,Sword,,,100,1,Add nPhysicalAttack 5;Set strPhysicalAttackElement Fire;",
                "5,Spear,,,100,1,nil"}) +
         Table("armor", szHeader,
               {"-1,None,,,0,1,nil", "1,Mail,,,100,1,Add nPhysicalDefense 8;Set nRAPConsumeRateMove 50;"});
}

inline std::string Crystals() {
  const char* szHeader =
      "nID,strName,strExplain,strExplainEx,nCost,strWeaponPrefix,strArmorPrefix,strWeaponAbilityList,"
      "strArmorAbilityList";
  return Table("crystalred", szHeader,
               {"-1,None,,,0,,,nil,nil", "1,Ruby,,,10,Hot,Warm,Add nHitRate 3;,Add nMagicDefense 4;"}) +
         Table("crystalblue", szHeader,
               {"-1,None,,,0,,,nil,nil", "1,Opal,,,10,Cold,Cool,Add nLeechHP 2;,Set fMaxHPFold 2;"});
}

// Red emblem 1 levels to 5 at 100 a level; red emblem 2 has all ten levels; green emblem 1 has
// no experience per level.  Level L of an emblem adds L luck and grants skill 10 + L - 1.
inline std::string Emblems() {
  std::string strHeader = "nID,strName,strExplain,strExplainEx,nCost,nNextLvExp,nLvMax";
  for (int i = 0; i < 10; ++i) strHeader += ",strAbilityList[" + std::to_string(i) + "]";
  for (int i = 0; i < 10; ++i) strHeader += ",nSkillIDList[" + std::to_string(i) + "]";
  const auto Row = [](const std::string& strHead) {
    std::string strRow = strHead;
    for (int i = 0; i < 10; ++i) strRow += ",Add nLuck " + std::to_string(i + 1) + ";";
    for (int i = 0; i < 10; ++i) strRow += "," + std::to_string(10 + i) + ";";
    return strRow;
  };
  std::string strNone = "-1,None,,,0,0,0";
  for (int i = 0; i < 20; ++i) strNone += ",nil";
  return Table("emblemred", strHeader, {strNone, Row("1,Red,,,10,100,5"), Row("2,Deep,,,10,300,10")}) +
         Table("emblemgreen", strHeader, {strNone, Row("1,Green,,,10,0,3")}) +
         Table("emblemblue", strHeader, {strNone, Row("1,Blue,,,10,100,5")});
}

inline std::string States() {
  return Table("state", "nID,StateType,nGroupID,nPreference,nIconID,strName,strExplain,strScript,strAbilityList",
               {"1,Poison,1,1,1,0,,,Add nPhysicalDefense -5;",
                "2,Sleep,2,1,2,0,,,Set bEnableMove FALSE;Set bEnableAttack FALSE;Set bEnableMagic FALSE;"
                "Set bEnableItem FALSE;",
                "3,PowerUp,5,2,3,0,,,Add nPhysicalAttack 20;", "4,PowerUp,5,5,4,0,,,Add nPhysicalAttack 40;",
                "5,Blind,5,2,5,0,,,Add nHitRate -30;", "6,Stone,6,1,6,0,,,Add nPhysicalDefense 50;",
                "7,Poison,1,3,7,0,,,Add nPhysicalDefense -9;", "8,Fear,8,1,8,0,,,nil"});
}

template <class Loader>
HRESULT Load(Loader Load, const std::string& strText) {
  return Load(SampleTables::NewBuffer(strText), static_cast<DWORD>(strText.size()));
}

// The title, equipment, crystal and emblem tables above.
inline void LoadThings(XC_DataThingManager& Things) {
  ASSERT_EQ(Load([&](BYTE* p, DWORD n) { return Things.LoadDateTitle(p, n); }, Titles()), S_OK);
  ASSERT_EQ(Load([&](BYTE* p, DWORD n) { return Things.LoadDateEquipment(p, n); }, Equipment()), S_OK);
  ASSERT_EQ(Load([&](BYTE* p, DWORD n) { return Things.LoadDateCrystal(p, n); }, Crystals()), S_OK);
  ASSERT_EQ(Load([&](BYTE* p, DWORD n) { return Things.LoadDateEmblem(p, n); }, Emblems()), S_OK);
}

// Level 1, title 1, nothing else equipped, Str 10, Vit 10, Agi 8, fMaxHP 100 at full HP, every
// command allowed.
inline void FillPlainPerson(XC_DataPerson& Person) {
  Person.nLevel = 1;
  Person.nTitleNameID = 1;
  for (int32_t* pID : {&Person.nWeapon, &Person.nArmor, &Person.nWeapon_Red, &Person.nWeapon_Blue, &Person.nArmor_Red,
                       &Person.nArmor_Blue, &Person.EmblemRed.nID, &Person.EmblemGreen.nID, &Person.EmblemBlue.nID})
    *pID = -1;
  Person.nStrength = 10;
  Person.nVitality = 10;
  Person.nAgile = 8;
  Person.fMaxHP = 100.0;
  Person.fHPRate = 1.0;
  Person.fSPRate = 1.0;
  Person.nMorale = 100;
  for (BOOL& bEnable : Person.bEnableCommand) bEnable = 1;
}

}  // namespace ControlFixture

// The tables above published as the game's managers, and m_Person: level 1, title 1, nothing
// else equipped, Str 10, Vit 10, Agi 8, fMaxHP 100 at full HP, every command allowed.
class ControlPersonTest : public ReportLogTest {
protected:
  void SetUp() override {
    ReportLogTest::SetUp();
    using namespace ControlFixture;
    LoadThings(m_Things);
    ASSERT_EQ(Load([&](BYTE* p, DWORD n) { return m_States.LoadDateState(p, n); }, States()), S_OK);
    g_pDataThingManager = &m_Things;
    g_pDataStateManager = &m_States;
    g_pDataWarehouseManager = &m_Warehouses;
    g_pDataMain = &m_Main;
    MakePerson();
  }
  void TearDown() override {
    g_pDataThingManager = nullptr;
    g_pDataStateManager = nullptr;
    g_pDataWarehouseManager = nullptr;
    g_pDataMain = nullptr;
    ReportLogTest::TearDown();
  }

  void MakePerson() {
    m_Person.m_nTeamID = Team_Player;
    m_Person.nTeamNumber = 1;
    ControlFixture::FillPlainPerson(m_Person);
  }

  // Binds m_Unit to m_Person and expects a clean recompute.
  void Bind() {
    ASSERT_EQ(m_Unit.Initiate(&m_Person), S_OK);
    EXPECT_EQ(ReportCount(), 0) << Log();
  }

  XC_DataThingManager m_Things;
  XC_DataStateManager m_States;
  XC_DataWarehouseManager m_Warehouses;
  XC_DataMain m_Main;
  XC_DataPerson m_Person;
  XC_ControlPerson m_Unit;
};
