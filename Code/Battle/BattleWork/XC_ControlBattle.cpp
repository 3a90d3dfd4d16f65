/*
 * Turns one set-up action into result records. An Init call picks the active person, the skill
 * (from the weapon, the skill, the emblem or the tool) and the action kind; AddPassivePerson adds
 * one record per target. ExecuteBattle runs the skill's effects through the registered handlers
 * for each target, then settles reflected damage, experience, trophies, money, morale, summoned
 * persons and costs. One context object is shared by every handler call of the action, so
 * reflected damage, trophy messages and summon IDs gather across all targets. The handler registry
 * is static and filled when the first object is built.
 */
#include "Code/Battle/BattleWork/XC_ControlBattle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_AddAttribute.h"
#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_AttachState.h"
#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_Attack.h"
#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_Catch.h"
#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_Change.h"
#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_Cure.h"
#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_Hurt.h"
#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_Purify.h"
#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_RemoveState.h"
#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_Steal.h"
#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_Summon.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "Code/Battle/XC_BattleSceneController.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/ControlData/XC_ControlSkill.h"
#include "Code/Data/XC_DataCommon.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataSkillManager.h"
#include "Code/Data/XC_DataThingManager.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/XC_GameText.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Scene/XC_Floorer.h"

namespace {

// ExecuteBattle joins this folder with the skill's fight script, or with the default file when the
// skill names none.
constexpr const char* kScriptFolder = "BattleScript\\";
constexpr const char* kDefaultScript = "1000.txt";
// Experience of an action that is not a strike, before the user's experience rate.
constexpr int32_t kSupportExp = 20;
// Added to the active record's morale change for each person this action kills.
constexpr int32_t kKillMorale = 2;
constexpr DWORD kGameTextThing = 14;
constexpr DWORD kGameTextMoney = 15;
// Bounds of the direction test: the attacker's offset in the passive person's own frame.
constexpr float kInLine = 0.1f;
// At or above kFrontSlope an attacker ahead counts as front, and at or above kBackSlope one behind
// counts as back; below them it is the side, so the back cone is narrower than the front one.
constexpr float kFrontSlope = 0.9f;
constexpr float kBackSlope = 1.1f;

XC_ControlPerson& ControlOf(const XS_BattleResultPerson& Record) { return *Record.pPersonObj->GetControlPerson(); }

// Any life state other than DF_LifeState_Live counts as dead here.
bool IsDead(const XS_BattleResultPerson& Record) { return ControlOf(Record).GetLifeState() != DF_LifeState_Live; }

// The legacy experience of defeating the passive person.
int32_t LegacyExp(const XC_ControlPerson& Active, const XC_ControlPerson& Passive) {
  // Ten percent more per level the passive person is above the active one and ten less per level
  // below: legacy 100 at level 5 against level 3 gives 100 * 1.2 = 120; at ten or more levels
  // below, the result is 0.
  const double fExp = Passive.GetLegacyExp() * (1 + (Passive.GetLevel() - Active.GetLevel()) * 0.1);
  return fExp > 0 ? static_cast<int32_t>(fExp) : 0;
}

}  // namespace

XC_ControlBattle::XC_ControlBattle() {
  // Handlers are registered once for all objects; the registry keeps pointers to global handler
  // objects and owns none.
  if (XI_HandleSkillEffect::IsRegistryEmpty()) RegisterHandlers();
}

