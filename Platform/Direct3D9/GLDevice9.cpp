/*
 * Implements the Direct3D 9 device over an SDL GL context. Drawing goes into an offscreen
 * framebuffer with colour and depth-stencil renderbuffers, whose row 0 is the frame's top. Present
 * blits it flipped onto the window, draws any video over it and swaps. Live devices sit in a
 * static list, so the idle function of message waits can show new video pictures between frames.
 * Device loss is simulated by LossState: TestCooperativeLevel moves Lost to NotReset, and only a
 * successful Reset returns to None.
 */
#include "Platform/Direct3D9/GLDevice9.h"

#define GL_GLEXT_PROTOTYPES 1
#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cstring>

#include "Platform/Win32/CursorState.h"
#include "Platform/Win32/MessageWait.h"
#include "Platform/DirectShow/DirectShowVideoDrawer.h"
#include "Platform/Direct3D9/GLFixedFunction.h"
#include "Platform/Direct3D9/GLMemorySurface9.h"
#include "Platform/Direct3D9/GLStateBlock9.h"
#include "Platform/Direct3D9/GLStreamBuffer.h"
#include "Platform/Win32/Win32Cursor.h"
#include "Platform/Win32/Win32Window.h"
#include "Platform/Win32/WindowObject.h"

namespace {

// Saves the write masks and the scissor box that Clear and Present change, and puts them back.
class SavedWriteState {
public:
  // Saves the current state and then opens every write mask, so a clear or blit between
  // construction and destruction reaches all channels. Callers disable the scissor test
  // themselves.
  SavedWriteState() {
    m_bScissor = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_SCISSOR_BOX, m_anScissor);
    glGetBooleanv(GL_COLOR_WRITEMASK, m_abColour);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &m_bDepth);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &m_nStencilFront);
    glGetIntegerv(GL_STENCIL_BACK_WRITEMASK, &m_nStencilBack);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
  }
  // Puts back exactly what the constructor saved, including separate front and back stencil masks.
  ~SavedWriteState() {
    if (m_bScissor) {
      glEnable(GL_SCISSOR_TEST);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glScissor(m_anScissor[0], m_anScissor[1], m_anScissor[2], m_anScissor[3]);
    glColorMask(m_abColour[0], m_abColour[1], m_abColour[2], m_abColour[3]);
    glDepthMask(m_bDepth);
    glStencilMaskSeparate(GL_FRONT, static_cast<GLuint>(m_nStencilFront));
    glStencilMaskSeparate(GL_BACK, static_cast<GLuint>(m_nStencilBack));
  }
  SavedWriteState(const SavedWriteState&) = delete;
  SavedWriteState& operator=(const SavedWriteState&) = delete;

private:
  GLboolean m_bScissor;
  GLint m_anScissor[4];
  GLboolean m_abColour[4];
  GLboolean m_bDepth;
  GLint m_nStencilFront;
  GLint m_nStencilBack;
};

bool IsDisplayFormat(D3DFORMAT Format) {
  return Format == D3DFMT_X8R8G8B8 || Format == D3DFMT_A8R8G8B8 || Format == D3DFMT_R5G6B5 ||
         Format == D3DFMT_X1R5G5B5 || Format == D3DFMT_A1R5G5B5;
}

bool IsDepthStencilFormat(D3DFORMAT Format) {
  return Format == D3DFMT_D24S8 || Format == D3DFMT_D24X8 || Format == D3DFMT_D16 || Format == D3DFMT_D32 ||
         Format == D3DFMT_D15S1 || Format == D3DFMT_D24X4S4;
}

bool HasAlpha(D3DFORMAT Format) { return Format == D3DFMT_A8R8G8B8 || Format == D3DFMT_A1R5G5B5; }

bool IsPowerOfTwo(UINT n) { return n != 0 && (n & (n - 1)) == 0; }

}  // namespace

