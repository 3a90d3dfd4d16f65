// The stored form of one person: one row of a team table, 127 columns bound to its fields.
#pragma once

#include <cstdint>
#include <vector>

#include "Code/Data/XC_AccessEZStringList.h"
#include "Code/Data/XC_AccessIdArgList.h"
#include "Code/Data/XC_AccessLongList.h"
#include "Code/Data/XC_DataBase.h"
#include "Code/Data/XC_DataCommon.h"
#include "GameProgram/Common/EasyString.h"
#include "GameProgram/Common/XC_String.h"
#include "Platform/Win32/Windows.h"

// One battle state a person carries, with what is left of its lifetimes; -1: no such lifetime.
// Text form: the state ID, then "R%d", "A%d", "D%d", "W%d" for each counter above 0 ("15A2W1").
struct BattleStateInfo {
  BattleStateInfo() = default;
  // Tags may stand in any order; an unreadable part leaves its field at -1.
  explicit BattleStateInfo(const char* szText);

  // Replaces the content of strText.  An entry with no counter above 0 is invalid: it is reported
  // and written as its ID alone.
  void ToString(XC_String& strText) const;
  bool operator==(const BattleStateInfo&) const = default;

  int32_t m_nStateID = -1;
  int32_t m_nRound = -1;
  int32_t m_nAttack = -1;
  int32_t m_nDefense = -1;
  int32_t m_nWait = -1;
};
using XC_BattleStateList = std::vector<BattleStateInfo>;

// One equipped emblem; nID -1: none.
struct EmblemInfo {
  int32_t nID = 0;
  int32_t nLv = 0;
  int32_t nExp = 0;
};

// The four command permissions, in the order of the bEnable columns.
enum XE_PersonCommand : int32_t { PC_Move, PC_Attack, PC_Magic, PC_Item, PC_Count };

// The six attributes that points are spent on, in their fixed order.
enum XE_PowerAttribute : int32_t {
  PA_Strength,
  PA_Vitality,
  PA_Dexterity,
  PA_Agile,
  PA_Intelligence,
  PA_Spirit,
  PA_Count
};

class XC_DataPerson : public XC_DataBase {
public:
  // An attribute of this value or more cannot grow.
  static constexpr int32_t kAttributeFull = 99;
  // Antibody entries past the thirteen single harmful states.
  enum : int32_t { Antibody_Hurt = 13, Antibody_Change = 14, Antibody_Move = 15, Antibody_Count = 16 };
  // One entry past the element codes, carried by copies only.
  static constexpr int32_t kElementSlots = Element_Count + 1;

  XC_DataPerson();
  XC_DataPerson(const XC_DataPerson&) = default;
  // Copies every field, those without a column too.
  XC_DataPerson& operator=(const XC_DataPerson&) = default;
  ~XC_DataPerson() override = default;

  int32_t GetID() const override { return nTeamNumber; }
  // Fills the battle-state list from its column's texts after the columns are read.
  HRESULT LoadDate(CExcelRow* pRow) override;
  // Writes the battle-state list into its column's texts before the columns are written.
  HRESULT SaveDate(CExcelRow* pRow) const override;

  // Raises the level to nNewLevel (never lowers it) and grants nPointPerLV points per level gained;
  // with bAutoPowerUp the points are then spent by AutoPowerUp.
  virtual HRESULT LevelUp(int32_t nNewLevel, BOOL bAutoPowerUp);
  // Spends nPowerPoint on the six attributes at random, in proportion to their grow rates.
  virtual HRESULT AutoPowerUp();

  // The team ID in the high 16 bits, the team number in the low 16.
  int32_t GetPersonID() const { return m_nTeamID | nTeamNumber; }

  int32_t& Attribute(int32_t nAttribute) { return this->*s_AttributeList[nAttribute]; }
  int32_t& GrowRate(int32_t nAttribute) { return this->*s_GrowRateList[nAttribute]; }

  // Fields without a column.
  XC_BattleStateList m_BattleStateList;
  int32_t m_nTeamID = 0;

