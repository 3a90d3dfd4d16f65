// The bytes of a vertex or index buffer: a copy in memory that Lock hands out (so reading a
// locked buffer gives back what was written) and a GL buffer object brought up to date with the
// written ranges before a draw reads it.
#pragma once

#include <cstdlib>
#include <memory>

#include "Platform/Direct3D9/D3D9Types.h"

class GLDevice9;

class GLBufferData {
public:
  // Default-pool buffers are counted by the device (Reset refuses while any live).  The bytes start
  // zeroed; without memory for them the buffer holds none (IsAllocated).
  GLBufferData(GLDevice9& Device, UINT nSize, D3DPOOL Pool);
  ~GLBufferData();
  GLBufferData(const GLBufferData&) = delete;
  GLBufferData& operator=(const GLBufferData&) = delete;

  // Direct3D's Lock: offset and size 0 is the whole buffer; locks may nest.
  HRESULT Lock(UINT nOffset, UINT nSize, void** ppData, DWORD dwFlags);
  HRESULT Unlock();

  bool IsAllocated() const { return m_pBytes != nullptr; }
  UINT Size() const { return m_nSize; }
  const BYTE* Bytes() const { return m_pBytes.get(); }
  // The GL buffer with every written range uploaded; needs the device's context.
  unsigned int GLBuffer(unsigned int nTarget);

private:
  GLDevice9& m_Device;
  D3DPOOL m_Pool;
  struct XS_Free {
    void operator()(BYTE* p) const { std::free(p); }
  };
  // From calloc: a large buffer comes zeroed from the system, so a grid's hundred megabytes are not
  // cleared a second time before the caller fills them.  Freed with free.
  std::unique_ptr<BYTE[], XS_Free> m_pBytes;
  UINT m_nSize;
  UINT m_nLocks = 0;
  UINT m_nDirtyBegin = 0;
  UINT m_nDirtyEnd = 0;
  unsigned int m_nBuffer = 0;
  bool m_bCreated = false;
};