// The order matters: the parameters pick the window, CreateContext needs that window, and
// CreateFrameBuffer's GL calls run in the context that creation made current. On any failure the
// half-made device's only reference is released, and *ppDevice stays null.
HRESULT GLDevice9::Create(IDirect3D9* pD3D, HWND hFocusWindow, DWORD dwBehaviorFlags,
                          D3DPRESENT_PARAMETERS* pPresentationParameters, IDirect3DDevice9** ppDevice) {
  if (!ppDevice || !pPresentationParameters) return D3DERR_INVALIDCALL;
  *ppDevice = nullptr;
  GLDevice9* pDevice = new GLDevice9(pD3D, hFocusWindow, dwBehaviorFlags);
  HRESULT hr = pDevice->AdoptPresentationParameters(pPresentationParameters);
  if (SUCCEEDED(hr) && !pDevice->CreateContext()) hr = D3DERR_NOTAVAILABLE;
  if (SUCCEEDED(hr) && !pDevice->CreateFrameBuffer()) hr = D3DERR_OUTOFVIDEOMEMORY;
  if (FAILED(hr)) {
    pDevice->Release();
    return hr;
  }
  pDevice->RestoreDefaultStates();
  *ppDevice = pDevice;
  return D3D_OK;
}

std::vector<GLDevice9*> GLDevice9::s_LiveDevices;

GLDevice9::GLDevice9(IDirect3D9* pD3D, HWND hFocusWindow, DWORD dwBehaviorFlags)
    : m_pD3D(pD3D), m_hFocusWindow(hFocusWindow), m_dwBehaviorFlags(dwBehaviorFlags), m_BackBuffer(*this) {
  m_pD3D->AddRef();
  // Each device sets the same idle function; the destructor clears it only when the last live
  // device goes.
  s_LiveDevices.push_back(this);
  MessageWait::SetIdleFunction(&GLDevice9::ShowVideoWhileIdle);
}

GLDevice9::~GLDevice9() {
  s_LiveDevices.erase(std::find(s_LiveDevices.begin(), s_LiveDevices.end(), this));
  if (s_LiveDevices.empty()) MessageWait::SetIdleFunction(nullptr);
  // Resources the program released while bound go first, while their GL objects can be deleted.
  const bool bCurrent = m_pContext && MakeCurrent();
  // Bindings are dropped first, while the context is current, because resources held only by
  // bindings may delete GL objects as they go.
  m_State.ReleaseBindings();
  if (m_pContext) {
    // GL objects are deleted only if the context could be made current; the context itself is
    // deleted in any case.
    if (bCurrent) {
      ReleaseDrawingObjects();
      DestroyFrameBuffer();
    }
    SDL_GL_DeleteContext(m_pContext);
  }
  if (WindowObject* pWindow = WindowObject::FromHandle(m_Params.hDeviceWindow); pWindow && !m_Params.Windowed) {
    pWindow->SetFullscreen(false);
  }
  // A cursor set through SetCursorProperties is hidden and taken back from CursorState so no
  // cursor outlives the device.
  if (!m_CursorPixels.empty()) {
    CursorState::ShowDeviceCursor(FALSE);
    CursorState::SetDeviceCursor(nullptr);
  }
  m_pD3D->Release();
}

HRESULT GLDevice9::AdoptPresentationParameters(D3DPRESENT_PARAMETERS* pParams) {
  // A null device window falls back to the focus window, as in Direct3D.
  const HWND hWnd = pParams->hDeviceWindow ? pParams->hDeviceWindow : m_hFocusWindow;
  WindowObject* pWindow = WindowObject::FromHandle(hWnd);
  if (!pWindow || pParams->BackBufferCount > 3) return D3DERR_INVALIDCALL;
  D3DPRESENT_PARAMETERS Params = *pParams;
  Params.hDeviceWindow = hWnd;
  if (Params.Windowed) {
    if (Params.FullScreen_RefreshRateInHz != 0) return D3DERR_INVALIDCALL;
    // A windowed zero size takes the client area: an 800 by 600 client gives an 800 by 600 back
    // buffer.
    if (Params.BackBufferWidth == 0) Params.BackBufferWidth = static_cast<UINT>(pWindow->ClientSize().cx);
    if (Params.BackBufferHeight == 0) Params.BackBufferHeight = static_cast<UINT>(pWindow->ClientSize().cy);
    if (Params.BackBufferFormat == D3DFMT_UNKNOWN) {
      D3DDISPLAYMODE Mode;
      // An unknown windowed format becomes the desktop's, as the adapter reports it.
      m_pD3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &Mode);
      Params.BackBufferFormat = Mode.Format;
    }
  } else if (Params.BackBufferWidth == 0 || Params.BackBufferHeight == 0) {
    return D3DERR_INVALIDCALL;
  }
  if (!IsDisplayFormat(Params.BackBufferFormat)) return D3DERR_INVALIDCALL;
  if (Params.EnableAutoDepthStencil && !IsDepthStencilFormat(Params.AutoDepthStencilFormat)) return D3DERR_INVALIDCALL;
  // A count of 0 means one back buffer; counts above 3 were refused above.
  if (Params.BackBufferCount == 0) Params.BackBufferCount = 1;
  pWindow->SetFullscreen(!Params.Windowed);
  m_Params = Params;
  *pParams = Params;
  // During Create there is no context yet, so CreateContext applies the interval itself.
  if (m_pContext && MakeCurrent()) ApplySwapInterval();
  return D3D_OK;
}

