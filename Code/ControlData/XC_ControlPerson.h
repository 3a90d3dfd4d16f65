// The runtime view of one person: its record, plus everything worked out from it (derived
// attributes, current HP and SP, the equipped things' records, the emblems and the active states).
// Battle, screens and skill use read a person only through this object.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "Code/Data/SkillEffect/XC_SkillEffect.h"
#include "Code/Data/XC_AccessEZStringList.h"
#include "Code/Data/XC_AccessLongList.h"
#include "Code/Data/XC_DataContainerEmblem.h"
#include "Code/Data/XC_DataCrystal.h"
#include "Code/Data/XC_DataEmblem.h"
#include "Code/Data/XC_DataEquipment.h"
#include "Code/Data/XC_DataPerson.h"
#include "Code/Data/XC_DataState.h"
#include "Code/ControlData/XS_PersonEvent.h"
#include "Code/Data/XC_DataTitle.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "GameProgram/Common/EasyString.h"
#include "Platform/Win32/Windows.h"

class CStrtok;

// A person record's nLifeState.
constexpr int32_t DF_LifeState_Live = 0;
constexpr int32_t DF_LifeState_Die = 1;

// The five action kinds that cost gauge, in the order of their attributes.
enum XE_RAPConsume : int32_t { RC_Move, RC_Attack, RC_Magic, RC_Emblem, RC_Item, RC_Count };

class XC_ControlPerson {
public:
  // strConfuseTeamName while the person is not confused.
  static constexpr int32_t kNoConfuseTeam = -1;
  // Rounds a dead body that stays on the field lies there.
  static constexpr int32_t kBodyRounds = 3;
  static constexpr int32_t kMoraleMax = 150;

  XC_ControlPerson();
  XC_ControlPerson(const XC_ControlPerson&) = delete;
  XC_ControlPerson& operator=(const XC_ControlPerson&) = delete;
  ~XC_ControlPerson();

  // Binds the record (not owned), makes fresh emblem objects and recomputes.  The other operations
  // are meant for a bound object.
  HRESULT Initiate(XC_DataPerson* pDataPerson);
  XC_DataPerson* GetDataPerson() const { return m_pDataPerson; }
  // The record back in its out-of-battle state; no recompute.
  void ResetBattleData() { ResetBattleData(*m_pDataPerson); }
  static void ResetBattleData(XC_DataPerson& Person);

  // The column table of the attributes, shared by every object; columns are addressed with the
  // object itself.
  XC_AccessData* GetAccessData() const { return m_pAccessDataObj; }

  // Lines such as "Add nPhysicalAttack 10", "Set bImmuneMagic TRUE", "AddList <column> <words>".
  void ExecuteAbilityList(const XC_EZStringList& AbilityList);
  HRESULT ExecuteAbility(const char* szScript);

  // Recomputes every derived value from level, title, equipment, crystals, emblems and states.
  // E_FAIL, leaving the values of the previous run, when the title has no record.
  HRESULT Update();

  // States: each attached entry lives for rounds, attacks, defences and waits, whichever ends first.
  // The same state may stand twice.  Both recompute.
  void AttachState(int32_t nStateID, int32_t nRound, int32_t nAttack, int32_t nDefense, int32_t nWait);
  // Removes the battle states whose type shares a bit with the mask; innate states stay.
  void RemoveState(DWORD dwStateMask);
  bool HasAnyState(DWORD dwMask) const { return (m_dwStateTypeMask & dwMask) != 0; }
  bool HasAllStates(DWORD dwMask) const { return (m_dwStateTypeMask & dwMask) == dwMask; }
  // The antibody against the state's type; 0 for a type without one.
  int32_t GetStateAntibody(int32_t nStateID) const;
  // Death stops the gauge, starts the body's time and empties the battle states; both ways recompute.
  void SetLifeState(int32_t nLifeState);
  void SetDieTime(int32_t nDieTime) { m_pDataPerson->nDieTime = nDieTime; }
  // Each gives the change actually applied.  HP and SP by a share of their maximum, morale by a
  // share of itself.
  int32_t RestoreHP(float fRate);
  int32_t RestoreSP(float fRate);
  int32_t RestoreMorale(float fRate);
  // The upkeep after each round, attack, defence and wait; the record says what happened.
  HRESULT Event_Rount(XS_PersonEvent& PersonEvent);
  HRESULT Event_Attack(XS_PersonEvent& PersonEvent);
  HRESULT Event_Defense(XS_PersonEvent& PersonEvent);
  HRESULT Event_Wait(XS_PersonEvent& PersonEvent);

