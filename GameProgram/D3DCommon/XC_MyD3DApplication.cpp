/*
 * Builds the engine's run on top of the base application's hooks. InitDeviceObjects makes a
 * settings tree and publishes the device and window into g_pVar. It then creates cameras, lights,
 * the pack file manager and each resource manager in a fixed table order, each from its own
 * section, and InitCameraAndLight aims the cameras. DeleteDeviceObjects finishes the managers in
 * roughly the reverse order, deletes the cameras and lights, and unhooks the device. In between,
 * FrameMove caps the frame step and advances timers and cameras, and Render clears and draws the
 * dirty render nodes.
 */
#include "GameProgram/D3DCommon/XC_MyD3DApplication.h"

#include <cstring>
#include <new>

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_String.h"
#include "GameProgram/Common/XC_TextLeaf.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/Common/XC_TimerManager.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/D3DCommon/XC_RenderNode.h"
#include "GameProgram/DirectState/XC_DirectState.h"
#include "GameProgram/Effect/XC_EffectManager.h"
#include "GameProgram/LightMan/XC_LightMan.h"
#include "GameProgram/Resource/Font/XC_D3DFont.h"
#include "GameProgram/Resource/PackFile/XC_MultiPackFile.h"
#include "GameProgram/Resource/PackFile/XC_PackFileManager.h"
#include "GameProgram/Resource/XC_2DTextureManager.h"
#include "GameProgram/Resource/XC_AnimationManager.h"
#include "GameProgram/Resource/XC_SoundManager.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "GameProgram/Resource/XC_XFileManager.h"

// All three sizes point at the one font InitD3DFont makes, so FiniD3DFont deletes it only once.
XI_D3DFont* g_pD3DFontSmall = nullptr;
XI_D3DFont* g_pD3DFontMedium = nullptr;
XI_D3DFont* g_pD3DFontLarge = nullptr;

namespace {

// Reports a failed statement with its text and its HRESULT in hex, under the given line of this
// source file.
void ReportFailure(int nLine, const char* szStatement, HRESULT hr) {
  Com_ReportError(XC_SOURCE_PATH, nLine,
                  Com_FormatString("( %s ) failed , hr = %x ", szStatement, static_cast<unsigned>(hr)));
}

// A manager's cache of released resources; none without a settings node.
DWORD GetCache(XC_TextNode* pTNode) { return pTNode ? pTNode->GetLeafDword("dwCache", 0) : 0; }

// Nulls the global after deleting it, so the null checks in the Fini hooks see it as gone and a
// second call deletes nothing.
template <class T>
void DeleteGlobal(T*& pGlobal) {
  delete pGlobal;
  pGlobal = nullptr;
}

// Finishes and deletes a manager when it exists; a failing finish is reported and the manager
// deleted all the same.
template <class T>
void FiniGlobalManager(T*& pGlobal, int nLine, const char* szStatement) {
  if (!pGlobal) return;
  const HRESULT hr = pGlobal->Fini();
  if (FAILED(hr)) ReportFailure(nLine, szStatement, hr);
  DeleteGlobal(pGlobal);
}

}  // namespace

// The clear colour starts as opaque white. The zero-filled path buffer keeps ReadGamePath's copy
// terminated, and leaves the path empty when reading fails.
XC_MyD3DApplication::XC_MyD3DApplication() : m_dwClearColor(0xFFFFFFFF), m_szGamePath{} { ReadGamePath(); }

// The bag must not keep the path of an application that is gone.
XC_MyD3DApplication::~XC_MyD3DApplication() {
  if (g_pVar->g_szGamePath == m_szGamePath) g_pVar->g_szGamePath = nullptr;
}

