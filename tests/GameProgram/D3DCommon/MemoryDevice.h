// A device in memory for tests that look at what a caller hands the device: textures and vertex
// buffers are plain memory, state blocks log when they are captured and applied, each draw keeps
// a copy of the vertices it drew, and every depth clear is counted.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/GameProgram/D3DCommon/NullDevice.h"

namespace MemoryDeviceParts {

// IUnknown for objects the test owns: counting is not needed.
template <class Interface>
class Owned : public Interface {
public:
  // QueryInterface always fails with E_NOINTERFACE, and AddRef and Release always return 1 and
  // never delete. The object lives as long as whoever holds it: for the objects MemoryDevice
  // makes, that is its vectors of unique_ptr.
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
};

// Gives every resource the same answers: GetDevice reports E_NOTIMPL, the priority is always 0,
// and PreLoad does nothing.
template <class Interface>
class Resource : public Owned<Interface> {
public:
  HRESULT GetDevice(IDirect3DDevice9**) override { return E_NOTIMPL; }
  DWORD SetPriority(DWORD) override { return 0; }
  DWORD GetPriority() override { return 0; }
  void PreLoad() override {}
};

// One level of 16-bit texels.
class Texture : public Resource<IDirect3DTexture9> {
public:
  // The texels start at zero, one WORD for each of width times height. The product is taken in
  // size_t so that large sizes do not wrap in UINT: for example 256 by 128 gives 32768 texels.
  Texture(UINT nWidth, UINT nHeight, D3DFORMAT Format) : m_nWidth(nWidth), m_nHeight(nHeight), m_Format(Format) {
    m_Texels.assign(static_cast<size_t>(nWidth) * nHeight, 0);
  }
  D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
  DWORD SetLOD(DWORD) override { return 0; }
  DWORD GetLOD() override { return 0; }
  // There is always exactly one level, because CreateTexture ignores the level count it is asked
  // for.
  DWORD GetLevelCount() override { return 1; }
  HRESULT SetAutoGenFilterType(D3DTEXTUREFILTERTYPE) override { return E_NOTIMPL; }
  D3DTEXTUREFILTERTYPE GetAutoGenFilterType() override { return D3DTEXF_NONE; }
  void GenerateMipSubLevels() override {}
  // The level index is ignored. The one level is described with the format and size given at
  // creation, and the pool is reported as managed.
  HRESULT GetLevelDesc(UINT, D3DSURFACE_DESC* pDesc) override {
    *pDesc = D3DSURFACE_DESC{m_Format, D3DRTYPE_SURFACE, 0, D3DPOOL_MANAGED, D3DMULTISAMPLE_NONE, 0, m_nWidth, m_nHeight};
    return S_OK;
  }
  HRESULT GetSurfaceLevel(UINT, IDirect3DSurface9**) override { return E_NOTIMPL; }
  // The level, rectangle and flags are ignored, so every lock gets the whole level from its first
  // texel. The pitch is width times 2 bytes, so a 64-wide texture gives 128. Writes stay in
  // m_Texels after UnlockRect, which is what Texel reads.
  HRESULT LockRect(UINT, D3DLOCKED_RECT* pLockedRect, const RECT*, DWORD) override {
    pLockedRect->Pitch = static_cast<INT>(m_nWidth * sizeof(WORD));
    pLockedRect->pBits = m_Texels.data();
    return S_OK;
  }
  HRESULT UnlockRect(UINT) override { return S_OK; }
  HRESULT AddDirtyRect(const RECT*) override { return S_OK; }

