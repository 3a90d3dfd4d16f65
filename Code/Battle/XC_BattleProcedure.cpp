// The battle procedure's set-up, its three starts, the deployment and the tear-down.
#include "Code/Battle/XC_BattleProcedure.h"

#include <string>

#include "Code/Battle/BattleController/XC_BattleControllerBase.h"
#include "Code/Battle/DeploymentFrame/XC_DeploymentFrame.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/Menu/FC_BattlePersonOrder.h"
#include "Code/Battle/Menu/XC_DisplayBattleSceneInfo.h"
#include "Code/Battle/XC_SceneFunction.h"
#include "Code/Data/XC_DataBattleProcedure.h"
#include "Code/Data/XC_DataManager.h"
#include "Code/Data/XS_SystemData.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameParameter.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/LightMan/XC_LightMan.h"
#include "GameProgram/Scene/XC_Floorer.h"

namespace {

// The battle camera looks at the field from the south-west.
constexpr float kCameraYaw = -0.7853982f;

}  // namespace

// A dialogue battle starts idle and any other kind in deployment; each InitBattle_ method sets the
// state again, so this value only matters until Initiate picks a start.
XC_BattleProcedure::XC_BattleProcedure(int32_t nBattleType)
    : m_pBattleController(nullptr),
      m_nBattleType(nBattleType),
      m_dwState(nBattleType == BT_Dialogue ? BS_Idle : BS_Deployment),
      m_dwStateStep(0),
      m_bVictory(0) {}

// Finish may never have run, so the frame, the controller and the globals are released here too;
// each of the three calls does nothing when there is nothing left to release.
XC_BattleProcedure::~XC_BattleProcedure() {
  DeleteDeploymentFrame();
  DeleteBattleController();
  ClearGlobals();
}

// Called first in Initiate so that the event script and every later set-up step reach this
// battle's components through the globals; the pointers stay valid until ClearGlobals in Finish or
// the destructor.
void XC_BattleProcedure::PublishGlobals() {
  g_pBattleSceneObj = &m_BattleSceneObj;
  g_pPersonManager = &m_PersonManager;
  g_pSceneTableManager = &m_SceneTableManager;
  g_pBattleMenuMenager = &m_BattleMenuMenager;
  g_pBattleSceneController = &m_BattleSceneController;
  g_pJumpStringManager = &m_JumpStringManager;
}

// Only what still points at this battle: another battle may have published its own since.
void XC_BattleProcedure::ClearGlobals() {
  if (g_pBattleSceneObj == &m_BattleSceneObj) g_pBattleSceneObj = nullptr;
  if (g_pPersonManager == &m_PersonManager) g_pPersonManager = nullptr;
  if (g_pSceneTableManager == &m_SceneTableManager) g_pSceneTableManager = nullptr;
  if (g_pBattleMenuMenager == &m_BattleMenuMenager) g_pBattleMenuMenager = nullptr;
  if (g_pBattleSceneController == &m_BattleSceneController) g_pBattleSceneController = nullptr;
  if (g_pJumpStringManager == &m_JumpStringManager) g_pJumpStringManager = nullptr;
  // The scene functions are let go of the scene only while they still hold this battle's scene,
  // which LoadBattleScene gave them.
  if (g_pSceneFunctionObj && g_pSceneFunctionObj->GetSceneObj() == &m_BattleSceneObj) g_pSceneFunctionObj->ClearSceneObj();
}

// The order matters: the script runs before the scene loads, the camera and clear colour need the
// loaded floor and light, and the components are built on the loaded scene; a failing step returns
// its error at once and leaves the undoing to the destructor.
HRESULT XC_BattleProcedure::Initiate() {
  PublishGlobals();
  XC_FAILED_RETURN(StartEventScript());
  XC_FAILED_RETURN(LoadBattleScene());
  PlaceCamera();
  // The background is cleared in the fog colour of the scene's world light; without a light
  // manager the clear colour stays as it was.
  if (XC_LightMan* pLightMan = m_BattleSceneObj.GetWorldLightMan()) g_pGame->SetClearColor(pLightMan->GetFogColor());
  XC_FAILED_RETURN(InitBattleParts());
  ApplyUserSettings();
  if (m_nBattleType == BT_Dialogue) return InitBattle_Dialogue();
  // A round of 0 in the record means the battle never started, so it starts fresh; any other value
  // resumes a saved battle between turns.
  return g_pDataBattleProcedure->nRound == 0 ? InitBattle_New() : InitBattle_Load();
}

