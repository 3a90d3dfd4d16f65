#include "Code/XC_Game.h"

#include <cstdlib>
#include <ctime>
#include <new>

#include "Code/Data/XC_DataManager.h"
#include "Code/DialogueScript/XC_DialogueController.h"
#include "Code/DialogueScript/XC_DialogueScriptCommand.h"
#include "Code/Data/XS_SystemData.h"
#include "Code/LuaScript/XC_RegisterScriptFunction_Game.h"
#include "Code/XC_GameController.h"
#include "Code/XC_GameFileName.h"
#include "Code/XC_GameFloorColor.h"
#include "Code/XC_GameModuleManager.h"
#include "Code/XC_GameParameter.h"
#include "Code/XC_GameProcedure.h"
#include "Code/XC_GameText.h"
#include "Code/XC_Setting.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_Register.h"
#include "GameProgram/Common/XC_TextLeaf.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/D3DCommon/XC_SystemFont.h"
#include "GameProgram/Effect/XC_EffectManager.h"
#include "GameProgram/Painter/XC_EnvironmentOfRender.h"
#include "GameProgram/RenderingObject/XC_Person.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/Resource/Font/XC_D3DFont_Fon.h"
#include "GameProgram/Resource/PackFile/XC_PackFileManager_JBF.h"
#include "GameProgram/Resource/PackFile/XI_PackFileManager.h"
#include "GameProgram/Resource/XC_2DTextureManager.h"
#include "GameProgram/Resource/XC_AnimationManager.h"
#include "GameProgram/Resource/XC_AnimationPic.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "GameProgram/Resource/XC_XFileManager.h"
#include "GameProgram/Resource/XI_MusicManager.h"
#include "GameProgram/Sprite/XC_Sprite.h"
#include "Platform/Win32/Win32Module.h"

XC_Game* g_pGame = nullptr;
XC_ShowAudio* g_pBackgroundMusicObj = nullptr;
XC_TextureManager* g_pGameTextureManager = nullptr;

namespace {

constexpr LONG XD_NowLoadingFileID = 150;
constexpr LONG XD_GameParameterFileID = 50;
constexpr LONG XD_FloorColorFileID = 52;
constexpr LONG XD_GameTextFileID = 70;
constexpr LONG XD_PersonPoseFileID = 53;
constexpr LONG XD_MouseFileID = 180;

float Clamp01(float fValue) { return fValue < 0.0f ? 0.0f : (fValue > 1.0f ? 1.0f : fValue); }

// A whole file of the game data, parsed as a text tree.
HRESULT LoadGameDataTree(const char* szFileName, XC_TextTree* pTextTree) {
  if (!g_pGameDataFileWrapper || !szFileName) return E_FAIL;
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  XC_FAILED_RETURN(g_pGameDataFileWrapper->GetFileMemory( szFileName , &pBuffer , &dwSize ));
  const HRESULT hr = pTextTree->LoadMem(pBuffer, dwSize);
  delete[] pBuffer;
  return hr;
}

void FillFloorList(XC_TextNode* pTNode, std::vector<DWORD>* pList) {
  pList->clear();
  for (int i = 0; i < pTNode->GetLeafCount(); ++i) {
    const XC_TextLeaf* pTLeaf = pTNode->GetLeaf(i);
    if (pTLeaf) pList->push_back(pTLeaf->GetDword());
  }
}

}  // namespace

int XC_GameWinMain(HINSTANCE hInstance) {
  XC_Game Game;
  if (FAILED(Game.Create(hInstance))) return 0;
  return Game.Run();
}