// Keeps the executable's folder with its trailing separator. For C:\Game\Run.exe the last
// separator sits before Run.exe, so pCut points at R and the first eight bytes, C:\Game\, are
// copied.
void XC_MyD3DApplication::ReadGamePath() {
  char szModule[MAX_PATH] = {};
  const DWORD dwLength = GetModuleFileNameA(nullptr, szModule, MAX_PATH);
  // Left empty, the game folder is refused rather than taken for the working folder.
  if (dwLength == 0 || dwLength >= MAX_PATH) {
    // A zero return, or one equal to MAX_PATH (the name was truncated), both end here with nothing
    // copied.
    XC_REPORT(Com_FormatString("The game folder's path is longer than %d bytes", MAX_PATH - 1));
    return;
  }
  const char* pCut = szModule;
  for (const char* p = szModule; *p; ++p) {
    // A lead byte pairs with the next, unless that is a separator: a folder named in UTF-8 is
    // not a Big5 text.
    if (IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1] && p[1] != '/') {
      // Skipping the trail byte keeps a trail byte that equals a backslash from being taken for a
      // separator.
      ++p;
      continue;
    }
    if (*p == '\\' || *p == '/') pCut = p + 1;
  }
  memcpy(m_szGamePath, szModule, static_cast<size_t>(pCut - szModule));
}

// Only forwards to the base window procedure.
LRESULT XC_MyD3DApplication::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return XC_D3DApplication::MsgProc(hWnd, uMsg, wParam, lParam);
}

// The order is needed. InitGlobal publishes the device and window before any manager is built, and
// InitCameraAndLight asserts the cameras and lights that InitGlobalObject creates. The first
// failure returns at once, and the local tree is gone after this call.
HRESULT XC_MyD3DApplication::InitDeviceObjects() {
  XC_TextTree TextTree;
  XC_FAILED_RETURN(GetGlobalObjectIni( &TextTree ));
  XC_FAILED_RETURN(InitGlobal( &TextTree ));
  XC_FAILED_RETURN(InitGlobalObject( &TextTree ));
  XC_FAILED_RETURN(InitCameraAndLight());
  return S_OK;
}

HRESULT XC_MyD3DApplication::GetGlobalObjectIni(XC_TextTree* pTextTree) {
  if (!XC_ASSERT(pTextTree)) return E_FAIL;
  // Clearing first means a reused tree holds only these sections. Each manager section gets a zero
  // cache and a folder name. The font section gets only a font file, and only the 2D texture
  // section gets texture and slot widths of 256 and 16.
  pTextTree->Clear();
  struct XS_Section {
    const char* szName;
    const char* szPath;
  };
  static constexpr XS_Section Sections[] = {
      {"[SoundManager]", "Wave"},   {"[TextureManager]", "Texture"}, {"[2DTextureManager]", "AniTexture"},
      {"[EffectManager]", "GameData"}, {"[D3DFont]", nullptr},       {"[AnimationManager]", "Ani"},
      {"[XFileManager]", "XFile"},  {"[GameData]", "GameData"},
  };
  for (const XS_Section& Section : Sections) {
    XC_TextNode* pTNode = pTextTree->CreateChildNode(Section.szName);
    if (!XC_ASSERT(pTNode)) return E_OUTOFMEMORY;
    if (!Section.szPath) {
      pTNode->AddLeaf("szFontFile", "Font\\12_12.fon");
      continue;
    }
    pTNode->AddLeaf("dwCache", static_cast<DWORD>(0));
    pTNode->AddLeaf("szPath", Section.szPath);
    // Compares pointers, which is exact here because both names come from the same table entry.
    if (Section.szName == Sections[2].szName) {
      pTNode->AddLeaf("dwTextureWidth", static_cast<DWORD>(256));
      pTNode->AddLeaf("dwSlotWidth", static_cast<DWORD>(16));
    }
  }
  return S_OK;
}

HRESULT XC_MyD3DApplication::InitGlobal(XC_TextTree*) {
  // Publishes the device, window, caps, back buffer and game path into the bag that every part
  // reads. FiniGlobal and FinalCleanup clear the device and window only while the bag still holds
  // this application's.
  g_pVar->g_pD3DDevice = m_pD3DDevice;
  g_pVar->g_hWnd = m_hWnd;
  D3DXMatrixRotationY(&g_pVar->g_matRotation, D3DX_PI);
  D3DXMatrixScaling(&g_pVar->g_matScaling, 0.008f, 0.008f, 0.008f);
  g_pVar->g_D3DCaps = m_D3DCaps;
  g_pVar->g_BackBufferDesc = m_BackBufferDesc;
  g_pVar->g_szGamePath = m_szGamePath;
  D3DMATERIAL9 Material = {};
  Material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
  Material.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
  Material.Power = 3.2f;
  m_pD3DDevice->SetMaterial(&Material);
  IDirect3DDevice9* pDevice = m_pD3DDevice;
  // Cameras send their projection and view to this device through the hook. The lambda keeps its
  // own copy of the device pointer, so FiniGlobal removes the hook when the device goes.
  XC_CameraMan::SetDeviceTransformFunction([pDevice](const D3DMATRIX* pProjection, const D3DMATRIX* pView) {
    pDevice->SetTransform(D3DTS_PROJECTION, pProjection);
    pDevice->SetTransform(D3DTS_VIEW, pView);
  });
  return S_OK;
}