bool GLDevice9::CreateContext() {
  WindowObject* pWindow = WindowObject::FromHandle(m_Params.hDeviceWindow);
  if (!pWindow) return false;
  m_pContext = SDL_GL_CreateContext(pWindow->SdlWindow());
  if (!m_pContext) return false;
  ApplySwapInterval();
  return true;
}

void GLDevice9::ApplySwapInterval() {
  // Only D3DPRESENT_INTERVAL_IMMEDIATE turns off waiting for vertical sync; every other interval
  // is passed to the pacer too.
  SDL_GL_SetSwapInterval(m_Params.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
  m_PresentPacer.SetInterval(m_Params.PresentationInterval);
}

bool GLDevice9::CreateFrameBuffer() {
  const GLsizei nWidth = static_cast<GLsizei>(m_Params.BackBufferWidth);
  const GLsizei nHeight = static_cast<GLsizei>(m_Params.BackBufferHeight);
  glGenFramebuffers(1, &m_nFrameBuffer);
  glGenRenderbuffers(1, &m_nColourBuffer);
  glGenRenderbuffers(1, &m_nDepthStencilBuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, m_nFrameBuffer);
  // A format without alpha reads back (and blends) with alpha 1, as Direct3D's X8R8G8B8 does.
  glBindRenderbuffer(GL_RENDERBUFFER, m_nColourBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, HasAlpha(m_Params.BackBufferFormat) ? GL_RGBA8 : GL_RGB8, nWidth, nHeight);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_nColourBuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, m_nDepthStencilBuffer);
  // Depth and stencil are always D24S8 storage, whatever AutoDepthStencilFormat asks for or
  // whether it is enabled.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, nWidth, nHeight);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_nDepthStencilBuffer);
  // The framebuffer stays bound, so later drawing and clearing go to it.
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void GLDevice9::DestroyFrameBuffer() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &m_nFrameBuffer);
  glDeleteRenderbuffers(1, &m_nColourBuffer);
  glDeleteRenderbuffers(1, &m_nDepthStencilBuffer);
  m_nFrameBuffer = m_nColourBuffer = m_nDepthStencilBuffer = 0;
}

bool GLDevice9::MakeCurrent() {
  // Skips the switch when this device's context is already current.
  if (SDL_GL_GetCurrentContext() == m_pContext) return true;
  WindowObject* pWindow = WindowObject::FromHandle(m_Params.hDeviceWindow);
  return pWindow && SDL_GL_MakeCurrent(pWindow->SdlWindow(), m_pContext) == 0;
}

void GLDevice9::ResetViewport() {
  const D3DVIEWPORT9 Whole{0, 0, m_Params.BackBufferWidth, m_Params.BackBufferHeight, 0.0f, 1.0f};
  SetViewport(&Whole);
}

void GLDevice9::SimulateDeviceLoss(UINT nLostReports) {
  m_LossState = LossState::Lost;
  m_nLostReports = nLostReports;
}

HRESULT GLDevice9::ReadBackBuffer(const RECT& Area, DWORD* pPixels) {
  if (!pPixels || Area.left < 0 || Area.top < 0 || Area.right > static_cast<LONG>(m_Params.BackBufferWidth) ||
      Area.bottom > static_cast<LONG>(m_Params.BackBufferHeight) || Area.left >= Area.right ||
      Area.top >= Area.bottom) {
    return D3DERR_INVALIDCALL;
  }
  if (!MakeCurrent()) return D3DERR_INVALIDCALL;
  // Rows are read from Area.top upward in GL terms, which is top row first because the frame keeps
  // its top at row 0.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_nFrameBuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  // BGRA with the reversed 8-8-8-8 type packs each pixel as an A8R8G8B8 DWORD. With 4-byte pixels
  // and alignment 4, rows are tight: area {10, 20, 30, 25} fills 20 × 5 = 100 DWORDs.
  glReadPixels(Area.left, Area.top, Area.right - Area.left, Area.bottom - Area.top, GL_BGRA,
               GL_UNSIGNED_INT_8_8_8_8_REV, pPixels);
  return D3D_OK;
}

