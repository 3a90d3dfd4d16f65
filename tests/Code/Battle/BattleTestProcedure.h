// A stand-in for the battle procedure under id 30 while the real one is not there: the battle
// record's scene, the new-game party placed on the bottom row, the enemies of the record, the
// unit registry, the scene tables, the battle scene controller and the battle's menus and displays,
// published as the battle publishes them.  The battle issues
// grow it in place; the real battle procedure replaces it where it suffices.
#pragma once

#include <functional>
#include <memory>

#include "Code/Battle/DeploymentFrame/XC_DeploymentFrame.h"
#include "Code/Battle/BattleController/XC_BattleControllerBase.h"
#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "Code/Battle/JumpString/XC_JumpStringManager.h"
#include "Code/Battle/XC_BattleSceneController.h"
#include "Code/Battle/XC_SceneFunction.h"
#include "Code/Battle/XC_SceneTableManager.h"
#include "Code/Data/XC_DataBattleProcedure.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataPersonTeam.h"
#include "tests/Code/Battle/BattleMenuPanels.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameProcedure.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Scene/XC_Floorer.h"
#include "GameProgram/Scene/XC_Scene.h"
#include "tests/Code/SampleGame.h"

// The screen pixel of a world point under the game's world camera.
inline POINT ScreenOf(const D3DXVECTOR3& vWorld) {
  XC_CameraMan* pCamera = g_pGame->GetProcedure()->GetWorldCameraMan();
  const D3DXMATRIX matViewProjection = *pCamera->GetViewMatrix() * *pCamera->GetProjectionMatrix();
  D3DXVECTOR4 vClip;
  D3DXVec3Transform(&vClip, &vWorld, &matViewProjection);
  return POINT{static_cast<LONG>((vClip.x / vClip.w + 1.0f) * 400.0f), static_cast<LONG>((1.0f - vClip.y / vClip.w) * 300.0f)};
}

class BattleTestProcedure : public XC_GameProcedure {
public:
  // The grid's centre seen from the south, the whole grid in view.
  static constexpr float kLookX = 4.0f, kLookZ = -4.0f, kDistance = 40.0f, kPitch = 0.6f;

  // Without bPartyInBattle the party waits for deployment: only its members of work state 2 stand
  // on the field, on their own floors.
  explicit BattleTestProcedure(BOOL bPartyInBattle = TRUE) : m_bPartyInBattle(bPartyInBattle) {}
  ~BattleTestProcedure() override { Finish(); }

  HRESULT Initiate() override {
    SetCommonCamera();
    GetWorldCameraMan()->SetCamera(kLookX, 0.0f, kLookZ, kDistance, 0.0f, kPitch);
    XC_FAILED_RETURN(m_Scene.Init( GetEnvironmentOfRender() , g_pGameDataFileWrapper ));
    XC_FAILED_RETURN(m_Scene.LoadScene( g_pDataBattleProcedure->strSceneFile.GetString() ));
    XC_FAILED_RETURN(g_pSceneFunctionObj->SetSceneObj( &m_Scene ));
    if (m_bPartyInBattle) DeployParty();
    g_pPersonManager = &m_PersonManager;
    XC_FAILED_RETURN(m_PersonManager.Init( &m_Scene ));
    g_pSceneTableManager = &m_SceneTableManager;
    XC_FAILED_RETURN(m_SceneTableManager.Init());
    g_pBattleSceneObj = &m_Scene;
    g_pBattleSceneController = &m_BattleSceneController;
    XC_FAILED_RETURN(m_BattleSceneController.Init());
    XC_FAILED_RETURN(m_Panels.Init( GetEnvironmentOfRender() ));
    g_pJumpStringManager = &m_JumpStringManager;
    XC_FAILED_RETURN(m_JumpStringManager.Init( GetEnvironmentOfRender() ));
    return S_OK;
  }
  // The player looks around while bControlCamera is set; the battle's panels are driven inside
  // the procedure's frame, where the frame's input is.
  void FrameMove(float fElapsedTime) override {
    if (bControlCamera) m_BattleSceneController.PublicControlCamera(fElapsedTime, 1, 1, 1);
    StepTurn(fElapsedTime);
    if (OnFrameMove) OnFrameMove(fElapsedTime);
  }
  // The battle's turn step: the controller whose turn is over goes; none is stepped while battle
  // works run.
  void StepTurn(float fElapsedTime) {
    if (!pTurnController) return;
    if (pTurnController->IsTurnEnd()) {
      pTurnController.reset();
      return;
    }
    if (!m_BattleSceneController.IsBattleWorking()) pTurnController->FrameMove(fElapsedTime);
  }
  HRESULT Finish() override {
    m_pDeploymentFrame.reset();
    pTurnController.reset();
    m_JumpStringManager.Fini();
    g_pJumpStringManager = nullptr;
    m_Panels.Fini();
    m_BattleSceneController.Fini();
    g_pBattleSceneController = nullptr;
    g_pBattleSceneObj = nullptr;
    m_SceneTableManager.Fini();
    m_PersonManager.Fini();
    g_pSceneTableManager = nullptr;
    g_pPersonManager = nullptr;
    m_Scene.Fini();
    return S_OK;
  }

