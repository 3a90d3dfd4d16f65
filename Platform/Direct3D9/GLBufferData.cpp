/*
 * Keeps a buffer's bytes in zeroed memory and mirrors them lazily into a GL buffer object. Lock
 * hands out pointers into the memory copy and widens a single dirty byte range for every lock that
 * may write. GLBuffer must be called with the device's context current. The first time, it creates
 * the GL buffer from the whole copy; after that it uploads only the dirty range and then empties
 * it. The device counts each buffer by its pool from construction to destruction.
 */
#include "Platform/Direct3D9/GLBufferData.h"

#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

#include "Platform/Direct3D9/GLDevice9.h"

namespace {

// Two mebibytes, the huge-page size the advice below is aligned to.
constexpr uintptr_t kHugePage = 2u << 20;

// Zeroed bytes for a buffer.  A large one is marked for huge pages: a battle grid's vertices take
// a hundred megabytes, and first touching them a 4 KB page at a time cost more than writing them.
BYTE* AllocateZeroed(UINT nSize) {
  BYTE* pBytes = static_cast<BYTE*>(std::calloc(nSize, 1));
  // Only whole huge pages inside the block are advised: begin rounds up and end rounds down to 2
  // MiB. A block under 2 MiB never qualifies, and one under 4 MiB may not, depending on where it
  // starts.
  const uintptr_t nBegin = (reinterpret_cast<uintptr_t>(pBytes) + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t nEnd = (reinterpret_cast<uintptr_t>(pBytes) + nSize) & ~(kHugePage - 1);
  if (pBytes && nEnd > nBegin) madvise(reinterpret_cast<void*>(nBegin), nEnd - nBegin, MADV_HUGEPAGE);
  return pBytes;
}

}  // namespace

// When calloc fails the size is recorded as 0, so Lock refuses any nonzero range and an upload
// sends no bytes.
GLBufferData::GLBufferData(GLDevice9& Device, UINT nSize, D3DPOOL Pool)
    : m_Device(Device), m_Pool(Pool), m_pBytes(AllocateZeroed(nSize)),
      m_nSize(m_pBytes ? nSize : 0) {
  m_Device.CountResource(m_Pool, 1);
}

GLBufferData::~GLBufferData() {
  m_Device.CountResource(m_Pool, -1);
  // The GL buffer is deleted only if one was made and the device's context can be made current.
  if (m_nBuffer != 0 && m_Device.MakeContextCurrent()) glDeleteBuffers(1, &m_nBuffer);
}

HRESULT GLBufferData::Lock(UINT nOffset, UINT nSize, void** ppData, DWORD dwFlags) {
  if (!ppData) return D3DERR_INVALIDCALL;
  const UINT nTotal = Size();
  // Checked without adding offset and size, so large values cannot wrap: in a 100-byte buffer,
  // offset 10 allows sizes up to 90.
  if (nOffset > nTotal || nSize > nTotal - nOffset) return D3DERR_INVALIDCALL;
  // Size 0 runs from the offset to the end: Lock(40, 0) on 100 bytes marks bytes 40 to 100.
  const UINT nEnd = nSize == 0 ? nTotal : nOffset + nSize;
  if (!(dwFlags & D3DLOCK_READONLY) && nEnd > nOffset) {
    // An empty range is replaced rather than merged, so its leftover 0 bounds do not widen the new
    // one.
    if (m_nDirtyBegin == m_nDirtyEnd) {
      m_nDirtyBegin = nOffset;
      m_nDirtyEnd = nEnd;
    } else {
      // Separate writes merge into one span: writes to 0..16 and 64..80 mark 0..80, and the
      // untouched bytes between are uploaded too.
      m_nDirtyBegin = std::min(m_nDirtyBegin, nOffset);
      m_nDirtyEnd = std::max(m_nDirtyEnd, nEnd);
    }
  }
  // The count only lets Unlock pair with Lock; an open lock does not hold back GLBuffer's upload.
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
  // The range is emptied after the first upload as well, since glBufferData already sent every
  // byte.
  m_nDirtyBegin = m_nDirtyEnd = 0;
  return m_nBuffer;
}
