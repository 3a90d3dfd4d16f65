// The engine application: reads Game.ini when the device exists, creates the process-wide
// cameras, lights, pack files and resource managers in a fixed order and finishes them at device
// clean-up.  Each manager has its own Init and Fini hook so a game can replace single steps.
#pragma once

#include "GameProgram/Common/XC_PtrArrayList.h"
#include "GameProgram/D3DCommon/XC_D3DApplication.h"
#include "Platform/Win32/Windows.h"

class XC_TextNode;
class XC_TextTree;
class XI_PackFile;
class XI_D3DFont;

// The longest step one frame may advance time by, in seconds.
constexpr float XD_MaxFrameStep = 0.04f;

class XC_MyD3DApplication : public XC_D3DApplication {
public:
  XC_MyD3DApplication();
  // Frees the list storage; the multi pack files are deleted at device clean-up.
  ~XC_MyD3DApplication() override;

  LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  HRESULT InitDeviceObjects() override;
  HRESULT RestoreDeviceObjects() override;
  HRESULT FrameMove() override;
  HRESULT Render() override;
  HRESULT DeleteDeviceObjects() override;
  HRESULT FinalCleanup() override;

  virtual HRESULT InitGlobal(XC_TextTree* pTextTree);
  virtual HRESULT InitGlobalObject(XC_TextTree* pTextTree);
  // The recorded device states the whole program starts from: Direct3D's defaults, textures
  // modulated by the vertex colour, texels of alpha 0 discarded, no lighting.  Tests share them.
  static void InitDeviceStates();
  virtual HRESULT InitCameraAndLight();
  virtual HRESULT FiniGlobal();
  virtual HRESULT FiniGlobalObject();
  // The engine's own settings; a game loads its Game.ini instead.
  virtual HRESULT GetGlobalObjectIni(XC_TextTree* pTextTree);
  virtual HRESULT InitPackFile(const char* szGamePath);
  virtual HRESULT InitGameData(XC_TextNode* pTNode);
  virtual HRESULT InitSoundManager(XC_TextNode* pTNode);
  virtual HRESULT InitTextureManager(XC_TextNode* pTNode);
  virtual HRESULT Init2DTextureManager(XC_TextNode* pTNode);
  virtual HRESULT InitEffectManager(XC_TextNode* pTNode);
  virtual HRESULT InitD3DFont(XC_TextNode* pTNode);
  virtual HRESULT InitAnimationManager(XC_TextNode* pTNode);
  virtual HRESULT InitXFileManager(XC_TextNode* pTNode);
  virtual HRESULT FiniPackFile();
  virtual HRESULT FiniSoundManager();
  virtual HRESULT FiniTextureManager();
  virtual HRESULT Fini2DTextureManager();
  virtual HRESULT FiniEffectManager();
  virtual HRESULT FiniD3DFont();
  virtual HRESULT FiniAnimationManager();
  virtual HRESULT FiniXFileManager();
  // The pack of a settings node's "szPath" leaves: one pack, or a multi pack searched in leaf order.
  virtual XI_PackFile* GetNodePackFile(XC_TextNode* pTNode);
  virtual HRESULT ReleaseMultiPackFile();
  virtual void SetClearColor(DWORD dwClearColor);
  virtual DWORD GetClearColor();

  const char* GetGamePath() const { return m_szGamePath; }

protected:
  XC_PtrArrayList<XI_PackFile> m_PAL_MultiPackFile;
  DWORD m_dwClearColor;
  char m_szGamePath[MAX_PATH];

private:
  void ReadGamePath();
};

extern XI_D3DFont* g_pD3DFontSmall;
extern XI_D3DFont* g_pD3DFontMedium;
extern XI_D3DFont* g_pD3DFontLarge;