  // HP and SP stay within 0 and their maximum; the record keeps them as shares of it.
  void SetHP(double fHP);
  void SetSP(double fSP);
  int32_t ChangeHP(int32_t nDelta);
  int32_t ChangeSP(int32_t nDelta);
  // Morale has a ceiling of 150 and no floor.
  void SetMorale(int32_t nMorale);
  int32_t ChangeMorale(int32_t nDelta);

  // The action gauge is full at kRAPFull.
  static constexpr int32_t kRAPFull = 100000;
  void SetRAP(int32_t nRAP) { m_pDataPerson->nRAP = nRAP; }
  void ReduceRAP(int32_t nRAP);
  int32_t AdvanceRAP(int32_t nTime);
  // Time units until the gauge is full; 1.0e14 for a unit that gains nothing.
  float GetRAPFullTime() const;
  bool CanMove() const { return CanAct(RC_Move, PC_Move); }
  bool CanUseMagic() const { return CanAct(RC_Magic, PC_Magic); }
  bool CanUseEmblem() const { return CanAct(RC_Emblem, PC_Magic); }
  bool CanUseItem() const { return CanAct(RC_Item, PC_Item); }
  void SetDirection(int32_t nDirection) { m_pDataPerson->nDirection = nDirection; }
  void SetFloorID(int32_t nFloorID) { m_pDataPerson->nFloorID = nFloorID; }

  // Experience for the person and its three emblems; an emblem's new level recomputes.
  void AddEXP(int32_t nEXP);
  void AddEmblemExp(int32_t nEXP, XC_DataContainerEmblem* pContainerEmblem, const XC_DataEmblem* pDataEmblem);

  // Equipment: with bPutOldBack the old thing goes into the party's warehouse, with bTakeNew one
  // new thing comes out of it.  Each recomputes.  E_FAIL, the old thing kept fitted, when it cannot
  // go back.
  HRESULT ChangeTitle(int32_t nNewID, BOOL bPutOldBack, BOOL bTakeNew);
  HRESULT ChangeWeapon(int32_t nNewID, BOOL bPutOldBack, BOOL bTakeNew);
  HRESULT ChangeArmor(int32_t nNewID, BOOL bPutOldBack, BOOL bTakeNew);
  HRESULT ChangeCrystalWR(int32_t nNewID, BOOL bPutOldBack, BOOL bTakeNew);
  HRESULT ChangeCrystalWB(int32_t nNewID, BOOL bPutOldBack, BOOL bTakeNew);
  HRESULT ChangeCrystalAR(int32_t nNewID, BOOL bPutOldBack, BOOL bTakeNew);
  HRESULT ChangeCrystalAB(int32_t nNewID, BOOL bPutOldBack, BOOL bTakeNew);
  HRESULT ChangeEmblemR(int32_t nNewID, int32_t nLv, int32_t nExp, BOOL bPutOldBack, BOOL bTakeNew);
  HRESULT ChangeEmblemG(int32_t nNewID, int32_t nLv, int32_t nExp, BOOL bPutOldBack, BOOL bTakeNew);
  HRESULT ChangeEmblemB(int32_t nNewID, int32_t nLv, int32_t nExp, BOOL bPutOldBack, BOOL bTakeNew);

