// The base of the program's run: the main window, the Direct3D device, the message loop and the
// frame.  Everything the program does happens in the hooks this class calls in fixed orders.
#pragma once

#include "Platform/Direct3D9/D3D9.h"
#include "Platform/Win32/Windows.h"

class XC_D3DApplication {
public:
  XC_D3DApplication();
  virtual ~XC_D3DApplication();
  XC_D3DApplication(const XC_D3DApplication&) = delete;
  XC_D3DApplication& operator=(const XC_D3DApplication&) = delete;

  // Direct3D, the window and the device; OneTimeSceneInit comes before the device.  A start that
  // fails once the window is made shuts down as WM_CLOSE does.
  virtual HRESULT Create(HINSTANCE hInstance);
  // Returns the quit message's wParam.
  virtual int Run();
  virtual LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
  // The derived application's window procedure calls it on WM_ACTIVATE; it starts and stops
  // the application timer.
  virtual void SetActive(BOOL bActive);
  virtual HRESULT Initialize3DEnvironment();
  virtual HRESULT Reset3DEnvironment();
  virtual void Cleanup3DEnvironment();
  virtual HRESULT Render3DEnvironment();
  virtual void Shutdown(HWND hWnd);
  virtual HRESULT ReservedHook(DWORD dwValue1, DWORD dwValue2, DWORD dwValue3);

  // The hooks a derived application overrides.
  virtual HRESULT OneTimeSceneInit() { return S_OK; }
  virtual HRESULT InitDeviceObjects() { return S_OK; }
  virtual HRESULT RestoreDeviceObjects() { return S_OK; }
  virtual HRESULT FrameMove() { return S_OK; }
  virtual HRESULT Render() { return S_OK; }
  virtual HRESULT InvalidateDeviceObjects() { return S_OK; }
  virtual HRESULT DeleteDeviceObjects() { return S_OK; }
  virtual HRESULT FinalCleanup() { return S_OK; }

  virtual float GetElapsedTime() { return m_fElapsedTime; }

  // The parameters the application makes its device with: windowed ones present with the default
  // interval, full-screen ones with one refresh.  Tests and benchmarks make theirs from these.
  static D3DPRESENT_PARAMETERS PresentationParameters(HWND hWnd, BOOL bWindowed, UINT nWidth, UINT nHeight,
                                                      D3DFORMAT Format);

protected:
  BOOL m_bWindowed;
  BOOL m_bActive;
  BOOL m_bDeviceLost;
  BOOL m_bMinimized;
  BOOL m_bMaximized;
  BOOL m_bDeviceObjectsInited;
  BOOL m_bDeviceObjectsRestored;
  float m_fTime;
  float m_fElapsedTime;
  D3DPRESENT_PARAMETERS m_D3Dpp;
  HWND m_hWnd;
  HWND m_hWndFocus;
  IDirect3D9* m_pD3D;
  IDirect3DDevice9* m_pD3DDevice;
  D3DCAPS9 m_D3DCaps;
  D3DSURFACE_DESC m_BackBufferDesc;
  DWORD m_dwWindowStyle;
  RECT m_rcWindowBounds;
  RECT m_rcWindowClient;
  // Resource ids: the low 16 bits count.
  DWORD m_wIconID;
  DWORD m_wAccelID;
  const char* m_strWindowTitle;
  BOOL m_bFullscreenDeviceCursor;
  BOOL m_bFullscreenClipCursor;
  DWORD m_dwCreationWidth;
  DWORD m_dwCreationHeight;
  D3DFORMAT m_FullscreenFormat;
  DWORD m_dwFullscreenRefreshRate;

private:
  HRESULT CreateMainWindow(HINSTANCE hInstance);
  void AbandonCreate();
  void FitWindowToCreationSize();
  void FillPresentationParameters();
  void ReadBackBufferDesc();
  void SetUpCursor();
};

// The application the window procedure forwards to: the most recently constructed one.
extern XC_D3DApplication* g_pD3DApplication;
