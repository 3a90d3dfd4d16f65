// The engine demonstration: the application reads the game folder's Game.ini, pushes one screen
// with a looping animation, a line of Big5 text and a skinned mesh under a light with fog, rings
// the animation's sound and plays background music.  Escape or closing the window ends it.
#pragma once

#include "GameProgram/D3DCommon/XC_MyD3DApplication.h"
#include "GameProgram/DirectShow/XC_ShowAudio.h"
#include "GameProgram/Module/XC_ModuleManager.h"

class IFileWrapper;
class XC_DemoModule;

// Where the demonstration puts its pictures, in screen pixels.
constexpr float XD_DemoFlipBookX = 200.0f;
constexpr float XD_DemoFlipBookY = 300.0f;
constexpr float XD_DemoTextX = 80.0f;
constexpr float XD_DemoTextY = 120.0f;
// The mesh stands at the world's origin, where the world camera looks: the screen's middle.
constexpr float XD_DemoMeshX = 400.0f;
constexpr float XD_DemoMeshY = 300.0f;

class XC_DemoApplication : public XC_MyD3DApplication {
public:
  XC_DemoApplication();
  ~XC_DemoApplication() override;

  LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  HRESULT OneTimeSceneInit() override;
  HRESULT InitDeviceObjects() override;
  HRESULT FrameMove() override;
  HRESULT Render() override;
  HRESULT DeleteDeviceObjects() override;
  HRESULT FinalCleanup() override;

  // Game.ini of the game folder.
  HRESULT GetGlobalObjectIni(XC_TextTree* pTextTree) override;
  // The game-data folder (or archive) under the game folder.
  HRESULT InitGameData(XC_TextNode* pTNode) override;
  HRESULT InitEffectManager(XC_TextNode* pTNode) override;
  // Bitmap fonts of heights 12, 14 and 20 from the section's three font files.
  HRESULT InitD3DFont(XC_TextNode* pTNode) override;
  HRESULT FiniD3DFont() override;

  XC_DemoModule* GetDemoModule() { return m_pDemoModule; }
  XC_ShowAudio* GetBackgroundMusicObj() { return &m_ShowAudio; }
  IDirect3DDevice9* GetDevice() { return m_pD3DDevice; }

private:
  void OpenErrorLog();
  HRESULT BuildDemoModule();
  // The world lights and fog of the demonstration's scene file in the game data.
  HRESULT LoadSceneLight();

  HANDLE m_hLogFile;
  XC_ShowAudio m_ShowAudio;
  XC_ModuleManager m_ModuleManager;
  XC_DemoModule* m_pDemoModule;
  IFileWrapper* m_pEffectFileWrapper;
};
