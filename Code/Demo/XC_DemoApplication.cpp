/*
 * Runs the engine demonstration on the Direct3D application base, which calls these overrides as
 * hooks. Construction opens a Debug error log. Start-up then reads Game.ini and opens the game
 * data, the effect file and three fonts from its sections. Device creation loads the scene lights,
 * builds the one demo module and queues the theme music. Each frame the module manager updates and
 * draws that module, and device teardown removes the module before deleting it and the file
 * wrappers.
 */
#include "Code/Demo/XC_DemoApplication.h"

#include "Code/Demo/XC_DemoModule.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/D3DCommon/XC_RenderNode.h"
#include "GameProgram/Effect/XC_EffectManager.h"
#include "GameProgram/LightMan/XC_LightMan.h"
#include "GameProgram/Painter/XC_Painter.h"
#include "GameProgram/Resource/Font/XC_D3DFont_Fon.h"

namespace {

constexpr LONG XD_MusicNotifyMessage = 0x701;
constexpr char XD_DemoLine[] = "戰術引擎 Tactics";
// In the game data: the scene's [LightMan] section.
constexpr char XD_DemoSceneFile[] = "DemoScene.ini";

}  // namespace

XC_DemoApplication::XC_DemoApplication()
    : m_hLogFile(INVALID_HANDLE_VALUE),
      m_pDemoModule(nullptr),
      m_pEffectFileWrapper(nullptr) {
  m_strWindowTitle = "Tactics";
  m_dwClearColor = D3DCOLOR_XRGB(24, 40, 72);
  // The log path is built on m_szGamePath as the base constructor left it.
  OpenErrorLog();
}

XC_DemoApplication::~XC_DemoApplication() {
  if (m_hLogFile == INVALID_HANDLE_VALUE) return;
  // The error reporter lets go of the handle before it is closed, so no later report writes to a
  // closed handle.
  g_pErrorReport->SetLogFile(nullptr);
  CloseHandle(m_hLogFile);
}

void XC_DemoApplication::OpenErrorLog() {
  Com_CreatePath(Com_FormatString("%sDebug\\", m_szGamePath));
  // CREATE_ALWAYS empties the log on every start, and FILE_SHARE_READ lets the log be read while
  // the game runs. The Debug folder is made first because CreateFileA does not create folders.
  m_hLogFile = CreateFileA(Com_FormatString("%sDebug\\ErrorMessage.txt", m_szGamePath), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (m_hLogFile != INVALID_HANDLE_VALUE) g_pErrorReport->SetLogFile(m_hLogFile);
}

LRESULT XC_DemoApplication::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_ACTIVATE:
      SetActive(LOWORD(wParam) != WA_INACTIVE);
      return 0;
    case WM_KEYDOWN:
      // Only Escape is handled here; other keys go on to the modules and then to the base.
      if (wParam != VK_ESCAPE) break;
      SendMessageA(hWnd, WM_CLOSE, 0, 0);
      return 0;
    case XD_MusicNotifyMessage:
      m_ShowAudio.OnGraphNotify();
      return 0;
    default:
      break;
  }
  // Modules get each remaining message first; a 0 from the manager means the message was handled,
  // and the base never sees it.
  if (m_ModuleManager.MsgProc(hWnd, uMsg, wParam, lParam) == 0) return 0;
  return XC_MyD3DApplication::MsgProc(hWnd, uMsg, wParam, lParam);
}

HRESULT XC_DemoApplication::OneTimeSceneInit() {
  m_ModuleManager.SetNotifyWindow(m_hWnd);
  // Without an audio device the demonstration runs silent.
  XC_FAILED_REPORT(m_ShowAudio.Init( m_hWnd , XD_MusicNotifyMessage , m_szGamePath ));
  return S_OK;
}

