/*
 * Build only remembers the header row. The first GetColumnIndex sorts: it copies every name into
 * one buffer, orders the entries by name and, among equal names, by higher column, then keeps one
 * entry per name. The header must outlive the index and stay unchanged until Build is called
 * again. Example: id, hp, id at columns 0 to 2 sort to hp 1, id 2, id 0, and unique leaves hp 1
 * and id 2.
 */
#include "GameProgram/Common/ExcelColumnNameIndex.h"

#include <algorithm>
#include <cstring>

#include "GameProgram/Common/ExcelRow.h"

void CExcelColumnNameIndex::Build(const CExcelRow* pHeader) {
  m_pHeader = pHeader;
  m_bSorted = false;
}

void CExcelColumnNameIndex::Sort() const {
  m_bSorted = true;
  m_strNames.clear();
  m_NameList.clear();
  const int nCount = m_pHeader ? m_pHeader->GetCount() : 0;
  m_NameList.reserve(static_cast<size_t>(nCount));
  for (int i = 0; i < nCount; ++i) {
    const char* szName = m_pHeader->GetItem(i);
    const size_t nLength = std::strlen(szName);
    // The offset is read before the append, so it marks where this name starts.
    m_NameList.push_back({m_strNames.size(), nLength, i});
    m_strNames.append(szName, nLength);
  }
  // Among equal names the last column comes first and stays.
  std::sort(m_NameList.begin(), m_NameList.end(), [this](const XS_Entry& a, const XS_Entry& b) {
    const int nOrder = NameOf(a).compare(NameOf(b));
    return nOrder != 0 ? nOrder < 0 : a.nColumn > b.nColumn;
  });
  const auto itEnd = std::unique(m_NameList.begin(), m_NameList.end(),
                                 [this](const XS_Entry& a, const XS_Entry& b) { return NameOf(a) == NameOf(b); });
  m_NameList.erase(itEnd, m_NameList.end());
}

int CExcelColumnNameIndex::GetColumnIndex(const char* szName) const {
  if (!szName) return -1;
  if (!m_bSorted) Sort();
  const std::string_view strName(szName);
  const auto it = std::lower_bound(m_NameList.begin(), m_NameList.end(), strName,
                                   [this](const XS_Entry& entry, std::string_view str) { return NameOf(entry) < str; });
  // lower_bound finds the first name not less than szName, and only an exact match gives its
  // column.
  return it == m_NameList.end() || NameOf(*it) != strName ? -1 : it->nColumn;
}

std::string CExcelColumnNameIndex::GetColumnNamesText() const {
  const int nCount = m_pHeader ? m_pHeader->GetCount() : 0;
  if (nCount < 2) return std::string();
  const std::string strFirst = m_pHeader->GetItem(0);
  if (nCount == 2) return strFirst;
  return strFirst + " , ... , " + m_pHeader->GetItem(nCount - 1);
}
