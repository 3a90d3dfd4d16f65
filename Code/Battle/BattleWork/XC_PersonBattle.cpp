/*
 * Runs one unit's action in battle, from setting up targets through the scripted show to applying
 * its results. An Init method fills the control battle and scope. Targets are then added directly
 * or from a scope table, and a target floor is set. BeginWork saves the camera and cursor,
 * computes the result with ExecuteBattle and loads the battle script. UpdateWork shows the
 * caption, waits fSkillDelay, runs the script, and ends when the script has no works left. EndWork
 * applies each person's result (events, deaths, one counterattack, floating numbers) and then
 * restores the cursor, time scale, camera and light. ForgetRenderObj clears everything when a
 * named unit goes away.
 */
#include "Code/Battle/BattleWork/XC_PersonBattle.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <new>

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "Code/Battle/JumpString/XC_JumpStringManager.h"
#include "Code/Battle/Menu/XC_BattleMenuMenager.h"
#include "Code/Battle/Menu/XC_DisplaySkillName.h"
#include "Code/Battle/XC_BattleSceneController.h"
#include "Code/Battle/XC_SceneFunction.h"
#include "Code/Battle/XC_SceneTableManager.h"
#include "Code/Data/XC_DataCommon.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataPerson.h"
#include "Code/Data/XC_DataSkill.h"
#include "Code/DialogueScript/XC_DialogueController.h"
#include "Code/XC_GameParameter.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TimerManager.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "GameProgram/LightMan/XC_LightMan.h"
#include "GameProgram/Painter/XC_EnvironmentOfRender.h"
#include "GameProgram/Resource/XC_AnimationPic.h"
#include "GameProgram/Scene/XC_Floorer.h"
#include "GameProgram/Scene/XC_Scene.h"
#include "GameProgram/SpriteWork/XC_CameraManWork_Control.h"
#include "GameProgram/SpriteWork/XC_LightManWork_BrightnessControl.h"

namespace {

// Team numbers from this one up are the player's guests.
constexpr int32_t XD_GuestTeamNumber = 1000;
// Seconds the camera and the light take to go back after the show.
constexpr float XD_RestoreTime = 0.5f;
// Differences below this count as equal for camera values and brightness. Float drift alone
// therefore never starts a restore work.
constexpr float XD_CameraTolerance = 0.001f;

// The battle's render environment, or null after a report.
XC_EnvironmentOfRender* BattleEnvironment() {
  if (!XC_ASSERT(g_pPersonManager) || !XC_ASSERT(g_pPersonManager->GetSceneObj())) return nullptr;
  return g_pPersonManager->GetSceneObj()->GetEnvironmentOfRender();
}

// Returns null, after a report, when the environment or its world camera is missing.
XC_CameraMan* WorldCamera() {
  XC_EnvironmentOfRender* pEnvironment = BattleEnvironment();
  XC_CameraMan* pWorldCameraMan = pEnvironment ? pEnvironment->GetWorldCameraMan() : nullptr;
  return XC_ASSERT(pWorldCameraMan) ? pWorldCameraMan : nullptr;
}

XC_DisplaySkillName* SkillNameDisplay() {
  // Returns null without a report; callers treat that as having no caption to show or hide.
  return g_pBattleMenuMenager ? g_pBattleMenuMenager->m_pDisplaySkillName : nullptr;
}

// Person ids travel in the message parameters: a unit may be gone before the message is handled.
void PostBattleNotice(UINT uMessage, int32_t nFirstID = 0, int32_t nSecondID = 0) {
  // Posted rather than sent, so the handler runs later; the ids go in WPARAM and LPARAM.
  PostMessageA(g_pVar->g_hWnd, uMessage, static_cast<WPARAM>(nFirstID), static_cast<LPARAM>(nSecondID));
}

// For example, 1.0 and 1.0005 differ by 0.0005, which is below the tolerance, so they count as
// equal.
bool Differs(float fA, float fB) { return std::fabs(fA - fB) >= XD_CameraTolerance; }

}  // namespace

XC_PersonBattle::XC_PersonBattle()
    : m_nStep(0),
      m_bSmoothMove(FALSE),
      m_fSmoothMovePar1(0.0f),
      m_fSmoothMovePar2(0.0f),
      m_bSmoothRotate(FALSE),
      m_fSmoothRotatePar1(0.0f),
      m_fSmoothRotatePar2(0.0f),
      m_bCursorShown(FALSE),
      m_bBegun(false),
      m_eActionKind(0),
      m_nCaptionID(0),
      m_pActivePersonObj(nullptr) {}

XC_PersonBattle::~XC_PersonBattle() = default;

// ---- Set-up -------------------------------------------------------------------------------------

