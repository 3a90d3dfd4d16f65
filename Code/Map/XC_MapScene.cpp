/*
 * Builds, fills and tears down the scene of one map part. Init keeps the render environment and
 * file wrapper, creates an earth and a scene element manager and hangs both under this node.
 * LoadScene reads a scene text through the wrapper and passes its sections to those two; Clear
 * empties them and Fini deletes them. m_bInited guards Clear, Fini and SetShow, and the four light
 * and camera getters forward to the environment, giving null before Init.
 */
#include "Code/Map/XC_MapScene.h"

#include <memory>

#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/LightMan/XC_LightMan.h"
#include "GameProgram/Painter/XC_EnvironmentOfRender.h"
#include "GameProgram/Scene/XC_Earth.h"
#include "GameProgram/Scene/XC_SceneElementManager.h"

XC_MapScene::XC_MapScene()
    : m_pEarth(nullptr), m_pSEManager(nullptr), m_pEnvironmentOfRender(nullptr), m_bInited(FALSE), m_pFileWrapper(nullptr) {}

XC_MapScene::~XC_MapScene() { Fini(); }

XC_LightMan* XC_MapScene::GetWorldLightMan() {
  return m_pEnvironmentOfRender ? m_pEnvironmentOfRender->GetWorldLightMan() : nullptr;
}

XC_CameraMan* XC_MapScene::GetWorldCameraMan() {
  return m_pEnvironmentOfRender ? m_pEnvironmentOfRender->GetWorldCameraMan() : nullptr;
}

XC_LightMan* XC_MapScene::GetScreenLightMan() {
  return m_pEnvironmentOfRender ? m_pEnvironmentOfRender->GetScreenLightMan() : nullptr;
}

XC_CameraMan* XC_MapScene::GetScreenCameraMan() {
  return m_pEnvironmentOfRender ? m_pEnvironmentOfRender->GetScreenCameraMan() : nullptr;
}

HRESULT XC_MapScene::Init(XC_EnvironmentOfRender* pEnvironmentOfRender, IFileWrapper* pFileWrapper) {
  // A second Init first frees what the earlier one made, so the earth and element manager are not
  // created twice over.
  if (Fini() != S_OK) XC_REPORT("Fini()");
  const bool bFileWrapper = XC_ASSERT(pFileWrapper);
  const bool bEnvironment = XC_ASSERT(pEnvironmentOfRender);
  // Both are asserted before returning, so each missing argument is reported; since Fini has
  // already run, a failed Init leaves the scene uninitialised.
  if (!bFileWrapper || !bEnvironment) return E_FAIL;
  m_pEnvironmentOfRender = pEnvironmentOfRender;
  m_pFileWrapper = pFileWrapper;
  m_pEarth = new XC_Earth;
  m_pSEManager = new XC_SceneElementManager;
  m_pEarth->SetEnvironmentOfRender(m_pEnvironmentOfRender);
  // A failing element manager Init is only reported: the scene still counts as initialised below.
  XC_FAILED_REPORT(m_pSEManager->Init( m_pFileWrapper ));
  m_pSEManager->SetEnvironmentOfRender(m_pEnvironmentOfRender);
  AddChild(m_pEarth);
  AddChild(m_pSEManager);
  m_bInited = TRUE;
  return S_OK;
}

HRESULT XC_MapScene::Fini() {
  if (!m_bInited) return S_OK;
  // The contents are cleared and the world light bulbs reset before the manager is finished and
  // both objects are deleted.
  Clear();
  XC_FAILED_REPORT(m_pSEManager ->Fini());
  delete m_pSEManager;
  delete m_pEarth;
  m_pSEManager = nullptr;
  m_pEarth = nullptr;
  m_bInited = FALSE;
  return S_OK;
}

HRESULT XC_MapScene::Clear() {
  if (!m_bInited || !XC_ASSERT(m_pSEManager && m_pEarth)) return S_OK;
  m_pSEManager->ClearAll();
  m_pEarth->ClearAll();
  if (XC_LightMan* pLightMan = GetWorldLightMan()) pLightMan->ResetLightBulbs();
  return S_OK;
}

HRESULT XC_MapScene::LoadScene(const char* szSceneFileName) {
  // Before Init there is nothing to load through or into.
  if (!XC_ASSERT(m_pFileWrapper)) return E_FAIL;
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  XC_FAILED_RETURN(m_pFileWrapper->GetFileMemory( szSceneFileName , &pBuffer , &dwSize ));
  // The buffer is held here so that it is released on every path out of this method.
  const std::unique_ptr<BYTE[]> Buffer(pBuffer);
  XC_TextTree TTree;
  XC_FAILED_REPORT(TTree.LoadMem( ( LPSTR )pBuffer , dwSize ));
  XC_FAILED_REPORT(_LoadSceneFromTextTree( &TTree ));
  // The scene is shown even when the text only partly parsed.
  SetShow(TRUE);
  return S_OK;
}

HRESULT XC_MapScene::_LoadSceneFromTextTree(XC_TextNode* pTNode) {
  if (!XC_ASSERT(pTNode) || !XC_ASSERT(m_bInited)) return E_FAIL;
  // A section the text lacks leaves that half of the scene as it was.
  if (XC_TextNode* pSection = pTNode->FindChildNode("[SceneElement+]")) m_pSEManager->LoadSceneElement(pSection);
  if (XC_TextNode* pSection = pTNode->FindChildNode("[Earth]")) m_pEarth->LoadEarth(pSection);
  return S_OK;
}

void XC_MapScene::SetShow(BOOL bShow) {
  if (!m_bInited) return;
  m_pEarth->SetShow(bShow);
  m_pSEManager->SetShow(bShow);
}
