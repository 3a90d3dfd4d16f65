/*
 * Presents the battle scene. Unit events for a round, attack, defense or wait become state
 * refreshes, HP and SP jump numbers, deaths, revivals and removals, each shown by a script work
 * placed on one of three sprite work queues. Battle works go on a parallel queue or a chained
 * queue, and IsBattleWorking watches both. Camera works run on a separate parallel control queue.
 * Each frame the camera code collects turn, pitch, zoom and move deltas from keys, mouse and
 * screen edges, then applies them clamped to game parameters and the floor grid. A focus floor
 * index, set by clicking or by arrow keys, drives camera moves and the focus mark and floor frame
 * overlays. Init needs g_pBattleSceneObj set, since the overlays and arrows take its render
 * environment and file wrapper.
 */
#include "Code/Battle/XC_BattleSceneController.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "Code/Battle/BattleScript/XC_BattleScriptCommand.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "Code/Battle/JumpString/XC_JumpStringManager.h"
#include "Code/Battle/XC_SceneFunction.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameFileName.h"
#include "Code/XC_GameFloorColor.h"
#include "Code/XC_GameParameter.h"
#include "Code/XF_GameKeyboard.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Scene/XC_Floorer.h"
#include "GameProgram/Scene/XC_Scene.h"
#include "GameProgram/Script/XC_Script.h"
#include "GameProgram/Script/XC_ScriptResource.h"
#include "GameProgram/SpriteWork/XC_CameraManWork_Control.h"
#include "GameProgram/SpriteWork/XC_ScriptWork.h"
#include "Platform/DirectInput/DirectInput.h"

// Init and the WorldCamera and Floorer helpers read g_pBattleSceneObj, so it has to point at the
// battle scene before any of them runs.
XC_BattleSceneController* g_pBattleSceneController = nullptr;
XC_Scene* g_pBattleSceneObj = nullptr;

namespace {

constexpr float kPi = 3.14159265358979f;
// Mouse movement, in the mouse state's units, that turns the camera a quarter.
constexpr float kMouseQuarterTurn = 400.0f;
// Screen-edge band of the edge scrolling, in pixels of the 800 x 600 screen.
constexpr float kEdgeBand = 15.0f;
constexpr float kScreenWidth = 800.0f;
constexpr float kScreenHeight = 600.0f;
// How far the look-at point may stray above or below the focus floor.
constexpr float kLookAtHeightRange = 2.0f;
// RevivePerson gives a revived unit this morale along with full HP and SP.
constexpr int32_t kRevivedMorale = 100;
// Each direction arrow slot reads and loads this script on its own, so every slot gets an
// independent render node.
constexpr const char* kArrowScriptFile = "Script\\PersonDirectionArrow.txt";
// This file supplies the "FloorFrame" object that SetShowFocusFloor places and scales over the
// focused cells.
constexpr const char* kFloorFrameFile = "SceneElement\\Mouse\\DesFloor.se";
constexpr const char* kGetSkillScriptFile = "script\\getskill.txt";
constexpr const char* kGetItemScriptFile = "script\\getItem.txt";
// Shown after a learned skill's name.
constexpr const char* kLearnedSuffix = " 習得";

// Returns TRUE as soon as one listed key is held, and FALSE for an empty list.
BOOL IsAnyKeyDown(std::initializer_list<DWORD> Keys) {
  for (DWORD dwKey : Keys) {
    if (XF_IsGameKeyDown(dwKey)) return TRUE;
  }
  return FALSE;
}

}  // namespace

XC_BattleSceneController::XC_BattleSceneController() = default;

// The destructor calls Fini, so the managers, queues and arrow scripts are released even when the
// owner never calls Fini itself.
XC_BattleSceneController::~XC_BattleSceneController() { Fini(); }

// Init calls Fini first, so a second Init starts from cleared queues. The multiplex and control
// queues run their works side by side, while the simplex queue runs its works one after another.
// Both overlays load hidden and focus display starts off. Most step failures are only reported;
// the result comes from InitDirectionArrows.
HRESULT XC_BattleSceneController::Init() {
  XC_FAILED_REPORT(Fini());
  XC_EnvironmentOfRender* pEnvironmentOfRender =
      g_pBattleSceneObj ? g_pBattleSceneObj->GetEnvironmentOfRender() : nullptr;
  XC_ASSERT(pEnvironmentOfRender);
  XC_FAILED_REPORT(m_BattleWorkSprite_Multiplex.SetWorkMode(SWM_Parallel));
  XC_FAILED_REPORT(m_BattleWorkSprite_Simplex.SetWorkMode(SWM_Chained));
  XC_FAILED_REPORT(m_ControlSceneSprite.SetWorkMode(SWM_Parallel));
  XC_FAILED_REPORT(InitMarkManager(m_FocusMarkManager, g_pGameFileName->GetFileName(XD_FocusMarkFileID), pEnvironmentOfRender));
  XC_FAILED_REPORT(InitMarkManager(m_FloorFrameManager, kFloorFrameFile, pEnvironmentOfRender));
  m_bShowFocusFloor = 0;
  return InitDirectionArrows(pEnvironmentOfRender);
}

// An error from Manager.Init returns at once. A failed file add is reported but still returned
// after the manager is hidden. Either way the manager stays hidden until SetShowFocusFloor turns
// it on.
HRESULT XC_BattleSceneController::InitMarkManager(XC_SceneElementManager& Manager, const char* szFileName,
                                                  XC_EnvironmentOfRender* pEnvironment) {
  XC_FAILED_RETURN(Manager.Init( g_pBattleSceneObj ? g_pBattleSceneObj->GetFileWrapper() : nullptr ));
  Manager.SetEnvironmentOfRender(pEnvironment);
  const HRESULT hr = Manager.AddSceneElementFile(szFileName);
  if (FAILED(hr)) XC_REPORT(Com_FormatString("AddSceneElementFile( %s )", szFileName));
  Manager.SetShow(0);
  return hr;
}

// Slot i is yawed by i quarter turns, so with four slots the arrows face 0, π/2, π and 3π/2. Each
// node leaves its script's parent and moves under m_DirectionArrowNode, so the arrows can be
// placed and shown as one group.
HRESULT XC_BattleSceneController::InitDirectionArrows(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  for (DWORD i = 0; i < m_DirectionArrowScript.size(); ++i) {
    XC_ScriptSet& Arrow = m_DirectionArrowScript[i];
    XC_FAILED_REPORT(Arrow.Init(pEnvironmentOfRender));
    BYTE* pBuffer = nullptr;
    DWORD dwSize = 0;
    // A read failure returns straight away, which leaves the later slots without a loaded script.
    XC_FAILED_RETURN(g_pGameDataFileWrapper->GetFileMemory( kArrowScriptFile , &pBuffer , &dwSize ));
    const HRESULT hr = Arrow.LoadMem(pBuffer, dwSize);
    // The buffer comes from GetFileMemory and is released here with delete[] after LoadMem,
    // whether or not the load succeeded.
    delete[] pBuffer;
    if (FAILED(hr)) XC_REPORT("m_DirectionArrowScript[ i ].LoadMem( pBuffer , dwSize )");
    if (XC_RenderNode* pNode = Arrow.GetRenderNode()) {
      pNode->RemoveFromParent();
      m_DirectionArrowNode.AddChild(pNode);
      pNode->SetRotation(0.0f, static_cast<float>(i) * kPi / 2.0f, 0.0f);
    }
  }
  return S_OK;
}

