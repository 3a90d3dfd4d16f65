/*
 * Runs a Direct3D 9 application in a window or fullscreen. Create makes the Direct3D object, the
 * window unless one is already set, and the device, then starts the app timer. Run pumps messages
 * and renders a frame whenever the queue is empty while active. Device objects pass through two
 * layers, init/delete and restore/invalidate, each tracked by a flag so cleanup undoes only what
 * was done; a lost device is polled and reset. The global instance pointer routes window messages
 * to MsgProc, and Shutdown releases everything and ends the message loop.
 */
#include "GameProgram/D3DCommon/XC_D3DApplication.h"

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "ProgramCode/DirectX/D3d/AppTimer.h"
#include "ProgramCode/DirectX/D3d/DeviceCursor.h"

// Set by the constructor and cleared by the destructor; WndProc forwards every message through it.
XC_D3DApplication* g_pD3DApplication = nullptr;

namespace {

const char* const kWindowClassName = "D3D Window";

LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // Messages that arrive while no application is set get default handling.
  if (!g_pD3DApplication) return DefWindowProcA(hWnd, uMsg, wParam, lParam);
  return g_pD3DApplication->MsgProc(hWnd, uMsg, wParam, lParam);
}

// Gives the three listed CreateDevice errors their own text; any other code is reported with its
// hex value.
void ReportCreateDeviceFailure(HRESULT hr) {
  switch (hr) {
    case D3DERR_INVALIDCALL:
      XC_REPORT("The method call is invalid. For example, a method's parameter may have an invalid value.");
      return;
    case D3DERR_NOTAVAILABLE:
      XC_REPORT("This device does not support the queried technique.");
      return;
    case D3DERR_OUTOFVIDEOMEMORY:
      XC_REPORT("Direct3D does not have enough display memory to perform the operation.");
      return;
    default:
      XC_REPORT(Com_FormatString("裝置建立錯誤 , hr = %x", static_cast<unsigned int>(hr)));
      return;
  }
}

// In fullscreen these system commands are swallowed: move, size, maximize, the keyboard menu and
// monitor power.
bool IsEatenInFullscreen(WPARAM wParam) {
  return wParam == SC_MOVE || wParam == SC_SIZE || wParam == SC_MAXIMIZE || wParam == SC_KEYMENU ||
         wParam == SC_MONITORPOWER;
}

}  // namespace

XC_D3DApplication::XC_D3DApplication()
    : m_bWindowed(TRUE), m_bActive(FALSE), m_bDeviceLost(FALSE), m_bMinimized(FALSE), m_bMaximized(FALSE),
      m_bDeviceObjectsInited(FALSE), m_bDeviceObjectsRestored(FALSE), m_fTime(0.0f), m_fElapsedTime(0.0f),
      m_D3Dpp(), m_hWnd(nullptr), m_hWndFocus(nullptr), m_pD3D(nullptr), m_pD3DDevice(nullptr), m_D3DCaps(),
      m_BackBufferDesc(), m_dwWindowStyle(0), m_rcWindowBounds(), m_rcWindowClient(), m_wIconID(0), m_wAccelID(0),
      m_strWindowTitle("D3D9 Application"), m_bFullscreenDeviceCursor(FALSE), m_bFullscreenClipCursor(TRUE),
      m_dwCreationWidth(800), m_dwCreationHeight(600), m_FullscreenFormat(D3DFMT_R5G6B5),
      m_dwFullscreenRefreshRate(60) {
  // The most recently built application is the one that receives window messages.
  g_pD3DApplication = this;
}

// The window procedure must not reach an application that is gone.
XC_D3DApplication::~XC_D3DApplication() {
  if (g_pD3DApplication == this) g_pD3DApplication = nullptr;
}