  // Reads row-major at y times width plus x. x must be below the width and y below the height.
  WORD Texel(UINT x, UINT y) const { return m_Texels[static_cast<size_t>(y) * m_nWidth + x]; }
  UINT Width() const { return m_nWidth; }

private:
  UINT m_nWidth;
  UINT m_nHeight;
  D3DFORMAT m_Format;
  std::vector<WORD> m_Texels;
};

class VertexBuffer : public Resource<IDirect3DVertexBuffer9> {
public:
  // Holds nLength bytes, all starting at zero.
  explicit VertexBuffer(UINT nLength) : m_Bytes(nLength, 0) {}
  D3DRESOURCETYPE GetType() override { return D3DRTYPE_VERTEXBUFFER; }
  // The offset, size and flags are ignored, so the pointer is always the start of the buffer.
  HRESULT Lock(UINT, UINT, void** ppbData, DWORD) override {
    *ppbData = m_Bytes.data();
    return S_OK;
  }
  HRESULT Unlock() override { return S_OK; }
  HRESULT GetDesc(D3DVERTEXBUFFER_DESC*) override { return E_NOTIMPL; }
  // DrawPrimitive copies the vertex bytes of each draw from here.
  const BYTE* Data() const { return m_Bytes.data(); }

private:
  std::vector<BYTE> m_Bytes;
};

class StateBlock : public Owned<IDirect3DStateBlock9> {
public:
  // pLog must outlive the block. MemoryDevice passes its own m_Log, so Capture and Apply lines
  // interleave with its Clear and Draw lines.
  StateBlock(std::vector<std::string>* pLog, std::string strName) : m_pLog(pLog), m_strName(std::move(strName)) {}
  HRESULT GetDevice(IDirect3DDevice9**) override { return E_NOTIMPL; }
  HRESULT Capture() override {
    m_pLog->push_back("Capture " + m_strName);
    return S_OK;
  }
  HRESULT Apply() override {
    m_pLog->push_back("Apply " + m_strName);
    return S_OK;
  }

private:
  // Not owned.
  std::vector<std::string>* m_pLog;
  std::string m_strName;
};

}  // namespace MemoryDeviceParts

// Overrides only the calls a test inspects. Each of these succeeds, and every other call keeps
// NullDevice's failing answer.
class MemoryDevice : public NullDevice {
public:
  // One DrawPrimitive: the bytes of its vertices.
  struct Draw {
    // Records the primitive type exactly as the caller passed it.
    D3DPRIMITIVETYPE Type;
    UINT nPrimitives;
    // A copy taken at draw time, so later writes to the buffer do not change it.
    std::vector<BYTE> Vertices;
  };