  // One thing drawn by weight from the person's list goes to the party; its entry leaves the list.
  // strThingName gets its name, or is empty when nothing was won.
  HRESULT HandleTrophy_LegacyItem(XC_String& strThingName) {
    return HandleTrophy(m_pDataPerson->LegacyItemList, strThingName);
  }
  HRESULT HandleTrophy_StealItem(XC_String& strThingName) {
    return HandleTrophy(m_pDataPerson->StealItemList, strThingName);
  }
  HRESULT HandleTrophy_ChangeItem(XC_String& strThingName) {
    return HandleTrophy(m_pDataPerson->ChangeItemList, strThingName);
  }

  // Side index for hostility tests: two persons are allies when their camps are equal.
  int32_t GetCamp() const;

  // From the record.
  int32_t GetPersonID() const { return m_pDataPerson->GetPersonID(); }
  int32_t GetTeamID() const { return m_pDataPerson->m_nTeamID; }
  int32_t GetTeamNumber() const { return m_pDataPerson->nTeamNumber; }
  int32_t GetSurfaceID() const { return m_pDataPerson->nSurfaceID; }
  const char* GetName() const { return m_pDataPerson->strName.GetString(); }
  const char* GetExternalsScript() const { return m_pDataPerson->strExternalsScript.GetString(); }
  const char* GetDieScript() const { return m_pDataPerson->strDieScript.GetString(); }
  const char* GetRace() const { return m_pDataPerson->strRace.GetString(); }
  const char* GetExplain() const { return m_pDataPerson->strExplain.GetString(); }
  int32_t GetLevel() const { return m_pDataPerson->nLevel; }
  int32_t GetEXP() const { return m_pDataPerson->nEXP; }
  int32_t GetPowerPoint() const { return m_pDataPerson->nPowerPoint; }
  int32_t GetDirection() const { return m_pDataPerson->nDirection; }
  int32_t GetFloorID() const { return m_pDataPerson->nFloorID; }
  int32_t GetSize() const { return m_pDataPerson->nSize; }
  int32_t GetShadowSize() const { return m_pDataPerson->nShadowSize; }
  int32_t GetLifeState() const { return m_pDataPerson->nLifeState; }
  BOOL IsLegacyBody() const { return m_pDataPerson->bLegacyBody; }
  int32_t GetDieTime() const { return m_pDataPerson->nDieTime; }
  BOOL IsSummonRole() const { return m_pDataPerson->bSummonRole; }
  const XC_LongList& GetInnateStateList() const { return m_pDataPerson->nInnateStateList; }
  const XC_BattleStateList& GetBattleStateList() const { return m_pDataPerson->m_BattleStateList; }
  const XC_IdArgList& GetSkillList() const { return m_pDataPerson->SkillList; }
  int32_t GetTitleNameID() const { return m_pDataPerson->nTitleNameID; }
  int32_t GetWeaponID() const { return m_pDataPerson->nWeapon; }
  int32_t GetArmorID() const { return m_pDataPerson->nArmor; }
  int32_t GetCrystalWR() const { return m_pDataPerson->nWeapon_Red; }
  int32_t GetCrystalWB() const { return m_pDataPerson->nWeapon_Blue; }
  int32_t GetCrystalAR() const { return m_pDataPerson->nArmor_Red; }
  int32_t GetCrystalAB() const { return m_pDataPerson->nArmor_Blue; }
  int32_t GetAIType() const { return m_pDataPerson->nAIType; }
  int32_t GetAIHP() const { return m_pDataPerson->nAIHP; }
  int32_t GetAIMove() const { return m_pDataPerson->nAIMove; }
  int32_t GetLegacyExp() const { return m_pDataPerson->nLegacyExp; }
  int32_t GetLegacyMoney() const { return m_pDataPerson->nLegacyMoney; }
  double GetHPRate() const { return m_pDataPerson->fHPRate; }
  int32_t GetRAP() const { return m_pDataPerson->nRAP; }
  int32_t GetMorale() const { return m_pDataPerson->nMorale; }
  // Null, with a report, when the title has no record.
  const char* GetTitleName() const;