XC_Game::XC_Game()
    : m_pSystemFont(nullptr),
      m_bPlayingVideo(FALSE),
      m_bVideoEnable(FALSE),
      m_pEnvironmentOfRender(nullptr),
      m_bRenderRangeKeys(TRUE),
      m_bTimeScaleKeys(TRUE),
      m_bShowInformation(FALSE),
      m_dwInformationPage(0),
      m_dw2DTextureBufferIndex(0),
      m_pRA_NowLonging(nullptr),
      m_pProcedureObj(nullptr),
      m_nCurProcedureID(GP_None),
      m_dwOriginalTextureMemory(0),
      m_OriginalMemoryStatus{},
      m_dwInformationColor(0xFF00FFFF),
      m_BindFileNodeManagerModule(nullptr),
      m_dwEngineVersion(211),
      m_dwVersion(0),
      m_bMessageBox(FALSE),
      m_fTimeScale(1.0f),
      m_hLogFile(INVALID_HANDLE_VALUE),
      m_pEffectFileWrapper(nullptr),
      m_fLastFogZoom(0.0f),
      m_fLastCursorX(-1.0f),
      m_fLastCursorY(-1.0f),
      m_dwFrameCount(0),
      m_fFrameSeconds(0.0f),
      m_fFramesPerSecond(0.0f) {
  srand(static_cast<unsigned>(time(nullptr)));
  XC_ASSERT(NULL == g_pGame);
  g_pGame = this;
  m_wIconID = 133;
  m_wAccelID = 109;
  m_strWindowTitle = "Vorl6";
  m_dwCreationWidth = 800;
  m_dwCreationHeight = 600;
  m_bWindowed = FALSE;
  m_bFullscreenDeviceCursor = FALSE;
  m_FullscreenFormat = D3DFMT_R5G6B5;
  m_dwFullscreenRefreshRate = 60;
  m_WindowMessagesToString.Initiate(16);
  ReadRegistrySettings();
  m_pSystemFont = new XC_SystemFont("Fixedsys", 10, 1);
  OpenErrorLog();
  Com_OutputMessage(Com_FormatString("Version %01d.%02d \r\nEngine %01d.%02d\r\n", m_dwVersion / 100,
                                     m_dwVersion % 100, m_dwEngineVersion / 100, m_dwEngineVersion % 100));
}

XC_Game::~XC_Game() {
  StopScriptTrace();
  delete m_pProcedureObj;
  delete m_pSystemFont;
  if (g_pGame == this) g_pGame = nullptr;
  if (m_hLogFile == INVALID_HANDLE_VALUE) return;
  g_pErrorReport->SetLogFile(nullptr);
  CloseHandle(m_hLogFile);
}

void XC_Game::ReadRegistrySettings() {
  XC_Register Register;
  XC_FAILED_REPORT(Register.CreateKey( HKEY_CURRENT_USER , "Vorl6" , nullptr ));
  Register.CloseKey();
  XC_FAILED_REPORT(g_pSetting->Init( HKEY_CURRENT_USER , "Vorl6" ));
  // Values that cannot be read are written back with the defaults.
  if (FAILED(g_pSetting->LoadDataFromRegedit())) XC_FAILED_REPORT(g_pSetting->SaveDataToRegedit());
  m_bWindowed = g_pSetting->GetIsFullscreen() != 1;
  m_dwCreationWidth = g_pSetting->GetCreationWidth();
  m_dwCreationHeight = g_pSetting->GetCreationHeight();
  m_FullscreenFormat = static_cast<D3DFORMAT>(g_pSetting->GetAdapterFormat());
  m_dwFullscreenRefreshRate = g_pSetting->GetRefreshRate();
  m_dwVersion = g_pSetting->GetVersion();
}

