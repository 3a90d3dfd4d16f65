// The game's application object: set-up of the data, the controller and the device objects, the
// frame, the window procedure, videos, screenshots, the developer keys and the information overlay.
#pragma once

#include <string>
#include <vector>

#include "GameProgram/Common/XC_WindowMessagesToString.h"
#include "GameProgram/D3DCommon/XC_MyD3DApplication.h"
#include "GameProgram/DirectShow/XC_ShowAudio.h"
#include "GameProgram/DirectShow/XC_ShowVideo.h"
#include "GameProgram/Input/XC_InputObject.h"
#include "GameProgram/Input/XC_InputOfKeyboard.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/Module/XC_ModuleManager.h"
#include "GameProgram/Painter/XC_Painter.h"
#include "Platform/Win32/Win32Memory.h"

class IFileWrapper;
class XC_GameProcedure;
class XC_EnvironmentOfRender;
class XC_RenderAnimation;
class XC_SystemFont;
class XC_TextureManager;

// Procedure ids; every other value is refused by the switch.
enum {
  GP_None = 0,
  GP_Logo = 5,
  GP_Begin = 10,
  GP_Map = 20,
  GP_Battle = 30,
  GP_DialogueBattle = 40,
  GP_City = 50,
  GP_Consulate = 60,
  GP_FavorTalk = 70,
  GP_GameComplete = 80,
  GP_OutGame = 999,
};

// Posted with the procedure id as its first parameter; handled between frames.
#define XM_CHANGE_PROCEDURE 0x501
// Posted to load the record named by LoadRecord; handled between frames.
#define XM_LOAD_RECORD 0x502
// Forgets the mouse and keyboard events seen so far.
#define XM_CLEAR_INPUT 0x600
// The players' notifications.
#define XM_VIDEO_NOTIFY 0x700
#define XM_MUSIC_NOTIFY 0x701

class XC_Game : public XC_MyD3DApplication {
public:
  XC_Game();
  ~XC_Game() override;

  // A game that started gets its error log, and the Debug folder for it, with the reports so far.
  HRESULT Create(HINSTANCE hInstance) override;
  LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  HRESULT OneTimeSceneInit() override;
  HRESULT InitDeviceObjects() override;
  HRESULT RestoreDeviceObjects() override;
  HRESULT FrameMove() override;
  HRESULT Render() override;
  HRESULT InvalidateDeviceObjects() override;
  HRESULT DeleteDeviceObjects() override;
  HRESULT FinalCleanup() override;
  HRESULT InitGlobal(XC_TextTree* pTextTree) override;
  HRESULT InitGlobalObject(XC_TextTree* pTextTree) override;
  HRESULT GetGlobalObjectIni(XC_TextTree* pTextTree) override;
  HRESULT InitPackFile(const char* szGamePath) override;
  HRESULT InitGameData(XC_TextNode* pTNode) override;
  HRESULT InitEffectManager(XC_TextNode* pTNode) override;
  HRESULT InitD3DFont(XC_TextNode* pTNode) override;
  HRESULT FiniPackFile() override;
  HRESULT FiniEffectManager() override;
  HRESULT FiniD3DFont() override;

  // A video of the game folder over the whole window; the game stands still until it ends or a
  // key is pressed.  Does nothing when Game.ini turns videos off.
  virtual HRESULT PlayVideo(const char* szVideoName);
  virtual HRESULT StopVideo();
  virtual XC_Painter* GetPainter() { return &m_Painter; }
  virtual XC_EnvironmentOfRender* GetEnvironmentOfRender();
  virtual XC_ModuleManager* GetModuleManager() { return &m_ModuleManager; }
  // The back buffer as a 24-bit bitmap in the ScreenShot folder, named by the local time.
  virtual HRESULT SaveBackBuffer();
  // Draws one page of the loading picture and presents it at once.
  virtual HRESULT RenderNowLonging();

  XC_InputOfKeyboard* GetInputOfKeyboardObj() { return &m_InputOfKeyboardObj; }
  XC_MouseState* GetMouseStateObj() { return &m_MouseStateObj; }
  XC_ShowAudio* GetBackgroundMusicObj() { return &m_BackgroundMusicObj; }
  // The loading picture: kept for the tests that tell it apart on screen; the game never calls it.
  XC_RenderAnimation* GetNowLoadingObj() { return m_pRA_NowLonging; }
  DWORD GetVersion() const { return m_dwVersion; }
  float GetTimeScale() const { return m_fTimeScale; }
  void SetTimeScale(float fTimeScale) { m_fTimeScale = fTimeScale < 0.0f ? 0.0f : fTimeScale; }
  BOOL IsPlayingVideo() const { return m_bPlayingVideo; }
  // Volumes and game speed from the system settings record.
  HRESULT ApplySystemSetting();

  // Asks for the procedure between two frames; returns at once.
  HRESULT ChangeProcedure(LONG nID);
  // Asks for the record to be loaded between two frames; returns 1.
  HRESULT LoadRecord(const char* szRecordName);
  // The record the last LoadRecord asked for.  Kept for the tests that follow the loads; the game
  // never calls it.
  const std::string& GetRecordName() const { return m_strRecordName; }
  // Tears the running procedure down and builds the one of the id.  0 and 999 only tear down;
  // after any failure no procedure runs.
  HRESULT _ChangeProcedure(LONG nID);
  // Lets the resource managers drop what nothing uses any more.
  HRESULT ReleaseResourceCache();
  // 0 while a dialogue plays or waits: the top module then gets no update and no messages.
  BOOL IsModuleInputEnabled() const;