void XC_MyD3DApplication::InitDeviceStates() {
  // Every state goes through g_pDirectState, so RestoreDeviceObjects can apply them all again
  // after a reset.
  XC_FAILED_REPORT(g_pDirectState->InitDefaultStates());
  g_pDirectState->SetDeviceTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  g_pDirectState->SetDeviceTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  g_pDirectState->SetDeviceTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  g_pDirectState->SetDeviceTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  g_pDirectState->SetDeviceTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  g_pDirectState->SetDeviceTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  g_pDirectState->SetDeviceRenderState(D3DRS_DITHERENABLE, 0);
  g_pDirectState->SetDeviceRenderState(D3DRS_ZENABLE, 1);
  g_pDirectState->SetDeviceRenderState(D3DRS_ALPHATESTENABLE, 1);
  g_pDirectState->SetDeviceRenderState(D3DRS_ALPHAREF, 1);
  g_pDirectState->SetDeviceRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
  g_pDirectState->SetDeviceRenderState(D3DRS_LIGHTING, 0);
}

HRESULT XC_MyD3DApplication::InitGlobalObject(XC_TextTree* pTextTree) {
  if (!XC_ASSERT(pTextTree)) return E_FAIL;
  InitDeviceStates();

  // Created before the pack files, so they exist even when a later step fails; FiniGlobalObject
  // deletes them last.
  g_pWorldCameraMan = new XC_CameraMan;
  g_pWorldLightMan = new XC_LightMan;
  g_pScreenLightMan = new XC_LightMan;
  g_pScreenCameraMan = new XC_CameraMan;

  XC_LightBulb LightBulb;
  // A light of type 2 with white diffuse and specular colour, at yaw −π/3 and pitch π/3 radians,
  // set only on the screen light manager.
  LightBulb.dwLightType = 2;
  LightBulb.fDiffuseRed = LightBulb.fDiffuseGreen = LightBulb.fDiffuseBlue = 1.0f;
  LightBulb.fSpecularRed = LightBulb.fSpecularGreen = LightBulb.fSpecularBlue = 1.0f;
  LightBulb.fLightYaw = -1.0471976f;
  LightBulb.fLightPitch = 1.0471976f;
  LightBulb.UpdateD3DLight();
  g_pScreenLightMan->SetLightBulb(0, &LightBulb);
  g_pScreenLightMan->SetLightEnable(0, TRUE);

  // The pack file manager must exist before the table below, since GetNodePackFile asserts it.
  XC_FAILED_RETURN(InitPackFile( m_szGamePath ));

  using InitHook = HRESULT (XC_MyD3DApplication::*)(XC_TextNode*);
  struct XS_ManagerStep {
    const char* szSection;
    InitHook pInit;
    const char* szStatement;
  };
  // The table order is the creation order. The animation manager comes after the sound and 2D
  // texture managers because its Init takes both.
  static constexpr XS_ManagerStep Steps[] = {
      {"[GameData]", &XC_MyD3DApplication::InitGameData, "InitGameData( pTNode )"},
      {"[SoundManager]", &XC_MyD3DApplication::InitSoundManager, "InitSoundManager ( pTNode )"},
      {"[TextureManager]", &XC_MyD3DApplication::InitTextureManager, "InitTextureManager( pTNode )"},
      {"[2DTextureManager]", &XC_MyD3DApplication::Init2DTextureManager, "Init2DTextureManager( pTNode )"},
      {"[EffectManager]", &XC_MyD3DApplication::InitEffectManager, "InitEffectManager( pTNode )"},
      {"[D3DFont]", &XC_MyD3DApplication::InitD3DFont, "InitD3DFont( pTNode )"},
      {"[AnimationManager]", &XC_MyD3DApplication::InitAnimationManager, "InitAnimationManager( pTNode )"},
      {"[XFileManager]", &XC_MyD3DApplication::InitXFileManager, "InitXFileManager( pTNode )"},
  };
  for (const XS_ManagerStep& Step : Steps) {
    XC_TextNode* pTNode = pTextTree->FindChildNode(Step.szSection);
    // A missing section is only asserted: the hook still runs with a null node and falls back to
    // its defaults. The first failing hook is reported and ends the loop, leaving the managers
    // made so far in their globals.
    XC_ASSERT(pTNode);
    const HRESULT hr = (this->*Step.pInit)(pTNode);
    if (FAILED(hr)) {
      ReportFailure(__LINE__, Step.szStatement, hr);
      return hr;
    }
  }
  return S_OK;
}

