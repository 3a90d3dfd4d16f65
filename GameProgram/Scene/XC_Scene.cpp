/*
 * Owns the scene's three parts: Init creates them and Fini deletes them. The render environment
 * and file wrapper passed to Init are only borrowed. Loading reads the scene file into a text tree
 * in memory, and a section reader hands the grid its section while the text is parsed. Each
 * remaining section then goes to its part. Saving writes one section per part into a fresh tree.
 * The part-handling methods test m_bInited, so Init must come before loads, saves and SetShow.
 */
#include "GameProgram/Scene/XC_Scene.h"

#include <memory>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/LightMan/XC_LightMan.h"
#include "GameProgram/Painter/XC_EnvironmentOfRender.h"
#include "GameProgram/Resource/XC_Texture.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "GameProgram/Scene/XC_Earth.h"
#include "GameProgram/Scene/XC_Floorer.h"
#include "GameProgram/Scene/XC_FloorerSectionReader.h"
#include "GameProgram/Scene/XC_SceneElementManager.h"

// Fini does nothing for a scene that was never initialised, so destroying one touches no parts.
XC_Scene::~XC_Scene() { Fini(); }

// This getter and the three below return null until Init has stored an environment.
XC_LightMan* XC_Scene::GetWorldLightMan() {
  return m_pEnvironmentOfRender ? m_pEnvironmentOfRender->GetWorldLightMan() : nullptr;
}

XC_CameraMan* XC_Scene::GetWorldCameraMan() {
  return m_pEnvironmentOfRender ? m_pEnvironmentOfRender->GetWorldCameraMan() : nullptr;
}

XC_LightMan* XC_Scene::GetScreenLightMan() {
  return m_pEnvironmentOfRender ? m_pEnvironmentOfRender->GetScreenLightMan() : nullptr;
}

XC_CameraMan* XC_Scene::GetScreenCameraMan() {
  return m_pEnvironmentOfRender ? m_pEnvironmentOfRender->GetScreenCameraMan() : nullptr;
}

HRESULT XC_Scene::Init(XC_EnvironmentOfRender* pEnvironmentOfRender, IFileWrapper* pFileWrapper) {
  // Any earlier set of parts is torn down first, so a second Init does not leak the first parts.
  XC_FAILED_REPORT(Fini());
  // Both pointers are asserted before either result is tested, so each one is checked even when
  // the other is null.
  const bool bFileWrapper = XC_ASSERT(pFileWrapper);
  const bool bEnvironment = XC_ASSERT(pEnvironmentOfRender);
  if (!bFileWrapper || !bEnvironment) return E_FAIL;
  m_pEnvironmentOfRender = pEnvironmentOfRender;
  m_pFileWrapper = pFileWrapper;
  // Parts are created only after both pointers pass, so a failed Init leaves the scene
  // uninitialised and without parts.
  m_pFloorer = new XC_Floorer();
  m_pEarth = new XC_Earth();
  m_pSEManager = new XC_SceneElementManager();
  m_pEarth->SetEnvironmentOfRender(m_pEnvironmentOfRender);
  // The element manager needs the file wrapper stored above, because it reads element files
  // through it.
  InitSEManager();
  InitFloorer();
  m_bInited = TRUE;
  return S_OK;
}

void XC_Scene::InitSEManager() {
  XC_FAILED_REPORT(m_pSEManager->Init( m_pFileWrapper ));
  m_pSEManager->SetEnvironmentOfRender(m_pEnvironmentOfRender);
}

void XC_Scene::InitFloorer() {
  XC_FAILED_REPORT(m_pFloorer->Init( ));
  m_pFloorer->SetRenderQueueGroup(30);
  m_pFloorer->SetEnvironmentOfRender(m_pEnvironmentOfRender);
  // Without the texture manager or the floor texture the grid has no texture, but Init still
  // succeeds.
  if (!XC_ASSERT(g_pTextureManager)) return;
  XC_Texture* pTextureObj = g_pTextureManager->GetTexture("bk\\bkfloor.bmp");
  if (!XC_ASSERT(pTextureObj)) return;
  // The grid takes over the reference.
  XC_FAILED_REPORT(m_pFloorer->SetTexture( pTextureObj ));
}

HRESULT XC_Scene::Fini() {
  // Init and the destructor both reach this; an uninitialised scene has nothing to release.
  if (!m_bInited) return S_OK;
  // Clearing runs while m_bInited is still TRUE, because ClearScene returns early otherwise.
  ClearScene();
  XC_FAILED_REPORT(m_pSEManager ->Fini());
  XC_FAILED_REPORT(m_pFloorer ->Fini());
  delete m_pSEManager;
  delete m_pEarth;
  delete m_pFloorer;
  m_pSEManager = nullptr;
  m_pEarth = nullptr;
  m_pFloorer = nullptr;
  m_bInited = FALSE;
  return S_OK;
}