HRESULT XC_PersonBattle::InitAction(XE_PersonActionKind eActionKind, XC_GamePerson* pActivePersonObj, HRESULT hrInit,
                                    const char* szCall) {
  // The actor is stored and listed before the result is checked, so even a failed init leaves it
  // named. The scope info and caption id are filled only on success. The caption id stays at its
  // last value when there is no skill object.
  m_eActionKind = eActionKind;
  m_pActivePersonObj = pActivePersonObj;
  XC_FAILED_REPORT(m_PAL_ActivePerson.Add( pActivePersonObj ));
  if (FAILED(hrInit)) {
    XC_REPORT(Com_FormatString("( %s ) failed , hr = %x ", szCall, static_cast<unsigned int>(hrInit)));
    return hrInit;
  }
  m_ControlBattle.GetScopeInfo(&m_ScopeInfo);
  if (m_ControlBattle.GetSkillObj()) m_nCaptionID = m_ControlBattle.GetSkillObj()->nID;
  return S_OK;
}

HRESULT XC_PersonBattle::InitAttack(XC_GamePerson* pActivePersonObj) {
  if (!XC_ASSERT(pActivePersonObj)) return E_FAIL;
  // The control battle's own init runs while the arguments are evaluated, before InitAction sees
  // its result.
  return InitAction(PAK_Attack, pActivePersonObj, m_ControlBattle.InitAttack(pActivePersonObj),
                    "m_ControlBattle.InitAttack( pActivePersonObj )");
}

HRESULT XC_PersonBattle::InitCounter(XC_GamePerson* pActivePersonObj) {
  if (!XC_ASSERT(pActivePersonObj)) return E_FAIL;
  return InitAction(PAK_Counter, pActivePersonObj, m_ControlBattle.InitCounter(pActivePersonObj),
                    "m_ControlBattle.InitCounter( pActivePersonObj )");
}

HRESULT XC_PersonBattle::InitItem(XC_GamePerson* pActivePersonObj, int32_t eItemKind, int32_t nItemID) {
  if (!XC_ASSERT(pActivePersonObj)) return E_FAIL;
  return InitAction(PAK_Item, pActivePersonObj, m_ControlBattle.InitItem(pActivePersonObj, eItemKind, nItemID),
                    "m_ControlBattle.InitItem( pActivePersonObj , eItemKind , nItemID )");
}

HRESULT XC_PersonBattle::InitSkill(XC_GamePerson* pActivePersonObj, int32_t nSkillID, int32_t nMastery) {
  if (!XC_ASSERT(pActivePersonObj)) return E_FAIL;
  return InitAction(PAK_Skill, pActivePersonObj, m_ControlBattle.InitSkill(pActivePersonObj, nSkillID, nMastery),
                    "m_ControlBattle.InitSkill( pActivePersonObj , nSkillID , nMastery )");
}

HRESULT XC_PersonBattle::InitEmblem(XC_GamePerson* pActivePersonObj, int32_t nSkillID) {
  if (!XC_ASSERT(pActivePersonObj)) return E_FAIL;
  // Emblems share the PAK_Skill kind, so their caption is shown as a skill name.
  return InitAction(PAK_Skill, pActivePersonObj, m_ControlBattle.InitEmblem(pActivePersonObj, nSkillID),
                    "m_ControlBattle.InitEmblem( pActivePersonObj , nSkillID )");
}

HRESULT XC_PersonBattle::AddPassivePerson(XC_GamePerson* pPassivePersonObj) {
  if (!XC_ASSERT(pPassivePersonObj)) return E_FAIL;
  return m_PAL_PassivePerson.Add(pPassivePersonObj);
}

HRESULT XC_PersonBattle::ClearPassivePerson() {
  while (m_PAL_PassivePerson.Count() > 0) m_PAL_PassivePerson.RemoveAt(m_PAL_PassivePerson.Count() - 1);
  return S_OK;
}

HRESULT XC_PersonBattle::SetTargetFloorIndex(LONG lTargetFloorIndex) {
  return m_BattleResultInfoObj.SetTargetFloorIndex(static_cast<DWORD>(lTargetFloorIndex));
}

LONG XC_PersonBattle::GetTargetFloorIndex() const {
  return static_cast<LONG>(m_BattleResultInfoObj.GetTargetFloorIndex());
}

XC_GamePerson* XC_PersonBattle::GetActivePerson(DWORD dwIndex) { return m_PAL_ActivePerson.GetPtr(dwIndex); }

XC_GamePerson* XC_PersonBattle::GetPassivePerson(DWORD dwIndex) { return m_PAL_PassivePerson.GetPtr(dwIndex); }

void XC_PersonBattle::ComputeHitRateHpChange(XC_GamePerson* pPersonObj, int32_t& rnHitRate, BOOL& rbHaveHpChange,
                                             int32_t& rnHpChange, DWORD& rdwEffectType) {
  m_ControlBattle.ComputeHitRateHpChange(pPersonObj, rnHitRate, rbHaveHpChange, rnHpChange, rdwEffectType);
}

// ---- Targets from a scope table -----------------------------------------------------------------

HRESULT XC_PersonBattle::SetPassivePersons(const LONG* plTableScope) {
  // eUseType 1 and 3 pick persons from the table, and 2 picks empty floors. Any other value
  // reports and fails.
  switch (m_ScopeInfo.eUseType) {
    case 1:
    case 3:
      return AddPassivePersonsFromScope(plTableScope);
    case 2:
      return AddTargetFloorsFromScope(plTableScope);
    default:
      XC_REPORT(Com_FormatString("SetPassivePersons , eUseType = %d", m_ScopeInfo.eUseType));
      return E_FAIL;
  }
}