  std::function<void(float)> OnFrameMove;

  XC_Scene* Scene() { return &m_Scene; }
  XC_GamePersonManager* PersonManager() { return &m_PersonManager; }
  XC_SceneTableManager* SceneTableManager() { return &m_SceneTableManager; }
  XC_BattleSceneController* Controller() { return &m_BattleSceneController; }

  XC_BattleMenuMenager* Menus() { return m_Panels.Manager(); }
  XC_JumpStringManager* Numbers() { return &m_JumpStringManager; }

  // The battle's deployment step: a new frame pushed over the battle.
  HRESULT PushDeploymentFrame() {
    m_pDeploymentFrame = std::make_unique<XC_DeploymentFrame>();
    XC_FAILED_RETURN(m_pDeploymentFrame->SetModuleManager( g_pGame->GetModuleManager() ));
    XC_FAILED_RETURN(m_pDeploymentFrame->SetBattleProcedureObj( this ));
    return m_pDeploymentFrame->PushModule();
  }
  XC_DeploymentFrame* DeploymentFrame() { return m_pDeploymentFrame.get(); }

  BOOL bControlCamera = 0;
  // The acting unit's controller, as the turn step drives it.
  std::unique_ptr<XC_BattleControllerBase> pTurnController;

private:
  // The party's people on the bottom row from its first column, in battle; the monsters the new
  // game brings stay out of it.
  void DeployParty() {
    XC_DataPersonTeam* pTeam = g_pDataPersonManager->GetTeam(Team_Player);
    const LONG lBottomRow = static_cast<LONG>(m_Scene.GetFloorer()->GetFloorerLength()) - 1;
    const LONG lWidth = static_cast<LONG>(m_Scene.GetFloorer()->GetFloorerWidth());
    for (int32_t i = 0; pTeam && i < pTeam->GetPersonCount(); ++i) {
      if (pTeam->GetPerson(i)->nTeamNumber >= XC_DataPersonTeam::kFirstNewNumber) continue;
      pTeam->GetPerson(i)->nFloorID = lBottomRow * lWidth + i;
      pTeam->GetPerson(i)->nWorkState = 2;
    }
  }

  BOOL m_bPartyInBattle;
  XC_Scene m_Scene;
  XC_GamePersonManager m_PersonManager;
  XC_SceneTableManager m_SceneTableManager;
  XC_BattleSceneController m_BattleSceneController;
  BattleMenuPanels m_Panels;
  std::unique_ptr<XC_DeploymentFrame> m_pDeploymentFrame;
  XC_JumpStringManager m_JumpStringManager;
};

// The sample game with the stand-in under id 30.
class BattleGame : public SampleGame::Game {
public:
  BattleTestProcedure* Battle() const { return Procedure<BattleTestProcedure>(); }

  // Cleared: the party waits for deployment.
  BOOL bPartyInBattle = TRUE;

protected:
  HRESULT NewProcedure(LONG nID, XC_GameProcedure** ppProcedure) override {
    if (nID != GP_Battle) return SampleGame::Game::NewProcedure(nID, ppProcedure);
    Asked.push_back(nID);
    *ppProcedure = new BattleTestProcedure(bPartyInBattle);
    return S_OK;
  }
};