HRESULT XC_MyD3DApplication::InitCameraAndLight() {
  if (!XC_ASSERT(g_pWorldCameraMan) || !XC_ASSERT(g_pScreenCameraMan) || !XC_ASSERT(g_pWorldLightMan) ||
      !XC_ASSERT(g_pScreenLightMan))
    return E_FAIL;
  // Angles are in radians. The world camera gets π/12 as its first argument and −π/4 and π/6 last,
  // and both cameras get an 800 by 600 size with depth from 1 to 1000.
  g_pWorldCameraMan->SetPerspectiveProjection(0.2617994f, 800.0f, 600.0f, 1.0f, 1000.0f);
  g_pWorldCameraMan->SetCamera(0.0f, 0.0f, 0.0f, 27.0f, -0.7853982f, 0.5235988f);
  g_pScreenCameraMan->SetOrthoProjection(800.0f, 600.0f, 1.0f, 1000.0f);
  g_pScreenCameraMan->SetCamera(0.5f, -0.5f, 0.0f, 500.0f, 0.0f, 0.0f);
  // Each fog offset starts at its camera's distance. FrameMove keeps the world one current while
  // the world camera moves; the screen one is set only here.
  g_pScreenLightMan->SetFogOffset(g_pScreenCameraMan->GetCurrentCameraData()->fDistance);
  g_pWorldLightMan->SetFogOffset(g_pWorldCameraMan->GetCurrentCameraData()->fDistance);
  return S_OK;
}

HRESULT XC_MyD3DApplication::InitPackFile(const char* szGamePath) {
  // The global is set before Init, so a manager whose Init fails is still there for FiniPackFile
  // to finish and delete.
  XC_PackFileManager* pPackFileManager = new XC_PackFileManager;
  g_pPackFileManager = pPackFileManager;
  if (FAILED(pPackFileManager->Init(szGamePath))) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  return S_OK;
}

XI_PackFile* XC_MyD3DApplication::GetNodePackFile(XC_TextNode* pTNode) {
  // Without the pack file manager or a node there is no pack. A leaf not named szPath, one without
  // text, or one whose pack does not open is skipped.
  if (!XC_ASSERT(g_pPackFileManager) || !pTNode) return nullptr;
  XC_PtrArrayList<XI_PackFile> Packs;
  for (int i = 0; i < pTNode->GetLeafCount(); ++i) {
    const XC_TextLeaf* pTLeaf = pTNode->GetLeaf(i);
    if (!pTLeaf || !pTLeaf->GetName() || strcmp(pTLeaf->GetName(), "szPath") != 0) continue;
    const char* szString = pTLeaf->GetStr();
    if (!XC_ASSERT(szString)) continue;
    XI_PackFile* pPackFile = g_pPackFileManager->OpenPackFile(szString);
    if (XC_ASSERT(pPackFile)) Packs.Add(pPackFile);
  }
  // With no pack the result is null and the caller's assert fires. A single pack is returned as it
  // is and not recorded, so ReleaseMultiPackFile never deletes it. Two or more, say szPath Texture
  // then Patch, are wrapped in a new multi pack that is recorded for deletion at device clean-up.
  if (Packs.Count() == 0) {
    XC_REPORT(nullptr);
    return nullptr;
  }
  if (Packs.Count() == 1) return Packs.GetPtr(0);
  XC_MultiPackFile* pMultiPackFile = new (std::nothrow) XC_MultiPackFile;
  if (!XC_ASSERT(pMultiPackFile)) return nullptr;
  m_PAL_MultiPackFile.Add(pMultiPackFile);
  for (DWORD i = 0; i < Packs.Count(); ++i) pMultiPackFile->AddPackFile(Packs.GetPtr(i));
  return pMultiPackFile;
}