// Fini always returns S_OK. Clearing the three queues drops every pending battle and camera work,
// and the overlay and arrow failures are only reported.
HRESULT XC_BattleSceneController::Fini() {
  XC_FAILED_REPORT(m_FocusMarkManager.Fini());
  XC_FAILED_REPORT(m_FloorFrameManager.Fini());
  m_ControlSceneSprite.ClearAllWork();
  m_BattleWorkSprite_Multiplex.ClearAllWork();
  m_BattleWorkSprite_Simplex.ClearAllWork();
  for (XC_ScriptSet& Arrow : m_DirectionArrowScript) XC_FAILED_REPORT(Arrow.Fini());
  return S_OK;
}

// ---- Unit events --------------------------------------------------------------------------------

HRESULT XC_BattleSceneController::Event_Rount() {
  // Each unit still present gets its per-round event, and HandlePersonEvent applies the result.
  // The first failing unit ends the round, so later units are skipped for that round.
  if (!XC_ASSERT(g_pPersonManager)) return E_FAIL;
  // Handling an event may delete units: walk ids taken beforehand and skip the ones gone.
  std::vector<int32_t> PersonIDs;
  // GetNextPerson, starting from nullptr, walks the manager's units and returns false after the
  // last one.
  for (XC_GamePerson* pPersonObj = nullptr; g_pPersonManager->GetNextPerson(pPersonObj, &pPersonObj);) {
    PersonIDs.push_back(pPersonObj->GetPersonID());
  }
  for (int32_t nPersonID : PersonIDs) {
    XC_GamePerson* pPersonObj = g_pPersonManager->GetPerson(nPersonID);
    if (!pPersonObj) continue;
    XS_PersonEvent PersonEvent;
    XC_FAILED_RETURN(pPersonObj->GetControlPerson()->Event_Rount( PersonEvent ));
    XC_FAILED_RETURN(HandlePersonEvent( pPersonObj , &PersonEvent ));
  }
  return S_OK;
}

// Attack, defense and wait all run through RunPersonEvent. Each passes the XC_ControlPerson member
// to call and its name, which is used only in the error report.
HRESULT XC_BattleSceneController::Event_PersonAttack(XC_GamePerson* pPersonObj) {
  return RunPersonEvent(pPersonObj, &XC_ControlPerson::Event_Attack, "Event_Attack");
}

HRESULT XC_BattleSceneController::Event_PersonDefense(XC_GamePerson* pPersonObj) {
  return RunPersonEvent(pPersonObj, &XC_ControlPerson::Event_Defense, "Event_Defense");
}

HRESULT XC_BattleSceneController::Event_PersonWait(XC_GamePerson* pPersonObj) {
  return RunPersonEvent(pPersonObj, &XC_ControlPerson::Event_Wait, "Event_Wait");
}

// The member pointer fills a fresh XS_PersonEvent on the unit's control person, and the filled
// event then goes to HandlePersonEvent. A failure of the member is reported with szEvent and
// returned without handling.
HRESULT XC_BattleSceneController::RunPersonEvent(XC_GamePerson* pPersonObj,
                                                 HRESULT (XC_ControlPerson::*pEvent)(XS_PersonEvent&),
                                                 const char* szEvent) {
  if (!XC_ASSERT(pPersonObj)) return E_FAIL;
  XS_PersonEvent PersonEvent;
  HRESULT hr = (pPersonObj->GetControlPerson()->*pEvent)(PersonEvent);
  if (FAILED(hr)) {
    XC_REPORT(Com_FormatString("pPersonObj->GetControlPerson()->%s( PersonEvent )", szEvent));
    return hr;
  }
  XC_FAILED_RETURN(HandlePersonEvent( pPersonObj , &PersonEvent ));
  return S_OK;
}

// The order is state refresh, HP jump plus life state, SP jump, then death or removal. Death is
// checked first, so an event flagged both bDied and bGone goes through HandlePersonDeath only.
HRESULT XC_BattleSceneController::HandlePersonEvent(XC_GamePerson* pPersonObj, const XS_PersonEvent* pPersonEvent) {
  if (!XC_ASSERT(pPersonObj && pPersonEvent)) return E_FAIL;
  if (pPersonEvent->bStateChanged) XC_FAILED_REPORT(pPersonObj->UpdatePersonStateFromData());
  if (pPersonEvent->bHPRestored > 0) {
    if (XC_ASSERT(g_pJumpStringManager)) {
      XC_FAILED_REPORT(g_pJumpStringManager->JumpHP( pPersonObj->GetWorldPositionPtr() , pPersonEvent->nHP ));
    }
    XC_FAILED_REPORT(pPersonObj->UpdateLifeState());
  }
  if (pPersonEvent->bSPRestored > 0 && XC_ASSERT(g_pJumpStringManager)) {
    XC_FAILED_REPORT(g_pJumpStringManager->JumpSP( pPersonObj->GetWorldPositionPtr() , pPersonEvent->nSP ));
  }
  if (pPersonEvent->bDied) return HandlePersonDeath(pPersonObj);
  if (pPersonEvent->bGone) {
    // The id is saved before the gone script runs, because DelPersonUsePersonID then deletes the
    // unit. The script plays on a copy built by NewPersonCopyScriptWork, so it is not tied to the
    // deleted object.
    const int32_t nPersonID = pPersonObj->GetPersonID();
    XC_FAILED_REPORT(ExecutePersonBodyGoneScript( pPersonObj ));
    XC_FAILED_REPORT(g_pPersonManager->DelPersonUsePersonID( nPersonID ));
  }
  return S_OK;
}

// WM_BATTLE_PERSON_DIE is posted with the unit id in wParam, so the window handles it later from
// its queue. A unit that revives automatically is restored at once. Otherwise a nonzero die time
// keeps the body and plays the with-body script. A zero die time plays the no-body script on a
// copy and deletes the unit.
HRESULT XC_BattleSceneController::HandlePersonDeath(XC_GamePerson* pPersonObj) {
  const int32_t nPersonID = pPersonObj->GetPersonID();
  PostMessageA(g_pVar->g_hWnd, WM_BATTLE_PERSON_DIE, static_cast<WPARAM>(nPersonID), 0);
  XC_ControlPerson* pControlPerson = pPersonObj->GetControlPerson();
  if (pControlPerson->IsAutoRevive()) return RevivePerson(pPersonObj);
  XC_FAILED_REPORT(pPersonObj->UpdatePersonStateFromData());
  if (pControlPerson->GetDieTime() != 0) {
    XC_FAILED_REPORT(ExecutePersonDieHaveBodyScript( pPersonObj ));
    return S_OK;
  }
  XC_FAILED_REPORT(ExecutePersonDieNoBodyScript( pPersonObj ));
  XC_FAILED_REPORT(g_pPersonManager->DelPersonUsePersonID( nPersonID ));
  return S_OK;
}