HRESULT GLDevice9::WriteBackBuffer(const RECT& Area, const DWORD* pPixels) {
  if (!pPixels || Area.left < 0 || Area.top < 0 || Area.right > static_cast<LONG>(m_Params.BackBufferWidth) ||
      Area.bottom > static_cast<LONG>(m_Params.BackBufferHeight) || Area.left >= Area.right ||
      Area.top >= Area.bottom) {
    return D3DERR_INVALIDCALL;
  }
  if (!MakeCurrent()) return D3DERR_INVALIDCALL;
  const GLsizei nWidth = Area.right - Area.left;
  const GLsizei nHeight = Area.bottom - Area.top;
  // The pixels go into a texture of their own that is blitted onto the frame.
  GLuint nTexture = 0;
  GLuint nFrameBuffer = 0;
  glGenTextures(1, &nTexture);
  glBindTexture(GL_TEXTURE_2D, nTexture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, nWidth, nHeight, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pPixels);
  glGenFramebuffers(1, &nFrameBuffer);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, nFrameBuffer);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, nTexture, 0);
  // The scratch texture is the read side of a blit into the device's framebuffer, at the same size
  // so no filtering is needed.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_nFrameBuffer);
  {
    SavedWriteState Saved;
    // With the scissor off, the whole area is written whatever the program's scissor state.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, nWidth, nHeight, Area.left, Area.top, Area.right, Area.bottom, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  }
  // The device's framebuffer is bound again for both reading and drawing before the scratch
  // objects go.
  glBindFramebuffer(GL_FRAMEBUFFER, m_nFrameBuffer);
  glDeleteFramebuffers(1, &nFrameBuffer);
  glDeleteTextures(1, &nTexture);
  // This call changed the GL texture binding behind the device, so the flag is set.
  m_bTexturesDirty = true;
  return D3D_OK;
}

HRESULT GLDevice9::TestCooperativeLevel() {
  switch (m_LossState) {
    case LossState::None:
      return D3D_OK;
    case LossState::Lost:
      // With nLostReports 2, the calls report lost, lost, then not-reset until Reset. With 0, the
      // first call already reports not-reset.
      if (m_nLostReports > 0) {
        --m_nLostReports;
        return D3DERR_DEVICELOST;
      }
      m_LossState = LossState::NotReset;
      return D3DERR_DEVICENOTRESET;
    case LossState::NotReset:
      return D3DERR_DEVICENOTRESET;
  }
  return D3D_OK;
}

UINT GLDevice9::GetAvailableTextureMem() {
  // Kilobytes free, from whichever memory extension the renderer has.
  constexpr GLenum eNvxAvailable = 0x9049;  // GL_GPU_MEMORY_INFO_CURRENT_AVAILABLE_VIDMEM_NVX
  constexpr GLenum eAtiTextureFree = 0x87FC;  // GL_TEXTURE_FREE_MEMORY_ATI
  GLint anKilobytes[4] = {};
  if (m_pContext && MakeCurrent()) {
    if (SDL_GL_ExtensionSupported("GL_NVX_gpu_memory_info")) {
      glGetIntegerv(eNvxAvailable, anKilobytes);
    } else if (SDL_GL_ExtensionSupported("GL_ATI_meminfo")) {
      glGetIntegerv(eAtiTextureFree, anKilobytes);
    }
  }
  // A renderer that cannot tell (a software one, say) answers the fixed figure of 512 MB.
  if (anKilobytes[0] <= 0) return 512u * 1024u * 1024u;
  const unsigned long long ullBytes = static_cast<unsigned long long>(anKilobytes[0]) * 1024u;
  // Large amounts are clamped: 8 GB of kilobytes exceeds 32 bits and becomes 0xFFFFFFFF, while
  // 2097152 KB gives 0x80000000.
  return ullBytes > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<UINT>(ullBytes);
}

// Nothing is evicted; the call always succeeds.
HRESULT GLDevice9::EvictManagedResources() { return D3D_OK; }