// Does nothing and succeeds; it is the first step of the table.
HRESULT XC_MyD3DApplication::InitGameData(XC_TextNode*) { return S_OK; }

HRESULT XC_MyD3DApplication::InitSoundManager(XC_TextNode* pTNode) {
  XC_SoundManager* pSoundManager = new (std::nothrow) XC_SoundManager;
  if (!XC_ASSERT(pSoundManager)) return S_OK;
  const char* szPath = pTNode ? pTNode->GetLeafStr("szPath", "") : "";
  XC_String strWavePath = XC_String(m_szGamePath) + szPath + "\\";
  // A failed Init is only reported; the manager is published and given its cache either way, as in
  // the other manager hooks.
  XC_FAILED_REPORT(pSoundManager->Init( m_hWnd , strWavePath.c_str() ));
  pSoundManager->SetCache(GetCache(pTNode));
  g_pMusicManager = pSoundManager;
  return S_OK;
}

HRESULT XC_MyD3DApplication::InitTextureManager(XC_TextNode* pTNode) {
  g_pTextureManager = new XC_TextureManager;
  XI_PackFile* pPackFile = GetNodePackFile(pTNode);
  XC_ASSERT(pPackFile);
  XC_FAILED_REPORT(g_pTextureManager->Init( pPackFile ));
  g_pTextureManager->SetCache(GetCache(pTNode));
  return S_OK;
}

HRESULT XC_MyD3DApplication::Init2DTextureManager(XC_TextNode* pTNode) {
  g_p2DTextureManager = new XC_2DTextureManager;
  XI_PackFile* pPackFile = GetNodePackFile(pTNode);
  XC_ASSERT(pPackFile);
  // A missing leaf or node falls back to widths of 256 and 16 and to bIsUse32bitMode off.
  const DWORD dwTextureWidth = pTNode ? pTNode->GetLeafDword("dwTextureWidth", 256) : 256;
  const DWORD dwSlotWidth = pTNode ? pTNode->GetLeafDword("dwSlotWidth", 16) : 16;
  const BOOL bIsUse32bitMode = pTNode && pTNode->GetLeafBool("bIsUse32bitMode", false);
  XC_FAILED_REPORT(g_p2DTextureManager->Init( pPackFile , dwTextureWidth , dwSlotWidth , bIsUse32bitMode ));
  g_p2DTextureManager->SetCache(GetCache(pTNode));
  return S_OK;
}

HRESULT XC_MyD3DApplication::InitAnimationManager(XC_TextNode* pTNode) {
  g_pAnimationManager = new XC_AnimationManager;
  XI_PackFile* pPackFile = GetNodePackFile(pTNode);
  XC_ASSERT(pPackFile);
  // Takes the 2D texture and sound managers as they stand now, so those steps must have run first.
  XC_FAILED_REPORT(g_pAnimationManager->Init( pPackFile , g_p2DTextureManager , g_pMusicManager ));
  g_pAnimationManager->SetCache(GetCache(pTNode));
  return S_OK;
}

HRESULT XC_MyD3DApplication::InitXFileManager(XC_TextNode* pTNode) {
  g_pXFileManager = new XC_XFileManager;
  XI_PackFile* pPackFile = GetNodePackFile(pTNode);
  XC_ASSERT(pPackFile);
  XC_FAILED_REPORT(g_pXFileManager->Init( pPackFile ));
  g_pXFileManager->SetCache(GetCache(pTNode));
  return S_OK;
}

HRESULT XC_MyD3DApplication::InitEffectManager(XC_TextNode*) { return S_OK; }

// Makes one font from Arial and 12. On a failed Init it is deleted and the three globals are left
// as they were.
HRESULT XC_MyD3DApplication::InitD3DFont(XC_TextNode*) {
  XC_D3DFont* pD3DFontObj = new (std::nothrow) XC_D3DFont;
  if (!XC_ASSERT(pD3DFontObj)) return E_OUTOFMEMORY;
  const HRESULT hr = XC_FAILED_REPORT(pD3DFontObj->Init( m_pD3DDevice , "Arial" , 12 ));
  if (FAILED(hr)) {
    delete pD3DFontObj;
    return hr;
  }
  g_pD3DFontSmall = g_pD3DFontMedium = g_pD3DFontLarge = pD3DFontObj;
  return S_OK;
}

