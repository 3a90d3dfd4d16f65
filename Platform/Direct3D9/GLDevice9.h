// The Direct3D 9 device over an OpenGL compatibility-profile context on the device window.
//
// The frame is drawn into an offscreen framebuffer (colour RGBA8, depth 24 bits, stencil 8 bits)
// that Present copies to the window, so the frame can be read back at any time.  The offscreen
// buffer keeps Direct3D's row order: GL row y is Direct3D row y, the top row of the frame is row
// 0.  Viewports, scissor boxes and read-backs therefore use Direct3D's y as it is, Present flips
// the frame onto the window, and drawing must flip clip-space y.  GL judges winding in its own
// window coordinates, where this flip makes Direct3D's clockwise triangles counter-clockwise:
// culling must take that into account.
//
// Drawing stands in for the fixed-function pipeline with generated GLSL (GLFixedFunction).
//
// The methods are implemented in several files:
//   GLDevice9.cpp           life cycle: creation, reset, device loss, present, clear, viewport,
//                           scene, back buffer, display mode, cursor, test hooks
//   GLDevice9Caps.cpp       the fixed capabilities
//   GLDevice9States.cpp     render, texture-stage and sampler states, transforms, lights,
//                           material, bindings, state blocks
//   GLDevice9Draw.cpp       the draw calls and the GL state they need
//   GLDevice9Blend.cpp      vertex blending, done on the processor
//   GLDevice9Surfaces.cpp   creation of textures, buffers and surfaces; copies between surfaces
#pragma once

#include <memory>
#include <vector>

#include "Platform/Com/ComBase.h"
#include "Platform/Direct3D9/D3D9.h"
#include "Platform/Direct3D9/GLBackBuffer9.h"
#include "Platform/Direct3D9/GLDeviceState9.h"
#include "Platform/Direct3D9/GLFixedFunction.h"
#include "Platform/Direct3D9/GLPresentPacer.h"

class DirectShowVideoDrawer;
class WindowObject;
class GLStateBlock9;
class GLStreamBuffer;
class GLVertexFormat;

typedef void* SDL_GLContext;

class GLDevice9 : public ComObject<IDirect3DDevice9> {
public:
  static HRESULT Create(IDirect3D9* pD3D, HWND hFocusWindow, DWORD dwBehaviorFlags,
                        D3DPRESENT_PARAMETERS* pPresentationParameters, IDirect3DDevice9** ppDevice);
  static void FillCaps(D3DCAPS9* pCaps);

  // ---- Test hooks (see D3D9TestHooks) ----
  // TestCooperativeLevel reports D3DERR_DEVICELOST nLostReports times, then
  // D3DERR_DEVICENOTRESET until Reset; Present reports D3DERR_DEVICELOST meanwhile.
  void SimulateDeviceLoss(UINT nLostReports);
  UINT GetResetCount() const { return m_nResetCount; }
  // The device cursor's pixels (A8R8G8B8, top row first) and hot spot.
  const std::vector<DWORD>& CursorPixels() const { return m_CursorPixels; }
  SIZE CursorSize() const { return m_CursorSize; }
  POINT CursorHotSpot() const { return m_CursorHotSpot; }
  // Every draw call from now on adds its primitive count to the log; null stops.
  void LogDraws(std::vector<UINT>* pLog) { m_pDrawLog = pLog; }

  // Reads a rectangle of the back buffer as A8R8G8B8 pixels, top row first, rows packed.
  HRESULT ReadBackBuffer(const RECT& Area, DWORD* pPixels);
  // Writes A8R8G8B8 pixels (top row first, rows packed) into a rectangle of the back buffer.
  HRESULT WriteBackBuffer(const RECT& Area, const DWORD* pPixels);
  const D3DPRESENT_PARAMETERS& PresentationParameters() const { return m_Params; }

  // ---- For the device's resources and state blocks ----
  // False when the device window is gone: GL calls then must not be made.
  bool MakeContextCurrent() { return MakeCurrent(); }
  // Resources count themselves in and out; Reset refuses while default-pool ones live.
  void CountResource(D3DPOOL Pool, int nDelta);
  const GLDeviceState9& CurrentState() const { return m_State; }