// The event script sets the battle up before the scene loads: OnInitiate names the scene and the
// music and lets the units appear.
HRESULT XC_BattleProcedure::StartEventScript() {
  XC_DataBattleProcedure* pDataBattleProcedure = g_pDataBattleProcedure;
  if (!XC_ASSERT(pDataBattleProcedure)) return E_FAIL;
  XC_FAILED_RETURN(m_EventScript.Initiate());
  XC_FAILED_RETURN(m_EventScript.LoadFile( pDataBattleProcedure->strFightScript.GetString() ));
  // A resumed battle was set up by its first start, so OnInitiate is not run again and no backup
  // is taken.
  if (pDataBattleProcedure->nRound != 0) return S_OK;
  XC_FAILED_RETURN(m_EventScript.LoadString( "OnInitiate()" ));
  // Only an ordinary battle backs up the game data first; a failed backup is reported without
  // stopping the start.
  if (m_nBattleType == BT_Battle) XC_FAILED_REPORT(g_pDataManager->Backup_Backup( ));
  return S_OK;
}

HRESULT XC_BattleProcedure::LoadBattleScene() {
  XC_FAILED_RETURN(m_BattleSceneObj.Init( GetEnvironmentOfRender() , g_pGameDataFileWrapper ));
  // The scene is handed to the scene functions before it loads, and the file name is lowered so
  // the scene always loads by its lower-case name.
  XC_FAILED_RETURN(g_pSceneFunctionObj->SetSceneObj( &m_BattleSceneObj ));
  XC_String stringSceneFileName = g_pDataBattleProcedure->strSceneFile.GetString();
  stringSceneFileName.MakeLower();
  XC_FAILED_RETURN(m_BattleSceneObj.LoadScene( stringSceneFileName.c_str() ));
  return S_OK;
}

// A floor 20 wide and 16 long gives column 10, row 8.
DWORD XC_BattleProcedure::GetCentreFloorIndex() {
  XC_Floorer* pFloorer = m_BattleSceneObj.GetFloorer();
  DWORD dwFloorIndex = 0;
  if (!XC_ASSERT(pFloorer)) return 0;
  if (FAILED(pFloorer->GetFloorIdxFromFloorXZ(&dwFloorIndex, pFloorer->GetFloorerWidth() / 2,
                                              pFloorer->GetFloorerLength() / 2))) {
    XC_REPORT("pFloorer->GetFloorIdxFromFloorXZ( &dwFloorIndex , dwFloorX , dwFloorZ )");
    return 0;
  }
  return dwFloorIndex;
}

void XC_BattleProcedure::PlaceCamera() {
  SetCommonCamera();
  XC_CameraMan* pWorldCamera = GetWorldCameraMan();
  if (!XC_ASSERT(pWorldCamera) || !XC_ASSERT(m_BattleSceneObj.GetFloorer())) return;
  const D3DXVECTOR3 vCentre = m_BattleSceneObj.GetFloorer()->GetFloorPosition(GetCentreFloorIndex());
  const auto& Battle = g_GameParameter.Battle;
  pWorldCamera->SetSmoothMoveEnable(Battle.bCameraSmoothMoveEnable);
  pWorldCamera->SetSmoothMovePar1(Battle.fCameraSmoothMovePar1);
  pWorldCamera->SetSmoothMovePar2(Battle.fCameraSmoothMovePar2);
  pWorldCamera->SetSmoothRotateEnable(Battle.bCameraSmoothRotateEnable);
  pWorldCamera->SetSmoothRotatePar1(Battle.fCameraSmoothRotatePar1);
  pWorldCamera->SetSmoothRotatePar2(Battle.fCameraSmoothRotatePar2);
  // The camera is aimed at the centre cell's position; zoom and pitch come from the game
  // parameters, while the yaw is fixed.
  pWorldCamera->SetCamera(vCentre.x, vCentre.y, vCentre.z, Battle.fCameraZoom, kCameraYaw, Battle.fCameraPitch);
}