// Managers are finished before FiniGlobal removes the device. Each failure is only reported, so
// every later step still runs.
HRESULT XC_MyD3DApplication::DeleteDeviceObjects() {
  XC_FAILED_REPORT(FiniGlobalObject());
  XC_FAILED_REPORT(FiniGlobal());
  return S_OK;
}

HRESULT XC_MyD3DApplication::FiniGlobalObject() {
  // Roughly the reverse of creation: the animation manager goes before the 2D texture and sound
  // managers it was given. The multi packs, then the pack file manager, go after every manager
  // that read from them.
  XC_FAILED_REPORT(FiniXFileManager());
  XC_FAILED_REPORT(FiniAnimationManager());
  XC_FAILED_REPORT(FiniD3DFont());
  XC_FAILED_REPORT(FiniEffectManager());
  XC_FAILED_REPORT(FiniTextureManager());
  XC_FAILED_REPORT(Fini2DTextureManager());
  XC_FAILED_REPORT(FiniSoundManager());
  XC_FAILED_REPORT(ReleaseMultiPackFile());
  XC_FAILED_REPORT(FiniPackFile());
  DeleteGlobal(g_pWorldCameraMan);
  DeleteGlobal(g_pWorldLightMan);
  DeleteGlobal(g_pScreenLightMan);
  DeleteGlobal(g_pScreenCameraMan);
  return S_OK;
}

HRESULT XC_MyD3DApplication::FiniGlobal() {
  // The device goes with the globals: cameras made later, and the next application's start, must
  // not reach it.
  XC_CameraMan::SetDeviceTransformFunction(nullptr);
  // Clears the device only if the bag still holds this application's.
  if (g_pVar->g_pD3DDevice == m_pD3DDevice) g_pVar->g_pD3DDevice = nullptr;
  return S_OK;
}

HRESULT XC_MyD3DApplication::FiniPackFile() {
  // Nothing to do when InitPackFile never made a manager.
  if (!g_pPackFileManager) return S_OK;
  XC_PackFileManager* pPackFileManager = static_cast<XC_PackFileManager*>(g_pPackFileManager);
  XC_FAILED_REPORT(pPackFileManager->Fini());
  delete pPackFileManager;
  g_pPackFileManager = nullptr;
  return S_OK;
}

HRESULT XC_MyD3DApplication::FiniSoundManager() {
  if (!g_pMusicManager) return S_OK;
  XC_FAILED_REPORT(((XC_SoundManager*)g_pMusicManager)->Fini());
  DeleteGlobal(g_pMusicManager);
  return S_OK;
}

HRESULT XC_MyD3DApplication::FiniTextureManager() {
  FiniGlobalManager(g_pTextureManager, __LINE__, "g_pTextureManager->Fini()");
  return S_OK;
}

HRESULT XC_MyD3DApplication::Fini2DTextureManager() {
  FiniGlobalManager(g_p2DTextureManager, __LINE__, "g_p2DTextureManager->Fini()");
  return S_OK;
}

HRESULT XC_MyD3DApplication::FiniAnimationManager() {
  FiniGlobalManager(g_pAnimationManager, __LINE__, "g_pAnimationManager->Fini()");
  return S_OK;
}

HRESULT XC_MyD3DApplication::FiniXFileManager() {
  FiniGlobalManager(g_pXFileManager, __LINE__, "g_pXFileManager->Fini()");
  return S_OK;
}

HRESULT XC_MyD3DApplication::FiniEffectManager() {
  // Finished here even though InitEffectManager makes none, so a manager set by an overriding hook
  // is still cleaned up.
  FiniGlobalManager(g_pEffectManager, __LINE__, "g_pEffectManager->Fini()");
  return S_OK;
}