// Sets life state 0, HP and SP to their maximums and morale to kRevivedMorale. It then refreshes
// life state and person state, sets the PP_Dead pose, and queues the revive script on the chained
// battle queue. Step failures are only reported, and the result is always S_OK.
HRESULT XC_BattleSceneController::RevivePerson(XC_GamePerson* pPersonObj) {
  XC_ControlPerson* pControlPerson = pPersonObj->GetControlPerson();
  pControlPerson->SetLifeState(0);
  pControlPerson->SetHP(pControlPerson->GetMaxHPFloat());
  pControlPerson->SetSP(pControlPerson->GetMaxSPFloat());
  pControlPerson->SetMorale(kRevivedMorale);
  XC_FAILED_REPORT(pPersonObj->UpdateLifeState());
  XC_FAILED_REPORT(pPersonObj->RestorePersonState());
  XC_FAILED_REPORT(pPersonObj->UpdatePersonStateFromData());
  XC_FAILED_REPORT(pPersonObj->SetPose( PP_Dead ));
  XC_FAILED_REPORT(ExecutePersonReviveScript( pPersonObj ));
  return S_OK;
}

// AddBattleWork takes ownership: if the queue refuses the work, it is deleted here. Only
// SW_Simplex selects the chained queue; any other mode goes to the parallel one. It returns S_OK
// in every case, even for a null work.
HRESULT XC_BattleSceneController::AddBattleWork(XC_SpriteWorkBase* pBattleWorkObj, int32_t eMode) {
  if (!XC_ASSERT(pBattleWorkObj)) return S_OK;
  if (eMode == SW_Simplex) {
    if (FAILED(XC_FAILED_REPORT(m_BattleWorkSprite_Simplex.AddWork( pBattleWorkObj )))) delete pBattleWorkObj;
  } else if (FAILED(XC_FAILED_REPORT(m_BattleWorkSprite_Multiplex.AddWork( pBattleWorkObj )))) {
    delete pBattleWorkObj;
  }
  return S_OK;
}

// The control queue is not counted, so camera moves and rotation snaps do not keep the battle
// counted as working.
BOOL XC_BattleSceneController::IsBattleWorking() {
  return m_BattleWorkSprite_Multiplex.GetWorkCount() > 0 || m_BattleWorkSprite_Simplex.GetWorkCount() > 0;
}

// The unit is passed to ForgetRenderObj on the control queue and on both battle queues.
void XC_BattleSceneController::ForgetPerson(const XC_GamePerson* pPersonObj) {
  for (XC_Sprite* pSprite : {&m_ControlSceneSprite, &m_BattleWorkSprite_Multiplex, &m_BattleWorkSprite_Simplex}) {
    pSprite->ForgetRenderObj(pPersonObj);
  }
}

// ---- Person scripts -----------------------------------------------------------------------------

XC_ScriptWork* XC_BattleSceneController::NewPersonScriptWork(const char* szScriptFile, XC_GamePerson* pPersonObj) {
  // The caller owns the returned work; nullptr means Init failed and the work was deleted. The
  // unit is registered in the script resource under the name "Person", which the script uses to
  // address it.
  auto* pScriptWorkObj = new XC_ScriptWork;
  if (FAILED(pScriptWorkObj->Init(szScriptFile, pPersonObj->GetEnvironmentOfRender()))) {
    XC_REPORT(Com_FormatString("pScriptWorkObj->Init( %s , pPersonObj->GetEnvironmentOfRender() )", szScriptFile));
    delete pScriptWorkObj;
    return nullptr;
  }
  XC_FAILED_REPORT(pScriptWorkObj->GetScriptSet()->GetScriptResource()->AddRenderObjToResource( pPersonObj , "Person" ));
  return pScriptWorkObj;
}

XC_ScriptWork* XC_BattleSceneController::NewPersonCopyScriptWork(const char* szScriptFile, XC_GamePerson* pPersonObj) {
  // The copy takes the unit's name, pose and direction, plus its rendering state. The death or
  // gone script animates the copy, because HandlePersonEvent and HandlePersonDeath delete the real
  // unit right after queuing.
  auto* pCopyObj = new XC_Person;
  if (FAILED(XC_FAILED_REPORT(pCopyObj->SetPerson( pPersonObj->GetPersonName() , pPersonObj->GetPose() , pPersonObj->GetDirection() )))) {
    delete pCopyObj;
    return nullptr;
  }
  XC_FAILED_REPORT(pCopyObj->CopyRenderingObject( pPersonObj ));
  auto* pScriptWorkObj = new XC_ScriptWork;
  if (FAILED(pScriptWorkObj->Init(szScriptFile, pPersonObj->GetEnvironmentOfRender()))) {
    XC_REPORT(Com_FormatString("pScriptWorkObj->Init( %s , pPersonObj->GetEnvironmentOfRender() )", szScriptFile));
    delete pScriptWorkObj;
    delete pCopyObj;
    return nullptr;
  }
  XC_Script* pScript = pScriptWorkObj->GetScriptObj();
  XC_RenderObjManager* pOwner = pScript ? pScript->GetRenderObjManager() : nullptr;
  // With no render object manager, or a refused add, the copy is deleted but the script work is
  // still returned, so the script runs without a "Person" resource. After a successful add the
  // copy stays with that manager and is not deleted here.
  if (!pOwner || FAILED(XC_FAILED_REPORT(pOwner->AddRenderingObject( pCopyObj )))) {
    delete pCopyObj;
    return pScriptWorkObj;
  }
  XC_FAILED_REPORT(pScriptWorkObj->GetScriptSet()->GetScriptResource()->AddRenderObjToResource( pCopyObj , "Person" ));
  pCopyObj->SetShow(1);
  // The copy stands where the unit stood, in world coordinates.
  pCopyObj->RemoveFromParent();
  return pScriptWorkObj;
}

// Takes ownership of the work: a refused add deletes it, and the result is S_OK either way.
HRESULT XC_BattleSceneController::QueueOnControlSprite(XC_ScriptWork* pScriptWorkObj) {
  if (FAILED(XC_FAILED_REPORT(m_ControlSceneSprite.AddWork( pScriptWorkObj )))) delete pScriptWorkObj;
  return S_OK;
}

// The with-body script acts on the real unit, which stays in the battle. Because it goes on the
// control queue, IsBattleWorking does not wait for it.
HRESULT XC_BattleSceneController::ExecutePersonDieHaveBodyScript(XC_GamePerson* pPersonObj) {
  if (!XC_ASSERT(pPersonObj)) return E_FAIL;
  XC_ScriptWork* pScriptWorkObj = NewPersonScriptWork(g_pGameFileName->GetFileName(XD_DieHaveBodyScriptID), pPersonObj);
  if (!pScriptWorkObj) return S_OK;
  // The death show may push the body back or lay it down with the battle's own commands.
  if (XC_Script* pScript = pScriptWorkObj->GetScriptObj()) pScript->SetScriptCommand(g_pBattleScriptCommandObj);
  return QueueOnControlSprite(pScriptWorkObj);
}

// The unit's own die script is used unless it is null or the text "nil", in which case the game's
// default no-body script is used.
HRESULT XC_BattleSceneController::ExecutePersonDieNoBodyScript(XC_GamePerson* pPersonObj) {
  if (!XC_ASSERT(pPersonObj)) return E_FAIL;
  const char* szDieScript = pPersonObj->GetControlPerson()->GetDieScript();
  if (!szDieScript || std::string(szDieScript) == "nil")
    szDieScript = g_pGameFileName->GetFileName(XD_DieNoBodyScriptID);
  XC_ScriptWork* pScriptWorkObj = NewPersonCopyScriptWork(szDieScript, pPersonObj);
  // Returns E_FAIL when no work could be built, whereas the with-body path returns S_OK in that
  // case.
  return pScriptWorkObj ? QueueOnControlSprite(pScriptWorkObj) : E_FAIL;
}