HRESULT XC_D3DApplication::Create(HINSTANCE hInstance) {
  m_pD3D = Direct3DCreate9(D3D_SDK_VERSION);
  if (!m_pD3D) {
    XC_REPORT("D3DAPPERR_NODIRECT3D");
    // Nothing else exists yet, so there is nothing to undo.
    return static_cast<HRESULT>(0x8E000001u);
  }
  // A window set before Create is used as it is. A failure to make one releases the Direct3D
  // object, the only thing built so far.
  if (!m_hWnd) {
    const HRESULT hr = CreateMainWindow(hInstance);
    if (FAILED(hr)) {
      m_pD3D->Release();
      m_pD3D = nullptr;
      return hr;
    }
  }
  // CreateDevice takes the focus window, which defaults to the main window.
  if (!m_hWndFocus) m_hWndFocus = m_hWnd;
  if (m_bWindowed) FitWindowToCreationSize();
  // Captured after the fit. The client rect sizes the windowed back buffer, and the bounds put the
  // window back in place once the device exists.
  m_dwWindowStyle = static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE));
  GetWindowRect(m_hWnd, &m_rcWindowBounds);
  GetClientRect(m_hWnd, &m_rcWindowClient);

  HRESULT hr = OneTimeSceneInit();
  if (FAILED(hr)) {
    XC_REPORT("OneTimeSceneInit");
    AbandonCreate();
    return hr;
  }
  hr = Initialize3DEnvironment();
  if (FAILED(hr)) {
    XC_REPORT("Initialize3DEnvironment");
    AbandonCreate();
    return hr;
  }
  // The app timer starts only once everything above has succeeded.
  AppTimer(APPTIMER_START);
  return S_OK;
}

// A start that fails after the window is made ends as an orderly shutdown does, the window
// included.  Failed device objects have shut down already and left no window.
void XC_D3DApplication::AbandonCreate() {
  if (m_hWnd) Shutdown(m_hWnd);
}

HRESULT XC_D3DApplication::CreateMainWindow(HINSTANCE hInstance) {
  WNDCLASSA WindowClass{0,
                        WndProc,
                        0,
                        0,
                        hInstance,
                        LoadIconA(hInstance, MAKEINTRESOURCEA(m_wIconID)),
                        nullptr,
                        static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)),
                        nullptr,
                        kWindowClassName};
  RegisterClassA(&WindowClass);
  m_dwWindowStyle = WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  RECT rc{0, 0, static_cast<LONG>(m_dwCreationWidth), static_cast<LONG>(m_dwCreationHeight)};
  // The rect is grown by the frame and menu bar so the client area asked for is the creation size.
  AdjustWindowRect(&rc, m_dwWindowStyle, TRUE);
  m_hWnd = CreateWindowExA(0, kWindowClassName, m_strWindowTitle, m_dwWindowStyle, 0, 0, rc.right - rc.left,
                           rc.bottom - rc.top, nullptr, nullptr, hInstance, nullptr);
  if (!m_hWnd) {
    XC_REPORT("CreateWindow");
    return E_FAIL;
  }
  return S_OK;
}