  // From the object.
  int32_t GetHP() const;
  int32_t GetSP() const;
  int32_t GetMaxHP() const;
  int32_t GetMaxSP() const;
  double GetHPFloat() const { return m_fHP; }
  double GetSPFloat() const { return m_fSP; }
  double GetMaxHPFloat() const { return m_fMaxHP; }
  double GetMaxSPFloat() const { return m_fMaxSP; }
  XC_DataContainerEmblem* GetEmblemItemR() const { return m_pEmblemItemR.get(); }
  XC_DataContainerEmblem* GetEmblemItemG() const { return m_pEmblemItemG.get(); }
  XC_DataContainerEmblem* GetEmblemItemB() const { return m_pEmblemItemB.get(); }
  XC_DataEquipment* GetDataWeapon() const { return m_pDataWeaponObj; }
  // The skills the equipped emblems grant at their levels.
  const XC_LongList& GetEmblemSkillList() const { return m_EmblemSkillList; }
  DWORD GetStateTypeMask() const { return m_dwStateTypeMask; }
  // The state in force for each state group, in ascending group order.
  const std::map<int32_t, XC_DataState*>& GetStateMap() const { return m_StateMap; }
  int32_t GetPhysicalAttackElement() const { return m_nPhysicalAttackElement; }
  int32_t GetPhysicalAttackRace() const { return m_nPhysicalAttackRace; }
  const XC_SkillEffectList& GetPhysicalAttackSkillEffectList() const { return m_PhysicalAttackSkillEffectList; }

  int32_t GetStrength() const { return m_nStrength; }
  int32_t GetVitality() const { return m_nVitality; }
  int32_t GetDexterity() const { return m_nDexterity; }
  int32_t GetAgile() const { return m_nAgile; }
  int32_t GetIntelligence() const { return m_nIntelligence; }
  int32_t GetSpirit() const { return m_nSpirit; }
  int32_t GetLuck() const { return m_nLuck; }
  int32_t GetReaction() const { return m_nReaction; }
  int32_t GetMove() const { return m_nMove; }
  int32_t GetJumpDown() const { return m_nJumpDown; }
  int32_t GetJumpUp() const { return m_nJumpUp; }
  int32_t GetMoveType() const { return m_nMoveType; }
  int32_t GetPhysicalAttack() const { return m_nPhysicalAttack; }
  int32_t GetPhysicalDefense() const { return m_nPhysicalDefense; }
  int32_t GetMagicAttack() const { return m_nMagicAttack; }
  int32_t GetMagicDefense() const { return m_nMagicDefense; }
  int32_t GetLeechHP() const { return m_nLeechHP; }
  int32_t GetLeechSP() const { return m_nLeechSP; }
  int32_t GetBackPhysical() const { return m_nBackPhysical; }
  int32_t GetBackMagic() const { return m_nBackMagic; }
  int32_t GetHitRate() const { return m_nHitRate; }
  int32_t GetDodgeRate() const { return m_nDodgeRate; }
  int32_t GetDodgeCounterRate() const { return m_nDodgeCounterRate; }
  int32_t GetCounterRate() const { return m_nCounterRate; }
  int32_t GetDeadlyStrikeRate() const { return m_nDeadlyStrikeRate; }
  int32_t GetExpRate() const { return m_nExpRate; }
  int32_t GetMoneyRate() const { return m_nMoneyRate; }
  BOOL IsEnableMove() const { return m_bEnableCommand[PC_Move]; }
  BOOL IsEnableMagic() const { return m_bEnableCommand[PC_Magic]; }
  BOOL IsEnableItem() const { return m_bEnableCommand[PC_Item]; }
  BOOL IsImmunePhysical() const { return m_bImmunePhysical; }
  BOOL IsImmuneMagic() const { return m_bImmuneMagic; }
  BOOL IsAbsoluteHit() const { return m_bAbsoluteHit; }
  BOOL IsAbsoluteDodge() const { return m_bAbsoluteDodge; }
  int32_t GetConfuseTeam() const { return m_nConfuseTeam; }
  BOOL IsAutoRevive() const { return m_bAutoRevive; }
  int32_t GetCostRateSP() const { return m_nCostRateSP; }
  int32_t GetThrowDistance() const { return m_nThrowDistance; }
  int32_t GetRAPConsumeMove() const { return m_nRAPConsume[RC_Move]; }
  int32_t GetRAPConsumeAttack() const { return m_nRAPConsume[RC_Attack]; }
  int32_t GetRAPConsumeMagic() const { return m_nRAPConsume[RC_Magic]; }
  int32_t GetRAPConsumeEmblem() const { return m_nRAPConsume[RC_Emblem]; }
  int32_t GetRAPConsumeItem() const { return m_nRAPConsume[RC_Item]; }