HRESULT XC_MyD3DApplication::FiniD3DFont() {
  // Does nothing unless all three globals are set. The inner loop skips a pointer already seen:
  // when all three share one font, i = 0 finishes and deletes it, and i = 1 and 2 are skipped.
  if (!g_pD3DFontSmall || !g_pD3DFontMedium || !g_pD3DFontLarge) return S_OK;
  XI_D3DFont* Fonts[] = {g_pD3DFontSmall, g_pD3DFontMedium, g_pD3DFontLarge};
  for (int i = 0; i < 3; ++i) {
    bool bSeen = false;
    for (int j = 0; j < i; ++j) bSeen = bSeen || Fonts[j] == Fonts[i];
    if (bSeen) continue;
    // Only an XC_D3DFont is finished before deletion; any other font is just deleted.
    if (XC_D3DFont* pD3DFont = dynamic_cast<XC_D3DFont*>(Fonts[i])) XC_FAILED_REPORT(pD3DFont->Fini());
    delete Fonts[i];
  }
  g_pD3DFontSmall = g_pD3DFontMedium = g_pD3DFontLarge = nullptr;
  return S_OK;
}

HRESULT XC_MyD3DApplication::ReleaseMultiPackFile() {
  // Deletes each recorded multi pack, then empties the list from the back so the next start begins
  // with none.
  for (DWORD i = 0; i < m_PAL_MultiPackFile.Count(); ++i) {
    XI_PackFile* pPackFile = m_PAL_MultiPackFile.GetPtr(i);
    if (XC_ASSERT(pPackFile)) delete pPackFile;
  }
  while (m_PAL_MultiPackFile.Count() > 0) m_PAL_MultiPackFile.RemoveAt(m_PAL_MultiPackFile.Count() - 1);
  return S_OK;
}

// The window is destroyed next.
HRESULT XC_MyD3DApplication::FinalCleanup() {
  // Clears the window only if the bag still holds this application's.
  if (g_pVar->g_hWnd == m_hWnd) g_pVar->g_hWnd = nullptr;
  return S_OK;
}

HRESULT XC_MyD3DApplication::RestoreDeviceObjects() {
  OutputDebugStringA("XC_MyD3DApplication::RestoreDeviceObjects() Begin\r\n");
  // A device reset drops its states, so the recorded ones are sent again. The screen camera and
  // light are marked to resend theirs; the world ones are not marked here.
  XC_FAILED_REPORT(g_pDirectState->ApplyAllStates());
  if (g_pScreenCameraMan) g_pScreenCameraMan->SetChanged();
  if (g_pScreenLightMan) g_pScreenLightMan->SetDirty();
  OutputDebugStringA("XC_MyD3DApplication::RestoreDeviceObjects() End\r\n");
  return S_OK;
}

HRESULT XC_MyD3DApplication::FrameMove() {
  // Caps the step at XD_MaxFrameStep: a 0.1 s frame advances by 0.04 s, a 0.016 s frame by 0.016
  // s. The same step goes to the bag, the timers and the cameras.
  const float fStep = m_fElapsedTime < XD_MaxFrameStep ? m_fElapsedTime : XD_MaxFrameStep;
  g_pVar->g_fElapsedTime = fStep;
  g_pTimerManager->Update(fStep);
  // Timers still advance when a world camera or light manager is missing; only the camera updates
  // are skipped.
  if (!XC_ASSERT(g_pWorldCameraMan) || !XC_ASSERT(g_pWorldLightMan)) return S_OK;
  g_pWorldCameraMan->Update(fStep);
  if (g_pScreenCameraMan) g_pScreenCameraMan->Update(fStep);
  // The fog offset follows the world camera's distance only while it moves.
  if (g_pWorldCameraMan->IsMoving())
    g_pWorldLightMan->SetFogOffset(g_pWorldCameraMan->GetCurrentCameraData()->fDistance);
  return S_OK;
}

HRESULT XC_MyD3DApplication::Render() {
  // Clears colour and depth even when BeginScene then fails; in that case nothing is drawn and the
  // frame still reports success.
  m_pD3DDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, m_dwClearColor, 1.0f, 0);
  if (SUCCEEDED(m_pD3DDevice->BeginScene())) {
    // What is drawn is whatever the dirty render nodes do when updated inside the scene.
    XC_RenderNode::UpdateDirtyNodes();
    m_pD3DDevice->EndScene();
  }
  return S_OK;
}

// The new colour takes effect at the next Render.
void XC_MyD3DApplication::SetClearColor(DWORD dwClearColor) { m_dwClearColor = dwClearColor; }

DWORD XC_MyD3DApplication::GetClearColor() { return m_dwClearColor; }