HRESULT XC_DemoApplication::GetGlobalObjectIni(XC_TextTree* pTextTree) {
  if (!XC_ASSERT(pTextTree)) return E_FAIL;
  // A missing or unreadable Game.ini is reported and fails the start.
  if (FAILED(pTextTree->LoadFile(Com_FormatString("%sGame.ini", m_szGamePath)))) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  return S_OK;
}

HRESULT XC_DemoApplication::InitEffectManager(XC_TextNode* pTNode) {
  g_pEffectManager = new XC_EffectManager;
  const char* szPath = pTNode ? pTNode->GetLeafStr("szPath", nullptr) : nullptr;
  const char* szFileName = Com_FormatString("%s%s", m_szGamePath, szPath ? szPath : "");
  m_pEffectFileWrapper = szPath ? Com_OpenFileWrapper(szFileName, TRUE) : nullptr;
  if (!m_pEffectFileWrapper) {
    XC_REPORT(Com_FormatString("InitEffectManager Error , szFileName = %s", szFileName));
    // This returns S_OK after the report, so a missing effect file does not stop start-up; the
    // manager stays created but without Init.
    return S_OK;
  }
  XC_FAILED_REPORT(g_pEffectManager->Init( m_pEffectFileWrapper ));
  g_pEffectManager->SetCache(pTNode->GetLeafDword("dwCache", 0));
  return S_OK;
}

HRESULT XC_DemoApplication::InitGameData(XC_TextNode* pTNode) {
  const char* szPath = pTNode ? pTNode->GetLeafStr("szPath", nullptr) : nullptr;
  if (!szPath) {
    XC_REPORT("InitGameData Error , szPath");
    // Returning S_OK leaves g_pGameDataFileWrapper unset, so LoadSceneLight later fails its assert
    // and only reports the failure.
    return S_OK;
  }
  g_pGameDataFileWrapper = Com_OpenFileWrapper(Com_FormatString("%s%s", m_szGamePath, szPath), TRUE);
  return S_OK;
}

HRESULT XC_DemoApplication::InitD3DFont(XC_TextNode* pTNode) {
  struct XS_FontStep {
    const char* szKey;
    DWORD dwHeight;
    XI_D3DFont** ppFont;
  };
  const XS_FontStep Steps[] = {
      {"szSmallFontFile", 12, &g_pD3DFontSmall},
      {"szMediumFontFile", 14, &g_pD3DFontMedium},
      {"szLargeFontFile", 20, &g_pD3DFontLarge},
  };
  for (const XS_FontStep& Step : Steps) {
    const char* szFontFile = pTNode ? pTNode->GetLeafStr(Step.szKey, nullptr) : nullptr;
    if (!szFontFile) {
      XC_REPORT(Com_FormatString("InitD3DFont Error , %s", Step.szKey));
      // A missing key stops at that font, and the fonts built by earlier steps stay in their
      // globals.
      return E_FAIL;
    }
    XC_D3DFont_Fon* pD3DFontObj = new XC_D3DFont_Fon;
    *Step.ppFont = pD3DFontObj;
    XC_FAILED_RETURN(pD3DFontObj->Init( Step.dwHeight , "Arial" , Com_FormatString( "%s%s" , m_szGamePath , szFontFile ) ));
  }
  return S_OK;
}

HRESULT XC_DemoApplication::FiniD3DFont() {
  for (XI_D3DFont** ppFont : {&g_pD3DFontSmall, &g_pD3DFontMedium, &g_pD3DFontLarge}) {
    // Only fonts of this class get Fini. A null global yields a null cast, and the delete then
    // does nothing.
    if (XC_D3DFont_Fon* pD3DFontObj = dynamic_cast<XC_D3DFont_Fon*>(*ppFont)) XC_FAILED_REPORT(pD3DFontObj->Fini());
    delete *ppFont;
    *ppFont = nullptr;
  }
  return S_OK;
}