  // Past its bound an index is reported and gives 0.
  int32_t GetElementEnhance(int32_t nElementIndex) const;
  int32_t GetElementResist(int32_t nElementIndex) const;
  int32_t GetRaceEnhance(int32_t nRaceIndex) const;
  int32_t GetRaceResist(int32_t nRaceIndex) const;
  int32_t GetAntibody(int32_t nAntibodyIndex) const;

private:
  void RegisterAttributes();
  static int32_t ValueAt(const int32_t* pValues, int32_t nIndex, bool bInBound);
  HRESULT AddToColumn(const char* szColumn, const char* szValue);
  HRESULT AddListToColumn(const char* szColumn, CStrtok& Words);

  void CopyEmblemsFromRecord();
  void ResetAttributes(const XC_DataTitle& Title);
  void UpdateEquipment();
  void UpdateEmblem(XC_DataContainerEmblem* pContainerEmblem, XC_DataEmblem* pDataEmblem);
  void UpdateState();
  void InsertState(int32_t nStateID);
  void UpdateDerivedValues();
  void UpdatePhysicalAttack();
  void UpdateHPFromRate();
  void UpdateSPFromRate();
  void UpdateRAPConsume();
  void StopGaugeWhenIdle();

  void Regenerate(XS_PersonEvent& PersonEvent);
  void CountDownStates(int32_t BattleStateInfo::*pCounter, XS_PersonEvent& PersonEvent);
  bool CanAct(int32_t nConsume, int32_t nCommand) const;

  template <class Warehouse>
  static Warehouse* PartyWarehouse(Warehouse* (XC_DataWarehouseManager::*pGetWarehouse)());
  HRESULT ChangeThing(int32_t& nPosition, XC_DataWarehouseThing* (XC_DataWarehouseManager::*pGetWarehouse)(),
                      int32_t nNewID, BOOL bPutOldBack, BOOL bTakeNew);
  HRESULT ChangeEmblem(EmblemInfo& Position, XC_DataWarehouseEmblem* (XC_DataWarehouseManager::*pGetWarehouse)(),
                       const EmblemInfo& NewEmblem, BOOL bPutOldBack, BOOL bTakeNew);

  // One entry of a trophy list.
  struct XS_Trophy {
    int32_t nThingKind = TK_None;
    int32_t m_nThingID = 0;
    int32_t nWeight = 0;
  };
  static XS_Trophy ReadTrophy(const char* szEntry);
  HRESULT HandleTrophy(XC_EZStringList& TrophyList, XC_String& strThingName);

  XC_DataPerson* m_pDataPerson = nullptr;
  double m_fHP = 0.0;
  double m_fSP = 0.0;
  std::map<int32_t, XC_DataState*> m_StateMap;
  // Type bits of the battle states that took a group of their own.
  DWORD m_dwStateTypeMask = 0;
  DWORD m_dwEmblemChanged = 0;
  XC_LongList m_EmblemSkillList;
  std::unique_ptr<XC_DataContainerEmblem> m_pEmblemItemR;
  std::unique_ptr<XC_DataContainerEmblem> m_pEmblemItemB;
  std::unique_ptr<XC_DataContainerEmblem> m_pEmblemItemG;
  XC_DataTitle* m_pDataTitleObj = nullptr;
  XC_DataEquipment* m_pDataWeaponObj = nullptr;
  XC_DataEquipment* m_pDataArmorObj = nullptr;
  XC_DataCrystal* m_pDataCrystalWRObj = nullptr;
  XC_DataCrystal* m_pDataCrystalWBObj = nullptr;
  XC_DataCrystal* m_pDataCrystalARObj = nullptr;
  XC_DataCrystal* m_pDataCrystalABObj = nullptr;
  XC_DataEmblem* m_pDataEmblemRObj = nullptr;
  XC_DataEmblem* m_pDataEmblemGObj = nullptr;
  XC_DataEmblem* m_pDataEmblemBObj = nullptr;

