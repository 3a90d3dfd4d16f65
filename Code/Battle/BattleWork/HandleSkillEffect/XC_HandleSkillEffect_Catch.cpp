#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_Catch.h"

#include "Code/Battle/BattleWork/HandleSkillEffect/XS_HandleSkillEffectInfo.h"
#include "Code/Com_FormatContentText.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/Data/XC_CatchRateTable.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/XC_GameText.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_HandleSkillEffect_Catch g_HandleSkillEffect_CatchObj;

namespace {

// What a throw came to, each with the person's name: caught, missed, or not weak enough yet.  Told
// only by a game whose texts word them.
constexpr DWORD kGameTextCaught = 168;
constexpr DWORD kGameTextNotCaught = 169;
constexpr DWORD kGameTextNotWeakened = 170;

// Only a bait catches.
bool IsBaitUsed(const XS_HandleSkillEffectInfo& Info) {
  if (Info.eToolKind == TK_Bait) return true;
  XC_REPORT("XC_HandleSkillEffect_Catch Error");
  return false;
}

// The chance of the bait against the person; 0 for a pair the table does not hold.
int32_t CatchRate(const XS_HandleSkillEffectInfo& Info, const XC_ControlPerson& Person) {
  if (!XC_ASSERT(g_pCatchRateTable)) return 0;
  return g_pCatchRateTable->GetCatchRate(Person.GetDataPerson()->nStaticID, Info.nItemID);
}

// The caught person as a fresh member: out of battle at full health, without emblems, crystals or
// states, and the player's for good even when it was itself summoned.
void ResetCaught(XC_DataPerson& Person) {
  XC_ControlPerson::ResetBattleData(Person);
  Person.bSummonRole = 0;
  Person.nSummonTime = 0;
  Person.nSummonerID = 0;
  for (EmblemInfo* pEmblem : {&Person.EmblemRed, &Person.EmblemBlue, &Person.EmblemGreen}) *pEmblem = {-1, 0, 0};
  for (int32_t* pCrystal : {&Person.nWeapon_Red, &Person.nWeapon_Blue, &Person.nArmor_Red, &Person.nArmor_Blue})
    *pCrystal = -1;
}

// A throw says what came of it, a caught person leaving the field or a miss spending the bait,
// where the game words it.
void TellOutcome(XS_HandleSkillEffectInfo& Info, const XC_ControlPerson& Person, DWORD dwTextID) {
  if (!XC_ASSERT(g_pGameText) || !g_pGameText->HasText(dwTextID)) return;
  const std::string strText =
      Com_FormatContentText(g_pGameText->GetText(dwTextID), Person.GetDataPerson()->strName.GetString());
  Info.vecTrophyMessage.emplace_back(strText.c_str());
}

}  // namespace

bool XC_HandleSkillEffect_Catch::CanBeCaught(const XC_ControlPerson& Person) {
  const int32_t nTeamID = Person.GetTeamID();
  return IsWeakened(Person) && nTeamID != Team_Player && nTeamID != Team_Ally;
}

HRESULT XC_HandleSkillEffect_Catch::ComputeHitRateHpChange(const XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                                                           const XI_SkillEffect* pSkillEffectObj, int32_t& rnHitRate,
                                                           BOOL& rbHaveHpChange, int32_t&) {
  const auto* pSkillEffect = dynamic_cast<const XC_SkillEffect_Catch*>(pSkillEffectObj);
  if (!XC_ASSERT(pSkillEffect)) return E_FAIL;
  const XS_HandleSkillEffectInfo& Info = *pHandleSkillEffectInfo;
  rbHaveHpChange = 0;
  if (!IsBaitUsed(Info)) return S_OK;
  const XC_ControlPerson& P = Info.PassivePerson();
  rnHitRate = CanBeCaught(P) ? CatchRate(Info, P) : 0;
  return S_OK;
}

HRESULT XC_HandleSkillEffect_Catch::HandleSkillEffect(XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                                                      const XI_SkillEffect* pSkillEffectObj) {
  const auto* pSkillEffect = dynamic_cast<const XC_SkillEffect_Catch*>(pSkillEffectObj);
  if (!XC_ASSERT(pSkillEffect)) return E_FAIL;
  XS_HandleSkillEffectInfo& Info = *pHandleSkillEffectInfo;
  if (!IsBaitUsed(Info)) return S_OK;
  XC_ControlPerson* pPassive = &Info.PassivePerson();
  if (!CanBeCaught(*pPassive) || !DrawChance(CatchRate(Info, *pPassive))) {
    const bool bFoe = pPassive->GetTeamID() != Team_Player && pPassive->GetTeamID() != Team_Ally;
    TellOutcome(Info, *pPassive, bFoe && !IsWeakened(*pPassive) ? kGameTextNotWeakened : kGameTextNotCaught);
    return S_OK;
  }

  XC_DataPersonTeam* pTeam =
      g_pDataPersonManager ? g_pDataPersonManager->GetTeam(Info.ActivePerson().GetTeamID()) : nullptr;
  if (!XC_ASSERT(pTeam)) return E_FAIL;
  XC_DataPerson* pNewDataPerson = nullptr;
  XC_FAILED_RETURN(pTeam->CreatePerson( pPassive->GetDataPerson() , -1 , &pNewDataPerson ));
  ResetCaught(*pNewDataPerson);
  // The caught person leaves without a body and without the resolver's rewards for a death.
  Info.bTargetRemoved = 1;
  TellOutcome(Info, *pPassive, kGameTextCaught);
  TakeOffField(*pPassive);
  Info.SetHit();
  return S_OK;
}