// The person manager is built on the scene loaded just before; Finish undoes these steps in
// reverse order.
HRESULT XC_BattleProcedure::InitBattleParts() {
  XC_FAILED_RETURN(m_PersonManager.Init( &m_BattleSceneObj ));
  XC_FAILED_RETURN(m_SceneTableManager.Init());
  XC_FAILED_RETURN(m_BattleMenuMenager.Init( GetEnvironmentOfRender() ));
  XC_FAILED_RETURN(m_BattleSceneController.Init());
  XC_FAILED_RETURN(m_JumpStringManager.Init( GetEnvironmentOfRender() ));
  return S_OK;
}

void XC_BattleProcedure::ApplyUserSettings() {
  if (!XC_ASSERT(g_pSystemData)) return;
  // The grid and outline flags come from the saved user settings; HandleDisplayKeys toggles the
  // same flags during play.
  if (XC_Floorer* pFloorer = m_BattleSceneObj.GetFloorer()) pFloorer->SetShowFloorGrid(g_pSystemData->bFloorStrokeEnable);
  m_PersonManager.SetPersonStrokeEnable(g_pSystemData->bPersonStrokeEnable);
}

HRESULT XC_BattleProcedure::InitBattle_New() {
  // The clock starts at one full round, round 1 as shown; the deployment comes before any turn.
  g_pDataBattleProcedure->nRound = XD_RoundTime;
  SetState(BS_Deployment);
  return S_OK;
}

HRESULT XC_BattleProcedure::InitBattle_Dialogue() {
  SetState(BS_Idle);
  // A dialogue battle has no deployment, so its music starts here instead of at the deployment's
  // end.
  XC_FAILED_REPORT(PlayBackgroundMusic( ));
  return S_OK;
}

HRESULT XC_BattleProcedure::InitBattle_Load() {
  // The unit whose turn was saved gets the turn again; if it cannot be found the battle cannot
  // resume and Initiate fails.
  const int32_t nCurPersonID = g_pDataBattleProcedure->nCurPersonID;
  XC_GamePerson* pPersonObj = m_PersonManager.GetPerson(nCurPersonID);
  if (pPersonObj == nullptr) {
    XC_REPORT(Com_FormatString("InitBattle_Load , Get Current Person Fail , nCurPersonID = %d", nCurPersonID));
    return E_FAIL;
  }
  SetState(BS_Turns);
  DeleteBattleController();
  XC_FAILED_RETURN(CreateBattleControllerPerson( pPersonObj ));
  XC_FAILED_REPORT(PlayBackgroundMusic( ));
  ShowRoundDisplay();
  // The displays are set up as at the end of a deployment, with the resumed unit first in the
  // order.
  UpdateActionOrderActingFirst(pPersonObj);
  ShowBattleDisplay();
  return S_OK;
}

HRESULT XC_BattleProcedure::PlayBackgroundMusic() {
  const HRESULT hr =
      XC_GameProcedure::PlayBackgroundMusic(g_pGame->GetBackgroundMusicObj(), g_pDataBattleProcedure->strMusicFile.GetString());
  if (FAILED(hr)) XC_REPORT("pShowAudioObj->AddAudio( g_pDataBattleProcedure->strMusicFile , 0 )");
  return hr;
}

void XC_BattleProcedure::SetState(DWORD dwState) {
  m_dwState = dwState;
  // Resetting the step makes each stepped state, deployment and battle end, begin again at step 0.
  m_dwStateStep = 0;
}