void XC_ControlBattle::RegisterHandlers() {
  // A kind left out here makes Find return null, which HandleSkillEffectList reports and skips and
  // the preview reports before returning.
  XI_HandleSkillEffect::Register(SEK_Attack, &g_HandleSkillEffect_AttackObj);
  XI_HandleSkillEffect::Register(SEK_Hurt, &g_HandleSkillEffect_HurtObj);
  XI_HandleSkillEffect::Register(SEK_Cure, &g_HandleSkillEffect_CureObj);
  XI_HandleSkillEffect::Register(SEK_AttachState, &g_HandleSkillEffect_AttachStateObj);
  XI_HandleSkillEffect::Register(SEK_RemoveState, &g_HandleSkillEffect_RemoveStateObj);
  XI_HandleSkillEffect::Register(SEK_Change, &g_HandleSkillEffect_ChangeObj);
  XI_HandleSkillEffect::Register(SEK_Steal, &g_HandleSkillEffect_StealObj);
  XI_HandleSkillEffect::Register(SEK_Purify, &g_HandleSkillEffect_PurifyObj);
  XI_HandleSkillEffect::Register(SEK_Summon, &g_HandleSkillEffect_SummonObj);
  XI_HandleSkillEffect::Register(SEK_Catch, &g_HandleSkillEffect_CatchObj);
  XI_HandleSkillEffect::Register(SEK_AddAttribute, &g_HandleSkillEffect_AddAttributeObj);
}

HRESULT XC_ControlBattle::InitAttack(XC_GamePerson* pActivePersonObj) {
  XC_FAILED_RETURN(AddActivePerson( pActivePersonObj ));
  // An attack takes the skill of the equipped weapon; without a weapon the set-up fails after the
  // active person has already been recorded.
  const XC_DataEquipment* pDataWeapon = pActivePersonObj->GetControlPerson()->GetDataWeapon();
  if (!XC_ASSERT(pDataWeapon)) return E_FAIL;
  XC_FAILED_RETURN(SetSkill( pDataWeapon->nSkillID ));
  m_eActionKind = CAK_Attack;
  return S_OK;
}

HRESULT XC_ControlBattle::InitCounter(XC_GamePerson* pActivePersonObj) {
  // A counter is a plain attack plus m_bCounter, which makes HandleBattle clear each passive
  // record's counter flag.
  XC_FAILED_RETURN(InitAttack ( pActivePersonObj ));
  m_bCounter = 1;
  m_eActionKind = CAK_Attack;
  return S_OK;
}

HRESULT XC_ControlBattle::InitSkill(XC_GamePerson* pActivePersonObj, int32_t nSkillID, int32_t nMastery) {
  XC_FAILED_RETURN(AddActivePerson( pActivePersonObj ));
  XC_FAILED_RETURN(SetSkill( nSkillID ));
  // Only skill, emblem and item set-ups store a skill ID for the handlers; an attack leaves
  // nSkillID at -1 in the context, though m_pSkillObj holds the weapon skill.
  m_nMastery = nMastery;
  m_eActionKind = CAK_Skill;
  m_nSkillID = nSkillID;
  return S_OK;
}

HRESULT XC_ControlBattle::InitEmblem(XC_GamePerson* pActivePersonObj, int32_t nSkillID) {
  XC_FAILED_RETURN(InitSkill( pActivePersonObj , nSkillID , 0 ));
  // An emblem is a skill at mastery 0, and this kind makes HandleConsumeSkill pay the cost but
  // learn nothing.
  m_eActionKind = CAK_Emblem;
  return S_OK;
}

HRESULT XC_ControlBattle::InitItem(XC_GamePerson* pActivePersonObj, int32_t eItemKind, int32_t nItemID) {
  // Any other tool kind is reported and fails before any member changes.
  if (eItemKind != TK_Item && eItemKind != TK_Bait) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  const XC_DataItem* pDataItem =
      eItemKind == TK_Item ? g_pDataThingManager->GetItemUseID(nItemID) : g_pDataThingManager->GetBaitUseID(nItemID);
  if (!XC_ASSERT(pDataItem)) return E_FAIL;
  XC_FAILED_RETURN(AddActivePerson( pActivePersonObj ));
  XC_FAILED_RETURN(SetSkill( pDataItem->nSkillID ));
  m_nMastery = 0;
  m_eActionKind = CAK_Item;
  m_nSkillID = pDataItem->nSkillID;
  // Kept so HandleConsume can remove one of this tool from the matching warehouse.
  m_eToolKind = eItemKind;
  m_nItemID = nItemID;
  return S_OK;
}

