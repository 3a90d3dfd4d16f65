/*
 * Grows the pointer array by doubling (4 to 8 to 16), copying into a new heap block. ReleaseBlock
 * frees only a heap block and returns the list to its four inline slots, and TakeAll does the same
 * once it empties the list.
 */
#include "GameProgram/Sprite/XC_SpriteWorkList.h"

#include <algorithm>

XC_SpriteWorkList::~XC_SpriteWorkList() { ReleaseBlock(); }

void XC_SpriteWorkList::ReleaseBlock() {
  if (m_ppWork != m_pInline) delete[] m_ppWork;
  m_ppWork = m_pInline;
  m_nCapacity = XD_InlineCount;
}

void XC_SpriteWorkList::Grow() {
  const uint32_t nCapacity = m_nCapacity * 2;
  auto* ppWork = new XC_SpriteWorkBase*[nCapacity];
  std::copy(begin(), end(), ppWork);
  ReleaseBlock();
  m_ppWork = ppWork;
  m_nCapacity = nCapacity;
}

void XC_SpriteWorkList::push_back(XC_SpriteWorkBase* pWork) {
  if (m_nCount == m_nCapacity) Grow();
  m_ppWork[m_nCount++] = pWork;
}

void XC_SpriteWorkList::erase(size_t i) {
  std::copy(m_ppWork + i + 1, m_ppWork + m_nCount, m_ppWork + i);
  --m_nCount;
}

std::vector<XC_SpriteWorkBase*> XC_SpriteWorkList::TakeAll() {
  std::vector<XC_SpriteWorkBase*> Works(begin(), end());
  m_nCount = 0;
  ReleaseBlock();
  return Works;
}