  // The attributes, in the order of their columns.
  int32_t m_nRAPConsume[RC_Count] = {};
  int32_t m_nRAPConsumeRate[RC_Count] = {};
  double m_fRAPRemainCoefficient = 0.0;
  double m_fMaxHP = 0.0;
  double m_fMaxHPFold = 0.0;
  double m_fMaxSP = 0.0;
  double m_fMaxSPFold = 0.0;
  int32_t m_nStrength = 0;
  int32_t m_nVitality = 0;
  int32_t m_nDexterity = 0;
  int32_t m_nAgile = 0;
  int32_t m_nIntelligence = 0;
  int32_t m_nSpirit = 0;
  int32_t m_nLuck = 0;
  int32_t m_nReaction = 0;
  int32_t m_nMove = 0;
  int32_t m_nJumpDown = 0;
  int32_t m_nJumpUp = 0;
  int32_t m_nMoveType = 0;
  int32_t m_nPhysicalAttack = 0;
  int32_t m_nPhysicalAttackRate = 0;
  int32_t m_nPhysicalDefense = 0;
  int32_t m_nPhysicalDefenseRate = 0;
  int32_t m_nMagicAttack = 0;
  int32_t m_nMagicAttackRate = 0;
  int32_t m_nMagicDefense = 0;
  int32_t m_nMagicDefenseRate = 0;
  int32_t m_nLeechHP = 0;
  int32_t m_nLeechSP = 0;
  int32_t m_nBackPhysical = 0;
  int32_t m_nBackMagic = 0;
  int32_t m_nHitRate = 0;
  int32_t m_nDodgeRate = 0;
  int32_t m_nDodgeCounterRate = 0;
  int32_t m_nCounterRate = 0;
  int32_t m_nDeadlyStrikeRate = 0;
  int32_t m_nExpRate = 0;
  int32_t m_nMoneyRate = 0;
  BOOL m_bEnableCommand[PC_Count] = {};
  BOOL m_bImmunePhysical = 0;
  BOOL m_bImmuneMagic = 0;
  BOOL m_bAbsoluteHit = 0;
  BOOL m_bAbsoluteDodge = 0;
  int32_t m_nConfuseTeam = 0;
  BOOL m_bAutoRevive = 0;
  int32_t m_nRestoreHP = 0;
  int32_t m_nRestoreSP = 0;
  int32_t m_nRestoreMOR = 0;
  int32_t m_nCostRateSP = 0;
  int32_t m_nThrowDistance = 0;
  int32_t m_nElementEnhance[XC_DataPerson::kElementSlots] = {};
  int32_t m_nElementResist[XC_DataPerson::kElementSlots] = {};
  int32_t m_nRaceEnhance[Race_Count] = {};
  int32_t m_nRaceResist[Race_Count] = {};
  int32_t m_nAntibody[XC_DataPerson::Antibody_Count] = {};
  EasyString m_strPhysicalAttackElement;
  int32_t m_nPhysicalAttackElement = 0;
  EasyString m_strPhysicalAttackRace;
  int32_t m_nPhysicalAttackRace = 0;
  XC_EZStringList m_strPhysicalAttackEffectList;
  XC_SkillEffectList m_PhysicalAttackSkillEffectList;

  XC_AccessData* m_pAccessDataObj = nullptr;
};