HRESULT XC_ControlBattle::AddActivePerson(XC_GamePerson* pActivePersonObj) {
  m_BattleResultActivePerson.pPersonObj = pActivePersonObj;
  m_BattleResultActivePerson.dwPersonKind = BRP_Active;
  // The record shows an experience change unless GrantExperience finds the active person dead.
  m_BattleResultActivePerson.bHaveExpChange = 1;
  return S_OK;
}

HRESULT XC_ControlBattle::SetSkill(int32_t nSkillID) {
  // Without a skill manager, or with an unknown ID, the pointer is left null and the set-up fails;
  // ExecuteBattle checks it again.
  m_pSkillObj = g_pDataSkillManager ? g_pDataSkillManager->GetSkillUseID(nSkillID) : nullptr;
  return XC_ASSERT(m_pSkillObj) ? S_OK : E_FAIL;
}

HRESULT XC_ControlBattle::AddPassivePerson(XC_GamePerson* pPersonObj) {
  // Each record is held on the heap, so the raw pointers handed to the context stay valid when
  // CallPersons later grows the vector.
  auto pRecord = std::make_unique<XS_BattleResultPerson>();
  pRecord->pPersonObj = pPersonObj;
  pRecord->dwPersonKind = BRP_Passive;
  m_lstBattleResultPassivePerson.push_back(std::move(pRecord));
  return S_OK;
}

int32_t XC_ControlBattle::GetSkillID() const {
  // Reports and gives 0 when no set-up has chosen a skill.
  if (!m_pSkillObj) {
    XC_REPORT(nullptr);
    return 0;
  }
  return m_pSkillObj->nID;
}

// Needs a skill already set; effect type 1 decides rewards, target morale and the handling of dead
// targets.
bool XC_ControlBattle::IsDamagingSkill() const { return m_pSkillObj->GetSkillEffectType() == 1; }

void XC_ControlBattle::FillHandleSkillEffectInfo(XS_HandleSkillEffectInfo& Info, XS_BattleResultMain* pBattleResultMain,
                                                 XS_BattleResultPerson* pBattleResultPassivePerson) {
  Info.pBattleResultMain = pBattleResultMain;
  Info.pBattleResultActivePerson = &m_BattleResultActivePerson;
  // The passive record may be null here; HandleBattle points the context at each target in turn.
  Info.pBattleResultPassivePerson = pBattleResultPassivePerson;
  Info.nSkillID = m_nSkillID;
  Info.eToolKind = m_eToolKind;
  Info.nItemID = m_nItemID;
  Info.nMastery = m_nMastery;
  // Clearing the accumulators lets each ExecuteBattle or preview start from nothing.
  Info.nActiveHPChange = 0;
  Info.vecTrophyMessage.clear();
  Info.lstCallPersonID.clear();
}