HRESULT GLDevice9::GetDirect3D(IDirect3D9** ppD3D9) {
  if (!ppD3D9) return D3DERR_INVALIDCALL;
  m_pD3D->AddRef();
  *ppD3D9 = m_pD3D;
  return D3D_OK;
}

HRESULT GLDevice9::GetDeviceCaps(D3DCAPS9* pCaps) {
  if (!pCaps) return D3DERR_INVALIDCALL;
  FillCaps(pCaps);
  return D3D_OK;
}

HRESULT GLDevice9::GetDisplayMode(UINT iSwapChain, D3DDISPLAYMODE* pMode) {
  if (iSwapChain != 0 || !pMode) return D3DERR_INVALIDCALL;
  // Windowed devices report the desktop mode; full-screen ones report their back buffer's size and
  // format as the display mode.
  if (m_Params.Windowed) return m_pD3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, pMode);
  *pMode = D3DDISPLAYMODE{m_Params.BackBufferWidth, m_Params.BackBufferHeight, m_Params.FullScreen_RefreshRateInHz,
                          m_Params.BackBufferFormat};
  return D3D_OK;
}

HRESULT GLDevice9::GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* pParameters) {
  if (!pParameters) return D3DERR_INVALIDCALL;
  *pParameters = D3DDEVICE_CREATION_PARAMETERS{D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, m_hFocusWindow, m_dwBehaviorFlags};
  return D3D_OK;
}

HRESULT GLDevice9::SetCursorProperties(UINT XHotSpot, UINT YHotSpot, IDirect3DSurface9* pCursorBitmap) {
  // Only the layer's memory surfaces can supply cursor pixels; anything else is refused.
  GLMemorySurface9* pSurface = dynamic_cast<GLMemorySurface9*>(pCursorBitmap);
  D3DSURFACE_DESC Desc;
  if (!pSurface || FAILED(pSurface->GetDesc(&Desc))) return D3DERR_INVALIDCALL;
  // Direct3D's rules: 32-bit ARGB, sides powers of two, the hot spot inside.
  if (Desc.Format != D3DFMT_A8R8G8B8 || !IsPowerOfTwo(Desc.Width) || !IsPowerOfTwo(Desc.Height) ||
      XHotSpot >= Desc.Width || YHotSpot >= Desc.Height) {
    return D3DERR_INVALIDCALL;
  }
  std::vector<DWORD> Pixels(static_cast<size_t>(Desc.Width) * Desc.Height);
  for (UINT y = 0; y < Desc.Height; ++y) {
    // Rows are copied by the surface's pitch into a tight buffer: a 32 × 32 cursor becomes 1024
    // DWORDs.
    std::memcpy(&Pixels[static_cast<size_t>(y) * Desc.Width], pSurface->Bits() + static_cast<size_t>(y) * pSurface->Pitch(),
                Desc.Width * 4);
  }
  SDL_Surface* pSdlSurface = SDL_CreateRGBSurfaceWithFormatFrom(Pixels.data(), static_cast<int>(Desc.Width),
                                                                static_cast<int>(Desc.Height), 32,
                                                                static_cast<int>(Desc.Width * 4), SDL_PIXELFORMAT_ARGB8888);
  // The SDL surface only borrows Pixels and is freed right after the cursor is made. If it cannot
  // be made, the pixels are still kept and the call succeeds.
  if (pSdlSurface) {
    CursorState::SetDeviceCursor(SDL_CreateColorCursor(pSdlSurface, static_cast<int>(XHotSpot), static_cast<int>(YHotSpot)));
    SDL_FreeSurface(pSdlSurface);
  }
  // The pixels, size and hot spot are kept for the test hook GetDeviceCursor.
  m_CursorPixels = std::move(Pixels);
  m_CursorSize = SIZE{static_cast<LONG>(Desc.Width), static_cast<LONG>(Desc.Height)};
  m_CursorHotSpot = POINT{static_cast<LONG>(XHotSpot), static_cast<LONG>(YHotSpot)};
  return D3D_OK;
}

void GLDevice9::SetCursorPosition(int X, int Y, DWORD) {
  // Full screen places the cursor in back-buffer pixels, a window in desktop coordinates.
  POINT Position{X, Y};
  if (!m_Params.Windowed) ClientToScreen(m_Params.hDeviceWindow, &Position);
  SetCursorPos(Position.x, Position.y);
}