  // ---- Life cycle (GLDevice9.cpp) ----
  HRESULT QueryInterface(REFIID riid, void** ppvObject) override { return QueryFor(riid, ppvObject, {}); }
  HRESULT TestCooperativeLevel() override;
  UINT GetAvailableTextureMem() override;
  HRESULT EvictManagedResources() override;
  HRESULT GetDirect3D(IDirect3D9** ppD3D9) override;
  HRESULT GetDeviceCaps(D3DCAPS9* pCaps) override;
  HRESULT GetDisplayMode(UINT iSwapChain, D3DDISPLAYMODE* pMode) override;
  HRESULT GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* pParameters) override;
  HRESULT SetCursorProperties(UINT XHotSpot, UINT YHotSpot, IDirect3DSurface9* pCursorBitmap) override;
  void SetCursorPosition(int X, int Y, DWORD Flags) override;
  BOOL ShowCursor(BOOL bShow) override;
  HRESULT SetDialogBoxMode(BOOL bEnableDialogs) override;
  BOOL IsDialogBoxMode() const { return m_bDialogBoxMode; }
  // Shows each new picture of a video over the window of every device while no frame runs;
  // true while a video shows.
  static bool ShowVideoWhileIdle();
  // For tests: the pixel at a window point of every picture shown on the window.
  void WatchWindowPixel(int x, int y);
  void GetWatchedWindowPixel(DWORD* pdwPixel, UINT* pnShown) const;
  HRESULT Reset(D3DPRESENT_PARAMETERS* pPresentationParameters) override;
  HRESULT Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                  const RGNDATA* pDirtyRegion) override;
  HRESULT GetBackBuffer(UINT iSwapChain, UINT iBackBuffer, D3DBACKBUFFER_TYPE Type,
                        IDirect3DSurface9** ppBackBuffer) override;
  HRESULT CreateOffscreenPlainSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DPOOL Pool,
                                      IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle) override;
  HRESULT BeginScene() override;
  HRESULT EndScene() override;
  HRESULT Clear(DWORD Count, const D3DRECT* pRects, DWORD Flags, D3DCOLOR Color, float Z, DWORD Stencil) override;
  HRESULT SetViewport(const D3DVIEWPORT9* pViewport) override;
  HRESULT GetViewport(D3DVIEWPORT9* pViewport) override;

  // ---- Drawing (GLDevice9States.cpp, GLDevice9Draw.cpp, GLDevice9Surfaces.cpp) ----
  HRESULT CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                        IDirect3DTexture9** ppTexture, HANDLE* pSharedHandle) override;
  HRESULT CreateVertexBuffer(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool,
                             IDirect3DVertexBuffer9** ppVertexBuffer, HANDLE* pSharedHandle) override;
  HRESULT CreateIndexBuffer(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                            IDirect3DIndexBuffer9** ppIndexBuffer, HANDLE* pSharedHandle) override;
  HRESULT CreateRenderTarget(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample,
                             DWORD MultisampleQuality, BOOL Lockable, IDirect3DSurface9** ppSurface,
                             HANDLE* pSharedHandle) override;
  HRESULT CreateDepthStencilSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample,
                                    DWORD MultisampleQuality, BOOL Discard, IDirect3DSurface9** ppSurface,
                                    HANDLE* pSharedHandle) override;
  HRESULT UpdateSurface(IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect,
                        IDirect3DSurface9* pDestinationSurface, const POINT* pDestPoint) override;
  HRESULT UpdateTexture(IDirect3DBaseTexture9* pSourceTexture, IDirect3DBaseTexture9* pDestinationTexture) override;
  HRESULT GetRenderTargetData(IDirect3DSurface9* pRenderTarget, IDirect3DSurface9* pDestSurface) override;
  HRESULT GetFrontBufferData(UINT iSwapChain, IDirect3DSurface9* pDestSurface) override;
  HRESULT StretchRect(IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect, IDirect3DSurface9* pDestSurface,
                      const RECT* pDestRect, D3DTEXTUREFILTERTYPE Filter) override;
  HRESULT ColorFill(IDirect3DSurface9* pSurface, const RECT* pRect, D3DCOLOR color) override;
  HRESULT SetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9* pRenderTarget) override;
  HRESULT GetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9** ppRenderTarget) override;
  HRESULT SetDepthStencilSurface(IDirect3DSurface9* pNewZStencil) override;
  HRESULT GetDepthStencilSurface(IDirect3DSurface9** ppZStencilSurface) override;
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) override;
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE State, D3DMATRIX* pMatrix) override;
  HRESULT MultiplyTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) override;
  HRESULT SetMaterial(const D3DMATERIAL9* pMaterial) override;
  HRESULT GetMaterial(D3DMATERIAL9* pMaterial) override;
  HRESULT SetLight(DWORD Index, const D3DLIGHT9* pLight) override;
  HRESULT GetLight(DWORD Index, D3DLIGHT9* pLight) override;
  HRESULT LightEnable(DWORD Index, BOOL Enable) override;
  HRESULT GetLightEnable(DWORD Index, BOOL* pEnable) override;
  HRESULT SetClipPlane(DWORD Index, const float* pPlane) override;
  HRESULT GetClipPlane(DWORD Index, float* pPlane) override;
  HRESULT SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) override;
  HRESULT GetRenderState(D3DRENDERSTATETYPE State, DWORD* pValue) override;
  HRESULT CreateStateBlock(D3DSTATEBLOCKTYPE Type, IDirect3DStateBlock9** ppSB) override;
  HRESULT BeginStateBlock() override;
  HRESULT EndStateBlock(IDirect3DStateBlock9** ppSB) override;
  HRESULT GetTexture(DWORD Stage, IDirect3DBaseTexture9** ppTexture) override;
  HRESULT SetTexture(DWORD Stage, IDirect3DBaseTexture9* pTexture) override;
  HRESULT GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* pValue) override;
  HRESULT SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) override;
  HRESULT GetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD* pValue) override;
  HRESULT SetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value) override;
  HRESULT ValidateDevice(DWORD* pNumPasses) override;
  HRESULT SetScissorRect(const RECT* pRect) override;
  HRESULT GetScissorRect(RECT* pRect) override;
  HRESULT SetSoftwareVertexProcessing(BOOL bSoftware) override;
  BOOL GetSoftwareVertexProcessing() override;
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT StartVertex, UINT PrimitiveCount) override;
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE PrimitiveType, INT BaseVertexIndex, UINT MinVertexIndex,
                               UINT NumVertices, UINT startIndex, UINT primCount) override;
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT PrimitiveCount, const void* pVertexStreamZeroData,
                          UINT VertexStreamZeroStride) override;
  HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT MinVertexIndex, UINT NumVertices,
                                 UINT PrimitiveCount, const void* pIndexData, D3DFORMAT IndexDataFormat,
                                 const void* pVertexStreamZeroData, UINT VertexStreamZeroStride) override;
  HRESULT SetFVF(DWORD FVF) override;
  HRESULT GetFVF(DWORD* pFVF) override;
  HRESULT SetVertexShader(IDirect3DVertexShader9* pShader) override;
  HRESULT GetVertexShader(IDirect3DVertexShader9** ppShader) override;
  HRESULT SetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9* pStreamData, UINT OffsetInBytes,
                          UINT Stride) override;
  HRESULT GetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9** ppStreamData, UINT* pOffsetInBytes,
                          UINT* pStride) override;
  HRESULT SetIndices(IDirect3DIndexBuffer9* pIndexData) override;
  HRESULT GetIndices(IDirect3DIndexBuffer9** ppIndexData) override;
  HRESULT SetPixelShader(IDirect3DPixelShader9* pShader) override;
  HRESULT GetPixelShader(IDirect3DPixelShader9** ppShader) override;