HRESULT XC_ControlBattle::ExecuteBattle() {
  // Only after a set-up.
  if (!XC_ASSERT(m_pSkillObj) || !XC_ASSERT(m_BattleResultActivePerson.pPersonObj)) return E_FAIL;
  XS_HandleSkillEffectInfo& Info = m_HandleSkillEffectInfo;
  // The member context is reused for every target, so its accumulators collect over the whole
  // action.
  FillHandleSkillEffectInfo(Info, &m_BattleResultMain, nullptr);

  m_BattleResultMain.dwSkillKind = m_pSkillObj->GetSkillEffectType();
  // The skill level is mastery in tens, truncated: mastery 35 gives 3, and an attack or item gives
  // 0.
  m_BattleResultMain.dwSkillLevel = static_cast<DWORD>(m_nMastery / 10);
  m_BattleResultMain.nMoney = 0;
  m_BattleResultMain.dwReserved1 = 0;
  m_BattleResultMain.dwReserved2 = 0;
  const char* szFightScript = m_pSkillObj->strFightScript.GetString();
  // A null or empty script name gives the default, e.g. BattleScript\1000.txt.
  m_BattleResultMain.stringScriptName =
      XC_String(kScriptFolder) + (szFightScript && *szFightScript ? szFightScript : kDefaultScript);
  // Starts unhit; handlers set it on a hit, and HandleSkillEffectList reads it for the strike
  // check.
  m_BattleResultActivePerson.dwHitType = 0;

  // Called persons are appended behind the passive ones later; only these are handled.
  const size_t nPassiveCount = m_lstBattleResultPassivePerson.size();
  for (size_t i = 0; i < nPassiveCount; ++i) {
    XS_BattleResultPerson* pBattleResultPassivePerson = m_lstBattleResultPassivePerson[i].get();
    // A failing target ends the action before experience, money, morale, summons and costs are
    // settled.
    XC_FAILED_RETURN(HandleBattle( &m_BattleResultActivePerson , pBattleResultPassivePerson ));
  }

  // Experience goes first because it applies the reflected damage, and a death there takes the
  // experience away.
  GrantExperience();
  // Handler trophy messages come after any legacy-item messages that HandleDeath already added.
  for (const XC_String& strMessage : Info.vecTrophyMessage) m_BattleResultMain.strMessageList.push_back(strMessage);
  // Money is settled after every target, since HandleDeath sums the legacy money of each kill
  // before the rate is applied.
  GrantMoney();
  XC_ControlPerson& Active = ControlOf(m_BattleResultActivePerson);
  // The acting person gains one morale on every executed action, hit or miss, alive or not.
  Active.SetMorale(Active.GetMorale() + 1);
  // Summons are added only after all targets, so they receive no effects of this action.
  CallPersons();
  // The cost result is not passed on; ExecuteBattle still returns S_OK.
  HandleConsume();
  return S_OK;
}

void XC_ControlBattle::GrantExperience() {
  XS_BattleResultPerson& ActiveRecord = m_BattleResultActivePerson;
  XC_ControlPerson& Active = ControlOf(ActiveRecord);
  // For a damaging skill the experience is what handlers and HandleDeath put in the record, at
  // least 1; any other skill gives kSupportExp.
  const int32_t nExp = IsDamagingSkill() ? std::max(ActiveRecord.nExpChange, 1) : kSupportExp;
  const int32_t nReflected = m_HandleSkillEffectInfo.nActiveHPChange;
  if (nReflected != 0) {
    // Reflected damage is applied once for the whole action, and reaching 0 HP sets the active
    // person dead.
    Active.ChangeHP(nReflected);
    ActiveRecord.bHaveHpChange = 1;
    ActiveRecord.nHpChange += nReflected;
    if (Active.GetHP() == 0) Active.SetLifeState(DF_LifeState_Die);
  }
  if (Active.GetLifeState() == DF_LifeState_Live) {
    // The rate is a percent: 20 at rate 150 gives 30, and the record then holds the granted amount
    // instead of the raw one.
    const int32_t nGained = Active.GetExpRate() * nExp / 100;
    Active.AddEXP(nGained);
    ActiveRecord.nExpChange = nGained;
  } else {
    // A dead active person gains nothing, and its record shows no experience change.
    ActiveRecord.bHaveExpChange = 0;
    ActiveRecord.nExpChange = 0;
  }
}

void XC_ControlBattle::GrantMoney() {
  // The summed legacy money is scaled by the money rate in percent, e.g. 200 at 50 gives 100, then
  // credited to the global money and announced only when positive.
  const int32_t nMoney = ControlOf(m_BattleResultActivePerson).GetMoneyRate() * m_BattleResultMain.nMoney / 100;
  m_BattleResultMain.nMoney = nMoney;
  if (XC_ASSERT(g_pDataMain)) g_pDataMain->nMoney += nMoney;
  if (nMoney > 0 && XC_ASSERT(g_pGameText))
    m_BattleResultMain.strMessageList.emplace_back(
        Com_FormatString("%s %dG", g_pGameText->GetText(kGameTextMoney), nMoney));
}

