// What one resolved action did: which battle script shows it, who acted, who was struck and how,
// who was called onto the field, the changes of HP, SP, morale and experience, the money and
// trophy texts won and the cell aimed at.  The resolver fills the records, the battle script plays
// them and the finish of the action applies and shows them.
#pragma once

#include <cstdint>
#include <vector>

#include "GameProgram/Common/XC_PtrArrayList.h"
#include "GameProgram/Common/XC_String.h"
#include "Platform/Win32/Windows.h"

class XC_GamePerson;

struct XS_BattleResultMain {
  // The skill's effect class (XC_DataSkill::GetSkillEffectType).
  DWORD dwSkillKind = 0;
  // The user's mastery / 10.
  DWORD dwSkillLevel = 0;
  int32_t nMoney = 0;
  DWORD dwReserved1 = 0;
  DWORD dwReserved2 = 0;
  // Trophy lines, then dropped things, then the money line.
  std::vector<XC_String> strMessageList;
  // Relative to the game data: "BattleScript\" and the skill's script file.
  XC_String stringScriptName;
};

// dwPersonKind
constexpr DWORD BRP_Active = 0;
constexpr DWORD BRP_Passive = 1;
constexpr DWORD BRP_Called = 2;
constexpr DWORD BRP_Unknown = 0xFFFFFFFF;

// dwResultType
constexpr DWORD BRR_Live = 0;
constexpr DWORD BRR_DieBody = 1;
constexpr DWORD BRR_DieNoBody = 2;

struct XS_BattleResultPerson {
  XC_GamePerson* pPersonObj = nullptr;  // not owned
  DWORD dwPersonKind = BRP_Unknown;
  // 1 when the action took effect; the acting unit's record when it took effect on anyone.
  DWORD dwHitType = 0;
  DWORD dwResultType = BRR_Live;
  BOOL bDeadlyStrike = 0;
  // The unit strikes back after this action.
  BOOL bCounter = 0;
  BOOL bHaveHpChange = 0;
  BOOL bHaveSpChange = 0;
  BOOL bHaveMoraleChange = 0;
  BOOL bHaveExpChange = 0;
  int32_t nHpChange = 0;
  int32_t nSpChange = 0;
  int32_t nMoraleChange = 0;
  int32_t nExpChange = 0;
};

class XC_BattleResultInfo {
public:
  XC_BattleResultInfo() = default;
  XC_BattleResultInfo(const XC_BattleResultInfo&) = delete;
  XC_BattleResultInfo& operator=(const XC_BattleResultInfo&) = delete;
  virtual ~XC_BattleResultInfo();

  // The acting unit's floor is taken anew from the unit's current cell.
  virtual HRESULT Copy(const XC_BattleResultInfo& Other);
  // Drops the per-person records and the target floor; the main record and the acting floor stay.
  virtual HRESULT Clear();
  virtual HRESULT SetBattleResultMain(const XS_BattleResultMain& BattleResultMain);
  // Keeps a copy; a record of the acting unit also fixes the acting floor.
  virtual HRESULT AddBattleResultPerson(const XS_BattleResultPerson& BattleResultPerson);
  virtual XS_BattleResultMain* GetBattleResultMain();
  virtual DWORD GetBattleResultPersonCount() const;
  // Null, with a report, past the end.
  virtual XS_BattleResultPerson* GetBattleResultPerson(DWORD dwBattleResultPersoIndex) const;
  virtual HRESULT SetTargetFloorIndex(DWORD dwFloorIndex);
  virtual DWORD GetTargetFloorIndex() const;
  virtual DWORD GetActivePersonFloorIndex() const;

private:
  XS_BattleResultMain m_BattleResultMain;
  XC_PtrArrayList<XS_BattleResultPerson> m_PAL_BattleResultPerson;
  DWORD m_dwTargetFloorIndex = 0;
  DWORD m_dwActivePersonFloorIndex = 0;
};