HRESULT XC_BattleSceneController::ExecutePersonBodyGoneScript(XC_GamePerson* pPersonObj) {
  if (!XC_ASSERT(pPersonObj)) return E_FAIL;
  XC_ScriptWork* pScriptWorkObj =
      NewPersonCopyScriptWork(g_pGameFileName->GetFileName(XD_BodyGoneScriptID), pPersonObj);
  return pScriptWorkObj ? QueueOnControlSprite(pScriptWorkObj) : E_FAIL;
}

HRESULT XC_BattleSceneController::ExecutePersonReviveScript(XC_GamePerson* pPersonObj) {
  if (!XC_ASSERT(pPersonObj)) return E_FAIL;
  XC_ScriptWork* pScriptWorkObj = NewPersonScriptWork(g_pGameFileName->GetFileName(XD_ReviveScriptID), pPersonObj);
  // Revive and level-up scripts go on the chained battle queue, so they play in turn with the
  // other simplex works and count toward IsBattleWorking.
  return pScriptWorkObj ? AddBattleWork(pScriptWorkObj, SW_Simplex) : S_OK;
}

HRESULT XC_BattleSceneController::ExecutePersonLevelUpScript(XC_GamePerson* pPersonObj) {
  if (!XC_ASSERT(pPersonObj)) return E_FAIL;
  XC_ScriptWork* pScriptWorkObj = NewPersonScriptWork(g_pGameFileName->GetFileName(XD_LevelUpScriptID), pPersonObj);
  return pScriptWorkObj ? AddBattleWork(pScriptWorkObj, SW_Simplex) : S_OK;
}

// The shown text is the skill name plus kLearnedSuffix, and a null name gives the suffix alone.
// The temporary std::string lives until the whole call returns, so its c_str pointer stays valid
// inside ExecuteJumpStringScript.
HRESULT XC_BattleSceneController::ExecutePersonGetSkillScript(XC_GamePerson* pPersonObj, const char* szSkillName) {
  return ExecuteJumpStringScript(kGetSkillScriptFile, pPersonObj,
                                 (std::string(szSkillName ? szSkillName : "") + kLearnedSuffix).c_str(), 1);
}

// A null text shows as empty. bMoveToPerson is 0, so the item script's objects stay where the
// script places them.
HRESULT XC_BattleSceneController::ExecutePersonGetItemScript(XC_GamePerson* pPersonObj, const char* szText) {
  return ExecuteJumpStringScript(kGetItemScriptFile, pPersonObj, szText ? szText : "", 0);
}

// The script must hold a render string named "JumpString", which receives szText with colour
// 0xFFFFFFFF. With bMoveToPerson set, the script's whole render object manager is placed at the
// unit's world position. A work that cannot be built returns S_OK, and one that can goes to the
// chained battle queue.
HRESULT XC_BattleSceneController::ExecuteJumpStringScript(const char* szScriptFile, XC_GamePerson* pPersonObj,
                                                          const char* szText, BOOL bMoveToPerson) {
  if (!XC_ASSERT(pPersonObj)) return E_FAIL;
  XC_ScriptWork* pScriptWorkObj = NewPersonScriptWork(szScriptFile, pPersonObj);
  if (!pScriptWorkObj) return S_OK;
  XC_Script* pScript = pScriptWorkObj->GetScriptObj();
  XC_RenderObjManager* pObjects = pScript ? pScript->GetRenderObjManager() : nullptr;
  auto* pRS_JumpString =
      pObjects ? dynamic_cast<XC_RenderString*>(pObjects->FindRenderingObject("JumpString")) : nullptr;
  if (XC_ASSERT(pRS_JumpString)) XC_FAILED_REPORT(pRS_JumpString->SetString( szText , 0xFFFFFFFF ));
  if (pObjects && bMoveToPerson) pObjects->SetPositionFromVector(*pPersonObj->GetWorldPositionPtr());
  return AddBattleWork(pScriptWorkObj, SW_Simplex);
}

// ---- Camera -------------------------------------------------------------------------------------

XC_CameraMan* XC_BattleSceneController::WorldCamera() {
  // Returns nullptr when the battle scene is not set, and callers test the result before use.
  if (!XC_ASSERT(g_pBattleSceneObj)) return nullptr;
  XC_CameraMan* pCameraMan = g_pBattleSceneObj->GetWorldCameraMan();
  XC_ASSERT(pCameraMan);
  return pCameraMan;
}

// Returns nullptr unless the scene exists and its floor grid has positive width and length. The
// clamps in ApplyCameraMove and the division by width in StepFocusByArrowKeys rely on that.
XC_Floorer* XC_BattleSceneController::Floorer() {
  if (!XC_ASSERT(g_pBattleSceneObj)) return nullptr;
  XC_Floorer* pFloorer = g_pBattleSceneObj->GetFloorer();
  if (!XC_ASSERT(pFloorer)) return nullptr;
  if (!XC_ASSERT(pFloorer->GetFloorerWidth() > 0) || !XC_ASSERT(pFloorer->GetFloorerLength() > 0)) return nullptr;
  return pFloorer;
}

// While either Ctrl key is held the frame returns at once, and nothing is gathered or applied.
// Otherwise the deltas are zeroed, each enabled input adds to them, and they are applied in the
// order turn, pitch and zoom, move.
HRESULT XC_BattleSceneController::PublicControlCamera(float fElapsedTime, BOOL bKeyboard, BOOL bMouseAtFrame,
                                                      BOOL bMouseHitFloor) {
  if (IsAnyKeyDown({DIK_LCONTROL, DIK_RCONTROL})) return S_OK;
  m_fCameraRotateDelta = m_fCameraPitchDelta = m_fCameraZoomDelta = 0.0f;
  m_vCameraMoveDelta = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  if (bKeyboard) XC_FAILED_REPORT(HandleCameraAccelerator( fElapsedTime ));
  if (bMouseAtFrame) XC_FAILED_REPORT(HandleMouseAtFrame( fElapsedTime ));
  if (bMouseHitFloor) XC_FAILED_REPORT(HandleMouseHitFloor( fElapsedTime ));
  XC_CameraMan* pCameraMan = WorldCamera();
  if (!pCameraMan) return E_FAIL;
  ApplyCameraTurn(pCameraMan);
  ApplyCameraPitchAndZoom(pCameraMan);
  ApplyCameraMove(pCameraMan);
  return S_OK;
}

// A frame with turning adds yaw and remembers the sign of the turn. The first frame without
// turning tries SnapCameraRotation using that sign.
void XC_BattleSceneController::ApplyCameraTurn(XC_CameraMan* pCameraMan) {
  if (m_fCameraRotateDelta == 0.0f) {
    SnapCameraRotation(pCameraMan);
    return;
  }
  pCameraMan->AddTargetYaw(m_fCameraRotateDelta);
  m_lRotateDirection = m_fCameraRotateDelta > 0.0f ? 1 : -1;
}

