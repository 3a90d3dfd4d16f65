// The procedure switch of the game object.
#include "Code/Battle/XC_BattleProcedure.h"
#include "Code/Begin/XC_BeginProcedure.h"
#include "Code/City/XC_CityProcedure.h"
#include "Code/Consulate/XC_ConsulateProcedure.h"
#include "Code/FavorTalk/FC_FavorTalkProcedure.h"
#include "Code/GameComplete/XC_GameCompleteProcedure.h"
#include "Code/Logo/XC_LogoProcedure.h"
#include "Code/Map/XC_MapProcedure.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameProcedure.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Resource/XC_AnimationPic.h"

// Hands a new procedure to the caller through ppProcedure, and the caller then owns it. An unknown
// id clears the out pointer and returns E_FAIL, so SwitchProcedure never keeps an old pointer.
HRESULT XC_Game::NewProcedure(LONG nID, XC_GameProcedure** ppProcedure) {
  // Procedures join this table as the game gains them; every other id is refused.
  switch (nID) {
    case GP_Logo:
      *ppProcedure = new XC_LogoProcedure;
      return S_OK;
    case GP_Begin:
      *ppProcedure = new XC_BeginProcedure;
      return S_OK;
    case GP_Map:
      *ppProcedure = new XC_MapProcedure;
      return S_OK;
    // Both battle ids build the same class; the constructor argument picks an ordinary battle or a
    // dialogue battle.
    case GP_Battle:
      *ppProcedure = new XC_BattleProcedure(XC_BattleProcedure::BT_Battle);
      return S_OK;
    case GP_DialogueBattle:
      *ppProcedure = new XC_BattleProcedure(XC_BattleProcedure::BT_Dialogue);
      return S_OK;
    case GP_City:
      *ppProcedure = new XC_CityProcedure;
      return S_OK;
    case GP_Consulate:
      *ppProcedure = new XC_ConsulateProcedure;
      return S_OK;
    case GP_FavorTalk:
      *ppProcedure = new FC_FavorTalkProcedure;
      return S_OK;
    case GP_GameComplete:
      *ppProcedure = new XC_GameCompleteProcedure;
      return S_OK;
    default:
      *ppProcedure = nullptr;
      return E_FAIL;
  }
}

// Modules are removed before the procedure finishes, and caches are flushed only after the object
// is deleted. When Finish fails, the object is kept and the error returned; _ChangeProcedure then
// deletes it.
HRESULT XC_Game::TearDownProcedure() {
  // Also takes down any screen or dialog open over the old procedure; the module set keeps them.
  const HRESULT hrRemove = m_ModuleManager.RemoveAllModules();
  if (hrRemove != S_OK) return hrRemove;
  // Having no procedure, as after GP_None or a failed switch, is not an error.
  if (m_pProcedureObj == nullptr) return S_OK;
  const HRESULT hrFinish = m_pProcedureObj->Finish();
  if (hrFinish != S_OK) {
    XC_REPORT("m_pProcedureObj->Fini() Error");
    return hrFinish;
  }
  delete m_pProcedureObj;
  m_pProcedureObj = nullptr;
  ReleaseResourceCache();
  return S_OK;
}

// Needs m_pProcedureObj set, which SwitchProcedure checks. The module manager is attached before
// Initiate and Enable run, and animation pictures load only after both succeed.
HRESULT XC_Game::StartProcedure() {
  SetClearColor(0xFF000000);
  const HRESULT hrManager = m_pProcedureObj->SetModuleManager(&m_ModuleManager);
  if (hrManager != S_OK) return hrManager;
  // Enable runs only when Initiate returned S_OK.
  if (m_pProcedureObj->Initiate() != S_OK || m_pProcedureObj->Enable() != S_OK) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  XC_AnimationPic::LoadAnimationPicAll();
  return S_OK;
}

HRESULT XC_Game::SwitchProcedure(LONG nID) {
  const HRESULT hrTearDown = TearDownProcedure();
  if (hrTearDown != S_OK) return hrTearDown;
  m_nCurProcedureID = nID;
  // GP_None and GP_OutGame leave no procedure object, but the id is still recorded.
  if (nID == GP_None || nID == GP_OutGame) return S_OK;
  const HRESULT hrNew = NewProcedure(nID, &m_pProcedureObj);
  if (hrNew != S_OK) return hrNew;
  if (m_pProcedureObj == nullptr) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  return StartProcedure();
}

HRESULT XC_Game::_ChangeProcedure(LONG nID) {
  // Held notices name the units of the procedure that goes.
  m_vecHeldNotice.clear();
  const HRESULT hr = SwitchProcedure(nID);
  if (hr == S_OK) return S_OK;
  XC_REPORT("Game ChangeProcedure Error");
  // Any failure ends with no procedure: whatever was built or left unfinished is deleted here, and
  // delete on null does nothing.
  delete m_pProcedureObj;
  m_pProcedureObj = nullptr;
  return hr;
}
