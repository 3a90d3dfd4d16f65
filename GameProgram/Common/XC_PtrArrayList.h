// A growable array of pointers.  The list does not own what it points to.
#pragma once

#include <cstring>
#include <new>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "Platform/Win32/Windows.h"

template <class T>
class XC_PtrArrayList {
public:
  XC_PtrArrayList()
      : m_ppArray(new T*[XD_InitialCapacity]),
        m_dwCount(0),
        m_dwCapacity(XD_InitialCapacity),
        m_dwElementSize(sizeof(T*)) {}
  virtual ~XC_PtrArrayList() { delete[] m_ppArray; }
  XC_PtrArrayList(const XC_PtrArrayList&) = delete;
  XC_PtrArrayList& operator=(const XC_PtrArrayList&) = delete;

  // Doubles the capacity when full; the list is unchanged when that cannot be allocated.
  HRESULT Add(T* pItem) {
    if (m_dwCount + 1 > m_dwCapacity) {
      if (m_dwCapacity > 0x7FFFFFFFu / m_dwElementSize) return E_OUTOFMEMORY;
      T** ppLarger = new (std::nothrow) T*[m_dwCapacity * 2];
      if (!ppLarger) return E_OUTOFMEMORY;
      std::memcpy(ppLarger, m_ppArray, m_dwCount * sizeof(T*));
      delete[] m_ppArray;
      m_ppArray = ppLarger;
      m_dwCapacity *= 2;
    }
    m_ppArray[m_dwCount++] = pItem;
    return S_OK;
  }

  // Moves the later pointers down by one; the caller frees the object.
  HRESULT RemoveAt(DWORD dwIndex) {
    if (!XC_ASSERT(dwIndex < m_dwCount)) return E_FAIL;
    std::memmove(m_ppArray + dwIndex, m_ppArray + dwIndex + 1, (m_dwCount - dwIndex - 1) * sizeof(T*));
    --m_dwCount;
    return S_OK;
  }

  DWORD Count() const { return m_dwCount; }
  DWORD GetCapacity() const { return m_dwCapacity; }
  // Null past the end.
  T* GetPtr(DWORD dwIndex) const { return XC_ASSERT(dwIndex < m_dwCount) ? m_ppArray[dwIndex] : nullptr; }

private:
  static constexpr DWORD XD_InitialCapacity = 16;

  T** m_ppArray;
  DWORD m_dwCount;
  DWORD m_dwCapacity;
  DWORD m_dwElementSize;
};
