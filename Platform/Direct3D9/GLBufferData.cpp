#include "Platform/Direct3D9/GLBufferData.h"

#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

#include <algorithm>

#include "Platform/Direct3D9/GLDevice9.h"

GLBufferData::GLBufferData(GLDevice9& Device, UINT nSize, D3DPOOL Pool)
    : m_Device(Device), m_Pool(Pool), m_pBytes(static_cast<BYTE*>(std::calloc(nSize, 1))),
      m_nSize(m_pBytes ? nSize : 0) {
  m_Device.CountResource(m_Pool, 1);
}

GLBufferData::~GLBufferData() {
  m_Device.CountResource(m_Pool, -1);
  if (m_nBuffer != 0 && m_Device.MakeContextCurrent()) glDeleteBuffers(1, &m_nBuffer);
}

HRESULT GLBufferData::Lock(UINT nOffset, UINT nSize, void** ppData, DWORD dwFlags) {
  if (!ppData) return D3DERR_INVALIDCALL;
  const UINT nTotal = Size();
  if (nOffset > nTotal || nSize > nTotal - nOffset) return D3DERR_INVALIDCALL;
  const UINT nEnd = nSize == 0 ? nTotal : nOffset + nSize;
  if (!(dwFlags & D3DLOCK_READONLY) && nEnd > nOffset) {
    if (m_nDirtyBegin == m_nDirtyEnd) {
      m_nDirtyBegin = nOffset;
      m_nDirtyEnd = nEnd;
    } else {
      m_nDirtyBegin = std::min(m_nDirtyBegin, nOffset);
      m_nDirtyEnd = std::max(m_nDirtyEnd, nEnd);
    }
  }
  ++m_nLocks;
  *ppData = m_pBytes.get() + nOffset;
  return D3D_OK;
}

HRESULT GLBufferData::Unlock() {
  if (m_nLocks == 0) return D3DERR_INVALIDCALL;
  --m_nLocks;
  return D3D_OK;
}

unsigned int GLBufferData::GLBuffer(unsigned int nTarget) {
  if (m_nBuffer == 0) glGenBuffers(1, &m_nBuffer);
  glBindBuffer(nTarget, m_nBuffer);
  if (!m_bCreated) {
    glBufferData(nTarget, static_cast<GLsizeiptr>(m_nSize), m_pBytes.get(), GL_DYNAMIC_DRAW);
    m_bCreated = true;
  } else if (m_nDirtyEnd > m_nDirtyBegin) {
    glBufferSubData(nTarget, m_nDirtyBegin, m_nDirtyEnd - m_nDirtyBegin, m_pBytes.get() + m_nDirtyBegin);
  }
  m_nDirtyBegin = m_nDirtyEnd = 0;
  return m_nBuffer;
}