// eUseCamp 1 admits only the actor's camp and 2 only other camps; any other value admits every
// camp. eLifeState 2 admits any life state; otherwise the person's life state must equal it.
BOOL XC_PersonBattle::IsValidPassivePerson(XC_GamePerson* pPersonObj) {
  if (!XC_ASSERT(pPersonObj) || !XC_ASSERT(m_pActivePersonObj)) return FALSE;
  const int32_t nCamp = pPersonObj->GetControlPerson()->GetCamp();
  const int32_t nActiveCamp = m_pActivePersonObj->GetControlPerson()->GetCamp();
  if (m_ScopeInfo.eUseCamp == 1 && nCamp != nActiveCamp) return FALSE;
  if (m_ScopeInfo.eUseCamp == 2 && nCamp == nActiveCamp) return FALSE;
  return m_ScopeInfo.eLifeState == 2 || pPersonObj->GetControlPerson()->GetLifeState() == m_ScopeInfo.eLifeState;
}

// A table value of -1 means outside the scope, and the lowest value wins. Because the comparison
// is strict, the earlier person in the manager's order wins a tie. A unit covering several floors
// is judged by the first of its floors that beats the current best. If its floors hold 3 and then
// 2, it is taken at 3 and the loop breaks.
BOOL XC_PersonBattle::FindNearestPassivePerson(const LONG* plTableScope, XC_GamePerson** ppPersonObj) {
  if (!XC_ASSERT(plTableScope) || !XC_ASSERT(g_pPersonManager) || !XC_ASSERT(ppPersonObj)) return FALSE;
  LONG lBest = 999999999;
  *ppPersonObj = nullptr;
  for (XC_GamePerson* pPersonObj = nullptr; g_pPersonManager->GetNextPerson(pPersonObj, &pPersonObj);) {
    for (DWORD dwFloor : *pPersonObj->GetFloorIndexList()) {
      const LONG lValue = plTableScope[dwFloor];
      if (lValue == -1 || lValue >= lBest || !IsValidPassivePerson(pPersonObj)) continue;
      lBest = lValue;
      *ppPersonObj = pPersonObj;
      break;
    }
  }
  return *ppPersonObj != nullptr;
}

// Returns TRUE when at least one person was added.
BOOL XC_PersonBattle::AddPassivePersonsFromScope(const LONG* plTableScope) {
  if (!XC_ASSERT(plTableScope) || !XC_ASSERT(g_pPersonManager)) return FALSE;
  // This shape takes only the single nearest valid person.
  if (m_ScopeInfo.eScopeShape == 6) {
    XC_GamePerson* pNearest = nullptr;
    if (!FindNearestPassivePerson(plTableScope, &pNearest)) return FALSE;
    XC_FAILED_REPORT(AddPassivePerson( pNearest ));
    return TRUE;
  }
  // Filed by scope value; a multimap keeps the filing order among equal values.
  std::multimap<LONG, XC_GamePerson*> Filed;
  for (XC_GamePerson* pPersonObj = nullptr; g_pPersonManager->GetNextPerson(pPersonObj, &pPersonObj);) {
    for (DWORD dwFloor : *pPersonObj->GetFloorIndexList()) {
      if (plTableScope[dwFloor] == -1 || !IsValidPassivePerson(pPersonObj)) continue;
      Filed.emplace(plTableScope[dwFloor], pPersonObj);
      break;
    }
  }
  for (const auto& Entry : Filed) XC_FAILED_REPORT(AddPassivePerson( Entry.second ));
  return !Filed.empty();
}

// Appends every floor that is in scope (value 0 or more) and holds nobody (-1 in the person
// table). Earlier floors are kept. Returns TRUE only if this call added at least one.
BOOL XC_PersonBattle::AddTargetFloorsFromScope(const LONG* plTableScope) {
  if (!XC_ASSERT(plTableScope) || !XC_ASSERT(g_pSceneTableManager)) return FALSE;
  const LONG* plTableAllPerson = g_pSceneTableManager->GetTable_Person();
  if (!XC_ASSERT(plTableAllPerson)) return FALSE;
  const size_t nBefore = m_vecTargetFloor.size();
  for (DWORD i = 0; i < g_pSceneTableManager->GetFloorCount(); ++i) {
    if (plTableScope[i] >= 0 && plTableAllPerson[i] == -1) m_vecTargetFloor.push_back(static_cast<LONG>(i));
  }
  return m_vecTargetFloor.size() > nBefore;
}

// ---- Start --------------------------------------------------------------------------------------

