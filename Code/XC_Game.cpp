/*
 * Builds and runs the game's Direct3D application. The entry point collects the start-up reports
 * into one message, and the game object reads its registry settings, checks the game folder
 * against Game.ini and opens the data, effect, font and pack sources. It then makes the render
 * environment, input, dialogue and module objects on the device. The overrides here are hooks of
 * the base application, and set-up and teardown come in pairs. The teardowns delete what the
 * set-ups made, mostly in reverse order, and reset the globals they fill (g_pGame, the input
 * objects, the texture manager, the file wrappers) to null.
 */
#include "Code/XC_Game.h"

#include <cstdlib>
#include <new>
#include <string>

#include "Code/Data/XC_DataManager.h"
#include "Code/DialogueScript/XC_DialogueController.h"
#include "Code/DialogueScript/XC_DialogueScriptCommand.h"
#include "Code/Data/XS_SystemData.h"
#include "Code/LuaScript/XC_RegisterScriptFunction_Game.h"
#include "Code/Map/XC_MapProcedure.h"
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
#include "GameProgram/Common/XC_SeedClock.h"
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
const char* const XD_FontKeys[] = {"szSmallFontFile", "szMediumFontFile", "szLargeFontFile"};

// A file of the game folder; null, reported, when its path is longer than the program's buffers hold.
const char* GameFile(const char* szGamePath, const char* szName) {
  // Every path is the game folder followed directly by the name, so szGamePath is expected to end
  // with its separator.
  const char* szPath = Com_FormatString("%s%s", szGamePath, szName);
  // The name is cut to 64 characters in the report, so an overlong name cannot make the report
  // overlong too.
  if (!szPath) XC_REPORT(Com_FormatString("The path of \"%.64s\" in the game folder is longer than %d bytes", szName, MAX_PATH - 1));
  return szPath;
}

bool Exists(const char* szPath) { return GetFileAttributesA(szPath) != INVALID_FILE_ATTRIBUTES; }

// The path of a file or folder of the game folder, which may also be there as its .wrap file;
// empty, reported, when it is not there.
std::string FindInGameFolder(const char* szGamePath, const char* szName) {
  const char* szPath = GameFile(szGamePath, szName);
  if (!szPath) return std::string();
  const std::string strPath = szPath;
  // The plain path is returned even when only the .wrap file exists. For example,
  // "Data\\StaticData" present as "Data\\StaticData.wrap" yields "<game folder>Data\\StaticData",
  // and the wrapper opener is given that plain path.
  if (Exists(strPath.c_str()) || Exists((strPath + ".wrap").c_str())) return strPath;
  XC_REPORT(Com_FormatString("\"%.64s\" is not in the game folder", szName));
  return std::string();
}

// For example, -0.2 gives 0, 0.4 stays 0.4, and 1.5 gives 1.
float Clamp01(float fValue) { return fValue < 0.0f ? 0.0f : (fValue > 1.0f ? 1.0f : fValue); }

// A whole file of the game data, parsed as a text tree.
HRESULT LoadGameDataTree(const char* szFileName, XC_TextTree* pTextTree) {
  if (!g_pGameDataFileWrapper || !szFileName) return E_FAIL;
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  // A failed read returns before any buffer exists. Otherwise the buffer is freed whether or not
  // parsing succeeds.
  XC_FAILED_RETURN(g_pGameDataFileWrapper->GetFileMemory( szFileName , &pBuffer , &dwSize ));
  const HRESULT hr = pTextTree->LoadMem(pBuffer, dwSize);
  delete[] pBuffer;
  return hr;
}

void FillFloorList(XC_TextNode* pTNode, std::vector<DWORD>* pList) {
  // Clearing first makes a reload replace the list instead of appending to it. Leaf order is kept
  // and null leaves are skipped.
  pList->clear();
  for (int i = 0; i < pTNode->GetLeafCount(); ++i) {
    const XC_TextLeaf* pTLeaf = pTNode->GetLeaf(i);
    if (pTLeaf) pList->push_back(pTLeaf->GetDword());
  }
}

}  // namespace