// The client area gets exactly the creation size, whatever the frame around it takes.
void XC_D3DApplication::FitWindowToCreationSize() {
  RECT rcWindow;
  RECT rcClient;
  GetWindowRect(m_hWnd, &rcWindow);
  GetClientRect(m_hWnd, &rcClient);
  // Example: a window of 800 x 600 with a client area of 784 x 561 becomes 800 + 800 - 784 = 816
  // wide and 600 + 600 - 561 = 639 high.
  const LONG nWidth = static_cast<LONG>(m_dwCreationWidth) + (rcWindow.right - rcWindow.left) - (rcClient.right - rcClient.left);
  const LONG nHeight = static_cast<LONG>(m_dwCreationHeight) + (rcWindow.bottom - rcWindow.top) - (rcClient.bottom - rcClient.top);
  SetWindowPos(m_hWnd, nullptr, 0, 0, nWidth, nHeight, SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

D3DPRESENT_PARAMETERS XC_D3DApplication::PresentationParameters(HWND hWnd, BOOL bWindowed, UINT nWidth, UINT nHeight,
                                                                D3DFORMAT Format) {
  D3DPRESENT_PARAMETERS Params{};
  Params.BackBufferWidth = nWidth;
  Params.BackBufferHeight = nHeight;
  Params.BackBufferFormat = Format;
  // Fullscreen presents wait for one vertical retrace each; windowed uses the default interval.
  Params.PresentationInterval = bWindowed ? D3DPRESENT_INTERVAL_DEFAULT : D3DPRESENT_INTERVAL_ONE;
  Params.BackBufferCount = 2;
  Params.MultiSampleType = D3DMULTISAMPLE_NONE;
  Params.MultiSampleQuality = 0;
  Params.SwapEffect = D3DSWAPEFFECT_DISCARD;
  Params.hDeviceWindow = hWnd;
  Params.Windowed = bWindowed;
  Params.EnableAutoDepthStencil = TRUE;
  Params.AutoDepthStencilFormat = D3DFMT_D24S8;
  Params.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  return Params;
}

void XC_D3DApplication::FillPresentationParameters() {
  if (m_bWindowed) {
    D3DDISPLAYMODE Mode{};
    m_pD3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &Mode);
    // Windowed: the back buffer matches the client area and the desktop's current format.
    m_D3Dpp = PresentationParameters(m_hWnd, TRUE, static_cast<UINT>(m_rcWindowClient.right - m_rcWindowClient.left),
                                     static_cast<UINT>(m_rcWindowClient.bottom - m_rcWindowClient.top), Mode.Format);
  } else {
    m_D3Dpp = PresentationParameters(m_hWnd, FALSE, m_dwCreationWidth, m_dwCreationHeight, m_FullscreenFormat);
    m_D3Dpp.FullScreen_RefreshRateInHz = m_dwFullscreenRefreshRate;
  }
  // Only reported; the parameters are used as filled either way.
  if (m_D3Dpp.BackBufferFormat != D3DFMT_X8R8G8B8) {
    XC_REPORT(Com_FormatString("( %s ) failed \r\n%s", "m_D3Dpp.BackBufferFormat == D3DFMT_X8R8G8B8",
                               "BackBufferFormat must be 32-bit"));
  }
}

void XC_D3DApplication::ReadBackBufferDesc() {
  IDirect3DSurface9* pBackBuffer = nullptr;
  // On failure the previous description is kept.
  if (FAILED(XC_FAILED_REPORT(m_pD3DDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &pBackBuffer)))) return;
  pBackBuffer->GetDesc(&m_BackBufferDesc);
  pBackBuffer->Release();
}

void XC_D3DApplication::SetUpCursor() {
  // Hides the system cursor. With the device cursor flag in fullscreen, the window class cursor is
  // drawn by the device instead.
  SetCursor(nullptr);
  if (!m_bWindowed && m_bFullscreenDeviceCursor) {
    const HCURSOR hCursor = reinterpret_cast<HCURSOR>(GetClassLongPtrA(m_hWnd, GCLP_HCURSOR));
    SetDeviceCursor(m_pD3DDevice, hCursor, FALSE);
    m_pD3DDevice->ShowCursor(TRUE);
  }
  // With the clip flag, fullscreen confines the cursor to the window rect, while windowed releases
  // any clip.
  if (m_bFullscreenClipCursor) {
    if (m_bWindowed) {
      ClipCursor(nullptr);
    } else {
      RECT rcWindow;
      GetWindowRect(m_hWnd, &rcWindow);
      ClipCursor(&rcWindow);
    }
  }
}

HRESULT XC_D3DApplication::Initialize3DEnvironment() {
  FillPresentationParameters();
  HRESULT hr = m_pD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, m_hWndFocus,
                                    D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED, &m_D3Dpp,
                                    &m_pD3DDevice);
  if (FAILED(hr)) {
    ReportCreateDeviceFailure(hr);
    return hr;
  }
  // Restores the window to the bounds saved in Create.
  if (m_bWindowed) {
    SetWindowPos(m_hWnd, HWND_NOTOPMOST, m_rcWindowBounds.left, m_rcWindowBounds.top,
                 m_rcWindowBounds.right - m_rcWindowBounds.left, m_rcWindowBounds.bottom - m_rcWindowBounds.top,
                 SWP_SHOWWINDOW);
  }
  m_pD3DDevice->GetDeviceCaps(&m_D3DCaps);
  ReadBackBufferDesc();
  SetUpCursor();

  hr = InitDeviceObjects();
  if (FAILED(hr)) {
    XC_REPORT("InitDeviceObjects()");
    // A failed init deletes what it made and shuts the whole application down, window included.
    DeleteDeviceObjects();
    Shutdown(m_hWnd);
    return hr;
  }
  // Each flag is set only after its step succeeds, so Cleanup3DEnvironment undoes exactly the
  // finished layers.
  m_bDeviceObjectsInited = TRUE;
  hr = RestoreDeviceObjects();
  if (FAILED(hr)) {
    XC_REPORT("RestoreDeviceObjects()");
    InvalidateDeviceObjects();
    Shutdown(m_hWnd);
    return hr;
  }
  m_bDeviceObjectsRestored = TRUE;
  return S_OK;
}