void XC_ControlBattle::CallPersons() {
  // Each summon ID the handlers gathered is brought in from the team, and a failed add or a
  // missing person is skipped; the rest get the active person's floor index through LookTarget,
  // are hidden with SetShow(0) and get a called record behind the targets.
  const LONG lActiveFloor = m_BattleResultActivePerson.pPersonObj->GetFloorIndex();
  for (const int32_t nPersonID : m_HandleSkillEffectInfo.lstCallPersonID) {
    if (!XC_ASSERT(g_pPersonManager) || g_pPersonManager->AddPersonFromTeam(nPersonID) != S_OK) continue;
    XC_GamePerson* pPersonObj = g_pPersonManager->GetPerson(nPersonID);
    if (!XC_ASSERT(pPersonObj)) continue;
    pPersonObj->LookTarget(static_cast<DWORD>(lActiveFloor), 1);
    pPersonObj->SetShow(0);
    auto pRecord = std::make_unique<XS_BattleResultPerson>();
    pRecord->pPersonObj = pPersonObj;
    pRecord->dwPersonKind = BRP_Called;
    m_lstBattleResultPassivePerson.push_back(std::move(pRecord));
  }
}

HRESULT XC_ControlBattle::HandleBattle(XS_BattleResultPerson* pBattleResultActivePerson,
                                       XS_BattleResultPerson* pBattleResultPassivePerson) {
  XS_HandleSkillEffectInfo& Info = m_HandleSkillEffectInfo;
  XS_BattleResultPerson& ActiveRecord = *pBattleResultActivePerson;
  XS_BattleResultPerson& PassiveRecord = *pBattleResultPassivePerson;
  XC_ControlPerson& Passive = ControlOf(PassiveRecord);
  // The per-target fields are reset here because the context is shared; the accumulators are not.
  Info.pBattleResultPassivePerson = pBattleResultPassivePerson;
  Info.eAttackDirection = ComputeAttackDirection(pBattleResultActivePerson, pBattleResultPassivePerson);
  Info.bPhysicalAttack = 0;
  Info.bTargetRemoved = 0;

  // A damaging skill on someone already dead runs no effects: both records show a hit, the body is
  // cleared at once with die time 0, and nothing is rewarded.
  if (IsDamagingSkill() && IsDead(PassiveRecord)) {
    ActiveRecord.dwHitType = 1;
    PassiveRecord.dwHitType = 1;
    PassiveRecord.dwResultType = BRR_DieNoBody;
    Passive.SetDieTime(0);
    return S_OK;
  }
  // A body the action only touches (a cure, a purify, a state) pays no second death.
  const bool bWasAlive = !IsDead(PassiveRecord);

  // The skill's own effects run first; a handler may set bPhysicalAttack to add the active
  // person's physical attack effects, which run only if the target survived.
  const XC_SkillEffectList* pSkillEffectList = &m_pSkillObj->GetSkillEffectList();
  XC_FAILED_REPORT(HandleSkillEffectList( &m_HandleSkillEffectInfo , pSkillEffectList ));
  if (!IsDead(PassiveRecord) && Info.bPhysicalAttack) {
    const XC_SkillEffectList* pPhysicalList = &ControlOf(ActiveRecord).GetPhysicalAttackSkillEffectList();
    XC_FAILED_REPORT(HandleSkillEffectList( &m_HandleSkillEffectInfo , pPhysicalList ));
  }
  // A counter-attack is never answered.
  if (m_bCounter) PassiveRecord.bCounter = 0;
  // Death is settled after both lists; a removed target gets no death handling at all.
  if (!Info.bTargetRemoved && IsDead(PassiveRecord)) HandleDeath(PassiveRecord, bWasAlive);
  // The target gains one morale from each damaging action, whether it was hit, missed or killed.
  if (IsDamagingSkill()) Passive.ChangeMorale(1);
  return S_OK;
}

