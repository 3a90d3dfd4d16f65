// The bytes of a vertex or index buffer: a copy in memory that Lock hands out (so reading a
// locked buffer gives back what was written) and a GL buffer object brought up to date with the
// written ranges before a draw reads it.
#pragma once

#include <vector>

#include "Platform/Direct3D9/D3D9Types.h"

class GLDevice9;

class GLBufferData {
public:
  // Default-pool buffers are counted by the device (Reset refuses while any live).
  GLBufferData(GLDevice9& Device, UINT nSize, D3DPOOL Pool);
  ~GLBufferData();
  GLBufferData(const GLBufferData&) = delete;
  GLBufferData& operator=(const GLBufferData&) = delete;

  // Direct3D's Lock: offset and size 0 is the whole buffer; locks may nest.
  HRESULT Lock(UINT nOffset, UINT nSize, void** ppData, DWORD dwFlags);
  HRESULT Unlock();

  UINT Size() const { return static_cast<UINT>(m_Bytes.size()); }
  const BYTE* Bytes() const { return m_Bytes.data(); }
  // The GL buffer with every written range uploaded; needs the device's context.
  unsigned int GLBuffer(unsigned int nTarget);

private:
  GLDevice9& m_Device;
  D3DPOOL m_Pool;
  std::vector<BYTE> m_Bytes;
  UINT m_nLocks = 0;
  UINT m_nDirtyBegin = 0;
  UINT m_nDirtyEnd = 0;
  unsigned int m_nBuffer = 0;
  bool m_bCreated = false;
};