void XC_BattleProcedure::ShowRoundDisplay() {
  XC_DisplayBattleSceneInfo* pSceneInfo = m_BattleMenuMenager.m_pDisplayBattleSceneInfo;
  if (!XC_ASSERT(pSceneInfo)) return;
  // SlideShow(1) brings the scene information in; the round comes from the clock through
  // GetShownRound.
  XC_FAILED_REPORT(pSceneInfo->SlideShow( 1 ));
  XC_FAILED_REPORT(pSceneInfo->SetRoundNumber( g_pDataBattleProcedure->GetShownRound() ));
}

void XC_BattleProcedure::ShowBattleDisplay() {
  m_PersonManager.ShowPersonActionOrder(g_pSystemData->bShowPersonActionOrder);
  // Whether units show their order numbers follows the saved setting, which F5 flips during turns;
  // the order strip itself is always shown.
  if (XC_ASSERT(m_BattleMenuMenager.m_pBattlePersonOrder)) m_BattleMenuMenager.m_pBattlePersonOrder->SetShow(TRUE);
}

// Step 0 pushes the frame; step 1 runs once the frame has popped itself and the battle is on top again.
void XC_BattleProcedure::StepDeployment() {
  if (m_dwStateStep == 0) {
    // A frame left from an earlier deployment is deleted before the new one replaces the global.
    DeleteDeploymentFrame();
    g_pDeploymentFrame = new XC_DeploymentFrame;
    XC_FAILED_REPORT(g_pDeploymentFrame->SetModuleManager( g_pGame->GetModuleManager() ));
    XC_FAILED_REPORT(g_pDeploymentFrame->SetBattleProcedureObj( this ));
    XC_FAILED_REPORT(g_pDeploymentFrame->PushModule( ));
    m_dwStateStep = 1;
    return;
  }
  DeleteDeploymentFrame();
  ShowRoundDisplay();
  XC_GamePerson* pPersonObj = nullptr;
  while (m_PersonManager.GetNextPerson(pPersonObj, &pPersonObj)) XC_FAILED_REPORT(pPersonObj->GetControlPerson()->Update( ));
  ShowBattleDisplay();
  XC_FAILED_REPORT(PlayBackgroundMusic( ));
  SetState(BS_RoundStart);
}

void XC_BattleProcedure::DeleteDeploymentFrame() {
  // Nulling the global makes later calls, such as the destructor's, delete null and do nothing.
  delete g_pDeploymentFrame;
  g_pDeploymentFrame = nullptr;
}

HRESULT XC_BattleProcedure::Finish() {
  // Only a dialogue battle deletes its units here; StepBattleEnd deletes an ordinary battle's
  // units at its step 2.
  if (m_nBattleType == BT_Dialogue) XC_FAILED_REPORT(m_PersonManager.DelAllPerson( ));
  DeleteBattleController();
  XC_FAILED_REPORT(m_EventScript.Finish());
  if (XC_LightMan* pLightMan = m_BattleSceneObj.GetWorldLightMan()) pLightMan->SetBrightness(1.0f);
  // The world camera is unlocked and stops following, so it keeps no hold on this battle's units.
  if (XC_CameraMan* pWorldCamera = GetWorldCameraMan()) {
    pWorldCamera->SetLookAtLock(false);
    pWorldCamera->SetEyeLock(false);
    pWorldCamera->SetLookAtFollow(nullptr);
    pWorldCamera->SetEyeFollow(nullptr);
  }
  XC_FAILED_REPORT(StopBackgroundMusic( ));
  // The components are finished in reverse order of InitBattleParts, the scene they were built on
  // last; failures are only reported, and Finish still returns S_OK.
  XC_FAILED_REPORT(m_JumpStringManager.Fini());
  XC_FAILED_REPORT(m_BattleSceneController.Fini());
  XC_FAILED_REPORT(m_BattleMenuMenager.Fini());
  XC_FAILED_REPORT(m_SceneTableManager.Fini());
  XC_FAILED_REPORT(m_PersonManager.Fini());
  XC_FAILED_REPORT(m_BattleSceneObj.Fini());
  ClearGlobals();
  return S_OK;
}