void XC_ControlBattle::HandleDeath(XS_BattleResultPerson& PassiveRecord, bool bWasAlive) {
  XS_BattleResultPerson& ActiveRecord = m_BattleResultActivePerson;
  ActiveRecord.dwHitType = 1;
  PassiveRecord.dwHitType = 1;
  // A nonzero die time leaves a body; zero leaves none.
  PassiveRecord.dwResultType = ControlOf(PassiveRecord).GetDieTime() != 0 ? BRR_DieBody : BRR_DieNoBody;
  // Only a kill of someone alive before the action pays morale, legacy experience and trophies.
  if (!bWasAlive) return;
  ActiveRecord.nMoraleChange += kKillMorale;
  ActiveRecord.nExpChange += LegacyExp(ControlOf(ActiveRecord), ControlOf(PassiveRecord));
  // Legacy items and money drop only when the killer belongs to the player team.
  if (ControlOf(ActiveRecord).GetTeamID() == Team_Player) HandleLegacy(PassiveRecord.pPersonObj);
}

void XC_ControlBattle::HandleLegacy(XC_GamePerson* pPassivePersonObj) {
  XC_ControlPerson& Passive = *pPassivePersonObj->GetControlPerson();
  XC_String strThingName;
  // The passive person's legacy item handling names the dropped thing; an empty name adds no
  // message.
  XC_FAILED_REPORT(Passive.HandleTrophy_LegacyItem( strThingName ));
  if (!strThingName.empty() && XC_ASSERT(g_pGameText))
    m_BattleResultMain.strMessageList.emplace_back(XC_String(g_pGameText->GetText(kGameTextThing)) + " " +
                                                   strThingName);
  // Money from each kill is summed here and scaled once in GrantMoney.
  m_BattleResultMain.nMoney += Passive.GetLegacyMoney();
}

HRESULT XC_ControlBattle::HandleSkillEffectList(XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                                                const XC_SkillEffectList* pSkillEffectList) {
  if (!XC_ASSERT(pSkillEffectList)) return E_FAIL;
  // Effects run in list order, each through the handler registered for its kind.
  for (const XI_SkillEffect* pSkillEffect : *pSkillEffectList) {
    XI_HandleSkillEffect* pHandleSkillEffectObj = XI_HandleSkillEffect::Find(pSkillEffect->GetKind());
    if (!pHandleSkillEffectObj) {
      XC_REPORT(nullptr);
      continue;
    }
    XC_FAILED_REPORT(pHandleSkillEffectObj->HandleSkillEffect( pHandleSkillEffectInfo , pSkillEffect ));
    // A dead target ends its list, so neither later effects nor the physical list touch it.
    if (IsDead(*pHandleSkillEffectInfo->pBattleResultPassivePerson)) break;
    // Read from the acting record: once anyone was hit, a later miss no longer ends the list.
    const bool bStrike = pSkillEffect->GetKind() == SEK_Attack || pSkillEffect->GetKind() == SEK_Hurt;
    if (bStrike && pHandleSkillEffectInfo->pBattleResultActivePerson->dwHitType == 0) break;
  }
  return S_OK;
}