HRESULT XC_PersonBattle::SaveSceneState() {
  // Keeps the camera data and smoothing settings for RestoreCamera, and remembers whether the
  // cursor was shown. The cursor is hidden even when no camera exists, and the call then returns
  // E_FAIL.
  XC_CameraMan* pWorldCameraMan = WorldCamera();
  if (pWorldCameraMan) {
    m_CameraData = *pWorldCameraMan->GetCurrentCameraData();
    m_bSmoothMove = pWorldCameraMan->GetSmoothMoveEnable();
    m_fSmoothMovePar1 = pWorldCameraMan->GetSmoothMovePar1();
    m_fSmoothMovePar2 = pWorldCameraMan->GetSmoothMovePar2();
    m_bSmoothRotate = pWorldCameraMan->GetSmoothRotateEnable();
    m_fSmoothRotatePar1 = pWorldCameraMan->GetSmoothRotatePar1();
    m_fSmoothRotatePar2 = pWorldCameraMan->GetSmoothRotatePar2();
  }
  if (g_pMouseObj) {
    m_bCursorShown = g_pMouseObj->GetShow();
    g_pMouseObj->SetShow(0);
  }
  return pWorldCameraMan ? S_OK : E_FAIL;
}

// Without an actor nothing is saved and m_bBegun stays false, so EndWork restores nothing. The
// unit turns to its target before ExecuteBattle fills the result info that PrepareUnits and the
// script loader read. The camera is moved to the actor with a time of 0.
void XC_PersonBattle::BeginWork() {
  XC_SpriteWorkBase::BeginWork();
  if (!m_pActivePersonObj) return;
  SaveSceneState();
  m_bBegun = true;
  // m_bBegun is already set here, so even this early return lets EndWork put back the cursor.
  if (!XC_ASSERT(g_pBattleSceneController)) return;
  XC_FAILED_REPORT(m_pActivePersonObj->LookTarget( m_BattleResultInfoObj.GetTargetFloorIndex() , 1 ));
  XC_FAILED_REPORT(ExecuteBattle());
  XC_FAILED_REPORT(g_pBattleSceneController->MoveWorldCameraToPerson( m_pActivePersonObj , 0.0f ));
  PostBattleNotice(WM_BATTLE_ACTION_BEGIN);
  PrepareUnits();
  XC_EnvironmentOfRender* pEnvironment = BattleEnvironment();
  if (!pEnvironment) return;
  XC_FAILED_REPORT(m_BattleScriptManager.Init( pEnvironment ));
  XC_FAILED_REPORT(m_BattleScriptManager.LoadBattleScript( m_BattleResultInfoObj ));
}

// The centre is the middle of the actor's block: for size 3 the offset is 1, giving the floor
// position plus 1 in x and minus 1 in z. Every listed person is set to state "nil" and backed up.
// Only living, shown non-actors turn toward the centre and get the before-attack notice.
void XC_PersonBattle::PrepareUnits() {
  XC_Floorer* pFloorer = g_pPersonManager ? g_pPersonManager->GetFloorer() : nullptr;
  if (!XC_ASSERT(pFloorer)) return;
  const DWORD dwActiveFloor = m_BattleResultInfoObj.GetActivePersonFloorIndex();
  if (!XC_ASSERT(dwActiveFloor < pFloorer->GetFloorsCount())) return;
  const float fOffset = 0.5f * static_cast<float>(m_pActivePersonObj->GetControlPerson()->GetSize() - 1);
  const D3DXVECTOR3 vCentre = pFloorer->GetFloorPosition(dwActiveFloor) + D3DXVECTOR3(fOffset, 0.0f, -fOffset);
  for (DWORD i = 0; i < m_BattleResultInfoObj.GetBattleResultPersonCount(); ++i) {
    XS_BattleResultPerson* psBattleResultPerson = m_BattleResultInfoObj.GetBattleResultPerson(i);
    XC_GamePerson* pTempPersonObj = psBattleResultPerson ? psBattleResultPerson->pPersonObj : nullptr;
    if (!XC_ASSERT(pTempPersonObj)) continue;
    XC_FAILED_REPORT(pTempPersonObj->SetPersonState( "nil" ));
    XC_FAILED_REPORT(pTempPersonObj->BackupPersonState());
    if (psBattleResultPerson->dwPersonKind == BRP_Active) continue;
    if (pTempPersonObj->IsShow() && pTempPersonObj->GetControlPerson()->GetLifeState() == 0) {
      pTempPersonObj->TurnToPosition(&vCentre);
    }
    PostBattleNotice(WM_BATTLE_BEFORE_ATTACK, m_pActivePersonObj->GetPersonID(), pTempPersonObj->GetPersonID());
  }
}

// Passives are forwarded each time this runs. If the control battle fails it returns at once and
// nothing is copied. Otherwise the main result, the actor's record and each passive record go into
// the result info in that order.
HRESULT XC_PersonBattle::ExecuteBattle() {
  for (DWORD i = 0; i < m_PAL_PassivePerson.Count(); ++i) {
    XC_FAILED_REPORT(m_ControlBattle.AddPassivePerson( m_PAL_PassivePerson.GetPtr(i) ));
  }
  XC_FAILED_RETURN(m_ControlBattle.ExecuteBattle());
  XC_FAILED_REPORT(m_BattleResultInfoObj.SetBattleResultMain( m_ControlBattle.GetBattleResultMain() ));
  XC_FAILED_REPORT(m_BattleResultInfoObj.AddBattleResultPerson( m_ControlBattle.GetBattleResultActivePerson() ));
  for (const auto& pRecord : m_ControlBattle.GetBattleResultPassivePersonList()) {
    XC_FAILED_REPORT(m_BattleResultInfoObj.AddBattleResultPerson( *pRecord ));
  }
  return S_OK;
}