// A start that fails says why on standard error, by the message-box road, and ends with status 1.
int XC_GameWinMain(HINSTANCE hInstance) {
  // Reports are held during Create so every reason for a failed start ends up in the one box shown
  // below.
  g_pErrorReport->SetKeepReports(TRUE);
  XC_Game Game;
  const HRESULT hr = Game.Create(hInstance);
  g_pErrorReport->SetKeepReports(FALSE);
  if (FAILED(hr)) {
    // An empty game path, as when the folder could not be read, is shown as "(unreadable)".
    const char* szFolder = Game.GetGamePath()[0] ? Game.GetGamePath() : "(unreadable)";
    std::string strText = g_pErrorReport->GetKeptReports();
    strText += "\r\nThe game could not start in the game folder " + std::string(szFolder) +
               Com_FormatString(" , hr = %x", static_cast<unsigned int>(hr));
    // The kept reports are cleared on both paths, so none of the start-up reports stays held once
    // the game runs.
    g_pErrorReport->ClearKeptReports();
    MessageBoxA(nullptr, strText.c_str(), "Start-up failed", MB_OK | MB_ICONERROR);
    return 1;
  }
  g_pErrorReport->ClearKeptReports();
  // A successful start returns whatever Run returns.
  return Game.Run();
}

// The cursor fields start at -1 and the procedure at GP_None, so the first frame and the first
// procedure change both start from "nothing yet". The time scale starts at 1.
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
  srand(static_cast<unsigned>(XC_SeedClock::Now()));
  XC_MapProcedure::ResetSmallMap();
  // Only one game object may exist at a time, because it publishes itself through g_pGame.
  XC_ASSERT(NULL == g_pGame);
  g_pGame = this;
  // These defaults hold only until ReadRegistrySettings replaces most of them from the stored
  // settings.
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
  // Versions are stored as hundredths. For example, m_dwVersion 123 prints as "1.23", and the
  // engine's 211 prints as "2.11".
  Com_OutputMessage(Com_FormatString("Version %01d.%02d \r\nEngine %01d.%02d\r\n", m_dwVersion / 100,
                                     m_dwVersion % 100, m_dwEngineVersion / 100, m_dwEngineVersion % 100));
}

XC_Game::~XC_Game() {
  // The log handle is detached from the error report before it is closed, so no later report
  // writes to a closed handle.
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
  // Creating the key first makes sure it exists before the settings object is initiated on it.
  XC_FAILED_REPORT(Register.CreateKey( HKEY_CURRENT_USER , "Vorl6" , nullptr ));
  Register.CloseKey();
  XC_FAILED_REPORT(g_pSetting->Init( HKEY_CURRENT_USER , "Vorl6" ));
  // Values that cannot be read are written back with the defaults.
  if (FAILED(g_pSetting->LoadDataFromRegedit())) XC_FAILED_REPORT(g_pSetting->SaveDataToRegedit());
  // Only the stored value 1 means fullscreen; any other value runs windowed, and the mouse is
  // captured only in fullscreen.
  m_bWindowed = g_pSetting->GetIsFullscreen() != 1;
  m_MouseStateObj.SetCaptured(!m_bWindowed);
  m_dwCreationWidth = g_pSetting->GetCreationWidth();
  m_dwCreationHeight = g_pSetting->GetCreationHeight();
  m_FullscreenFormat = static_cast<D3DFORMAT>(g_pSetting->GetAdapterFormat());
  m_dwFullscreenRefreshRate = g_pSetting->GetRefreshRate();
  m_dwVersion = g_pSetting->GetVersion();
}

HRESULT XC_Game::Create(HINSTANCE hInstance) {
  const HRESULT hr = XC_MyD3DApplication::Create(hInstance);
  // A game folder that failed to start is left as it was.
  if (FAILED(hr) || m_hLogFile != INVALID_HANDLE_VALUE) return hr;
  if (const char* szDebug = GameFile(m_szGamePath, "Debug")) CreateDirectoryA(szDebug, nullptr);
  OpenErrorLog();
  return hr;
}