int32_t XC_ControlBattle::ComputeAttackDirection(const XS_BattleResultPerson* pActive,
                                                 const XS_BattleResultPerson* pPassive) {
  // The attacker's offset is rotated into the passive person's frame, with its direction read as
  // quarter turns and values outside 0 to 3 taken as 0; v is the distance ahead and u the distance
  // sideways.
  const D3DXVECTOR3 vActive = *pActive->pPersonObj->GetWorldPositionPtr();
  const D3DXVECTOR3 vPassive = *pPassive->pPersonObj->GetWorldPositionPtr();
  const float fDx = vActive.x - vPassive.x;
  const float fDz = vActive.z - vPassive.z;
  const int32_t nDirection = ControlOf(*pPassive).GetDirection();
  const float fTheta = nDirection >= 0 && nDirection <= 3 ? nDirection * std::numbers::pi_v<float> / 2 : 0.0f;
  const float u = fDx * std::cos(fTheta) - fDz * std::sin(fTheta);
  const float v = fDx * std::sin(fTheta) + fDz * std::cos(fTheta);
  // With direction 0, an attacker at dx 1, dz 1 gives u 1, v 1 and ratio 1, which counts as front;
  // at dz 0.5 the ratio 0.5 is below 0.9 and counts as side; at dz -1 the ratio 1 is below 1.1 and
  // counts as side, not back.
  if (v > 0) {
    // Within kInLine of the axis the ratio is not taken, which also keeps u away from 0 in the
    // division.
    if (std::fabs(u) <= kInLine) return AD_Front;
    return std::fabs(v / u) < kFrontSlope ? AD_Side : AD_Front;
  }
  // An attacker exactly beside the target, with v 0, falls in the back half.
  if (std::fabs(u) <= kInLine) return AD_Back;
  return std::fabs(v / u) < kBackSlope ? AD_Side : AD_Back;
}

HRESULT XC_ControlBattle::HandleConsume() {
  // Skills and emblems pay through ControlSkill, items and bait lose one from the matching
  // warehouse, and attacks and counters pay nothing.
  if (m_eActionKind == CAK_Skill || m_eActionKind == CAK_Emblem) return HandleConsumeSkill();
  if (m_eActionKind != CAK_Item) return S_OK;
  XC_DataWarehouseThing* pWarehouse = m_eToolKind == TK_Item ? g_pDataWarehouseManager->GetItemWarehouse()
                                                             : g_pDataWarehouseManager->GetBaitWarehouse();
  return XC_FAILED_REPORT(pWarehouse->DelThing( m_nItemID , 1 ));
}

HRESULT XC_ControlBattle::HandleConsumeSkill() {
  XC_ControlSkill ControlSkill;
  XC_FAILED_RETURN(ControlSkill.Initiate( m_BattleResultActivePerson.pPersonObj->GetControlPerson() , m_pSkillObj->nID , m_nMastery ));
  XC_FAILED_RETURN(ControlSkill.HandleConsume());
  // Emblems stop after paying; only a skill can lead to a learned skill.
  if (m_eActionKind != CAK_Skill) return S_OK;
  XC_String strName;
  XC_FAILED_RETURN(ControlSkill.HandleLearnSkill( strName ));
  // A learned skill plays the get-skill script only when a scene controller exists.
  if (strName.empty() || !g_pBattleSceneController) return S_OK;
  return g_pBattleSceneController->ExecutePersonGetSkillScript(m_BattleResultActivePerson.pPersonObj, strName.c_str());
}