private:
  enum class LossState { None, Lost, NotReset };

  GLDevice9(IDirect3D9* pD3D, HWND hFocusWindow, DWORD dwBehaviorFlags);
  ~GLDevice9() override;

  // Completes zero sizes and the format from the window and applies the window mode.
  HRESULT AdoptPresentationParameters(D3DPRESENT_PARAMETERS* pParams);
  bool CreateContext();
  // Presents wait for the display's refresh unless the parameters ask for at once; where the swap
  // does not wait, the pacer does.
  void ApplySwapInterval();
  bool CreateFrameBuffer();
  void DestroyFrameBuffer();
  // False when the device window is gone: GL calls then must not be made.
  bool MakeCurrent();
  void ResetViewport();

  // Drawing objects of the GL context, made on the first draw.
  void PrepareDrawing();
  void ReleaseDrawingObjects();
  // Direct3D's states after creation and Reset, and the GL state that follows them.
  void RestoreDefaultStates();
  // Sends the depth, stencil, blend, cull, fill, scissor and colour-write states to GL.
  void ApplyRasterState();
  void ApplySamplerState(DWORD dwSampler);
  void BindStageTextures();
  // Points the vertex attributes at vertices of the format in the bound array buffer, advancing
  // per vertex or, for points drawn as quads, per instance.
  void SetVertexAttributes(const GLVertexFormat& Format, unsigned int nBuffer, size_t uBase, UINT nStride,
                           bool bPerInstance = false);
  // Point lists drawn as quads, point lists as GL points (indexed), point-filled triangles, or none.
  GLFixedFunction::PointMode PointModeOf(D3DPRIMITIVETYPE Type, bool bQuads) const;
  // Everything before a draw: false when nothing is to be drawn.
  bool BeginDraw(const GLVertexFormat& Format, D3DPRIMITIVETYPE Type, bool bQuads);
  // Each point from uFirst on as a screen-aligned quad of its size, so no size limit of GL
  // points applies.
  void DrawPointQuads(const GLVertexFormat& Format, unsigned int nBuffer, size_t uFirst, UINT nStride, UINT nPoints);
  void LogDraw(UINT nPrimitives) {
    if (m_pDrawLog) m_pDrawLog->push_back(nPrimitives);
  }
  HRESULT DrawFromMemory(D3DPRIMITIVETYPE Type, UINT nVertices, const void* pVertices, UINT nStride,
                         const void* pIndices, D3DFORMAT IndexFormat, UINT nIndices, UINT nMinIndex);
  // Vertices blended on the processor (vertex blending), drawn with an identity world.
  HRESULT DrawBlended(D3DPRIMITIVETYPE Type, const GLVertexFormat& Format, const BYTE* pVertices, UINT nStride,
                      UINT nVertices, const void* pIndices, D3DFORMAT IndexFormat, UINT nIndices);
  bool NeedsBlending(const GLVertexFormat& Format) const;
  // State changes and the parts of the pipeline they touch.
  void RenderStateChanged(DWORD dwState);
  void TransformChanged(DWORD dwState);

  IDirect3D9* m_pD3D;
  HWND m_hFocusWindow;
  DWORD m_dwBehaviorFlags;
  // The back buffer and the video over it on the window, then the buffers swapped.
  void ShowOnWindow(WindowObject* pWindow);
  bool ShowNewVideoPicture();
  void KeepWatchedPixel(int nWindowHeight);

  static std::vector<GLDevice9*> s_LiveDevices;
  bool m_bWatchWindow = false;
  POINT m_WatchPoint{};
  DWORD m_dwWatchedPixel = 0;
  UINT m_nWatchedShows = 0;
  D3DPRESENT_PARAMETERS m_Params{};
  BOOL m_bDialogBoxMode = FALSE;
  SDL_GLContext m_pContext = nullptr;
  unsigned int m_nFrameBuffer = 0;
  unsigned int m_nColourBuffer = 0;
  unsigned int m_nDepthStencilBuffer = 0;
  GLBackBuffer9 m_BackBuffer;
  GLDeviceState9 m_State;
  GLStateBlock9* m_pRecording = nullptr;
  int m_nDefaultPoolResources = 0;
  BOOL m_bSoftwareVertexProcessing = FALSE;
  std::unique_ptr<GLFixedFunction> m_pFixedFunction;
  std::unique_ptr<GLStreamBuffer> m_pVertexStream;
  std::unique_ptr<GLStreamBuffer> m_pIndexStream;
  std::unique_ptr<DirectShowVideoDrawer> m_pVideoDrawer;
  GLPresentPacer m_PresentPacer;
  bool m_bDrawingReady = false;
  bool m_bRasterDirty = true;
  bool m_abSamplerDirty[2] = {true, true};
  unsigned int m_anSamplers[2] = {0, 0};
  bool m_bTexturesDirty = true;
  unsigned int m_anBoundSerials[2] = {0, 0};
  // The vertex attributes as last pointed.
  unsigned int m_nAttribBuffer = 0;
  DWORD m_dwAttribFVF = 0xFFFFFFFF;
  UINT m_nAttribStride = 0;
  size_t m_uAttribBase = 0;
  DWORD m_dwEnabledAttribs = 0;
  DWORD m_dwPerInstanceAttribs = 0;
  std::vector<UINT>* m_pDrawLog = nullptr;
  bool m_bAttribPerInstance = false;
  bool m_bInScene = false;
  LossState m_LossState = LossState::None;
  UINT m_nLostReports = 0;
  UINT m_nResetCount = 0;
  std::vector<DWORD> m_CursorPixels;
  SIZE m_CursorSize{0, 0};
  POINT m_CursorHotSpot{0, 0};
};
