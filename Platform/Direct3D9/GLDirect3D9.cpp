/*
 * Answers the Direct3D 9 adapter queries from SDL's display 0 and passes device creation on to
 * GLDevice9. The adapter queries accept only D3DADAPTER_DEFAULT; other adapters get
 * D3DERR_INVALIDCALL, or a mode count of 0. Display modes come from SDL's mode list, with each
 * mode's format derived from its bit depth. Format checks answer from three fixed lists of
 * back-buffer, depth and texture formats. Every SDL query first calls SdlVideo::Start, and a
 * failed start makes the query report no modes or no display.
 */
#include "Platform/Direct3D9/GLDirect3D9.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstring>

#include "Platform/Direct3D9/GLDevice9.h"
#include "Platform/Win32/SdlVideo.h"

namespace {

// Atomic, so tests may set it on one thread while another reads it in GetAdapterDisplayMode.
std::atomic<D3DFORMAT> g_DesktopFormatOverride{D3DFMT_UNKNOWN};

D3DFORMAT FormatOf(Uint32 nPixelFormat) {
  // Any depth other than 15 or 16 bits, such as 24 or 32, is reported as X8R8G8B8.
  switch (SDL_BITSPERPIXEL(nPixelFormat)) {
    case 15: return D3DFMT_X1R5G5B5;
    case 16: return D3DFMT_R5G6B5;
    default: return D3DFMT_X8R8G8B8;
  }
}

D3DDISPLAYMODE ModeOf(const SDL_DisplayMode& Mode) {
  // SDL gives 0 when it does not know the rate.
  return D3DDISPLAYMODE{static_cast<UINT>(Mode.w), static_cast<UINT>(Mode.h),
                        static_cast<UINT>(Mode.refresh_rate > 0 ? Mode.refresh_rate : 60), FormatOf(Mode.format)};
}

// The display modes of one format, largest first as SDL lists them; index nWanted or the count.
UINT FindModes(D3DFORMAT Format, UINT nWanted, D3DDISPLAYMODE* pMode) {
  // When SDL video cannot start, the adapter reports zero modes.
  if (!SdlVideo::Start()) return 0;
  UINT nFound = 0;
  const int nModes = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < nModes; ++i) {
    SDL_DisplayMode Mode;
    // Skipping modes of other formats makes nWanted an index among matching modes only, e.g. with
    // SDL modes X8, R5G6B5, X8 and nWanted 1, the third SDL mode is returned.
    if (SDL_GetDisplayMode(0, i, &Mode) != 0 || FormatOf(Mode.format) != Format) continue;
    // On a hit the return value equals nWanted; with pMode null the loop only counts.
    if (pMode && nFound == nWanted) {
      *pMode = ModeOf(Mode);
      return nFound;
    }
    ++nFound;
  }
  return nFound;
}

bool IsTextureFormat(D3DFORMAT Format) {
  switch (Format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_R5G6B5:
    case D3DFMT_L8:
    case D3DFMT_A8:
    case D3DFMT_DXT1:
    case D3DFMT_DXT2:
    case D3DFMT_DXT3:
    case D3DFMT_DXT4:
    case D3DFMT_DXT5:
      return true;
    default:
      return false;
  }
}

bool IsBackBufferFormat(D3DFORMAT Format) {
  return Format == D3DFMT_X8R8G8B8 || Format == D3DFMT_A8R8G8B8 || Format == D3DFMT_R5G6B5 ||
         Format == D3DFMT_X1R5G5B5 || Format == D3DFMT_A1R5G5B5;
}

bool IsDepthFormat(D3DFORMAT Format) {
  return Format == D3DFMT_D24S8 || Format == D3DFMT_D24X8 || Format == D3DFMT_D16;
}

}  // namespace

IDirect3D9* Direct3DCreate9(UINT SDKVersion) {
  // A mismatched SDK version or an SDL video start failure gives a null object instead of an error
  // code.
  if (SDKVersion != D3D_SDK_VERSION || !SdlVideo::Start()) return nullptr;
  return new GLDirect3D9;
}

void GLDirect3D9::OverrideDesktopFormat(D3DFORMAT Format) { g_DesktopFormatOverride = Format; }

HRESULT GLDirect3D9::GetAdapterIdentifier(UINT Adapter, DWORD, D3DADAPTER_IDENTIFIER9* pIdentifier) {
  if (Adapter != D3DADAPTER_DEFAULT || !pIdentifier) return D3DERR_INVALIDCALL;
  // Zeroing first leaves every field that is not written below (vendor, device ids, identifier) at
  // zero.
  std::memset(pIdentifier, 0, sizeof(*pIdentifier));
  std::snprintf(pIdentifier->Driver, sizeof(pIdentifier->Driver), "OpenGL");
  std::snprintf(pIdentifier->Description, sizeof(pIdentifier->Description), "OpenGL on %s",
                SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "no video driver");
  std::snprintf(pIdentifier->DeviceName, sizeof(pIdentifier->DeviceName), "\\\\.\\DISPLAY1");
  return D3D_OK;
}

