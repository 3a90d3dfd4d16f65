// A fixed pool of records with in-use flags: New hands out a free slot (searching from the last
// one handed out) filled with the template record, Delete frees one.  Nothing is allocated.
#pragma once

#include <functional>
#include <stdexcept>

#include "Platform/Win32/Windows.h"

template <class T, DWORD dwSize>
class CRecyclingArray {
public:
  CRecyclingArray() : m_dwUsedCount(0), m_aElements{}, m_abInUse{}, m_dwLastNew(0), m_NewTemplate{} {}

  T* New() {
    if (m_dwUsedCount >= dwSize) throw std::out_of_range("CRecyclingArray::New: too many objects!");
    DWORD i = m_dwLastNew;
    for (DWORD dwTried = 0; m_abInUse[i] && dwTried < dwSize; ++dwTried) i = (i + 1) % dwSize;
    if (m_abInUse[i]) throw std::logic_error("TArrayElement::New(): internal logic error.");
    m_aElements[i] = m_NewTemplate;
    ++m_dwUsedCount;
    m_abInUse[i] = TRUE;
    m_dwLastNew = i;
    return &m_aElements[i];
  }
  // 1 when freed; 0 for an empty pool, a record outside it or a slot already free.
  BOOL Delete(T* pElement) {
    const std::less<const T*> Before;
    if (m_dwUsedCount == 0 || Before(pElement, m_aElements) || !Before(pElement, m_aElements + dwSize)) return FALSE;
    const DWORD i = static_cast<DWORD>(pElement - m_aElements);
    if (!m_abInUse[i]) return FALSE;
    m_abInUse[i] = FALSE;
    --m_dwUsedCount;
    return TRUE;
  }
  void DeleteAll() {
    for (BOOL& bInUse : m_abInUse) bInUse = FALSE;
    m_dwUsedCount = 0;
    m_dwLastNew = 0;
  }
  DWORD GetUsedCount() const { return m_dwUsedCount; }
  BOOL IsAlive(DWORD dwIndex) const { return m_abInUse[dwIndex]; }
  T& GetAt(DWORD dwIndex) { return m_aElements[dwIndex]; }
  const T& GetAt(DWORD dwIndex) const { return m_aElements[dwIndex]; }
  static constexpr DWORD GetTotalSize() { return dwSize; }

private:
  DWORD m_dwUsedCount;
  T m_aElements[dwSize];
  BOOL m_abInUse[dwSize];
  DWORD m_dwLastNew;
  T m_NewTemplate;
};