HRESULT XC_DemoApplication::InitDeviceObjects() {
  XC_FAILED_RETURN(XC_MyD3DApplication::InitDeviceObjects());
  // A light failure is only reported, while a failed module build fails device creation.
  XC_FAILED_REPORT(LoadSceneLight());
  XC_FAILED_RETURN(BuildDemoModule());
  XC_FAILED_REPORT(m_ShowAudio.AddAudio( "Music\\theme.wav" , 0 ));
  return S_OK;
}

HRESULT XC_DemoApplication::LoadSceneLight() {
  if (!XC_ASSERT(g_pGameDataFileWrapper)) return E_FAIL;
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  XC_FAILED_RETURN(g_pGameDataFileWrapper->GetFileMemory( XD_DemoSceneFile , &pBuffer , &dwSize ));
  XC_TextTree TextTree;
  const HRESULT hr = TextTree.LoadMem(pBuffer, dwSize);
  // The caller owns the buffer; it is freed before hr is checked so both paths release it.
  delete[] pBuffer;
  XC_FAILED_RETURN(hr);
  if (!g_pWorldLightMan->LoadFromTextTree(TextTree.FindChildNode("[LightMan]"))) return E_FAIL;
  return S_OK;
}

HRESULT XC_DemoApplication::BuildDemoModule() {
  m_pDemoModule = new XC_DemoModule;
  m_pDemoModule->SetModuleManager(&m_ModuleManager);
  // Failures of the parts are only reported and the module is still pushed; a part that failed
  // stays unrenderable because its setter turns rendering off first.
  XC_FAILED_REPORT(m_pDemoModule->GetFlipBook()->SetAnimation( "star.ant" ));
  m_pDemoModule->PlaceFlipBook(XD_DemoFlipBookX, XD_DemoFlipBookY);
  XC_FAILED_REPORT(m_pDemoModule->GetText()->SetText( g_pD3DFontLarge , XD_DemoLine ));
  m_pDemoModule->GetText()->SetColor(0xFFFFE080);
  m_pDemoModule->PlaceText(XD_DemoTextX, XD_DemoTextY);
  XC_FAILED_REPORT(m_pDemoModule->GetMesh()->SetXFile( "Sway.x" ));
  m_pDemoModule->PlaceMesh();
  return m_pDemoModule->PushModule();
}

HRESULT XC_DemoApplication::FrameMove() {
  XC_FAILED_RETURN(XC_MyD3DApplication::FrameMove());
  m_ModuleManager.Update(g_pVar->g_fElapsedTime);
  return S_OK;
}

HRESULT XC_DemoApplication::Render() {
  m_pD3DDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, m_dwClearColor, 1.0f, 0);
  // A failed BeginScene drops this frame but returns S_OK so the loop goes on.
  if (FAILED(m_pD3DDevice->BeginScene())) return S_OK;
  // Dirty render nodes are brought up to date before any painter draws from them.
  XC_RenderNode::UpdateDirtyNodes();
  // The painters' draw index and statistics count this frame's objects only.
  XC_Painter::BeginFrame();
  m_ModuleManager.Render();
  m_pD3DDevice->EndScene();
  return S_OK;
}

HRESULT XC_DemoApplication::DeleteDeviceObjects() {
  m_ShowAudio.ClearAllAudio();
  // Modules leave the manager before the module is deleted, so the manager keeps no pointer to
  // freed memory.
  m_ModuleManager.RemoveAllModules();
  delete m_pDemoModule;
  m_pDemoModule = nullptr;
  XC_MyD3DApplication::DeleteDeviceObjects();
  delete m_pEffectFileWrapper;
  m_pEffectFileWrapper = nullptr;
  delete g_pGameDataFileWrapper;
  // The global is reset to null so later code that checks it finds it closed.
  g_pGameDataFileWrapper = nullptr;
  return S_OK;
}

HRESULT XC_DemoApplication::FinalCleanup() {
  XC_FAILED_REPORT(m_ShowAudio.Fini());
  return XC_MyD3DApplication::FinalCleanup();
}