UINT GLDirect3D9::GetAdapterModeCount(UINT Adapter, D3DFORMAT Format) {
  return Adapter == D3DADAPTER_DEFAULT ? FindModes(Format, 0, nullptr) : 0;
}

HRESULT GLDirect3D9::EnumAdapterModes(UINT Adapter, D3DFORMAT Format, UINT Mode, D3DDISPLAYMODE* pMode) {
  // Counting first makes an out-of-range index an error before FindModes runs, so FindModes can
  // only return after writing *pMode.
  if (Adapter != D3DADAPTER_DEFAULT || !pMode || Mode >= GetAdapterModeCount(Adapter, Format)) {
    return D3DERR_INVALIDCALL;
  }
  FindModes(Format, Mode, pMode);
  return D3D_OK;
}

HRESULT GLDirect3D9::GetAdapterDisplayMode(UINT Adapter, D3DDISPLAYMODE* pMode) {
  if (Adapter != D3DADAPTER_DEFAULT || !pMode) return D3DERR_INVALIDCALL;
  SDL_DisplayMode Mode;
  if (!SdlVideo::Start() || SDL_GetDesktopDisplayMode(0, &Mode) != 0) return D3DERR_NOTAVAILABLE;
  *pMode = ModeOf(Mode);
  // The override replaces only the format; size and refresh rate stay SDL's.
  if (g_DesktopFormatOverride != D3DFMT_UNKNOWN) pMode->Format = g_DesktopFormatOverride;
  return D3D_OK;
}

HRESULT GLDirect3D9::CheckDeviceType(UINT Adapter, D3DDEVTYPE DevType, D3DFORMAT AdapterFormat,
                                     D3DFORMAT BackBufferFormat, BOOL) {
  if (Adapter != D3DADAPTER_DEFAULT || DevType != D3DDEVTYPE_HAL) return D3DERR_INVALIDCALL;
  // The windowed flag is ignored, and both formats must be in the back-buffer list.
  return IsBackBufferFormat(AdapterFormat) && IsBackBufferFormat(BackBufferFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT GLDirect3D9::CheckDeviceFormat(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT, DWORD Usage,
                                       D3DRESOURCETYPE RType, D3DFORMAT CheckFormat) {
  if (Adapter != D3DADAPTER_DEFAULT || DeviceType != D3DDEVTYPE_HAL) return D3DERR_INVALIDCALL;
  // The depth-stencil flag is checked before the render-target flag, so a request with both is
  // judged only as a depth format.
  if (Usage & D3DUSAGE_DEPTHSTENCIL) return IsDepthFormat(CheckFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
  if (Usage & D3DUSAGE_RENDERTARGET) return IsBackBufferFormat(CheckFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
  // Volume and cube textures and every other resource type get D3DERR_NOTAVAILABLE.
  if (RType == D3DRTYPE_TEXTURE || RType == D3DRTYPE_SURFACE) {
    return IsTextureFormat(CheckFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
  }
  return D3DERR_NOTAVAILABLE;
}

HRESULT GLDirect3D9::CheckDepthStencilMatch(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT,
                                            D3DFORMAT RenderTargetFormat, D3DFORMAT DepthStencilFormat) {
  if (Adapter != D3DADAPTER_DEFAULT || DeviceType != D3DDEVTYPE_HAL) return D3DERR_INVALIDCALL;
  return IsBackBufferFormat(RenderTargetFormat) && IsDepthFormat(DepthStencilFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT GLDirect3D9::GetDeviceCaps(UINT Adapter, D3DDEVTYPE DeviceType, D3DCAPS9* pCaps) {
  if (Adapter != D3DADAPTER_DEFAULT || DeviceType != D3DDEVTYPE_HAL || !pCaps) return D3DERR_INVALIDCALL;
  GLDevice9::FillCaps(pCaps);
  return D3D_OK;
}

HRESULT GLDirect3D9::CreateDevice(UINT Adapter, D3DDEVTYPE DeviceType, HWND hFocusWindow, DWORD BehaviorFlags,
                                  D3DPRESENT_PARAMETERS* pPresentationParameters,
                                  IDirect3DDevice9** ppReturnedDeviceInterface) {
  if (Adapter != D3DADAPTER_DEFAULT) return D3DERR_INVALIDCALL;
  // Unlike the queries above, a non-HAL device type here gives D3DERR_NOTAVAILABLE rather than
  // D3DERR_INVALIDCALL.
  if (DeviceType != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
  return GLDevice9::Create(this, hFocusWindow, BehaviorFlags, pPresentationParameters, ppReturnedDeviceInterface);
}