// ---- Per frame ----------------------------------------------------------------------------------

void XC_PersonBattle::ShowCaption() {
  // A skill id is padded to four digits, so 12 gives skillname\0012.ant. Kinds other than skill
  // and counter show nothing and leave the display hidden.
  XC_DisplaySkillName* pDisplay = SkillNameDisplay();
  if (!pDisplay) return;
  if (m_eActionKind == PAK_Skill) {
    XC_FAILED_REPORT(pDisplay->SetSkillNameAnimation( Com_FormatString( "skillname\\%04d.ant" , m_nCaptionID ) ));
  } else if (m_eActionKind == PAK_Counter) {
    XC_FAILED_REPORT(pDisplay->SetSkillNameAnimation( "skillname\\counter.ant" ));
  } else {
    return;
  }
  pDisplay->SetShow(1);
}

// While a dialogue runs the work neither advances nor counts time. Step 0 resets the clock and
// shows the caption, step 1 waits one frame, step 2 waits until the clock exceeds fSkillDelay, and
// step 3 ends once the script manager holds no works.
DWORD XC_PersonBattle::UpdateWork(float fElapsedTime) {
  if (!m_pActivePersonObj) return 1;
  if (g_pDialogueController && g_pDialogueController->IsRunning()) return 0;
  switch (m_nStep) {
    case 0:
      SetElapsedTime(0.0f);
      ShowCaption();
      m_nStep = 1;
      return 0;
    case 1:
      m_nStep = 2;
      return 0;
    default:
      break;
  }
  // Time counts only from step 2 on, so the two set-up frames add nothing to the skill delay.
  SetElapsedTime(GetElapsedTime() + fElapsedTime);
  if (m_nStep == 2 && GetElapsedTime() > g_GameParameter.Battle.fSkillDelay) {
    // Animations are loaded before the script runs, in the same frame the delay passes.
    XC_FAILED_REPORT(XC_AnimationPic::LoadAnimationPicAll());
    XC_FAILED_REPORT(m_BattleScriptManager.RunScript());
    m_nStep = 3;
  }
  return m_nStep == 3 && m_BattleScriptManager.GetWorkCount() == 0 ? 1 : 0;
}

// ---- Finish -------------------------------------------------------------------------------------

HRESULT XC_PersonBattle::RestoreCursor() {
  // Puts back the visibility that SaveSceneState recorded; the cursor stays hidden if it was
  // hidden then.
  if (g_pMouseObj) g_pMouseObj->SetShow(m_bCursorShown);
  return S_OK;
}

// Matches by pointer against the active, passive and result-person lists.
bool XC_PersonBattle::NamesPerson(const XC_RenderingObject* pRenderObj) {
  for (const auto* pList : {&m_PAL_ActivePerson, &m_PAL_PassivePerson}) {
    for (DWORD i = 0; i < pList->Count(); ++i) {
      if (pList->GetPtr(i) == pRenderObj) return true;
    }
  }
  for (DWORD i = 0; i < m_BattleResultInfoObj.GetBattleResultPersonCount(); ++i) {
    const XS_BattleResultPerson* psBattleResultPerson = m_BattleResultInfoObj.GetBattleResultPerson(i);
    if (psBattleResultPerson && psBattleResultPerson->pPersonObj == pRenderObj) return true;
  }
  return false;
}

// Answers only while an actor is set and the object is named anywhere in the action. Clearing the
// result info empties the loop in EndWork. m_bBegun stays set, so the cursor, camera and light are
// still restored, while the level-up and item messages are skipped.
BOOL XC_PersonBattle::ForgetRenderObj(const XC_RenderingObject* pRenderObj) {
  if (!m_pActivePersonObj || !NamesPerson(pRenderObj)) return FALSE;
  m_pActivePersonObj = nullptr;
  while (m_PAL_ActivePerson.Count() > 0) m_PAL_ActivePerson.RemoveAt(m_PAL_ActivePerson.Count() - 1);
  XC_FAILED_REPORT(ClearPassivePerson());
  XC_FAILED_REPORT(m_BattleScriptManager.Clear());
  XC_FAILED_REPORT(m_BattleResultInfoObj.Clear());
  return TRUE;
}

