#include "GameProgram/Common/ExcelColumnNameIndex.h"

#include "GameProgram/Common/ExcelRow.h"

void CExcelColumnNameIndex::Build(const CExcelRow* pHeader) {
  m_pHeader = pHeader;
  m_NameMap.clear();
  for (int i = 0; pHeader && i < pHeader->GetCount(); ++i) m_NameMap[EasyString(pHeader->GetItem(i))] = i;
}

int CExcelColumnNameIndex::GetColumnIndex(const char* szName) const {
  if (!szName) return -1;
  const auto it = m_NameMap.find(EasyString(szName));
  return it == m_NameMap.end() ? -1 : it->second;
}

std::string CExcelColumnNameIndex::GetColumnNamesText() const {
  const int nCount = m_pHeader ? m_pHeader->GetCount() : 0;
  if (nCount < 2) return std::string();
  const std::string strFirst = m_pHeader->GetItem(0);
  if (nCount == 2) return strFirst;
  return strFirst + " , ... , " + m_pHeader->GetItem(nCount - 1);
}