  XC_GameProcedure* GetProcedure() const { return m_pProcedureObj; }
  LONG GetCurProcedureID() const { return m_nCurProcedureID; }

  HRESULT LoadGameParameter();
  HRESULT LoadGameFloorColor();
  HRESULT LoadPersonPoseList();

protected:
  // The procedure of a known id, made with new; E_FAIL for an id no procedure answers to.
  virtual HRESULT NewProcedure(LONG nID, XC_GameProcedure** ppProcedure);

private:
  void ReadRegistrySettings();
  void OpenErrorLog();
  // Game.ini read, with the sections a start cannot go without.
  HRESULT LoadGameIni(XC_TextTree* pTextTree);
  // What a start cannot go without, checked before anything is made in the game folder.
  HRESULT CheckGameFolder();
  // A folder, or its .wrap file, that must be in the game folder: null, reported, when it is not.
  IFileWrapper* OpenGameFolder(const char* szName);
  HRESULT SetUpRenderObjects();
  // The dialogue scenes' command set and controller, made on the render environment.
  void SetUpDialogue();
  void TearDownDialogue();
  void PublishInput(BOOL bPublish);
  void UpdateCursor();
  HRESULT OnChangeProcedure(HWND hWnd, LONG nID);
  HRESULT OnLoadRecord(HWND hWnd);
  void OnActivate(WPARAM wParam);
  void UpdateFog();
  void UpdateAnimationCache();
  HRESULT SetDialogBoxMode(BOOL bEnable);
  // Hands the held battle notices to the modules, in their order, until a dialogue starts again.
  void DeliverHeldNotices();

  // Developer keys and the information overlay.
  void HandleKeys();
  void HandleDeveloperKeys();
  void HandleOverlayKeys();
  void HandleRenderRangeKeys();
  void HandleTimeScaleKeys();
  void StopScriptTrace();
  void MoveFreeCamera(float fElapsedTime);
  HRESULT ShowInformation();
  void DrawInformationLines(const char* const* pszLines, DWORD dwCount);
  void ShowMemoryPage();
  void ShowRenderPage();
  void Show2DTexturePage();
  void ShowMessagePage();
  void ShowMusicAndCameraPage();

  HRESULT SwitchProcedure(LONG nID);
  HRESULT TearDownProcedure();
  HRESULT StartProcedure();

  XC_SystemFont* m_pSystemFont;
  XC_InputObject m_InputObj;
  XC_InputOfKeyboard m_InputOfKeyboardObj;
  XC_MouseState m_MouseStateObj;
  XC_Mouse m_MouseObj;
  XC_ShowVideo m_ShowVideoObj;
  XC_ShowAudio m_BackgroundMusicObj;
  BOOL m_bPlayingVideo;
  BOOL m_bVideoEnable;
  XC_Painter m_Painter;
  XC_EnvironmentOfRender* m_pEnvironmentOfRender;
  XC_ModuleManager m_ModuleManager;
  BOOL m_bRenderRangeKeys;
  BOOL m_bTimeScaleKeys;
  BOOL m_bShowInformation;
  DWORD m_dwInformationPage;
  DWORD m_dw2DTextureBufferIndex;
  XC_WindowMessagesToString m_WindowMessagesToString;
  XC_RenderAnimation* m_pRA_NowLonging;
  XC_GameProcedure* m_pProcedureObj;
  LONG m_nCurProcedureID;
  DWORD m_dwOriginalTextureMemory;
  MEMORYSTATUS m_OriginalMemoryStatus;
  DWORD m_dwInformationColor;
  HMODULE m_BindFileNodeManagerModule;
  DWORD m_dwEngineVersion;
  DWORD m_dwVersion;
  BOOL m_bMessageBox;
  float m_fTimeScale;
  std::string m_strRecordName;
  HANDLE m_hLogFile;
  IFileWrapper* m_pEffectFileWrapper;
  float m_fLastFogZoom;
  // Where the cursor picture was last put; below 0 before the first frame.
  float m_fLastCursorX;
  float m_fLastCursorY;
  // The frame rate shown by the overlay.
  DWORD m_dwFrameCount;
  float m_fFrameSeconds;
  float m_fFramesPerSecond;
  // Battle notices posted while a dialogue plays wait for its end.
  struct XS_HeldNotice {
    UINT uMsg;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<XS_HeldNotice> m_vecHeldNotice;
};

extern XC_Game* g_pGame;
// The game's background-music player while the device objects are set up.
extern XC_ShowAudio* g_pBackgroundMusicObj;
// The game's texture manager over the game folder, made with the game's device objects.
extern XC_TextureManager* g_pGameTextureManager;
// Developer mode: off at start, switched on by a key combination, never off again.
extern BOOL g_bDebugMode;

// The game's entry: builds the game, runs it and returns the quit code; 0 when set-up fails.
int XC_GameWinMain(HINSTANCE hInstance);