  // Columns, in file order.
  int32_t nTeamNumber = 0;
  int32_t nStaticID = 0;
  EasyString strName;
  int32_t nWorkState = 0;
  int32_t nSurfaceID = 0;
  EasyString strExternalsScript;
  EasyString strDieScript;
  EasyString strRace;
  int32_t nLevel = 0;
  int32_t nEXP = 0;
  int32_t nPointPerLV = 0;
  int32_t nPowerPoint = 0;
  int32_t nDirection = 0;
  int32_t nFloorID = 0;
  int32_t nSize = 0;
  int32_t nShadowSize = 0;
  int32_t nLifeState = 0;
  BOOL bLegacyBody = 0;
  int32_t nDieTime = 0;
  BOOL bSummonRole = 0;
  int32_t nSummonTime = 0;
  int32_t nSummonerID = 0;
  XC_LongList nInnateStateList;
  // The text form of m_BattleStateList, filled only while a row is read or written.
  mutable XC_EZStringList strBattleStateList;
  XC_IdArgList SkillList;
  int32_t nTitleNameID = 0;
  int32_t nWeapon = 0;
  int32_t nArmor = 0;
  EmblemInfo EmblemRed;
  EmblemInfo EmblemBlue;
  EmblemInfo EmblemGreen;
  int32_t nWeapon_Red = 0;
  int32_t nWeapon_Blue = 0;
  int32_t nArmor_Red = 0;
  int32_t nArmor_Blue = 0;
  int32_t nAIType = 0;
  int32_t nAIHP = 0;
  int32_t nAIMove = 0;
  int32_t nAIPersonID = 0;
  int32_t nAIPos = 0;
  int32_t nLegacyExp = 0;
  int32_t nLegacyMoney = 0;
  XC_EZStringList LegacyItemList;
  XC_EZStringList StealItemList;
  XC_EZStringList ChangeItemList;
  double fHPRate = 0.0;
  double fMaxHP = 0.0;
  double fSPRate = 0.0;
  double fMaxSP = 0.0;
  int32_t nRAP = 0;
  int32_t nMorale = 0;
  int32_t nStrength = 0;
  int32_t nVitality = 0;
  int32_t nDexterity = 0;
  int32_t nAgile = 0;
  int32_t nIntelligence = 0;
  int32_t nSpirit = 0;
  int32_t nLuck = 0;
  int32_t nMove = 0;
  int32_t nJumpDown = 0;
  int32_t nJumpUp = 0;
  int32_t nMoveType = 0;
  int32_t nGrowRateStrength = 0;
  int32_t nGrowRateVitality = 0;
  int32_t nGrowRateDexterity = 0;
  int32_t nGrowRateAgile = 0;
  int32_t nGrowRateIntelligence = 0;
  int32_t nGrowRateSpirit = 0;
  int32_t nDodgeCounterRate = 0;
  int32_t nCounterRate = 0;
  int32_t nDeadlyStrikeRate = 0;
  BOOL bEnableCommand[PC_Count] = {};
  int32_t nRestoreHP = 0;
  int32_t nRestoreSP = 0;
  int32_t nRestoreMOR = 0;
  int32_t nElementEnhance[kElementSlots] = {};
  int32_t nElementResist[kElementSlots] = {};
  int32_t nRaceEnhance[Race_Count] = {};
  int32_t nRaceResist[Race_Count] = {};
  int32_t nAntibody[Antibody_Count] = {};
  EasyString strExplain;

private:
  using AttributeMember = int32_t XC_DataPerson::*;
  static const AttributeMember s_AttributeList[PA_Count];
  static const AttributeMember s_GrowRateList[PA_Count];

  void RegisterColumns();
  bool IsAllFull();
  bool CanAnyGrow();
  // The sum of the grow rates, replaced by the attributes and then by ones while it is 0;
  // bFromAttributes tells that the attributes were taken.
  int64_t PrepareWeights(bool& bFromAttributes);
  // Places points until one falls on a full attribute (true: start again) or none are left.
  // A point no attribute can take is dropped; the first such loss of a call is reported.
  bool SpendPoints(int64_t nTotal, bool& bLossReported);
};