BOOL GLDevice9::ShowCursor(BOOL bShow) { return CursorState::ShowDeviceCursor(bShow); }

HRESULT GLDevice9::SetDialogBoxMode(BOOL bEnableDialogs) {
  // As Direct3D: a full-screen device allows windows over its picture only with a lockable,
  // single-sampled back buffer; a windowed one always does.
  const bool bFullscreenRefuses = !m_Params.Windowed && bEnableDialogs &&
                                  (!(m_Params.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) ||
                                   m_Params.MultiSampleType != D3DMULTISAMPLE_NONE);
  if (bFullscreenRefuses) return D3DERR_INVALIDCALL;
  m_bDialogBoxMode = bEnableDialogs;
  return D3D_OK;
}

HRESULT GLDevice9::Reset(D3DPRESENT_PARAMETERS* pPresentationParameters) {
  if (!pPresentationParameters) return D3DERR_INVALIDCALL;
  // Reset is refused only while Lost; in NotReset it goes ahead.
  if (m_LossState == LossState::Lost) return D3DERR_DEVICELOST;
  if (m_pRecording) return D3DERR_INVALIDCALL;
  // As Direct3D: the program must have released its default-pool resources.  A reset clears the
  // states, bindings included, whatever its outcome, and released resources kept only by
  // bindings go with them.
  RestoreDefaultStates();
  if (m_nDefaultPoolResources > 0) return D3DERR_INVALIDCALL;
  const HRESULT hr = AdoptPresentationParameters(pPresentationParameters);
  if (FAILED(hr)) return hr;
  if (!MakeCurrent()) return D3DERR_INVALIDCALL;
  DestroyFrameBuffer();
  // The framebuffer is rebuilt at the new size; if that fails, the device stays in its loss state.
  if (!CreateFrameBuffer()) return D3DERR_OUTOFVIDEOMEMORY;
  // Restored again after the rebuild, so the states are set against the new back buffer.
  RestoreDefaultStates();
  m_bInScene = false;
  m_LossState = LossState::None;
  // The count is read by the test hook GetResetCount.
  ++m_nResetCount;
  return D3D_OK;
}

HRESULT GLDevice9::Present(const RECT*, const RECT*, HWND, const RGNDATA*) {
  // Both Lost and NotReset report device lost, as Direct3D's Present does.
  if (m_LossState != LossState::None) return D3DERR_DEVICELOST;
  WindowObject* pWindow = WindowObject::FromHandle(m_Params.hDeviceWindow);
  if (!pWindow || !MakeCurrent()) return D3DERR_INVALIDCALL;
  ShowOnWindow(pWindow);
  // The wait happens after the picture is shown, and follows the interval set in
  // ApplySwapInterval.
  m_PresentPacer.WaitForNextPresent();
  return D3D_OK;
}

bool GLDevice9::ShowNewVideoPicture() {
  if (m_LossState != LossState::None || !m_pVideoDrawer) return false;
  bool bShowing = false;
  // With no new picture, HasNewPicture leaves in bShowing whether a video is still playing, and
  // that is returned.
  if (!m_pVideoDrawer->HasNewPicture(m_Params.hDeviceWindow, bShowing)) return bShowing;
  WindowObject* pWindow = WindowObject::FromHandle(m_Params.hDeviceWindow);
  if (!pWindow || !MakeCurrent()) return false;
  // The last frame under the new picture, as Present shows it.
  ShowOnWindow(pWindow);
  return true;
}

void GLDevice9::WatchWindowPixel(int x, int y) {
  m_bWatchWindow = true;
  m_WatchPoint = POINT{x, y};
  // The count restarts so GetWatchedWindowPixel counts pictures from this watch on.
  m_nWatchedShows = 0;
}

void GLDevice9::GetWatchedWindowPixel(DWORD* pdwPixel, UINT* pnShown) const {
  *pdwPixel = m_dwWatchedPixel;
  *pnShown = m_nWatchedShows;
}