// Pitch is kept between fCameraPitchMin and fCameraPitchMax. For example, a max of 1.2 with a
// target of 1.1 and a delta of 0.3 sets 1.2.
void XC_BattleSceneController::ApplyCameraPitchAndZoom(XC_CameraMan* pCameraMan) {
  const auto& Battle = g_GameParameter.Battle;
  if (m_fCameraPitchDelta != 0.0f) {
    float fPitch = pCameraMan->GetTargetCameraData()->fPitch + m_fCameraPitchDelta;
    if (fPitch > Battle.fCameraPitchMax) fPitch = Battle.fCameraPitchMax;
    if (fPitch < Battle.fCameraPitchMin) fPitch = Battle.fCameraPitchMin;
    pCameraMan->SetTargetPitch(fPitch);
  }
  if (m_fCameraZoomDelta != 0.0f) {
    // The delta counts twice before the limits: a wheel notch of a quarter moves the camera by half.
    pCameraMan->AddTargetDistance(m_fCameraZoomDelta);
    float fDistance = pCameraMan->GetTargetCameraData()->fDistance + m_fCameraZoomDelta;
    if (fDistance > Battle.fCameraZoomMax) fDistance = Battle.fCameraZoomMax;
    if (fDistance < Battle.fCameraZoomMin) fDistance = Battle.fCameraZoomMin;
    pCameraMan->SetTargetDistance(fDistance);
  }
}

// The move delta is in view space and is turned by the current yaw, so forward keys move along the
// view direction. The look-at x is held in [0, width] and z in [-length, 0], so the grid runs
// along negative z. The height is held within kLookAtHeightRange of the focus floor: a floor at y
// 1 with a look-at at y 4 gives y 3.
void XC_BattleSceneController::ApplyCameraMove(XC_CameraMan* pCameraMan) {
  if (m_vCameraMoveDelta == D3DXVECTOR3(0.0f, 0.0f, 0.0f)) return;
  XC_Floorer* pFloorer = Floorer();
  if (!pFloorer) return;
  D3DXMATRIX matYaw;
  D3DXMatrixRotationY(&matYaw, pCameraMan->GetCurrentCameraData()->fYaw);
  D3DXVECTOR3 vMove;
  D3DXVec3TransformNormal(&vMove, &m_vCameraMoveDelta, &matYaw);
  D3DXVECTOR3 vLookAt = pCameraMan->GetTargetCameraData()->vLookAt + vMove;
  const float fWidth = static_cast<float>(pFloorer->GetFloorerWidth());
  const float fLength = static_cast<float>(pFloorer->GetFloorerLength());
  vLookAt.x = std::fmax(0.0f, std::fmin(vLookAt.x, fWidth));
  vLookAt.z = std::fmin(0.0f, std::fmax(vLookAt.z, -fLength));
  // With no focus floor (a negative index), floor 0 supplies the reference height.
  const float fHeight = pFloorer->GetFloorPosition(static_cast<DWORD>(std::max<LONG>(m_lFocusFloorIndex, 0))).y;
  if (vLookAt.y > fHeight + kLookAtHeightRange) {
    vLookAt.y = fHeight + kLookAtHeightRange;
  } else if (vLookAt.y < fHeight - kLookAtHeightRange) {
    vLookAt.y = fHeight - kLookAtHeightRange;
  }
  pCameraMan->SetTargetLookAt(&vLookAt);
}

// After a keyboard turn, a yaw within π/12 of a quarter turn eases to that quarter turn plus π/12
// in the last turn's direction. For example, yaw 0.1 gives an angle of 0.36 and a base of 0; since
// 0.36 is below π/6 and the direction is +1, the target is about 0.26. Nothing happens during a
// mouse drag, without a remembered direction, or while a rotate work is queued.
void XC_BattleSceneController::SnapCameraRotation(XC_CameraMan* pCameraMan) {
  if (m_bMouseRotateCamera || m_lRotateDirection == 0 || m_ControlSceneSprite.FindWork(XD_RotateCameraWorkName)) return;
  const float fYaw = pCameraMan->GetTargetCameraData()->fYaw;
  const float fAngle = fYaw + kPi / 12.0f;
  const float fBase = std::trunc(fAngle / (kPi / 2.0f)) * (kPi / 2.0f);
  const LONG lDirection = m_lRotateDirection;
  // The direction is cleared before the range test, so each turn gets at most one snap attempt,
  // whether or not a work is queued.
  m_lRotateDirection = 0;
  if (fAngle - fBase >= kPi / 6.0f) return;
  auto* pWork = new XC_CameraManWork_Control;
  pWork->SetName(XD_RotateCameraWorkName);
  pWork->SetCameraMan(pCameraMan);
  pWork->m_fYaw = fBase + static_cast<float>(lDirection) * kPi / 12.0f;
  pWork->m_bAbsYaw = TRUE;
  // Both ways round take the time of the angle's size, so that a turn back eases as well.
  pWork->SetWorkTime(std::fabs(Com_AngleDelta(fYaw, pWork->m_fYaw)) / g_GameParameter.Battle.fCameraRotationSpeed);
  if (FAILED(XC_FAILED_REPORT(m_ControlSceneSprite.AddWork( pWork )))) delete pWork;
}

// With the middle button held, mouse motion sets yaw and pitch, with kMouseQuarterTurn units per
// quarter turn: dx 200 gives π/4. The keys are ignored on those frames. Otherwise each key pair
// gives +1, -1, or 0 when both or neither are held, scaled by elapsed time. Each wheel reading
// adds a fixed step of a quarter of fCameraMoveSpeed2, whatever its size. Numpad 5 recentres on
// the focus floor only for indices above 0.
HRESULT XC_BattleSceneController::HandleCameraAccelerator(float fElapsedTime) {
  m_bMouseRotateCamera = g_pMouseStateObj && g_pMouseStateObj->IsMButtonDown();
  if (m_bMouseRotateCamera) {
    m_fCameraRotateDelta += g_pMouseStateObj->GetDeltaX() * (kPi / 2.0f) / kMouseQuarterTurn;
    m_fCameraPitchDelta += g_pMouseStateObj->GetDeltaY() * (kPi / 2.0f) / kMouseQuarterTurn;
    return S_OK;
  }
  const auto& Battle = g_GameParameter.Battle;
  const float fTurn = fElapsedTime * Battle.fCameraRotationSpeed;
  const float fMove = fElapsedTime * Battle.fCameraMoveSpeed2;
  const auto Axis = [](std::initializer_list<DWORD> Plus, std::initializer_list<DWORD> Minus) {
    return (IsAnyKeyDown(Plus) ? 1.0f : 0.0f) - (IsAnyKeyDown(Minus) ? 1.0f : 0.0f);
  };
  m_fCameraRotateDelta += fTurn * Axis({DIK_DECIMAL, DIK_E}, {DIK_NUMPAD0, DIK_Q});
  m_vCameraMoveDelta.z += fMove * Axis({DIK_NUMPAD8, DIK_W}, {DIK_NUMPAD2, DIK_S});
  m_vCameraMoveDelta.x += fMove * Axis({DIK_NUMPAD6, DIK_D}, {DIK_NUMPAD4, DIK_A});
  m_vCameraMoveDelta.y += fMove * Axis({DIK_NUMPAD9}, {DIK_NUMPAD3});
  m_fCameraPitchDelta += fTurn * Axis({DIK_NUMPAD7}, {DIK_NUMPAD1});
  m_fCameraZoomDelta += fMove * Axis({DIK_ADD}, {DIK_SUBTRACT});
  const float fWheel = g_pMouseStateObj ? g_pMouseStateObj->GetWheelDelta() : 0.0f;
  if (fWheel < 0.0f) m_fCameraZoomDelta += Battle.fCameraMoveSpeed2 / 4.0f;
  if (fWheel > 0.0f) m_fCameraZoomDelta -= Battle.fCameraMoveSpeed2 / 4.0f;
  if (XF_IsGameKeyPressed(DIK_NUMPAD5) && m_lFocusFloorIndex > 0) {
    XC_FAILED_REPORT(MoveWorldCameraToFloor2 ( m_lFocusFloorIndex , g_GameParameter.Battle.fCameraMoveSpeed ));
  }
  return S_OK;
}