void XC_Scene::ClearScene() {
  if (!m_bInited || !XC_ASSERT(m_pSEManager && m_pEarth && m_pFloorer)) return;
  m_pSEManager->ClearAll();
  m_pEarth->ClearAll();
  m_pFloorer->ClearFloor();
  // Bulbs are reset only when an environment with a world light manager exists.
  if (XC_LightMan* pLightMan = GetWorldLightMan()) pLightMan->ResetLightBulbs();
}

HRESULT XC_Scene::LoadScene(const char* szSceneFileName) {
  if (!XC_ASSERT(m_pFileWrapper)) return E_FAIL;
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  // A file that cannot be obtained returns here, before anything in the scene changes.
  XC_FAILED_RETURN(m_pFileWrapper->GetFileMemory( szSceneFileName , &pBuffer , &dwSize ));
  // From here the buffer is freed on every return path, including after a parse failure.
  const std::unique_ptr<BYTE[]> Buffer(pBuffer);
  XC_TextTree TTree;
  // The grid reads its section while the text is parsed; the tree holds the other sections.
  XC_FloorerSectionReader FloorerSection(m_bInited ? m_pFloorer : nullptr);
  // A parse failure is only reported; the tree is still handed on with whatever it holds.
  XC_FAILED_REPORT(TTree.LoadMem( ( LPSTR )pBuffer , dwSize , &FloorerSection ));
  // The flag makes LoadSections skip the grid when the reader already loaded it, so it is not read
  // twice.
  XC_FAILED_REPORT(LoadSections( &TTree , FloorerSection.HasRead() ));
  // The scene is shown even when loading the sections failed.
  SetShow(TRUE);
  return S_OK;
}

HRESULT XC_Scene::SaveScene(const char* szSceneFileName) {
  XC_TextTree TTree;
  XC_FAILED_RETURN(_SaveSceneToTextTree( &TTree ));
  XC_FAILED_RETURN(TTree.Save( szSceneFileName ));
  return S_OK;
}

// A tree given directly was not parsed through the section reader, so the grid is loaded from its
// sections.
HRESULT XC_Scene::_LoadSceneFromTextTree(XC_TextNode* pTNode) { return LoadSections(pTNode, false); }

HRESULT XC_Scene::LoadSections(XC_TextNode* pTNode, bool bFloorerRead) {
  if (!XC_ASSERT(pTNode) || !XC_ASSERT(m_bInited)) return E_FAIL;
  // The old element section is only reported, never loaded; only "[SceneElement+]" is read.
  if (pTNode->FindChildNode("[SceneElement]")) {
    XC_REPORT(Com_FormatString("( %s ) failed \r\n%s", "0 == pTNode->FindChildNode(\"[SceneElement]\")",
                               "此場景檔的場景元素為舊資料,請重新編輯儲存"));
  }
  // Elements of an earlier load go first, so that loading again does not double them.
  m_pSEManager->ClearAll();
  if (XC_TextNode* pSection = pTNode->FindChildNode("[SceneElement+]")) m_pSEManager->LoadSceneElement(pSection);
  if (XC_TextNode* pSection = pTNode->FindChildNode("[Earth]")) m_pEarth->LoadEarth(pSection);
  XC_TextNode* pLightSection = pTNode->FindChildNode("[LightMan]");
  // The light section is skipped when there is no world light manager.
  if (pLightSection && GetWorldLightMan()) GetWorldLightMan()->LoadFromTextTree(pLightSection);
  if (!bFloorerRead) LoadFloorer(pTNode);
  return S_OK;
}

void XC_Scene::LoadFloorer(XC_TextNode* pTNode) {
  // The current form wins when both are present; with neither, the grid keeps what it had.
  if (XC_TextNode* pSection = pTNode->FindChildNode("[Floorer+]")) {
    m_pFloorer->LoadFromTextTree(pSection);
  } else if (XC_TextNode* pOldSection = pTNode->FindChildNode("[Floorer]")) {
    XC_REPORT("此場景檔的地板為舊資料,請重新編輯儲存");
    m_pFloorer->LoadFromOldTextTree(pOldSection);
  }
}

HRESULT XC_Scene::_SaveSceneToTextTree(XC_TextNode* pTNode) {
  if (!XC_ASSERT(pTNode) || !XC_ASSERT(m_bInited)) return E_FAIL;
  m_pSEManager->SaveSceneElement(pTNode->CreateChildNode("[SceneElement+]"));
  m_pEarth->SaveEarth(pTNode->CreateChildNode("[Earth]"));
  // This section is created even without a light manager, and then stays empty.
  XC_TextNode* pLightSection = pTNode->CreateChildNode("[LightMan]");
  if (GetWorldLightMan()) GetWorldLightMan()->SaveToTextTree(pLightSection);
  // Only the current grid form is written, so a scene loaded from the old "[Floorer]" section is
  // saved in the new form.
  m_pFloorer->SaveToTextTree(pTNode->CreateChildNode("[Floorer+]"));
  return S_OK;
}

void XC_Scene::SetShow(BOOL bShow) {
  if (!m_bInited) return;
  m_pEarth->SetShow(bShow);
  m_pSEManager->SetShow(bShow);
  m_pFloorer->SetShow(bShow);
}
