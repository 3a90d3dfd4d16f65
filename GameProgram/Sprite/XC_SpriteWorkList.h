// The works a sprite lists, in order.  The first few pointers live in the list itself: a sprite
// with a handful of works reads them from its own cache lines, not from a block of their own
// elsewhere in the heap, one load fewer in the chain from a timer to its works every frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class XC_SpriteWorkBase;

class XC_SpriteWorkList {
public:
  XC_SpriteWorkList() = default;
  ~XC_SpriteWorkList();
  XC_SpriteWorkList(const XC_SpriteWorkList&) = delete;
  XC_SpriteWorkList& operator=(const XC_SpriteWorkList&) = delete;

  size_t size() const { return m_nCount; }
  bool empty() const { return m_nCount == 0; }
  XC_SpriteWorkBase* operator[](size_t i) const { return m_ppWork[i]; }
  XC_SpriteWorkBase* const* begin() const { return m_ppWork; }
  XC_SpriteWorkBase* const* end() const { return m_ppWork + m_nCount; }

  void push_back(XC_SpriteWorkBase* pWork);
  // Keeps the order of the others.
  void erase(size_t i);
  // Hands every work over; the list is left empty.
  std::vector<XC_SpriteWorkBase*> TakeAll();

private:
  static constexpr uint32_t XD_InlineCount = 4;

  void Grow();
  void ReleaseBlock();

  XC_SpriteWorkBase** m_ppWork = m_pInline;
  uint32_t m_nCount = 0;
  uint32_t m_nCapacity = XD_InlineCount;
  XC_SpriteWorkBase* m_pInline[XD_InlineCount] = {};
};