HRESULT XC_D3DApplication::Reset3DEnvironment() {
  if (m_bDeviceObjectsRestored) {
    // Cleared before invalidating, so a failed Reset leaves nothing for cleanup to invalidate
    // again.
    m_bDeviceObjectsRestored = FALSE;
    InvalidateDeviceObjects();
  }
  HRESULT hr = m_pD3DDevice->Reset(&m_D3Dpp);
  if (FAILED(hr)) {
    XC_REPORT(Com_FormatString("m_pD3DDevice->Reset( &m_D3Dpp ) 錯誤  , hr =  %x", static_cast<unsigned int>(hr)));
    // A failed reset is returned to Run, which then closes the window.
    return hr;
  }
  ReadBackBufferDesc();
  hr = RestoreDeviceObjects();
  if (FAILED(hr)) {
    XC_REPORT(Com_FormatString("RestoreDeviceObjects 錯誤  , hr =  %x", static_cast<unsigned int>(hr)));
    InvalidateDeviceObjects();
    return hr;
  }
  m_bDeviceObjectsRestored = TRUE;
  return S_OK;
}

HRESULT XC_D3DApplication::Render3DEnvironment() {
  if (m_bDeviceLost) {
    // Each poll of a lost device waits 200 ms so the loop does not spin.
    Sleep(200);
    XC_ASSERT(m_bMinimized == FALSE);
    XC_ASSERT(m_bMaximized == FALSE);
    const HRESULT hr = m_pD3DDevice->TestCooperativeLevel();
    if (hr == D3DERR_DEVICELOST) return S_OK;
    // After a successful reset the lost flag stays set; the next frame's test succeeds, clears it
    // and goes on to render.
    if (hr == D3DERR_DEVICENOTRESET) return Reset3DEnvironment();
    if (FAILED(hr)) return hr;
    m_bDeviceLost = FALSE;
  }
  const float fAppTime = AppTimer(APPTIMER_GETAPPTIME);
  const float fElapsedAppTime = AppTimer(APPTIMER_GETELAPSEDTIME);
  // A zero step skips the frame entirely, leaving m_fTime and m_fElapsedTime from the last one.
  if (fElapsedAppTime == 0.0f) return S_OK;
  m_fTime = fAppTime;
  m_fElapsedTime = fElapsedAppTime;

  HRESULT hr = FrameMove();
  if (FAILED(hr)) return hr;
  if (!m_bActive) return S_OK;
  hr = Render();
  if (FAILED(hr)) return hr;
  // Only a lost device on Present changes state; the next frame then polls the device.
  if (m_pD3DDevice->Present(nullptr, nullptr, nullptr, nullptr) == D3DERR_DEVICELOST) m_bDeviceLost = TRUE;
  return S_OK;
}

int XC_D3DApplication::Run() {
  const HACCEL hAccel = LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(m_wAccelID));
  MSG Msg{};
  // Peeks without removing, so Msg.message is valid for the first loop test.
  PeekMessageA(&Msg, nullptr, 0, 0, PM_NOREMOVE);
  while (Msg.message != WM_QUIT) {
    BOOL bGotMsg;
    if (m_bActive) {
      bGotMsg = PeekMessageA(&Msg, nullptr, 0, 0, PM_REMOVE);
    } else {
      // The first frame after re-activation tests the device first.
      m_bDeviceLost = TRUE;
      // Blocks until a message arrives, so no frames render while inactive. A return of 0 means
      // WM_QUIT, which ends the loop.
      bGotMsg = GetMessageA(&Msg, nullptr, 0, 0);
    }
    if (bGotMsg) {
      // A message that was translated as an accelerator is not dispatched again.
      if (!hAccel || !m_hWnd || TranslateAcceleratorA(m_hWnd, hAccel, &Msg) == 0) {
        TranslateMessage(&Msg);
        DispatchMessageA(&Msg);
      }
    } else if (m_bActive && FAILED(Render3DEnvironment())) {
      SendMessageA(m_hWnd, WM_CLOSE, 0, 0);
    }
  }
  if (hAccel) DestroyAcceleratorTable(hAccel);
  // The quit message's wParam, 0 when it came from Shutdown.
  return static_cast<int>(Msg.wParam);
}