  // Every cap is zero except the maximum texture width and height, which both come from
  // m_dwMaxTextureSize. Set that field before the call to change the reported limit.
  HRESULT GetDeviceCaps(D3DCAPS9* pCaps) override {
    *pCaps = D3DCAPS9{};
    pCaps->MaxTextureWidth = pCaps->MaxTextureHeight = m_dwMaxTextureSize;
    return S_OK;
  }
  // The level count, usage and pool are ignored. The returned pointer stays valid as long as the
  // device lives, and LastTexture returns the newest texture.
  HRESULT CreateTexture(UINT Width, UINT Height, UINT, DWORD, D3DFORMAT Format, D3DPOOL, IDirect3DTexture9** ppTexture,
                        HANDLE*) override {
    m_Textures.push_back(std::make_unique<MemoryDeviceParts::Texture>(Width, Height, Format));
    *ppTexture = m_Textures.back().get();
    return S_OK;
  }
  // Usage, FVF and pool are ignored, and the buffer is owned by m_Buffers.
  HRESULT CreateVertexBuffer(UINT Length, DWORD, DWORD, D3DPOOL, IDirect3DVertexBuffer9** ppVertexBuffer,
                             HANDLE*) override {
    m_Buffers.push_back(std::make_unique<MemoryDeviceParts::VertexBuffer>(Length));
    *ppVertexBuffer = m_Buffers.back().get();
    return S_OK;
  }
  HRESULT BeginStateBlock() override { return S_OK; }
  // BeginStateBlock records nothing. Each EndStateBlock makes a new block named after how many
  // came before it, so the first is "block 0" and logs "Capture block 0".
  HRESULT EndStateBlock(IDirect3DStateBlock9** ppSB) override {
    m_StateBlocks.push_back(
        std::make_unique<MemoryDeviceParts::StateBlock>(&m_Log, "block " + std::to_string(m_StateBlocks.size())));
    *ppSB = m_StateBlocks.back().get();
    return S_OK;
  }
  // Flags are logged as a decimal number: D3DCLEAR_ZBUFFER alone logs "Clear 2", and with
  // D3DCLEAR_TARGET it logs "Clear 3".
  HRESULT Clear(DWORD, const D3DRECT*, DWORD Flags, D3DCOLOR, float, DWORD) override {
    m_Log.push_back("Clear " + std::to_string(Flags));
    return S_OK;
  }
  // Always 800 by 600 at the origin with depth 0 to 1, since SetViewport is left to fail in
  // NullDevice.
  HRESULT GetViewport(D3DVIEWPORT9* pViewport) override {
    *pViewport = D3DVIEWPORT9{0, 0, 800, 600, 0.0f, 1.0f};
    return S_OK;
  }
  HRESULT SetTexture(DWORD, IDirect3DBaseTexture9*) override { return S_OK; }
  HRESULT SetRenderState(D3DRENDERSTATETYPE, DWORD) override { return S_OK; }
  HRESULT SetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD) override { return S_OK; }
  // Only the magnification filter is kept: the last value set on any sampler wins. All other
  // sampler states are accepted and dropped.
  HRESULT SetSamplerState(DWORD, D3DSAMPLERSTATETYPE Type, DWORD Value) override {
    if (Type == D3DSAMP_MAGFILTER) m_dwMagFilter = Value;
    return S_OK;
  }
  HRESULT SetFVF(DWORD) override { return S_OK; }
  HRESULT SetPixelShader(IDirect3DPixelShader9*) override { return S_OK; }
  // The stream number and offset are ignored. The cast requires a buffer made by this device's
  // CreateVertexBuffer.
  HRESULT SetStreamSource(UINT, IDirect3DVertexBuffer9* pStreamData, UINT, UINT Stride) override {
    m_pStream = static_cast<MemoryDeviceParts::VertexBuffer*>(pStreamData);
    m_nStride = Stride;
    return S_OK;
  }
  // A triangle list uses 3 vertices per primitive, and every other type is counted as a strip or
  // fan, with count plus 2. For example, with stride 20, start 4 and 2 list triangles, 6 vertices
  // are copied from bytes 80 to 200. SetStreamSource must have been called first.
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT StartVertex, UINT PrimitiveCount) override {
    const UINT nVertices = PrimitiveType == D3DPT_TRIANGLELIST ? PrimitiveCount * 3 : PrimitiveCount + 2;
    const BYTE* pFirst = m_pStream->Data() + static_cast<size_t>(StartVertex) * m_nStride;
    m_Draws.push_back(Draw{PrimitiveType, PrimitiveCount, std::vector<BYTE>(pFirst, pFirst + nVertices * m_nStride)});
    m_Log.push_back("Draw " + std::to_string(PrimitiveCount));
    return S_OK;
  }

  // At least one texture must have been created.
  MemoryDeviceParts::Texture* LastTexture() { return m_Textures.back().get(); }

  // These are public so a test can set a limit before a call and read results after it. m_Log
  // holds clears, draws and state block use in call order.
  DWORD m_dwMaxTextureSize = 4096;
  DWORD m_dwMagFilter = 0;
  std::vector<std::string> m_Log;
  std::vector<Draw> m_Draws;

private:
  // Owning the objects here keeps every raw pointer handed out valid until the device is
  // destroyed.
  std::vector<std::unique_ptr<MemoryDeviceParts::Texture>> m_Textures;
  std::vector<std::unique_ptr<MemoryDeviceParts::VertexBuffer>> m_Buffers;
  std::vector<std::unique_ptr<MemoryDeviceParts::StateBlock>> m_StateBlocks;
  // Null until SetStreamSource is called.
  MemoryDeviceParts::VertexBuffer* m_pStream = nullptr;
  UINT m_nStride = 0;
};