// Edge scrolling grows with how deep the cursor is in the 15-pixel band. At x 800 the cursor is
// the whole band deep and the move is fCameraMoveSpeed2 times the elapsed time; at x 792.5 it is
// half that. The bottom edge moves the camera toward -z and the top edge toward +z.
HRESULT XC_BattleSceneController::HandleMouseAtFrame(float fElapsedTime) {
  if (!g_pMouseStateObj) return S_OK;
  const float fSpeed = g_GameParameter.Battle.fCameraMoveSpeed2 * fElapsedTime / kEdgeBand;
  const float fX = g_pMouseStateObj->GetX();
  const float fY = g_pMouseStateObj->GetY();
  if (fX > kScreenWidth - kEdgeBand) {
    m_vCameraMoveDelta.x += fSpeed * (fX - (kScreenWidth - kEdgeBand));
  } else if (fX < kEdgeBand) {
    m_vCameraMoveDelta.x -= fSpeed * (kEdgeBand - fX);
  }
  if (fY > kScreenHeight - kEdgeBand) {
    m_vCameraMoveDelta.z -= fSpeed * (fY - (kScreenHeight - kEdgeBand));
  } else if (fY < kEdgeBand) {
    m_vCameraMoveDelta.z += fSpeed * (kEdgeBand - fY);
  }
  return S_OK;
}

// A left click that hits a floor focuses it and moves the camera there. Arrow keys step the focus
// only when a focus exists and some game key changed this frame.
HRESULT XC_BattleSceneController::HandleMouseHitFloor(float /*fElapsedTime*/) {
  DWORD dwFloorIndex = 0;
  if (g_pMouseStateObj && g_pMouseStateObj->IsLButtonPressed() && PickFloorByMouse(&dwFloorIndex, 0)) {
    XC_FAILED_REPORT(SetFocusFloorIndex( static_cast<LONG>( dwFloorIndex ) ));
    XC_FAILED_REPORT(MoveToFocusFloor( ));
  }
  if (m_lFocusFloorIndex >= 0 && XF_IsAnyGameKeyChanged()) XC_FAILED_REPORT(StepFocusByArrowKeys());
  return S_OK;
}

// Up lowers the row and right raises the column, in grid terms. The step is then turned to match
// the view.
HRESULT XC_BattleSceneController::StepFocusByArrowKeys() {
  LONG lStepX = 0, lStepZ = 0;
  if (XF_IsGameKeyPressed(DIK_UP)) --lStepZ;
  if (XF_IsGameKeyPressed(DIK_DOWN)) ++lStepZ;
  if (XF_IsGameKeyPressed(DIK_RIGHT)) ++lStepX;
  if (XF_IsGameKeyPressed(DIK_LEFT)) --lStepX;
  if (lStepX == 0 && lStepZ == 0) return S_OK;
  XC_CameraMan* pCameraMan = WorldCamera();
  XC_Floorer* pFloorer = Floorer();
  if (!pCameraMan || !pFloorer) return E_FAIL;
  // The view's quadrant: a quarter turn of the camera turns the step with it.
  const float fYaw = std::fmod(pCameraMan->GetCurrentCameraData()->fYaw + kPi / 4.0f, 2.0f * kPi);
  // Adding π/4 centres each quadrant on a quarter turn, so a yaw of π/2 gives 3π/4 and quadrant 1.
  // Each quadrant turns the step (x, z) into (-z, x), so in quadrant 1, up (0, -1) becomes column
  // +1.
  const int nQuadrant = static_cast<int>((fYaw < 0.0f ? fYaw + 2.0f * kPi : fYaw) / (kPi / 2.0f)) % 4;
  for (int i = 0; i < nQuadrant; ++i) {
    const LONG lOldX = lStepX;
    lStepX = -lStepZ;
    lStepZ = lOldX;
  }
  const LONG lWidth = static_cast<LONG>(pFloorer->GetFloorerWidth());
  const LONG lLength = static_cast<LONG>(pFloorer->GetFloorerLength());
  // Indices are row * width + column, and both parts are clamped, so a step off the grid leaves
  // the focus on the border cell.
  const LONG lColumn = std::clamp<LONG>(m_lFocusFloorIndex % lWidth + lStepX, 0, lWidth - 1);
  const LONG lRow = std::clamp<LONG>(m_lFocusFloorIndex / lWidth + lStepZ, 0, lLength - 1);
  XC_FAILED_RETURN(SetFocusFloorIndex( lRow * lWidth + lColumn ));
  XC_FAILED_RETURN(MoveToFocusFloor( ));
  return S_OK;
}

// Any pending named move work is removed first, so moves replace each other instead of stacking. A
// time of 0 sets the look-at target directly. Otherwise a work that owns the absolute target is
// queued on the control queue and deleted if the queue refuses it.
HRESULT XC_BattleSceneController::MoveWorldCameraToPosition(const D3DXVECTOR3* pvPosition, float fTime) {
  if (!XC_ASSERT(pvPosition)) return E_FAIL;
  XC_FAILED_REPORT(DeleteMoveWorldCameraWork());
  XC_CameraMan* pCameraMan = WorldCamera();
  if (!pCameraMan) return E_FAIL;
  if (fTime == 0.0f) {
    pCameraMan->SetTargetLookAt(pvPosition);
    return S_OK;
  }
  auto* pWork = new XC_CameraManWork_Control;
  pWork->SetName(XD_MoveCameraWorkName);
  pWork->SetCameraMan(pCameraMan);
  pWork->m_xyzPosition = *pvPosition;
  pWork->m_bAbsPos = TRUE;
  pWork->SetWorkTime(fTime);
  if (FAILED(XC_FAILED_REPORT(m_ControlSceneSprite.AddWork( pWork )))) {
    delete pWork;
    return E_FAIL;
  }
  return S_OK;
}

// The time is the distance from the target look-at divided by the speed, which is raised to at
// least XD_MinCameraMoveSpeed. A distance of 6 at speed 3 gives a time of 2, which is also written
// to pfTime when pfTime is given.
HRESULT XC_BattleSceneController::MoveWorldCameraToPositionBySpeed(const D3DXVECTOR3* pvPosition, float fSpeed,
                                                                   float* pfTime) {
  if (!XC_ASSERT(pvPosition)) return E_FAIL;
  XC_CameraMan* pCameraMan = WorldCamera();
  if (!pCameraMan) return E_FAIL;
  fSpeed = std::fmax(fSpeed, XD_MinCameraMoveSpeed);
  const D3DXVECTOR3 vWay = *pvPosition - pCameraMan->GetTargetCameraData()->vLookAt;
  const float fTime = D3DXVec3Length(&vWay) / fSpeed;
  if (pfTime) *pfTime = fTime;
  return MoveWorldCameraToPosition(pvPosition, fTime);
}

