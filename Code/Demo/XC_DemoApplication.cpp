#include "Code/Demo/XC_DemoApplication.h"

#include <cstring>
#include <new>

#include "Code/Demo/XC_DemoModule.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/D3DCommon/XC_RenderNode.h"
#include "GameProgram/Effect/XC_EffectManager.h"
#include "ProgramCode/DirectX/D3d/JC_D3DFont.h"

namespace {

constexpr LONG XD_MusicNotifyMessage = 0x701;
constexpr char XD_DemoLine[] = "戰術引擎 Tactics";

}  // namespace

XC_DemoApplication::XC_DemoApplication()
    : m_hLogFile(INVALID_HANDLE_VALUE),
      m_pDemoModule(nullptr),
      m_pEffectFileWrapper(nullptr),
      m_pPicturePack(nullptr),
      m_pAnimationPack(nullptr) {
  m_strWindowTitle = "Tactics";
  m_dwClearColor = D3DCOLOR_XRGB(24, 40, 72);
  OpenErrorLog();
}

XC_DemoApplication::~XC_DemoApplication() {
  if (m_hLogFile == INVALID_HANDLE_VALUE) return;
  g_pErrorReport->SetLogFile(nullptr);
  CloseHandle(m_hLogFile);
}

void XC_DemoApplication::OpenErrorLog() {
  Com_CreatePath(Com_FormatString("%sDebug\\", m_szGamePath));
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
      if (wParam != VK_ESCAPE) break;
      SendMessageA(hWnd, WM_CLOSE, 0, 0);
      return 0;
    case XD_MusicNotifyMessage:
      m_ShowAudio.OnGraphNotify();
      return 0;
    default:
      break;
  }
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
    return S_OK;
  }
  XC_FAILED_REPORT(g_pEffectManager->Init( m_pEffectFileWrapper ));
  g_pEffectManager->SetCache(pTNode->GetLeafDword("dwCache", 0));
  return S_OK;
}

// Until the 2D texture and animation managers take them, the demonstration reads the packs of
// their sections itself.
HRESULT XC_DemoApplication::Init2DTextureManager(XC_TextNode* pTNode) {
  m_pPicturePack = GetNodePackFile(pTNode);
  return S_OK;
}

HRESULT XC_DemoApplication::InitAnimationManager(XC_TextNode* pTNode) {
  m_pAnimationPack = GetNodePackFile(pTNode);
  return S_OK;
}

HRESULT XC_DemoApplication::InitD3DFont(XC_TextNode* pTNode) {
  XC_FAILED_RETURN(XC_MyD3DApplication::InitD3DFont(pTNode));
  m_strTextFontFile = pTNode ? pTNode->GetLeafStr("szLargeFontFile", "") : "";
  return S_OK;
}

HRESULT XC_DemoApplication::InitDeviceObjects() {
  XC_FAILED_RETURN(XC_MyD3DApplication::InitDeviceObjects());
  XC_FAILED_RETURN(BuildDemoModule());
  XC_FAILED_REPORT(m_ShowAudio.AddAudio( "Music\\theme.wav" , 0 ));
  return S_OK;
}

HRESULT XC_DemoApplication::BuildDemoModule() {
  m_pDemoModule = new XC_DemoModule;
  m_pDemoModule->SetModuleManager(&m_ModuleManager);
  XC_FAILED_REPORT(m_pDemoModule->GetFlipBook()->Load( m_pD3DDevice , m_pAnimationPack , m_pPicturePack , "star.ant" ));
  m_pDemoModule->PlaceFlipBook(XD_DemoFlipBookX, XD_DemoFlipBookY);

  m_pTextFont = std::make_unique<JC_D3DFont>();
  XS_D3DFontInitiationInfo Initiation;
  Initiation.pD3DDevice = m_pD3DDevice;
  Initiation.Format = D3DFMT_A8R8G8B8;
  XS_D3DFontCreateInfo Create;
  const char* szFontFile = Com_FormatString("%s%s", m_szGamePath, m_strTextFontFile.c_str());
  if (XC_ASSERT(szFontFile && strlen(szFontFile) < sizeof(Create.szFileName)))
    memcpy(Create.szFileName, szFontFile, strlen(szFontFile) + 1);
  if (SUCCEEDED(XC_FAILED_REPORT(m_pTextFont->Initiation( Initiation )))) XC_FAILED_REPORT(m_pTextFont->CreateFontA( Create ));
  m_pDemoModule->GetText()->SetText(m_pD3DDevice, m_pTextFont.get(), XD_DemoLine);
  m_pDemoModule->GetText()->SetColor(0xFFFFE080);
  m_pDemoModule->PlaceText(XD_DemoTextX, XD_DemoTextY);
  return m_pDemoModule->PushModule();
}

HRESULT XC_DemoApplication::FrameMove() {
  XC_FAILED_RETURN(XC_MyD3DApplication::FrameMove());
  m_ModuleManager.Update(g_pVar->g_fElapsedTime);
  return S_OK;
}

HRESULT XC_DemoApplication::Render() {
  m_pD3DDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, m_dwClearColor, 1.0f, 0);
  if (FAILED(m_pD3DDevice->BeginScene())) return S_OK;
  XC_RenderNode::UpdateDirtyNodes();
  m_ModuleManager.Render();
  m_pD3DDevice->EndScene();
  return S_OK;
}

HRESULT XC_DemoApplication::DeleteDeviceObjects() {
  m_ShowAudio.ClearAllAudio();
  m_ModuleManager.RemoveAllModules();
  delete m_pDemoModule;
  m_pDemoModule = nullptr;
  m_pTextFont.reset();
  // The packs belong to the pack-file manager, which the base finishes.
  m_pPicturePack = m_pAnimationPack = nullptr;
  XC_MyD3DApplication::DeleteDeviceObjects();
  delete m_pEffectFileWrapper;
  m_pEffectFileWrapper = nullptr;
  return S_OK;
}

HRESULT XC_DemoApplication::FinalCleanup() {
  XC_FAILED_REPORT(m_ShowAudio.Fini());
  return XC_MyD3DApplication::FinalCleanup();
}
