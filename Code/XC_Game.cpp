#include "Code/XC_Game.h"

#include "Code/XC_GameProcedure.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Effect/XC_EffectManager.h"
#include "GameProgram/Resource/XC_2DTextureManager.h"
#include "GameProgram/Resource/XC_AnimationManager.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "GameProgram/Resource/XC_XFileManager.h"
#include "GameProgram/Resource/XI_MusicManager.h"

XC_Game* g_pGame = nullptr;

XC_Game::XC_Game() : m_pProcedureObj(nullptr), m_nCurProcedureID(GP_None) { g_pGame = this; }

XC_Game::~XC_Game() {
  delete m_pProcedureObj;
  if (g_pGame == this) g_pGame = nullptr;
}

HRESULT XC_Game::ChangeProcedure(LONG nID) {
  PostMessageA(m_hWnd, XM_CHANGE_PROCEDURE, static_cast<WPARAM>(nID), 0);
  return S_OK;
}

HRESULT XC_Game::ReleaseResourceCache() {
  XC_ResourceManager* const Managers[] = {g_pXFileManager, g_pAnimationManager, g_pEffectManager,
                                          g_pTextureManager, g_p2DTextureManager, g_pMusicManager};
  for (XC_ResourceManager* pManager : Managers) {
    if (pManager) pManager->FlushDeleteList();
  }
  if (g_p2DTextureManager) g_p2DTextureManager->ReleaseEmptyBuffers(0);
  if (m_pD3DDevice) XC_FAILED_REPORT(m_pD3DDevice->EvictManagedResources());
  return S_OK;
}