void GLDevice9::KeepWatchedPixel(int nWindowHeight) {
  GLubyte rgba[4] = {};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // The window's default framebuffer has row 0 at the bottom, so y is flipped: in a 600-row
  // window, y 10 reads row 589.
  glReadPixels(m_WatchPoint.x, nWindowHeight - 1 - m_WatchPoint.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // The RGBA bytes are repacked as A8R8G8B8.
  m_dwWatchedPixel = (static_cast<DWORD>(rgba[3]) << 24) | (static_cast<DWORD>(rgba[0]) << 16) |
                     (static_cast<DWORD>(rgba[1]) << 8) | rgba[2];
  ++m_nWatchedShows;
}

bool GLDevice9::ShowVideoWhileIdle() {
  bool bVideo = false;
  // The call comes before ||, so every device shows its picture even after one has reported video.
  for (GLDevice9* pDevice : s_LiveDevices) bVideo = pDevice->ShowNewVideoPicture() || bVideo;
  return bVideo;
}

void GLDevice9::ShowOnWindow(WindowObject* pWindow) {
  int nWindowWidth = 0;
  int nWindowHeight = 0;
  SDL_GL_GetDrawableSize(pWindow->SdlWindow(), &nWindowWidth, &nWindowHeight);
  const GLint nWidth = static_cast<GLint>(m_Params.BackBufferWidth);
  const GLint nHeight = static_cast<GLint>(m_Params.BackBufferHeight);
  {
    SavedWriteState Saved;
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_nFrameBuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Row 0 of the frame is its top: flip it onto the window.
    glBlitFramebuffer(0, 0, nWidth, nHeight, 0, nWindowHeight, nWindowWidth, 0, GL_COLOR_BUFFER_BIT,
                      nWidth == nWindowWidth && nHeight == nWindowHeight ? GL_NEAREST : GL_LINEAR);
  }
  // A video shown over the window covers the frame, as its own window would.
  if (!m_pVideoDrawer) m_pVideoDrawer = std::make_unique<DirectShowVideoDrawer>();
  if (m_bDrawingReady) {
    // Sampler objects would override the texture filtering the video drawer uses, so units 0 and 1
    // are unbound. The device then marks its textures to be set again, but only once drawing is
    // set up.
    glBindSampler(0, 0);
    glBindSampler(1, 0);
    m_bTexturesDirty = true;
  }
  m_pVideoDrawer->Draw(m_Params.hDeviceWindow, nWindowWidth, nWindowHeight);
  // Read before the swap, while the window's back buffer still holds this picture.
  if (m_bWatchWindow) KeepWatchedPixel(nWindowHeight);
  SDL_GL_SwapWindow(pWindow->SdlWindow());
  // The swap drew on framebuffer 0; the device's own framebuffer is bound again for later drawing.
  glBindFramebuffer(GL_FRAMEBUFFER, m_nFrameBuffer);
}

HRESULT GLDevice9::GetBackBuffer(UINT iSwapChain, UINT iBackBuffer, D3DBACKBUFFER_TYPE,
                                 IDirect3DSurface9** ppBackBuffer) {
  // Every valid index returns the same surface, with one more reference counted.
  if (!ppBackBuffer || iSwapChain != 0 || iBackBuffer >= m_Params.BackBufferCount) return D3DERR_INVALIDCALL;
  m_BackBuffer.AddRef();
  *ppBackBuffer = &m_BackBuffer;
  return D3D_OK;
}

HRESULT GLDevice9::CreateOffscreenPlainSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DPOOL Pool,
                                               IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle) {
  // Managed pool and shared handles are refused; the memory surface checks size and format.
  if (!ppSurface || pSharedHandle || Pool == D3DPOOL_MANAGED) return D3DERR_INVALIDCALL;
  *ppSurface = GLMemorySurface9::Create(this, Width, Height, Format, Pool);
  return *ppSurface ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT GLDevice9::BeginScene() {
  // Scenes only keep a flag: nesting or an unmatched EndScene is refused, and drawing is not tied
  // to them here.
  if (m_bInScene) return D3DERR_INVALIDCALL;
  m_bInScene = true;
  return D3D_OK;
}

HRESULT GLDevice9::EndScene() {
  if (!m_bInScene) return D3DERR_INVALIDCALL;
  m_bInScene = false;
  return D3D_OK;
}

HRESULT GLDevice9::Clear(DWORD Count, const D3DRECT* pRects, DWORD Flags, D3DCOLOR Color, float Z, DWORD Stencil) {
  if ((Count > 0 && !pRects) || (Flags & ~(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL))) {
    return D3DERR_INVALIDCALL;
  }
  // Depth or stencil can be cleared only when the device has an automatic depth-stencil buffer.
  if ((Flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) && !m_Params.EnableAutoDepthStencil) return D3DERR_INVALIDCALL;
  GLbitfield nBits = 0;
  if (Flags & D3DCLEAR_TARGET) nBits |= GL_COLOR_BUFFER_BIT;
  if (Flags & D3DCLEAR_ZBUFFER) nBits |= GL_DEPTH_BUFFER_BIT;
  if (Flags & D3DCLEAR_STENCIL) nBits |= GL_STENCIL_BUFFER_BIT;
  // Valid flags that ask for nothing succeed without touching GL.
  if (nBits == 0) return D3D_OK;
  if (!MakeCurrent()) return D3DERR_INVALIDCALL;
  // Direct3D clears the viewport (or the given rectangles inside it) and ignores the write masks.
  SavedWriteState Saved;
  // D3DCOLOR is ARGB: 0xFF336699 clears to red 0.2, green 0.4, blue 0.6 and alpha 1.
  glClearColor(((Color >> 16) & 0xFF) / 255.0f, ((Color >> 8) & 0xFF) / 255.0f, (Color & 0xFF) / 255.0f,
               ((Color >> 24) & 0xFF) / 255.0f);
  // Z is clamped to 0..1, and only the stencil's low 8 bits are used.
  glClearDepth(Z < 0.0f ? 0.0f : (Z > 1.0f ? 1.0f : Z));
  glClearStencil(static_cast<GLint>(Stencil & 0xFF));
  glEnable(GL_SCISSOR_TEST);
  const D3DVIEWPORT9& V = m_State.Viewport;
  RECT Viewport{static_cast<LONG>(V.X), static_cast<LONG>(V.Y), static_cast<LONG>(V.X + V.Width),
                static_cast<LONG>(V.Y + V.Height)};
  // The scissor rectangle limits clears too, when the test is on.
  if (m_State.RenderStates[D3DRS_SCISSORTESTENABLE] && !IntersectRect(&Viewport, &Viewport, &m_State.Scissor)) {
    return D3D_OK;
  }
  const DWORD nAreas = Count > 0 ? Count : 1;
  for (DWORD i = 0; i < nAreas; ++i) {
    RECT Area = Viewport;
    if (Count > 0) {
      const RECT Given{pRects[i].x1, pRects[i].y1, pRects[i].x2, pRects[i].y2};
      // Each rectangle is clipped to the viewport, and one that misses it is skipped. With
      // viewport 0,0,800,600, rectangle {700, 500, 900, 700} clears 700..800 × 500..600.
      if (!IntersectRect(&Area, &Viewport, &Given)) continue;
    }
    // The frame's row 0 is its top, so Direct3D rectangles go to glScissor unflipped.
    glScissor(Area.left, Area.top, Area.right - Area.left, Area.bottom - Area.top);
    glClear(nBits);
  }
  return D3D_OK;
}

HRESULT GLDevice9::SetViewport(const D3DVIEWPORT9* pViewport) {
  if (!pViewport || pViewport->Width == 0 || pViewport->Height == 0 ||
      pViewport->X + pViewport->Width > m_Params.BackBufferWidth ||
      pViewport->Y + pViewport->Height > m_Params.BackBufferHeight || pViewport->MinZ < 0.0f ||
      pViewport->MaxZ > 1.0f || pViewport->MinZ > pViewport->MaxZ) {
    return D3DERR_INVALIDCALL;
  }
  // While a state block records, the viewport is stored in the recording and not applied.
  if (m_pRecording) {
    m_pRecording->RecordViewport(*pViewport);
    return D3D_OK;
  }
  const D3DVIEWPORT9& V = m_State.Viewport = *pViewport;
  // The fixed-function pipeline is told, since its values that depend on pixels follow the
  // viewport.
  if (m_pFixedFunction) m_pFixedFunction->PixelValuesChanged();
  // Without a current context the viewport is still kept and the call succeeds; GL is left as it
  // was.
  if (!MakeCurrent()) return D3D_OK;
  glViewport(static_cast<GLint>(V.X), static_cast<GLint>(V.Y), static_cast<GLsizei>(V.Width),
             static_cast<GLsizei>(V.Height));
  glDepthRange(V.MinZ, V.MaxZ);
  return D3D_OK;
}

HRESULT GLDevice9::GetViewport(D3DVIEWPORT9* pViewport) {
  if (!pViewport) return D3DERR_INVALIDCALL;
  *pViewport = m_State.Viewport;
  return D3D_OK;
}
