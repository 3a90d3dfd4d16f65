/*
 * Push makes the GL buffer on first use, then appends each block after the previous one at the
 * requested alignment. A block that does not fit reallocates the store (orphaning it) and restarts
 * at offset 0.
 */
#include "Platform/Direct3D9/GLStreamBuffer.h"

#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

#include <cstring>

GLStreamBuffer::~GLStreamBuffer() {
  if (m_nBuffer != 0) glDeleteBuffers(1, &m_nBuffer);
}

size_t GLStreamBuffer::Push(const void* pData, size_t uBytes, size_t uAlignment) {
  if (m_nBuffer == 0) glGenBuffers(1, &m_nBuffer);
  glBindBuffer(m_nTarget, m_nBuffer);
  if (uBytes > m_uSize) {
    // An oversized block doubles its own size: pushing 3000 bytes into 1024 gives 6000. Marking
    // the buffer full forces the reallocation below.
    m_uSize = uBytes * 2;
    m_uUsed = m_uSize;
  }
  size_t uOffset = (m_uUsed + uAlignment - 1) / uAlignment * uAlignment;
  // m_uUsed is 0 only before the first push, when no store exists yet.
  if (m_uUsed == 0 || uOffset + uBytes > m_uSize) {
    glBufferData(m_nTarget, static_cast<GLsizeiptr>(m_uSize), nullptr, GL_STREAM_DRAW);
    uOffset = 0;
  }
  void* pTarget = glMapBufferRange(m_nTarget, static_cast<GLintptr>(uOffset), static_cast<GLsizeiptr>(uBytes),
                                   GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
  if (pTarget) {
    std::memcpy(pTarget, pData, uBytes);
    glUnmapBuffer(m_nTarget);
  } else {
    glBufferSubData(m_nTarget, static_cast<GLintptr>(uOffset), static_cast<GLsizeiptr>(uBytes), pData);
  }
  m_uUsed = uOffset + uBytes;
  return uOffset;
}
