// The engine demonstration: the application reads the game folder's Game.ini, pushes one screen
// with a looping animation and a line of Big5 text, rings the animation's sound and plays
// background music.  Escape or closing the window ends it.
#pragma once

#include <memory>

#include "GameProgram/Common/XC_String.h"
#include "GameProgram/D3DCommon/XC_MyD3DApplication.h"
#include "GameProgram/DirectShow/XC_ShowAudio.h"
#include "GameProgram/Module/XC_ModuleManager.h"

class IFileWrapper;
class JC_D3DFont;
class XC_DemoModule;

// Where the demonstration puts its pictures, in screen pixels.
constexpr float XD_DemoFlipBookX = 200.0f;
constexpr float XD_DemoFlipBookY = 300.0f;
constexpr float XD_DemoTextX = 80.0f;
constexpr float XD_DemoTextY = 120.0f;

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
  HRESULT InitEffectManager(XC_TextNode* pTNode) override;
  HRESULT Init2DTextureManager(XC_TextNode* pTNode) override;
  HRESULT InitAnimationManager(XC_TextNode* pTNode) override;
  // The engine's font, and the bitmap font of the text line from szLargeFontFile.
  HRESULT InitD3DFont(XC_TextNode* pTNode) override;

  XC_DemoModule* GetDemoModule() { return m_pDemoModule; }
  XC_ShowAudio* GetBackgroundMusicObj() { return &m_ShowAudio; }
  IDirect3DDevice9* GetDevice() { return m_pD3DDevice; }

private:
  void OpenErrorLog();
  HRESULT BuildDemoModule();

  HANDLE m_hLogFile;
  XC_ShowAudio m_ShowAudio;
  XC_ModuleManager m_ModuleManager;
  XC_DemoModule* m_pDemoModule;
  std::unique_ptr<JC_D3DFont> m_pTextFont;
  XC_String m_strTextFontFile;
  IFileWrapper* m_pEffectFileWrapper;
  XI_PackFile* m_pPicturePack;
  XI_PackFile* m_pAnimationPack;
};