HRESULT XC_BattleSceneController::MoveWorldCameraToFloor2(LONG lFloorIndex, float fSpeed, float* pfTime) {
  D3DXVECTOR3 vPosition;
  if (!XC_ASSERT(g_pSceneFunctionObj)) return E_FAIL;
  g_pSceneFunctionObj->GetFloorPosition(&vPosition, lFloorIndex);
  return MoveWorldCameraToPositionBySpeed(&vPosition, fSpeed, pfTime);
}

// The unit's floor is one corner of a square whose side is its size, and the centre is half of
// size - 1 cells toward +x and -z. Size 3 gives (+1, 0, -1) and size 1 gives the floor itself.
D3DXVECTOR3 XC_BattleSceneController::PersonCentre(XC_GamePerson* pPersonObj) {
  D3DXVECTOR3 vPosition(0.0f, 0.0f, 0.0f);
  g_pSceneFunctionObj->GetFloorPosition(&vPosition, pPersonObj->GetFloorIndex());
  const float fHalfBeyond = static_cast<float>(pPersonObj->GetControlPerson()->GetSize() - 1) * 0.5f;
  return vPosition + D3DXVECTOR3(fHalfBeyond, 0.0f, -fHalfBeyond);
}

HRESULT XC_BattleSceneController::MoveWorldCameraToPerson(XC_GamePerson* pPersonObj, float fTime) {
  if (!XC_ASSERT(pPersonObj)) return E_FAIL;
  const D3DXVECTOR3 vPosition = PersonCentre(pPersonObj);
  return MoveWorldCameraToPosition(&vPosition, fTime);
}

HRESULT XC_BattleSceneController::MoveWorldCameraToPersonBySpeed(XC_GamePerson* pPersonObj, float fSpeed,
                                                                 float* pfTime) {
  if (!XC_ASSERT(pPersonObj)) return E_FAIL;
  const D3DXVECTOR3 vPosition = PersonCentre(pPersonObj);
  return MoveWorldCameraToPositionBySpeed(&vPosition, fSpeed, pfTime);
}

// The unit is handed to SetLookAtFollow on the world camera.
HRESULT XC_BattleSceneController::WorldCameraFollowPerson(XC_GamePerson* pPersonObj) {
  XC_CameraMan* pCameraMan = WorldCamera();
  if (!pCameraMan) return E_FAIL;
  pCameraMan->SetLookAtFollow(pPersonObj);
  return S_OK;
}

// Removes and deletes every work named XD_MoveCameraWorkName. The loop stops on a refused removal,
// because FindWork would otherwise return the same work again forever.
HRESULT XC_BattleSceneController::DeleteMoveWorldCameraWork() {
  while (XC_SpriteWorkBase* pWork = m_ControlSceneSprite.FindWork(XD_MoveCameraWorkName)) {
    if (FAILED(XC_FAILED_REPORT(m_ControlSceneSprite.RemoveWork( pWork )))) break;
    delete pWork;
  }
  return S_OK;
}

// ---- Focus floor --------------------------------------------------------------------------------

HRESULT XC_BattleSceneController::SetFocusFloorIndex(LONG lFocusFloorIndex) {
  // Indices outside [0, floor count) are reported and rejected, leaving the old focus unchanged.
  // When the overlays are on, they are moved to the new floor at once.
  XC_Floorer* pFloorer = Floorer();
  if (!pFloorer) return E_FAIL;
  if (lFocusFloorIndex < 0 || lFocusFloorIndex >= static_cast<LONG>(pFloorer->GetFloorsCount())) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  m_lFocusFloorIndex = lFocusFloorIndex;
  if (m_bShowFocusFloor) XC_FAILED_REPORT(SetShowFocusFloor( 1 ));
  return S_OK;
}

HRESULT XC_BattleSceneController::MoveToFocusFloor() {
  // A failed move is only reported, so MoveToFocusFloor always returns S_OK.
  XC_FAILED_REPORT(MoveWorldCameraToFloor2 ( m_lFocusFloorIndex , g_GameParameter.Battle.fCameraMoveSpeed ));
  return S_OK;
}

// Only a unit whose own floor index equals the focus counts. The first such unit centres and lifts
// the mark: size 2 adds (0.5, 1.5, -0.5) and reports size 2. With no such unit the mark sits on
// the floor with size 1.
D3DXVECTOR3 XC_BattleSceneController::FocusMarkPosition(DWORD* pdwSize) {
  D3DXVECTOR3 vPosition(0.0f, 0.0f, 0.0f);
  g_pSceneFunctionObj->GetFloorPosition(&vPosition, m_lFocusFloorIndex);
  *pdwSize = 1;
  for (XC_GamePerson* pPersonObj = nullptr;
       g_pPersonManager && g_pPersonManager->GetNextPerson(pPersonObj, &pPersonObj);) {
    if (pPersonObj->GetFloorIndex() != m_lFocusFloorIndex) continue;
    const float fSize = static_cast<float>(pPersonObj->GetControlPerson()->GetSize());
    vPosition += D3DXVECTOR3((fSize - 1.0f) * 0.5f, (fSize + 1.0f) * 0.5f, -(fSize - 1.0f) * 0.5f);
    *pdwSize = static_cast<DWORD>(fSize);
    break;
  }
  return vPosition;
}

// The frame sits half a cell toward -x and +z from the floor position, at the cell's corner. It is
// scaled to the size reported by FocusMarkPosition, so it covers a large unit's whole square.
HRESULT XC_BattleSceneController::SetShowFocusFloor(BOOL bShow) {
  m_bShowFocusFloor = bShow;
  if (!bShow) {
    m_FocusMarkManager.SetShow(0);
    m_FloorFrameManager.SetShow(0);
    return S_OK;
  }
  if (!XC_ASSERT(g_pSceneFunctionObj)) return E_FAIL;
  D3DXVECTOR3 vCorner(0.0f, 0.0f, 0.0f);
  g_pSceneFunctionObj->GetFloorPosition(&vCorner, m_lFocusFloorIndex);
  m_FloorFrameManager.SetPositionFromVector(vCorner + D3DXVECTOR3(-0.5f, 0.0f, 0.5f));
  DWORD dwSize = 1;
  m_FocusMarkManager.SetPositionFromVector(FocusMarkPosition(&dwSize));
  m_FocusMarkManager.SetShow(1);
  if (XC_RenderingObject* pFrame = m_FloorFrameManager.FindRenderingObject("FloorFrame")) {
    pFrame->SetScale(static_cast<float>(dwSize), 1.0f, static_cast<float>(dwSize));
  } else {
    XC_REPORT("pFloorFrame");
  }
  m_FloorFrameManager.SetShow(1);
  return S_OK;
}

// ---- Picking ------------------------------------------------------------------------------------