void XC_ControlBattle::ComputeHitRateHpChange(XC_GamePerson* pPersonObj, int32_t& rnHitRate, BOOL& rbHaveHpChange,
                                              int32_t& rnHpChange, DWORD& rdwEffectType) {
  const XC_SkillEffectList& SkillEffectList = m_pSkillObj->GetSkillEffectList();
  // A skill without effects previews as a sure miss with no HP change.
  if (SkillEffectList.empty()) {
    rnHitRate = 0;
    rbHaveHpChange = 0;
    rnHpChange = 0;
    return;
  }
  // Local records and a local context keep the preview away from the action's own records, and
  // only the first effect is asked.
  XS_BattleResultMain BattleResultMain;
  XS_BattleResultPerson PassiveRecord;
  PassiveRecord.pPersonObj = pPersonObj;
  PassiveRecord.dwPersonKind = BRP_Passive;
  XS_HandleSkillEffectInfo HandleSkillEffectInfo;
  FillHandleSkillEffectInfo(HandleSkillEffectInfo, &BattleResultMain, &PassiveRecord);
  // The direction reads the active record, so a set-up must already have run.
  HandleSkillEffectInfo.eAttackDirection = ComputeAttackDirection(&m_BattleResultActivePerson, &PassiveRecord);

  const XI_SkillEffect* pSkillEffect = SkillEffectList.front();
  rdwEffectType = pSkillEffect->GetKind();
  XI_HandleSkillEffect* pHandleSkillEffectObj = XI_HandleSkillEffect::Find(pSkillEffect->GetKind());
  if (!pHandleSkillEffectObj) {
    XC_REPORT(nullptr);
    return;
  }
  XC_FAILED_REPORT(pHandleSkillEffectObj->ComputeHitRateHpChange( &HandleSkillEffectInfo , pSkillEffect , rnHitRate , rbHaveHpChange , rnHpChange ));
}

void XC_ControlBattle::GetScopeInfo(XS_ScopeInfo* pScopeInfo) {
  const XC_DataSkill& Skill = *m_pSkillObj;
  XS_ScopeInfo& Scope = *pScopeInfo;
  Scope.eUseType = Skill.UseType;
  Scope.eUseCamp = Skill.UseCamp;
  Scope.eLifeState = Skill.LifeState;
  Scope.eScopeShape = Skill.ScopeShape;
  Scope.lScopeNear = 0;
  Scope.lScopeFar = Skill.nScopeSize;
  Scope.lDistanceNear = Skill.nDistanceNear;
  // A negative far distance means the active person's throw distance.
  Scope.lDistanceFar =
      Skill.nDistanceFar >= 0 ? Skill.nDistanceFar : ControlOf(m_BattleResultActivePerson).GetThrowDistance();
  // Heights are stored in hundredths: nHeightHigh 150 gives 1.5, and nHeightLow 50 gives -0.5,
  // below the person.
  Scope.fHeightHigh = static_cast<float>(Skill.nHeightHigh / 100.0);
  Scope.fHeightLow = static_cast<float>(-Skill.nHeightLow / 100.0);
  Scope.fHeightHigh2 = Scope.fHeightHigh;
  Scope.fHeightLow2 = Scope.fHeightLow;
  // Without a floorer, the floor-based heights keep whatever the caller's struct held.
  XC_Floorer* pFloorer = XC_ASSERT(g_pPersonManager) ? g_pPersonManager->GetFloorer() : nullptr;
  if (pFloorer) {
    const LONG lFloor = m_BattleResultActivePerson.pPersonObj->GetFloorIndex();
    const float fFloorHeight = pFloorer->GetFloorHeight(static_cast<DWORD>(lFloor));
    // The height of the active person's floor lifts both bands into world height.
    Scope.fDistanceHeightHigh = Scope.fHeightHigh + fFloorHeight;
    Scope.fDistanceHeightLow = Scope.fHeightLow + fFloorHeight;
    Scope.fScopeHeightHigh = Scope.fDistanceHeightHigh;
    Scope.fScopeHeightLow = Scope.fDistanceHeightLow;
  }
  // Line shapes reach along the line: the distance range becomes the scope range and the distance
  // is zeroed, so near 1 and far 4 give scope 1 to 4 and distance 0 to 0.
  if (Scope.eScopeShape == ScopeShape_LineShoot || Scope.eScopeShape == ScopeShape_LineCharge ||
      Scope.eScopeShape == ScopeShape_LinePoint) {
    Scope.lScopeNear = Scope.lDistanceNear;
    Scope.lScopeFar = Scope.lDistanceFar;
    Scope.lDistanceNear = 0;
    Scope.lDistanceFar = 0;
  }
}