void XC_PersonBattle::EndWork() {
  // Called off before it began: there is nothing to put back.
  if (!m_bBegun) return;
  // Also when the action was called off under its caption.
  if (XC_DisplaySkillName* pDisplay = SkillNameDisplay()) pDisplay->SetShow(0);
  RestoreCursor();
  XC_FAILED_REPORT(m_BattleScriptManager.Clear());
  // Experience is settled before the per-person results, which may remove the actor.
  if (m_pActivePersonObj) LevelUp();
  PostBattleNotice(WM_BATTLE_ACTION_END);
  // Shared with each FinishPerson call, so the action queues at most one counterattack.
  bool bCounterQueued = false;
  const DWORD dwCount = m_BattleResultInfoObj.GetBattleResultPersonCount();
  for (DWORD i = 0; i < dwCount; ++i) {
    XS_BattleResultPerson* psBattleResultPerson = m_BattleResultInfoObj.GetBattleResultPerson(i);
    if (!XC_ASSERT(psBattleResultPerson)) continue;
    // A record whose person was removed earlier in this loop is skipped, because that pointer now
    // refers to a deleted unit.
    if (IsRemoved(psBattleResultPerson->pPersonObj)) continue;
    FinishPerson(psBattleResultPerson, &bCounterQueued);
  }
  // Copied because the Clear on the next line empties the result that holds the item messages.
  const XS_BattleResultMain BattleResultMain = *m_BattleResultInfoObj.GetBattleResultMain();
  XC_FAILED_REPORT(m_BattleResultInfoObj.Clear());
  XC_FAILED_REPORT(m_BattleScriptManager.Fini());
  RestoreCameraAndLight();
  // A removed actor's things are already in the warehouse: there is nobody to show them over.
  if (!m_pActivePersonObj || IsRemoved(m_pActivePersonObj) || !g_pBattleSceneController) return;
  for (const XC_String& strMessage : BattleResultMain.strMessageList) {
    XC_FAILED_REPORT(g_pBattleSceneController->ExecutePersonGetItemScript( m_pActivePersonObj , strMessage.c_str() ));
  }
}

// The level rises by whole multiples of XD_ExpPerLevel, and only the remainder of experience is
// kept. With 100 per level, 250 experience at level 5 gives a target of 7 with 50 left. Below one
// level's worth, nothing happens.
void XC_PersonBattle::LevelUp() {
  XC_ControlPerson* pControlPerson = m_pActivePersonObj->GetControlPerson();
  XC_DataPerson* pDataPerson = pControlPerson->GetDataPerson();
  const int32_t nEXP = pControlPerson->GetEXP();
  if (!pDataPerson || nEXP < XD_ExpPerLevel) return;
  BOOL bIsAuto = 1;
  // Units outside the player's team always level automatically. Player units do so only when they
  // are guests and g_pDataMain shows no nCompleteCount above zero.
  if (pControlPerson->GetTeamID() == Team_Player) {
    bIsAuto = pControlPerson->GetTeamNumber() >= XD_GuestTeamNumber && !(g_pDataMain && g_pDataMain->nCompleteCount > 0);
  }
  const int32_t nTargetLevel = pControlPerson->GetLevel() + nEXP / XD_ExpPerLevel;
  pDataPerson->nEXP = nEXP % XD_ExpPerLevel;
  XC_FAILED_REPORT(pDataPerson->LevelUp( nTargetLevel , bIsAuto ));
  if (g_pBattleSceneController) {
    XC_FAILED_REPORT(g_pBattleSceneController->ExecutePersonLevelUpScript( m_pActivePersonObj ));
  }
}

bool XC_PersonBattle::IsRemoved(const XC_GamePerson* pPersonObj) const {
  return std::find(m_vecRemovedPerson.begin(), m_vecRemovedPerson.end(), pPersonObj) != m_vecRemovedPerson.end();
}

// The pointer is recorded before the manager deletes the unit, and is kept only for IsRemoved
// comparisons afterwards.
void XC_PersonBattle::Remove(XC_GamePerson* pPersonObj) {
  m_vecRemovedPerson.push_back(pPersonObj);
  XC_FAILED_REPORT(g_pPersonManager->DelPersonUsePersonID( pPersonObj->GetPersonID() ));
}

// Returns false when the person has left the field; its counter and numbers are then skipped.
// Returns true after they are shown.
bool XC_PersonBattle::FinishPerson(XS_BattleResultPerson* psBattleResultPerson, bool* pbCounterQueued) {
  XC_GamePerson* pPersonObj = psBattleResultPerson->pPersonObj;
  if (!XC_ASSERT(pPersonObj) || !XC_ASSERT(g_pBattleSceneController) || !XC_ASSERT(g_pPersonManager)) return false;
  XC_ControlPerson* pControlPerson = pPersonObj->GetControlPerson();
  XC_FAILED_REPORT(pControlPerson->Update());
  // Person events run only when the main result's dwSkillKind is 1.
  if (m_BattleResultInfoObj.GetBattleResultMain()->dwSkillKind == 1) {
    // A person event may take the unit off the field: it is looked up again by its id afterwards.
    const int32_t nPersonID = pPersonObj->GetPersonID();
    if (psBattleResultPerson->dwPersonKind == BRP_Active) {
      XC_FAILED_REPORT(g_pBattleSceneController->Event_PersonAttack( psBattleResultPerson->pPersonObj ));
    } else {
      XC_FAILED_REPORT(g_pBattleSceneController->Event_PersonDefense( psBattleResultPerson->pPersonObj ));
    }
    // If the id no longer finds the same object, the unit was taken away by the event.
    if (g_pPersonManager->GetPerson(nPersonID) != pPersonObj) {
      m_vecRemovedPerson.push_back(pPersonObj);
      return false;
    }
  }
  // Life state 1 goes through HandleDeath; any other state has its life state and appearance
  // refreshed from the data.
  if (pControlPerson->GetLifeState() == 1) {
    if (!HandleDeath(psBattleResultPerson)) return false;
  } else {
    XC_FAILED_REPORT(pPersonObj->UpdateLifeState( ));
    XC_FAILED_REPORT(pPersonObj->RestorePersonState());
    XC_FAILED_REPORT(pPersonObj->UpdatePersonStateFromData());
  }
  QueueCounter(psBattleResultPerson, pbCounterQueued);
  ShowBattleResultPerson(psBattleResultPerson);
  PostBattleNotice(WM_BATTLE_CHANGE_HP, pPersonObj->GetPersonID());
  return true;
}