// Opened at once when the Debug folder is there; otherwise once the game has started (Create).
void XC_Game::OpenErrorLog() {
  const char* szLog = GameFile(m_szGamePath, "Debug\\ErrorMessage.txt");
  if (!szLog) return;
  // CREATE_ALWAYS empties any log left by an earlier run. Once a log is open, reports go to it,
  // each shown once, with no message boxes.
  m_hLogFile = CreateFileA(szLog, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (m_hLogFile == INVALID_HANDLE_VALUE) return;
  g_pErrorReport->SetLogFile(m_hLogFile);
  g_pErrorReport->SetShowOnce(TRUE);
  g_pErrorReport->SetMessageBox(FALSE);
}

XC_EnvironmentOfRender* XC_Game::GetEnvironmentOfRender() {
  // The environment exists only between SetUpRenderObjects and DeleteDeviceObjects.
  XC_ASSERT(m_pEnvironmentOfRender);
  return m_pEnvironmentOfRender;
}

HRESULT XC_Game::ApplySystemSetting() {
  if (!XC_ASSERT(g_pSystemData)) return E_FAIL;
  // The clamped values are written back into the shared record, so later readers see them in range
  // too.
  g_pSystemData->fMusicVolume = Clamp01(g_pSystemData->fMusicVolume);
  g_pSystemData->fSoundVolume = Clamp01(g_pSystemData->fSoundVolume);
  g_pSystemData->fGameSpeed = Clamp01(g_pSystemData->fGameSpeed);
  // A flag that is off gives volume 0 rather than stopping the player.
  m_BackgroundMusicObj.SetVolume(g_pSystemData->bMusicFlag ? g_pSystemData->fMusicVolume : 0.0f, 0);
  if (g_pMusicManager) g_pMusicManager->SetVolume(g_pSystemData->bSoundFlag ? g_pSystemData->fSoundVolume : 0.0f);
  // The game speed maps 0..1 onto a time scale of 1..3. For example, 0 gives 1, 0.5 gives 2 and 1
  // gives 3.
  SetTimeScale(2.0f * g_pSystemData->fGameSpeed + 1.0f);
  return S_OK;
}

IFileWrapper* XC_Game::OpenGameFolder(const char* szName) {
  const std::string strPath = FindInGameFolder(m_szGamePath, szName);
  return strPath.empty() ? nullptr : Com_OpenFileWrapper(strPath.c_str(), TRUE);
}

HRESULT XC_Game::LoadGameIni(XC_TextTree* pTextTree) {
  const char* szIni = GameFile(m_szGamePath, "Game.ini");
  if (!szIni) return E_FAIL;
  if (!Exists(szIni)) {
    XC_REPORT("\"Game.ini\" is not in the game folder");
    return E_FAIL;
  }
  // Each section is checked after the load, and the first one missing fails the start with its own
  // report.
  XC_FAILED_RETURN(pTextTree->LoadFile( szIni ));
  for (const char* szSection : {"[Sys]", "[GameData]", "[D3DFont]"}) {
    if (pTextTree->FindChildNode(szSection)) continue;
    XC_REPORT(Com_FormatString("\"Game.ini\" has no %s section", szSection));
    return E_FAIL;
  }
  return S_OK;
}

HRESULT XC_Game::CheckGameFolder() {
  if (!m_szGamePath[0]) {
    XC_REPORT("The game folder cannot be read");
    return E_FAIL;
  }
  XC_TextTree TextTree;
  XC_FAILED_RETURN(LoadGameIni( &TextTree ));
  std::vector<const char*> Needed = {"Data\\StaticData"};
  // No null check is needed here, because LoadGameIni already refused a Game.ini without
  // [GameData].
  Needed.push_back(TextTree.FindChildNode("[GameData]")->GetLeafStr("szPath", ""));
  XC_TextNode* pTNodeFont = TextTree.FindChildNode("[D3DFont]");
  for (const char* szKey : XD_FontKeys) {
    const char* szFont = pTNodeFont->GetLeafStr(szKey, nullptr);
    if (!szFont) {
      XC_REPORT(Com_FormatString("InitD3DFont Error , %s", szKey));
      return E_FAIL;
    }
    Needed.push_back(szFont);
  }
  // The check stops at the first missing name, which FindInGameFolder has already reported.
  for (const char* szName : Needed) {
    if (FindInGameFolder(m_szGamePath, szName).empty()) return E_FAIL;
  }
  return S_OK;
}

HRESULT XC_Game::OneTimeSceneInit() {
  // The path is published before the check, so everything from here on sees the same game folder.
  g_pVar->g_szGamePath = m_szGamePath;
  XC_FAILED_RETURN(CheckGameFolder());
  g_pStaticDataFileWrapper = OpenGameFolder("Data\\StaticData");
  if (!g_pStaticDataFileWrapper) {
    XC_REPORT("XC_Game::OneTimeSceneInit() , g_pStaticDataFileWrapper Initiate Error");
    return E_FAIL;
  }
  g_pDataManager = new XC_DataManager;
  const HRESULT hrData = g_pDataManager->Initiate();
  // Any result other than S_OK counts as a failure here, S_FALSE included, and the half-made
  // manager is deleted.
  if (hrData != S_OK) {
    delete g_pDataManager;
    g_pDataManager = nullptr;
    XC_REPORT("g_pDataManager->Initiate()");
    return hrData;
  }
  g_pGameController = new XC_GameController;
  // A controller that fails to initiate is only reported; the start goes on.
  XC_FAILED_REPORT(g_pGameController->Initiate());
  // The keyboard is set up only on an input object that initiated.
  if (SUCCEEDED(XC_FAILED_REPORT(m_InputObj.Init( m_hWnd , nullptr ))))
    XC_FAILED_REPORT(m_InputOfKeyboardObj.Init( &m_InputObj ));
  m_ModuleManager.SetNotifyWindow(m_hWnd);
  XC_FAILED_REPORT(m_ShowVideoObj.Init( m_hWnd , XM_VIDEO_NOTIFY , m_szGamePath ));
  XC_FAILED_REPORT(m_BackgroundMusicObj.Init( m_hWnd , XM_MUSIC_NOTIFY , m_szGamePath ));
  return S_OK;
}

HRESULT XC_Game::InitDeviceObjects() {
  // These figures are taken before any of the game's device objects are made, so they record the
  // memory as it stood at start.
  m_dwOriginalTextureMemory = m_pD3DDevice->GetAvailableTextureMem();
  GlobalMemoryStatus(&m_OriginalMemoryStatus);
  XC_FAILED_RETURN(XC_MyD3DApplication::InitDeviceObjects());
  XC_FAILED_REPORT(m_pSystemFont->InitDeviceObjects( m_pD3DDevice ));
  // Render objects come first: they load GameFileName.txt, which the floor-color and pose loads
  // below look their files up in, and they make the environment the dialogue controller is
  // initiated on.
  XC_FAILED_REPORT(SetUpRenderObjects());
  PublishInput(TRUE);
  SetUpDialogue();
  XC_FAILED_REPORT(LoadGameFloorColor());
  XC_FAILED_REPORT(LoadPersonPoseList());
  XC_FAILED_REPORT(XC_GameModuleManager::Initiate( &m_ModuleManager ));
  ApplySystemSetting();
  // Any success code from the first procedure change is turned into S_OK.
  const HRESULT hr = _ChangeProcedure(GP_Logo);
  return FAILED(hr) ? hr : S_OK;
}

HRESULT XC_Game::SetUpRenderObjects() {
  m_pEnvironmentOfRender = new XC_EnvironmentOfRender;
  XC_FAILED_REPORT(m_pEnvironmentOfRender->SetPainter( &m_Painter ));
  // Our own pack-file manager is always there; a missing one is reported, never reached.
  XI_PackFile* pPackFile = g_pPackFileManager ? g_pPackFileManager->OpenPackFile("") : nullptr;
  // The texture manager is still made and named when there is no pack file, so later calls on
  // g_pGameTextureManager find an object.
  XC_ASSERT(pPackFile);
  g_pGameTextureManager = new XC_TextureManager;
  if (pPackFile) XC_FAILED_REPORT(g_pGameTextureManager->Init( pPackFile ));
  g_pGameTextureManager->SetName("GameTextureManager");
  g_pGameTextureManager->SetCache(0);
  // The parameters are loaded before the loading animation and the mouse, because both look their
  // files up through g_pGameFileName.
  XC_FAILED_REPORT(LoadGameParameter());
  m_pRA_NowLonging = new XC_RenderAnimation;
  m_pRA_NowLonging->LoadAnimation(g_pGameFileName->GetFileName(XD_NowLoadingFileID));
  m_pRA_NowLonging->SetEnvironmentOfRender(m_pEnvironmentOfRender);
  // The loading animation starts hidden and stopped at its start, in screen coordinates, until
  // something shows it.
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
  // Once torn down the controller is null, so a second call does nothing.
  if (!g_pDialogueController) return;
  XC_FAILED_REPORT(g_pDialogueController->Fini());
  delete g_pDialogueController;
  g_pDialogueController = nullptr;
  delete g_pDialogueScriptCommandObj;
  g_pDialogueScriptCommandObj = nullptr;
}

void XC_Game::PublishInput(BOOL bPublish) {
  // FALSE removes the members from the globals before the members themselves are finished or
  // destroyed.
  g_pInputOfKeyboardObj = bPublish ? &m_InputOfKeyboardObj : nullptr;
  g_pMouseStateObj = bPublish ? &m_MouseStateObj : nullptr;
  g_pMouseObj = bPublish ? &m_MouseObj : nullptr;
  g_pBackgroundMusicObj = bPublish ? &m_BackgroundMusicObj : nullptr;
}

HRESULT XC_Game::LoadGameParameter() {
  if (!g_pGameDataFileWrapper) return E_FAIL;
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  // GameFileName.txt has a fixed name because every other game file is looked up by id through it.
  XC_FAILED_RETURN(g_pGameDataFileWrapper->GetFileMemory( "GameFileName.txt" , &pBuffer , &dwSize ));
  const HRESULT hr = g_pGameFileName->Load(pBuffer, dwSize);
  delete[] pBuffer;
  XC_FAILED_RETURN(hr);
  XC_FAILED_RETURN(g_GameParameterManager.LoadParameter( g_pGameFileName->GetFileName( XD_GameParameterFileID ) ));
  // The text file's buffer reuses pBuffer, which was freed above.
  XC_FAILED_RETURN(g_pGameDataFileWrapper->GetFileMemory( g_pGameFileName->GetFileName( XD_GameTextFileID ) , &pBuffer , &dwSize ));
  const HRESULT hrText = g_pGameText->Load(reinterpret_cast<LPSTR>(pBuffer), dwSize);
  delete[] pBuffer;
  return hrText;
}

HRESULT XC_Game::LoadGameFloorColor() {
  XC_TextTree TextTree;
  XC_FAILED_RETURN(LoadGameDataTree( g_pGameFileName->GetFileName( XD_FloorColorFileID ) , &TextTree ));
  // A missing section is reported but does not fail the load; the starting-point and move-target
  // colors then keep their earlier values, and either key missing from the section gives 0.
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
  // Each top-level leaf maps a pose name to its index; leaves under sections are not read.
  for (int i = 0; i < TextTree.GetLeafCount(); ++i) {
    const XC_TextLeaf* pTLeaf = TextTree.GetLeaf(i);
    if (pTLeaf) XC_Person::SetPersonPoseIndex(pTLeaf->GetName(), pTLeaf->GetDword());
  }
  return S_OK;
}

HRESULT XC_Game::GetGlobalObjectIni(XC_TextTree* pTextTree) {
  if (!XC_ASSERT(pTextTree)) return E_FAIL;
  return LoadGameIni(pTextTree);
}

HRESULT XC_Game::InitGlobal(XC_TextTree* pTextTree) {
  // Without a [Sys] section, videos and message boxes both stay off.
  XC_TextNode* pTNodeSys = pTextTree ? pTextTree->FindChildNode("[Sys]") : nullptr;
  XC_ASSERT(pTNodeSys);
  if (pTNodeSys) {
    m_bVideoEnable = pTNodeSys->GetLeafBool("bVideoEnable", false);
    m_bMessageBox = pTNodeSys->GetLeafBool("bMessageBox", false);
  }
  // Message boxes are turned on only when the game is windowed and Game.ini asks for them.
  if (m_bWindowed && m_bMessageBox) g_pErrorReport->SetMessageBox(TRUE);
  return XC_MyD3DApplication::InitGlobal(pTextTree);
}

HRESULT XC_Game::InitGlobalObject(XC_TextTree* pTNodeIni) {
  // A failure of the base set-up is reported and also returned.
  return XC_FAILED_REPORT(XC_MyD3DApplication::InitGlobalObject( pTNodeIni ));
}

HRESULT XC_Game::InitPackFile(const char* szGamePath) {
  const char* szLibrary = GameFile(szGamePath, "JDLL_BindFileNodeManager_R.dll");
  if (!szLibrary) return E_FAIL;
  // When the manager's Init fails, the library stays loaded and its handle is kept, and
  // FiniPackFile frees it.
  m_BindFileNodeManagerModule = LoadLibraryA(szLibrary);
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
  // Without a [GameData] node, the empty name is looked up.
  const char* szPath = pTNode ? pTNode->GetLeafStr("szPath", "") : "";
  g_pGameDataFileWrapper = OpenGameFolder(szPath);
  if (g_pGameDataFileWrapper) return S_OK;
  XC_REPORT("XC_Game::InitGameData() , g_pGameDataFileWrapper Initiate Error");
  return E_FAIL;
}

HRESULT XC_Game::InitEffectManager(XC_TextNode* pTNode) {
  // The effect manager is made before the folder is opened, so it exists even when the folder is
  // missing and the start goes on.
  g_pEffectManager = new XC_EffectManager;
  const char* szPath = pTNode ? pTNode->GetLeafStr("szPath", "") : "";
  m_pEffectFileWrapper = OpenGameFolder(szPath);
  if (!m_pEffectFileWrapper) {
    XC_REPORT(Com_FormatString("InitEffectManager Error , szFileName = %s", szPath));
    return S_OK;
  }
  XC_FAILED_REPORT(g_pEffectManager->Init( m_pEffectFileWrapper ));
  // Without a dwCache key, or without the node, the cache is 0.
  g_pEffectManager->SetCache(pTNode ? pTNode->GetLeafDword("dwCache", 0) : 0);
  return S_OK;
}

HRESULT XC_Game::InitD3DFont(XC_TextNode* pTNode) {
  // The heights belong to the small, medium and large fonts, in the order of XD_FontKeys.
  static constexpr DWORD dwHeights[] = {12, 14, 20};
  const char* szFiles[3] = {};
  for (int i = 0; i < 3; ++i) {
    szFiles[i] = pTNode ? pTNode->GetLeafStr(XD_FontKeys[i], nullptr) : nullptr;
    if (!szFiles[i]) {
      XC_REPORT(Com_FormatString("InitD3DFont Error , %s", XD_FontKeys[i]));
      return E_FAIL;
    }
  }
  XC_D3DFont_Fon* pFonts[3] = {};
  HRESULT hr = S_OK;
  // Creation stops at the first failure. The array starts all null, so the clean-up below deletes
  // exactly the fonts made so far.
  for (int i = 0; i < 3 && SUCCEEDED(hr); ++i) {
    pFonts[i] = new XC_D3DFont_Fon;
    const char* szFont = GameFile(m_szGamePath, szFiles[i]);
    hr = szFont ? XC_FAILED_REPORT(pFonts[i]->Init( dwHeights[i] , "Arial" , szFont )) : E_FAIL;
  }
  if (FAILED(hr)) {
    for (XC_D3DFont_Fon* pFont : pFonts) delete pFont;
    return hr;
  }
  // The globals are set only after all three fonts succeeded, so a failed call leaves them as they
  // were.
  g_pD3DFontSmall = pFonts[0];
  g_pD3DFontMedium = pFonts[1];
  g_pD3DFontLarge = pFonts[2];
  return S_OK;
}

HRESULT XC_Game::FiniD3DFont() {
  // The fonts are released only when all three are set; otherwise every global is left as it
  // stands.
  if (!g_pD3DFontSmall || !g_pD3DFontMedium || !g_pD3DFontLarge) return S_OK;
  for (XI_D3DFont** ppFont : {&g_pD3DFontSmall, &g_pD3DFontMedium, &g_pD3DFontLarge}) {
    // Fini is called only on fonts of this class; every font is deleted and its global set to
    // null.
    if (XC_D3DFont_Fon* pD3DFontObj = dynamic_cast<XC_D3DFont_Fon*>(*ppFont)) XC_FAILED_REPORT(pD3DFontObj->Fini());
    delete *ppFont;
    *ppFont = nullptr;
  }
  return S_OK;
}

HRESULT XC_Game::FiniEffectManager() {
  // The wrapper is deleted only after the base class's effect clean-up has run.
  XC_MyD3DApplication::FiniEffectManager();
  delete m_pEffectFileWrapper;
  m_pEffectFileWrapper = nullptr;
  return S_OK;
}

HRESULT XC_Game::FiniPackFile() {
  XC_MyD3DApplication::FiniPackFile();
  // The library is freed after the base pack-file clean-up, since the pack-file manager was built
  // on it.
  if (m_BindFileNodeManagerModule) FreeLibrary(m_BindFileNodeManagerModule);
  m_BindFileNodeManagerModule = nullptr;
  return S_OK;
}

HRESULT XC_Game::RestoreDeviceObjects() {
  XC_FAILED_RETURN(XC_MyD3DApplication::RestoreDeviceObjects());
  XC_FAILED_REPORT(m_pSystemFont->RestoreDeviceObjects());
  // The keyboard is acquired and released along with the device.
  m_InputOfKeyboardObj.Acquire();
  return S_OK;
}

HRESULT XC_Game::InvalidateDeviceObjects() {
  XC_FAILED_REPORT(m_pSystemFont->InvalidateDeviceObjects());
  m_InputOfKeyboardObj.Unacquire();
  return S_OK;
}

HRESULT XC_Game::DeleteDeviceObjects() {
  // GP_OutGame only tears down the running procedure, which goes before the modules, dialogue and
  // input it uses.
  XC_FAILED_REPORT(_ChangeProcedure(GP_OutGame));
  XC_FAILED_REPORT(XC_GameModuleManager::Finish());
  TearDownDialogue();
  PublishInput(FALSE);
  delete m_pRA_NowLonging;
  m_pRA_NowLonging = nullptr;
  m_MouseObj.Fini();
  XC_FAILED_REPORT(m_pSystemFont->DeleteDeviceObjects());
  // The texture manager is finished before the render environment is deleted.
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
  // The game-data wrapper goes last, after the base class's device clean-up.
  delete g_pGameDataFileWrapper;
  g_pGameDataFileWrapper = nullptr;
  return S_OK;
}

HRESULT XC_Game::FinalCleanup() {
  XC_FAILED_REPORT(m_ShowVideoObj.Fini());
  XC_FAILED_REPORT(m_BackgroundMusicObj.Fini());
  m_InputOfKeyboardObj.Fini();
  m_InputObj.Fini();
  // The data manager and the controller are finished here, each only when it exists, which covers
  // a start that failed part way.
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
  // The static data wrapper was opened before the data manager and is deleted only after it and
  // the base clean-up.
  delete g_pStaticDataFileWrapper;
  g_pStaticDataFileWrapper = nullptr;
  return S_OK;
}