void XC_D3DApplication::SetActive(BOOL bActive) {
  // Repeats of the same state leave the app timer alone, so start and stop calls stay paired.
  if (bActive == m_bActive) return;
  m_bActive = bActive;
  AppTimer(bActive ? APPTIMER_START : APPTIMER_STOP);
}

// Undoes the two device-object layers in reverse order of setup, each only if its flag is set,
// then releases the device. A nonzero count means something still holds a reference.
void XC_D3DApplication::Cleanup3DEnvironment() {
  if (!m_pD3DDevice) return;
  if (m_bDeviceObjectsRestored) {
    m_bDeviceObjectsRestored = FALSE;
    InvalidateDeviceObjects();
  }
  if (m_bDeviceObjectsInited) {
    m_bDeviceObjectsInited = FALSE;
    DeleteDeviceObjects();
  }
  const ULONG nReferences = m_pD3DDevice->Release();
  if (nReferences > 0) XC_REPORT(Com_FormatString("Device No Release %d", static_cast<int>(nReferences)));
  m_pD3DDevice = nullptr;
}

void XC_D3DApplication::Shutdown(HWND hWnd) {
  Cleanup3DEnvironment();
  if (m_pD3D) {
    m_pD3D->Release();
    m_pD3D = nullptr;
  }
  // Runs after the device and the Direct3D object are released, and before the window is
  // destroyed.
  FinalCleanup();
  const HMENU hMenu = GetMenu(hWnd);
  if (hMenu) DestroyMenu(hMenu);
  DestroyWindow(hWnd);
  PostQuitMessage(0);
  // Cleared last, so AbandonCreate and later calls see no window.
  m_hWnd = nullptr;
}

HRESULT XC_D3DApplication::ReservedHook(DWORD, DWORD, DWORD) { return S_OK; }

LRESULT XC_D3DApplication::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_SIZE:
      // Keeps the saved windowed style current with any change made to the window.
      if (m_bWindowed && m_hWnd) m_dwWindowStyle = static_cast<DWORD>(GetWindowLongA(hWnd, GWL_STYLE));
      if (wParam == SIZE_MINIMIZED) {
        m_bMinimized = TRUE;
        m_bMaximized = FALSE;
      } else if (wParam == SIZE_MAXIMIZED) {
        m_bMinimized = FALSE;
        m_bMaximized = TRUE;
      } else if (wParam == SIZE_RESTORED) {
        // A restore clears whichever state was set, maximized first.
        if (m_bMaximized) {
          m_bMaximized = FALSE;
        } else if (m_bMinimized) {
          m_bMinimized = FALSE;
        }
      }
      break;
    case WM_SETCURSOR:
      if (m_bActive) {
        // While active, the system cursor is hidden and the message is reported as handled, so
        // default processing does not set a cursor.
        SetCursor(nullptr);
        return TRUE;
      }
      break;
    case WM_NCHITTEST:
      // In fullscreen every point is reported as client area, so no frame hit-testing applies.
      if (!m_bWindowed) return HTCLIENT;
      break;
    case WM_POWERBROADCAST:
      // Returning TRUE grants a suspend query and marks the resume notice as handled.
      if (wParam == PBT_APMQUERYSUSPEND || wParam == PBT_APMRESUMESUSPEND) return TRUE;
      break;
    case WM_SYSCOMMAND:
      if (!m_bWindowed && IsEatenInFullscreen(wParam)) return TRUE;
      break;
    case WM_CLOSE:
      // Shutdown destroys the window itself, so default processing is skipped.
      Shutdown(hWnd);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}