// Returns true when the unit stays on the field. An auto-reviving unit is revived. An actor
// without a body plays its no-body script and is removed. An actor with a body restores its state
// and plays its death script. A passive unit with a body only restores its state. A passive unit
// without a body plays the body-gone script if shown, then is removed.
bool XC_PersonBattle::HandleDeath(XS_BattleResultPerson* psBattleResultPerson) {
  XC_GamePerson* pPersonObj = psBattleResultPerson->pPersonObj;
  XC_ControlPerson* pControlPerson = pPersonObj->GetControlPerson();
  // The facing is copied into the control person before the death notice is posted.
  pControlPerson->SetDirection(static_cast<int32_t>(pPersonObj->GetDirection()));
  PostBattleNotice(WM_BATTLE_PERSON_DIE, pPersonObj->GetPersonID());
  if (pControlPerson->IsAutoRevive()) {
    XC_FAILED_REPORT(g_pBattleSceneController->RevivePerson( pPersonObj ));
    return true;
  }
  // A non-zero die time means the unit leaves a body.
  const bool bBody = pControlPerson->GetDieTime() != 0;
  if (psBattleResultPerson->dwPersonKind == BRP_Active) {
    if (!bBody) {
      XC_FAILED_REPORT(g_pBattleSceneController->ExecutePersonDieNoBodyScript( pPersonObj ));
      Remove(pPersonObj);
      return false;
    }
    XC_FAILED_REPORT(pPersonObj->RestorePersonState());
    XC_FAILED_REPORT(g_pBattleSceneController->ExecutePersonDieHaveBodyScript( pPersonObj ));
    return true;
  }
  // The battle script's result branch has shown the death.
  XC_FAILED_REPORT(pPersonObj->UpdateLifeState( ));
  if (bBody) {
    XC_FAILED_REPORT(pPersonObj->RestorePersonState());
    return true;
  }
  if (pPersonObj->IsShow()) XC_FAILED_REPORT(g_pBattleSceneController->ExecutePersonBodyGoneScript( pPersonObj ));
  XC_FAILED_REPORT(pPersonObj->RestorePersonState());
  Remove(pPersonObj);
  return false;
}

// Reasons for no counter include: the record does not ask for one, one is already queued, or the
// actor is gone or is this person. Others are: either side is not in life state 0, or the floor
// distance between them is not exactly 1. Otherwise a new counter action is made with the roles
// swapped, aimed at the actor's floor and queued as a SW_Simplex battle work. It is deleted here
// only when its init fails.
void XC_PersonBattle::QueueCounter(XS_BattleResultPerson* psBattleResultPerson, bool* pbCounterQueued) {
  XC_GamePerson* pPersonObj = psBattleResultPerson->pPersonObj;
  if (!psBattleResultPerson->bCounter || *pbCounterQueued) return;
  // Nobody strikes back at an actor that is gone or dead, and the dead strike nobody.
  if (!m_pActivePersonObj || IsRemoved(m_pActivePersonObj) || m_pActivePersonObj == pPersonObj) return;
  if (m_pActivePersonObj->GetControlPerson()->GetLifeState() != 0 || pPersonObj->GetControlPerson()->GetLifeState() != 0) {
    return;
  }
  if (g_pSceneFunctionObj->GetFloorDistance(m_pActivePersonObj->GetFloorIndex(), pPersonObj->GetFloorIndex()) != 1) return;
  auto* pPersonBattle = new (std::nothrow) XC_PersonBattle;
  if (!XC_ASSERT(pPersonBattle)) return;
  if (FAILED(XC_FAILED_REPORT(pPersonBattle->InitCounter( pPersonObj )))) {
    delete pPersonBattle;
    return;
  }
  XC_FAILED_REPORT(pPersonBattle->AddPassivePerson( m_pActivePersonObj ));
  XC_FAILED_REPORT(pPersonBattle->SetTargetFloorIndex( m_pActivePersonObj->GetFloorIndex() ));
  XC_FAILED_REPORT(g_pBattleSceneController->AddBattleWork( pPersonBattle , SW_Simplex ));
  *pbCounterQueued = true;
}