HRESULT XC_BattleSceneController::UpdateWorldPickRay() {
  // The ray from the mouse through the world camera is stored in the members that
  // PickPersonByMouse and PickFloorByMouse pass on.
  XC_Scene* pSceneObj = g_pPersonManager ? g_pPersonManager->GetSceneObj() : nullptr;
  XC_CameraMan* pCameraMan = pSceneObj ? pSceneObj->GetWorldCameraMan() : nullptr;
  if (!XC_ASSERT(pCameraMan) || !g_pMouseStateObj) return E_FAIL;
  pCameraMan->GetPickRay(g_pMouseStateObj->GetX(), g_pMouseStateObj->GetY(), &m_vPickRayOrigin, &m_vPickRayDirection);
  return S_OK;
}

// This writes the same members as UpdateWorldPickRay, but through the screen camera, so a ray
// built here is overwritten by the next world pick.
HRESULT XC_BattleSceneController::UpdateScreenPickRay() {
  XC_Scene* pSceneObj = g_pPersonManager ? g_pPersonManager->GetSceneObj() : nullptr;
  XC_CameraMan* pCameraMan = pSceneObj ? pSceneObj->GetScreenCameraMan() : nullptr;
  if (!XC_ASSERT(pCameraMan) || !g_pMouseStateObj) return E_FAIL;
  pCameraMan->GetPickRay(g_pMouseStateObj->GetX(), g_pMouseStateObj->GetY(), &m_vPickRayOrigin, &m_vPickRayDirection);
  return S_OK;
}

// Returns FALSE when no ray could be built; otherwise the manager's pick result is returned.
BOOL XC_BattleSceneController::PickPersonByMouse(XC_GamePerson** ppPersonObj) {
  if (FAILED(UpdateWorldPickRay())) return FALSE;
  return g_pPersonManager->PickPerson(&m_vPickRayOrigin, &m_vPickRayDirection, ppPersonObj, nullptr);
}

BOOL XC_BattleSceneController::PickFloorByMouse(DWORD* pdwFloorIndex, DWORD dwFlag) {
  if (FAILED(UpdateWorldPickRay())) return FALSE;
  return g_pPersonManager->PickFloor(&m_vPickRayOrigin, &m_vPickRayDirection, pdwFloorIndex, nullptr, dwFlag);
}

// ---- Floor highlighting -------------------------------------------------------------------------

DWORD XC_BattleSceneController::FloorColor(const std::vector<DWORD>& Colors, LONG lValue) {
  if (Colors.empty()) return 0xFFFFFFFF;
  return Colors[static_cast<size_t>(lValue) % Colors.size()];
}

HRESULT XC_BattleSceneController::ShowFloor_NoDrawAllFloor() {
  XC_Floorer* pFloorer = Floorer();
  return pFloorer ? pFloorer->ShowFloor_NoDrawAllFloor() : E_FAIL;
}

// plTable needs one entry per floor. Negative entries and floors that IsFloorPassable rejects are
// left undrawn, and the rest take attack-distance colours.
HRESULT XC_BattleSceneController::ShowFloorTable(const LONG* plTable) {
  XC_Floorer* pFloorer = Floorer();
  if (!pFloorer || !XC_ASSERT(plTable) || !XC_ASSERT(g_pSceneFunctionObj)) return E_FAIL;
  for (DWORD i = 0; i < pFloorer->GetFloorsCount(); ++i) {
    if (plTable[i] < 0 || !g_pSceneFunctionObj->IsFloorPassable(static_cast<LONG>(i))) continue;
    pFloorer->ShowFloor_DrawFloor(i, FloorColor(g_pGameFloorColor->m_AttackDistance, plTable[i]));
  }
  return S_OK;
}

// The second pass repaints every cell a unit stands on whose table entry is non-negative, without
// the passability test. Floors under units are therefore coloured even where the first pass
// skipped them.
HRESULT XC_BattleSceneController::ShowAimFloorTable(const LONG* plTable) {
  const HRESULT hr = ShowFloorTable(plTable);
  if (FAILED(hr)) return hr;
  XC_Floorer* pFloorer = Floorer();
  for (XC_GamePerson* pPersonObj = nullptr;
       g_pPersonManager && g_pPersonManager->GetNextPerson(pPersonObj, &pPersonObj);) {
    for (DWORD dwFloorIndex : *pPersonObj->GetFloorIndexList()) {
      if (dwFloorIndex >= pFloorer->GetFloorsCount() || plTable[dwFloorIndex] < 0) continue;
      pFloorer->ShowFloor_DrawFloor(dwFloorIndex, FloorColor(g_pGameFloorColor->m_AttackDistance, plTable[dwFloorIndex]));
    }
  }
  return S_OK;
}

// Non-negative entries take attack-scope colours, with no passability test. A unit with any cell
// in the table then has all its cells painted in the colour of the first such cell.
HRESULT XC_BattleSceneController::ShowFloorTableWithPerson(const LONG* plTable) {
  XC_Floorer* pFloorer = Floorer();
  if (!pFloorer || !XC_ASSERT(plTable)) return E_FAIL;
  const std::vector<DWORD>& Colors = g_pGameFloorColor->m_AttackScope;
  for (DWORD i = 0; i < pFloorer->GetFloorsCount(); ++i) {
    if (plTable[i] >= 0) pFloorer->ShowFloor_DrawFloor(i, FloorColor(Colors, plTable[i]));
  }
  for (XC_GamePerson* pPersonObj = nullptr;
       g_pPersonManager && g_pPersonManager->GetNextPerson(pPersonObj, &pPersonObj);) {
    for (DWORD dwFloorIndex : *pPersonObj->GetFloorIndexList()) {
      if (dwFloorIndex >= pFloorer->GetFloorsCount() || plTable[dwFloorIndex] < 0) continue;
      XC_FAILED_REPORT(ShowPersonFloor( pPersonObj , FloorColor( Colors , plTable[ dwFloorIndex ] ) ));
      break;
    }
  }
  return S_OK;
}

// Each reachable index draws a square the size of the unit, so a large unit's footprint at that
// spot is shown.
HRESULT XC_BattleSceneController::ShowMoveFloorTable(XC_GamePerson* pPersonObj, const LONG* plTable) {
  XC_Floorer* pFloorer = Floorer();
  if (!pFloorer || !XC_ASSERT(plTable) || !XC_ASSERT(pPersonObj)) return E_FAIL;
  const DWORD dwSize = static_cast<DWORD>(pPersonObj->GetControlPerson()->GetSize());
  for (DWORD i = 0; i < pFloorer->GetFloorsCount(); ++i) {
    if (plTable[i] < 0) continue;
    pFloorer->ShowFloor_DrawFloorSquare(static_cast<LONG>(i), dwSize,
                                        FloorColor(g_pGameFloorColor->m_MoveScope, plTable[i]));
  }
  // The cells the unit stands on stay clear, whatever square overlapped them.
  pFloorer->ShowFloor_NoDrawFloorSquare(pPersonObj->GetFloorIndex(), dwSize);
  return S_OK;
}

// Paints each index in the unit's floor list with one colour and does not check them against the
// floor count.
HRESULT XC_BattleSceneController::ShowPersonFloor(XC_GamePerson* pPersonObj, DWORD dwColor) {
  XC_Floorer* pFloorer = Floorer();
  if (!pFloorer || !XC_ASSERT(pPersonObj)) return E_FAIL;
  for (DWORD dwFloorIndex : *pPersonObj->GetFloorIndexList()) pFloorer->ShowFloor_DrawFloor(dwFloorIndex, dwColor);
  return S_OK;
}