void XC_Game::OpenErrorLog() {
  m_hLogFile = CreateFileA(Com_FormatString("%sDebug\\ErrorMessage.txt", m_szGamePath), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  // Without a Debug folder the game runs without a log, leaving the report as it was.
  if (m_hLogFile == INVALID_HANDLE_VALUE) return;
  g_pErrorReport->SetLogFile(m_hLogFile);
  g_pErrorReport->SetShowOnce(TRUE);
  g_pErrorReport->SetMessageBox(FALSE);
}

XC_EnvironmentOfRender* XC_Game::GetEnvironmentOfRender() {
  XC_ASSERT(m_pEnvironmentOfRender);
  return m_pEnvironmentOfRender;
}

HRESULT XC_Game::ApplySystemSetting() {
  if (!XC_ASSERT(g_pSystemData)) return E_FAIL;
  g_pSystemData->fMusicVolume = Clamp01(g_pSystemData->fMusicVolume);
  g_pSystemData->fSoundVolume = Clamp01(g_pSystemData->fSoundVolume);
  g_pSystemData->fGameSpeed = Clamp01(g_pSystemData->fGameSpeed);
  m_BackgroundMusicObj.SetVolume(g_pSystemData->bMusicFlag ? g_pSystemData->fMusicVolume : 0.0f, 0);
  if (g_pMusicManager) g_pMusicManager->SetVolume(g_pSystemData->bSoundFlag ? g_pSystemData->fSoundVolume : 0.0f);
  SetTimeScale(2.0f * g_pSystemData->fGameSpeed + 1.0f);
  return S_OK;
}

HRESULT XC_Game::OneTimeSceneInit() {
  g_pVar->g_szGamePath = m_szGamePath;
  g_pStaticDataFileWrapper = Com_OpenFileWrapper(Com_FormatString("%sData\\StaticData", m_szGamePath), TRUE);
  if (!g_pStaticDataFileWrapper) {
    XC_REPORT("XC_Game::OneTimeSceneInit() , g_pStaticDataFileWrapper Initiate Error");
    return E_FAIL;
  }
  g_pDataManager = new XC_DataManager;
  const HRESULT hrData = g_pDataManager->Initiate();
  if (hrData != S_OK) {
    delete g_pDataManager;
    g_pDataManager = nullptr;
    XC_REPORT("g_pDataManager->Initiate()");
    return hrData;
  }
  g_pGameController = new XC_GameController;
  XC_FAILED_REPORT(g_pGameController->Initiate());
  if (SUCCEEDED(XC_FAILED_REPORT(m_InputObj.Init( m_hWnd , nullptr ))))
    XC_FAILED_REPORT(m_InputOfKeyboardObj.Init( &m_InputObj ));
  m_ModuleManager.SetNotifyWindow(m_hWnd);
  XC_FAILED_REPORT(m_ShowVideoObj.Init( m_hWnd , XM_VIDEO_NOTIFY , m_szGamePath ));
  XC_FAILED_REPORT(m_BackgroundMusicObj.Init( m_hWnd , XM_MUSIC_NOTIFY , m_szGamePath ));
  return S_OK;
}

HRESULT XC_Game::InitDeviceObjects() {
  m_dwOriginalTextureMemory = m_pD3DDevice->GetAvailableTextureMem();
  GlobalMemoryStatus(&m_OriginalMemoryStatus);
  XC_FAILED_RETURN(XC_MyD3DApplication::InitDeviceObjects());
  XC_FAILED_REPORT(m_pSystemFont->InitDeviceObjects( m_pD3DDevice ));
  XC_FAILED_REPORT(SetUpRenderObjects());
  PublishInput(TRUE);
  SetUpDialogue();
  XC_FAILED_REPORT(LoadGameFloorColor());
  XC_FAILED_REPORT(LoadPersonPoseList());
  XC_FAILED_REPORT(XC_GameModuleManager::Initiate( &m_ModuleManager ));
  ApplySystemSetting();
  const HRESULT hr = _ChangeProcedure(GP_Logo);
  return FAILED(hr) ? hr : S_OK;
}

HRESULT XC_Game::SetUpRenderObjects() {
  m_pEnvironmentOfRender = new XC_EnvironmentOfRender;
  XC_FAILED_REPORT(m_pEnvironmentOfRender->SetPainter( &m_Painter ));
  // Our own pack-file manager is always there; a missing one is reported, never reached.
  XI_PackFile* pPackFile = g_pPackFileManager ? g_pPackFileManager->OpenPackFile("") : nullptr;
  XC_ASSERT(pPackFile);
  g_pGameTextureManager = new XC_TextureManager;
  if (pPackFile) XC_FAILED_REPORT(g_pGameTextureManager->Init( pPackFile ));
  g_pGameTextureManager->SetName("GameTextureManager");
  g_pGameTextureManager->SetCache(0);
  XC_FAILED_REPORT(LoadGameParameter());
  m_pRA_NowLonging = new XC_RenderAnimation;
  m_pRA_NowLonging->LoadAnimation(g_pGameFileName->GetFileName(XD_NowLoadingFileID));
  m_pRA_NowLonging->SetEnvironmentOfRender(m_pEnvironmentOfRender);
  m_pRA_NowLonging->SetShow(FALSE);
  m_pRA_NowLonging->SetCoordinateSystem(CS_Screen);
  m_pRA_NowLonging->ResetPlay();
  m_pRA_NowLonging->SetPlay(FALSE);
  XC_FAILED_REPORT(m_MouseObj.Init( g_pGameDataFileWrapper , m_pEnvironmentOfRender , g_pGameFileName->GetFileName( XD_MouseFileID ) ));
  XC_AnimationPic::LoadAnimationPicAll();
  return RenderNowLonging();
}

void XC_Game::SetUpDialogue() {
  g_pDialogueScriptCommandObj = new XC_DialogueScriptCommand;
  g_pDialogueController = new XC_DialogueController;
  XC_FAILED_REPORT(g_pDialogueController->Init( m_pEnvironmentOfRender ));
}

void XC_Game::TearDownDialogue() {
  if (!g_pDialogueController) return;
  XC_FAILED_REPORT(g_pDialogueController->Fini());
  delete g_pDialogueController;
  g_pDialogueController = nullptr;
  delete g_pDialogueScriptCommandObj;
  g_pDialogueScriptCommandObj = nullptr;
}

void XC_Game::PublishInput(BOOL bPublish) {
  g_pInputOfKeyboardObj = bPublish ? &m_InputOfKeyboardObj : nullptr;
  g_pMouseStateObj = bPublish ? &m_MouseStateObj : nullptr;
  g_pMouseObj = bPublish ? &m_MouseObj : nullptr;
  g_pBackgroundMusicObj = bPublish ? &m_BackgroundMusicObj : nullptr;
}

HRESULT XC_Game::LoadGameParameter() {
  if (!g_pGameDataFileWrapper) return E_FAIL;
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  XC_FAILED_RETURN(g_pGameDataFileWrapper->GetFileMemory( "GameFileName.txt" , &pBuffer , &dwSize ));
  const HRESULT hr = g_pGameFileName->Load(pBuffer, dwSize);
  delete[] pBuffer;
  XC_FAILED_RETURN(hr);
  XC_FAILED_RETURN(g_GameParameterManager.LoadParameter( g_pGameFileName->GetFileName( XD_GameParameterFileID ) ));
  XC_FAILED_RETURN(g_pGameDataFileWrapper->GetFileMemory( g_pGameFileName->GetFileName( XD_GameTextFileID ) , &pBuffer , &dwSize ));
  const HRESULT hrText = g_pGameText->Load(reinterpret_cast<LPSTR>(pBuffer), dwSize);
  delete[] pBuffer;
  return hrText;
}

HRESULT XC_Game::LoadGameFloorColor() {
  XC_TextTree TextTree;
  XC_FAILED_RETURN(LoadGameDataTree( g_pGameFileName->GetFileName( XD_FloorColorFileID ) , &TextTree ));
  if (XC_TextNode* pTNode = TextTree.FindChildNode("[FloorColor]")) {
    g_pGameFloorColor->m_dwStartingPoint = pTNode->GetLeafDword("dwStartingPoint", 0);
    g_pGameFloorColor->m_dwMoveTarget = pTNode->GetLeafDword("dwMoveTarget", 0);
  } else {
    XC_REPORT("[FloorColor]");
  }
  struct XS_FloorList {
    const char* szSection;
    std::vector<DWORD>* pList;
  };
  const XS_FloorList Lists[] = {{"[MoveScope]", &g_pGameFloorColor->m_MoveScope},
                                {"[AttackDistance]", &g_pGameFloorColor->m_AttackDistance},
                                {"[AttackScope]", &g_pGameFloorColor->m_AttackScope}};
  for (const XS_FloorList& List : Lists) {
    XC_TextNode* pTNode = TextTree.FindChildNode(List.szSection);
    if (pTNode)
      FillFloorList(pTNode, List.pList);
    else
      XC_REPORT(List.szSection);
  }
  return S_OK;
}

HRESULT XC_Game::LoadPersonPoseList() {
  XC_TextTree TextTree;
  XC_FAILED_RETURN(LoadGameDataTree( g_pGameFileName->GetFileName( XD_PersonPoseFileID ) , &TextTree ));
  for (int i = 0; i < TextTree.GetLeafCount(); ++i) {
    const XC_TextLeaf* pTLeaf = TextTree.GetLeaf(i);
    if (pTLeaf) XC_Person::SetPersonPoseIndex(pTLeaf->GetName(), pTLeaf->GetDword());
  }
  return S_OK;
}

HRESULT XC_Game::GetGlobalObjectIni(XC_TextTree* pTextTree) {
  if (!XC_ASSERT(pTextTree)) return E_FAIL;
  if (FAILED(pTextTree->LoadFile(Com_FormatString("%sGame.ini", m_szGamePath)))) XC_REPORT(nullptr);
  return S_OK;
}

HRESULT XC_Game::InitGlobal(XC_TextTree* pTextTree) {
  XC_TextNode* pTNodeSys = pTextTree ? pTextTree->FindChildNode("[Sys]") : nullptr;
  XC_ASSERT(pTNodeSys);
  if (pTNodeSys) {
    m_bVideoEnable = pTNodeSys->GetLeafBool("bVideoEnable", false);
    m_bMessageBox = pTNodeSys->GetLeafBool("bMessageBox", false);
  }
  if (m_bWindowed && m_bMessageBox) g_pErrorReport->SetMessageBox(TRUE);
  return XC_MyD3DApplication::InitGlobal(pTextTree);
}

HRESULT XC_Game::InitGlobalObject(XC_TextTree* pTNodeIni) {
  return XC_FAILED_REPORT(XC_MyD3DApplication::InitGlobalObject( pTNodeIni ));
}

HRESULT XC_Game::InitPackFile(const char* szGamePath) {
  m_BindFileNodeManagerModule = LoadLibraryA(Com_FormatString("%sJDLL_BindFileNodeManager_R.dll", szGamePath));
  if (XC_ASSERT(m_BindFileNodeManagerModule)) {
    XC_PackFileManager_JBF* pPackFileManager = new XC_PackFileManager_JBF;
    if (SUCCEEDED(XC_FAILED_REPORT(pPackFileManager->Init( szGamePath , m_BindFileNodeManagerModule )))) {
      g_pPackFileManager = pPackFileManager;
      return S_OK;
    }
    delete pPackFileManager;
  }
  // Without the archives' library the packs are read as plain folders.
  return XC_MyD3DApplication::InitPackFile(szGamePath);
}

HRESULT XC_Game::InitGameData(XC_TextNode* pTNode) {
  const char* szPath = pTNode ? pTNode->GetLeafStr("szPath", "") : "";
  g_pGameDataFileWrapper = Com_OpenFileWrapper(Com_FormatString("%s%s", m_szGamePath, szPath), TRUE);
  if (!g_pGameDataFileWrapper) XC_REPORT("XC_Game::InitGameData() , g_pGameDataFileWrapper Initiate Error");
  return S_OK;
}

HRESULT XC_Game::InitEffectManager(XC_TextNode* pTNode) {
  g_pEffectManager = new XC_EffectManager;
  const char* szPath = pTNode ? pTNode->GetLeafStr("szPath", "") : "";
  m_pEffectFileWrapper = Com_OpenFileWrapper(Com_FormatString("%s%s", m_szGamePath, szPath), TRUE);
  if (!m_pEffectFileWrapper) {
    XC_REPORT(Com_FormatString("InitEffectManager Error , szFileName = %s", szPath));
    return S_OK;
  }
  XC_FAILED_REPORT(g_pEffectManager->Init( m_pEffectFileWrapper ));
  g_pEffectManager->SetCache(pTNode ? pTNode->GetLeafDword("dwCache", 0) : 0);
  return S_OK;
}

HRESULT XC_Game::InitD3DFont(XC_TextNode* pTNode) {
  static const char* const szKeys[] = {"szSmallFontFile", "szMediumFontFile", "szLargeFontFile"};
  static constexpr DWORD dwHeights[] = {12, 14, 20};
  const char* szFiles[3] = {};
  for (int i = 0; i < 3; ++i) {
    szFiles[i] = pTNode ? pTNode->GetLeafStr(szKeys[i], nullptr) : nullptr;
    if (!szFiles[i]) {
      XC_REPORT(Com_FormatString("InitD3DFont Error , %s", szKeys[i]));
      return E_FAIL;
    }
  }
  XC_D3DFont_Fon* pFonts[3] = {};
  HRESULT hr = S_OK;
  for (int i = 0; i < 3 && SUCCEEDED(hr); ++i) {
    pFonts[i] = new XC_D3DFont_Fon;
    hr = XC_FAILED_REPORT(pFonts[i]->Init( dwHeights[i] , "Arial" , Com_FormatString( "%s%s" , m_szGamePath , szFiles[i] ) ));
  }
  if (FAILED(hr)) {
    for (XC_D3DFont_Fon* pFont : pFonts) delete pFont;
    return hr;
  }
  g_pD3DFontSmall = pFonts[0];
  g_pD3DFontMedium = pFonts[1];
  g_pD3DFontLarge = pFonts[2];
  return S_OK;
}

HRESULT XC_Game::FiniD3DFont() {
  if (!g_pD3DFontSmall || !g_pD3DFontMedium || !g_pD3DFontLarge) return S_OK;
  for (XI_D3DFont** ppFont : {&g_pD3DFontSmall, &g_pD3DFontMedium, &g_pD3DFontLarge}) {
    if (XC_D3DFont_Fon* pD3DFontObj = dynamic_cast<XC_D3DFont_Fon*>(*ppFont)) XC_FAILED_REPORT(pD3DFontObj->Fini());
    delete *ppFont;
    *ppFont = nullptr;
  }
  return S_OK;
}

HRESULT XC_Game::FiniEffectManager() {
  XC_MyD3DApplication::FiniEffectManager();
  delete m_pEffectFileWrapper;
  m_pEffectFileWrapper = nullptr;
  return S_OK;
}

HRESULT XC_Game::FiniPackFile() {
  XC_MyD3DApplication::FiniPackFile();
  if (m_BindFileNodeManagerModule) FreeLibrary(m_BindFileNodeManagerModule);
  m_BindFileNodeManagerModule = nullptr;
  return S_OK;
}

HRESULT XC_Game::RestoreDeviceObjects() {
  XC_FAILED_RETURN(XC_MyD3DApplication::RestoreDeviceObjects());
  XC_FAILED_REPORT(m_pSystemFont->RestoreDeviceObjects());
  m_InputOfKeyboardObj.Acquire();
  return S_OK;
}

HRESULT XC_Game::InvalidateDeviceObjects() {
  XC_FAILED_REPORT(m_pSystemFont->InvalidateDeviceObjects());
  m_InputOfKeyboardObj.Unacquire();
  return S_OK;
}

HRESULT XC_Game::DeleteDeviceObjects() {
  XC_FAILED_REPORT(_ChangeProcedure(GP_OutGame));
  XC_FAILED_REPORT(XC_GameModuleManager::Finish());
  TearDownDialogue();
  PublishInput(FALSE);
  delete m_pRA_NowLonging;
  m_pRA_NowLonging = nullptr;
  m_MouseObj.Fini();
  XC_FAILED_REPORT(m_pSystemFont->DeleteDeviceObjects());
  if (XC_ASSERT(g_pGameTextureManager)) {
    XC_FAILED_REPORT(g_pGameTextureManager->Fini());
    delete g_pGameTextureManager;
    g_pGameTextureManager = nullptr;
  }
  delete m_pEnvironmentOfRender;
  m_pEnvironmentOfRender = nullptr;
  // Sounds that scripts started hold objects of the sound manager, which goes next.
  g_pScriptSoundSprite->ClearAllWork();
  XC_FAILED_RETURN(XC_MyD3DApplication::DeleteDeviceObjects());
  delete g_pGameDataFileWrapper;
  g_pGameDataFileWrapper = nullptr;
  return S_OK;
}

HRESULT XC_Game::FinalCleanup() {
  XC_FAILED_REPORT(m_ShowVideoObj.Fini());
  XC_FAILED_REPORT(m_BackgroundMusicObj.Fini());
  m_InputOfKeyboardObj.Fini();
  m_InputObj.Fini();
  if (g_pDataManager) {
    XC_FAILED_REPORT(g_pDataManager->Finish());
    delete g_pDataManager;
    g_pDataManager = nullptr;
  }
  if (g_pGameController) {
    XC_FAILED_REPORT(g_pGameController->Finish());
    delete g_pGameController;
    g_pGameController = nullptr;
  }
  XC_FAILED_RETURN(XC_MyD3DApplication::FinalCleanup());
  delete g_pStaticDataFileWrapper;
  g_pStaticDataFileWrapper = nullptr;
  return S_OK;
}