// Each change floats a number at the unit's world position; a deadly strike uses the alternate HP
// display.
void XC_PersonBattle::ShowBattleResultPerson(const XS_BattleResultPerson* psBattleResultPerson) {
  if (!XC_ASSERT(g_pJumpStringManager)) return;
  const D3DXVECTOR3* pvPosition = psBattleResultPerson->pPersonObj->GetWorldPositionPtr();
  if (psBattleResultPerson->bHaveExpChange) {
    XC_FAILED_REPORT(g_pJumpStringManager->JumpEXP( pvPosition , psBattleResultPerson->nExpChange ));
  }
  if (psBattleResultPerson->bHaveHpChange) {
    if (psBattleResultPerson->bDeadlyStrike) {
      XC_FAILED_REPORT(g_pJumpStringManager->JumpHPAlt( pvPosition , psBattleResultPerson->nHpChange ));
    } else {
      XC_FAILED_REPORT(g_pJumpStringManager->JumpHP( pvPosition , psBattleResultPerson->nHpChange ));
    }
  }
  if (psBattleResultPerson->bHaveSpChange) {
    XC_FAILED_REPORT(g_pJumpStringManager->JumpSP( pvPosition , psBattleResultPerson->nSpChange ));
  }
  if (psBattleResultPerson->bHaveMoraleChange) {
    XC_FAILED_REPORT(g_pJumpStringManager->JumpMOR( pvPosition , psBattleResultPerson->nMoraleChange ));
  }
}

// The time scale is reset to 1.0 even when there is no camera or light to restore.
HRESULT XC_PersonBattle::RestoreCameraAndLight() {
  if (XC_ASSERT(g_pTimerManager)) g_pTimerManager->SetTimeScale(1.0f);
  if (XC_CameraMan* pWorldCameraMan = WorldCamera()) RestoreCamera(pWorldCameraMan);
  RestoreLight();
  return S_OK;
}

void XC_PersonBattle::RestoreCamera(XC_CameraMan* pWorldCameraMan) {
  // A show may have locked the camera or set it on a figure: the battle's camera is free again.
  pWorldCameraMan->SetLookAtLock(false);
  pWorldCameraMan->SetEyeLock(false);
  pWorldCameraMan->SetLookAtFollow(nullptr);
  pWorldCameraMan->SetEyeFollow(nullptr);
  pWorldCameraMan->SetSmoothMoveEnable(m_bSmoothMove);
  pWorldCameraMan->SetSmoothMovePar1(m_fSmoothMovePar1);
  pWorldCameraMan->SetSmoothMovePar2(m_fSmoothMovePar2);
  pWorldCameraMan->SetSmoothRotateEnable(m_bSmoothRotate);
  pWorldCameraMan->SetSmoothRotatePar1(m_fSmoothRotatePar1);
  pWorldCameraMan->SetSmoothRotatePar2(m_fSmoothRotatePar2);
  // Only the eye position, distance, yaw and pitch are compared. If none differs by 0.001 or more,
  // no work is queued.
  const XS_CameraData& Current = *pWorldCameraMan->GetCurrentCameraData();
  const bool bMoved = Differs(Current.vEye.x, m_CameraData.vEye.x) || Differs(Current.vEye.y, m_CameraData.vEye.y) ||
                      Differs(Current.vEye.z, m_CameraData.vEye.z) ||
                      Differs(Current.fDistance, m_CameraData.fDistance) || Differs(Current.fYaw, m_CameraData.fYaw) ||
                      Differs(Current.fPitch, m_CameraData.fPitch);
  if (!bMoved || !g_pBattleSceneController) return;
  // The work eases zoom, yaw and pitch back to their saved absolute values over XD_RestoreTime.
  // The eye position is not given to it.
  auto* pCameraControlObj = new (std::nothrow) XC_CameraManWork_Control;
  if (!XC_ASSERT(pCameraControlObj)) return;
  pCameraControlObj->SetCameraMan(pWorldCameraMan);
  pCameraControlObj->SetWorkTime(XD_RestoreTime);
  pCameraControlObj->m_bAbsZoom = pCameraControlObj->m_bAbsYaw = pCameraControlObj->m_bAbsPitch = TRUE;
  pCameraControlObj->m_fZoom = m_CameraData.fDistance;
  pCameraControlObj->m_fYaw = m_CameraData.fYaw;
  pCameraControlObj->m_fPitch = m_CameraData.fPitch;
  XC_FAILED_REPORT(g_pBattleSceneController->m_ControlSceneSprite.AddWork( pCameraControlObj ));
}

// A brightness of 0.6, for example, starts a work that brings it back to 1.0 over XD_RestoreTime.
// A brightness within 0.001 of 1.0 is left as it is.
void XC_PersonBattle::RestoreLight() {
  XC_EnvironmentOfRender* pEnvironment = BattleEnvironment();
  XC_LightMan* pWorldLightMan = pEnvironment ? pEnvironment->GetWorldLightMan() : nullptr;
  if (!XC_ASSERT(pWorldLightMan) || !g_pBattleSceneController) return;
  if (!Differs(pWorldLightMan->GetBrightness(), 1.0f)) return;
  auto* pBrightnessControlObj = new (std::nothrow) XC_LightManWork_BrightnessControl;
  if (!XC_ASSERT(pBrightnessControlObj)) return;
  pBrightnessControlObj->SetLightMan(pWorldLightMan);
  pBrightnessControlObj->SetWorkTime(XD_RestoreTime);
  pBrightnessControlObj->m_fBrightnessControl = 1.0f;
  pBrightnessControlObj->m_bAbsBrightness = TRUE;
  XC_FAILED_REPORT(g_pBattleSceneController->m_ControlSceneSprite.AddWork( pBrightnessControlObj ));
}
