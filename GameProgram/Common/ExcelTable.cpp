#include "GameProgram/Common/ExcelTable.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/TextFile.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

// The code page's lead bytes, asked once rather than for every byte of every table.
std::array<bool, 256> MakeLeadBytes() {
  std::array<bool, 256> Lead{};
  // No lead byte below 0x80: plain text is read without asking the code page.
  for (int ch = 0x80; ch < 0x100; ++ch) Lead[ch] = IsDBCSLeadByte(static_cast<BYTE>(ch));
  return Lead;
}

const std::array<bool, 256> g_ExcelLeadBytes = MakeLeadBytes();

// Bytes of the character at p: a Big5 pair is passed over whole, so a second byte equal to the
// separator never splits a cell.
size_t CharLength(const char* p) { return (g_ExcelLeadBytes[static_cast<BYTE>(*p)] && p[1]) ? 2 : 1; }

// Whether a byte of [p, pEnd) is 0x80 or above: without one no pair can hide a separator.
bool HasHighByte(const char* p, const char* pEnd) {
  BYTE chAll = 0;
  for (; p < pEnd; ++p) chAll |= static_cast<BYTE>(*p);
  return chAll & 0x80;
}

constexpr uint64_t XD_HighBits = 0x8080808080808080ull;

// 0x80 in each byte of the word equal to ch, 0 in the others (exact: no carry crosses a byte).
uint64_t EqualBytes(uint64_t qwWord, char ch) {
  constexpr uint64_t XD_LowBits = 0x7F7F7F7F7F7F7F7Full;
  const uint64_t qwDiffer = qwWord ^ (0x0101010101010101ull * static_cast<BYTE>(ch));
  return ~(((qwDiffer & XD_LowBits) + XD_LowBits) | qwDiffer | XD_LowBits);
}

// Calls onSeparator with each separator in [p, pEnd), from a cell start, that is a character of
// its own, until it gives false; false then.  The line ends at pEnd, so a lead byte there stands
// alone.  Bytes below 0x80 are characters of their own: they are looked at eight at a time, up to
// the first byte of 0x80 or more, which is stepped over with its pair.  A table's load cuts every
// row here: its numbers and plain texts a word at a time, not a byte at a time.
template <class OnSeparator>
bool ForEachSeparator(const char* p, const char* pEnd, char chSymbol, OnSeparator onSeparator) {
  while (p < pEnd) {
    if (pEnd - p >= 8) {
      uint64_t qwWord;
      std::memcpy(&qwWord, p, sizeof(qwWord));
      const uint64_t qwHigh = qwWord & XD_HighBits;
      // The bytes before the first high one, or all eight.
      const uint64_t qwPlain = qwHigh ? (qwHigh & (0 - qwHigh)) - 1 : ~uint64_t{0};
      for (uint64_t qwFound = EqualBytes(qwWord, chSymbol) & qwPlain; qwFound; qwFound &= qwFound - 1) {
        if (!onSeparator(p + std::countr_zero(qwFound) / 8)) return false;
      }
      if (!qwHigh) {
        p += 8;
        continue;
      }
      p += std::countr_zero(qwHigh) / 8;
    }
    if (*p == chSymbol) {
      if (!onSeparator(p)) return false;
      ++p;
      continue;
    }
    p += g_ExcelLeadBytes[static_cast<BYTE>(*p)] && p + 1 < pEnd ? 2 : 1;
  }
  return true;
}

// The first separator in [p, pEnd), from a cell start, that is a character of its own; null when
// there is none.
const char* FindSeparator(const char* p, const char* pEnd, char chSymbol) {
  const char* pFound = nullptr;
  ForEachSeparator(p, pEnd, chSymbol, [&pFound](const char* pSeparator) {
    pFound = pSeparator;
    return false;
  });
  return pFound;
}

// A cell that reads back as it was written: neither separator nor line break inside.
bool IsPlainCell(const char* szCell, char chSymbol) {
  const size_t nLength = std::strlen(szCell);
  if (!HasHighByte(szCell, szCell + nLength)) {
    const char szStops[] = {chSymbol, '\r', '\n', 0};
    return szCell[std::strcspn(szCell, szStops)] == 0;
  }
  for (const char* p = szCell; *p; p += CharLength(p)) {
    if (*p == chSymbol || *p == '\r' || *p == '\n') return false;
  }
  return true;
}

// An empty line reads as no line at all, so an empty name or a lone empty cell is written as one
// separator: the name stops there, and a line of one column keeps its first cell.
std::string NonEmptyLine(std::string strLine, char chSymbol) {
  if (strLine.empty()) strLine = chSymbol;
  return strLine;
}

std::string JoinRow(const CExcelRow& row, char chSymbol, bool* pbPlain) {
  std::string strLine;
  *pbPlain = true;
  for (int i = 0; i < row.GetCount(); ++i) {
    if (i) strLine += chSymbol;
    strLine += row.GetItem(i);
    *pbPlain = *pbPlain && IsPlainCell(row.GetItem(i), chSymbol);
  }
  return NonEmptyLine(std::move(strLine), chSymbol);
}

}  // namespace

CExcelTable::~CExcelTable() { delete m_pColumnName; }

HRESULT CExcelTable::ParseTable(const std::vector<char*>* pLineListObj, char chSymbol) {
  if (!XC_ASSERT(pLineListObj->size() >= 2)) return E_FAIL;
  char* pName = (*pLineListObj)[0];
  for (size_t i = 0; pName[i]; i += CharLength(pName + i)) {
    XC_ASSERT(pName[i] != '"');
    if (pName[i] == chSymbol) pName[i] = 0;
  }
  m_strName = pName;

  char* pLine = (*pLineListObj)[1];
  m_nColumnCount = CountColumns(pLine, chSymbol);
  delete m_pColumnName;
  m_pColumnName = new CExcelRow(static_cast<int>(m_nColumnCount), nullptr);
  XC_FAILED_RETURN(ParseRow( m_pColumnName , pLine , chSymbol ));
  m_ColumnNameIndex.Build(m_pColumnName);
  for (size_t n = 2; n < pLineListObj->size(); ++n) {
    CExcelRow* pRow = AddRow();
    pLine = (*pLineListObj)[n];
    XC_FAILED_RETURN(ParseRow( pRow , pLine , chSymbol ));
  }
  return S_OK;
}

const char* CExcelTable::GetColumnName(int nIndex) const {
  if (!XC_ASSERT(m_pColumnName && nIndex >= 0 && nIndex < GetColumnCount())) return nullptr;
  return m_pColumnName->GetItem(nIndex);
}

CExcelRow* CExcelTable::GetRow(int nIndex) const {
  if (!XC_ASSERT(nIndex >= 0 && nIndex < GetRowCount())) return nullptr;
  return m_RowList[nIndex].get();
}

CExcelRow* CExcelTable::AddRow() {
  m_RowList.push_back(std::make_unique<CExcelRow>(static_cast<int>(m_nColumnCount), &m_ColumnNameIndex));
  return m_RowList.back().get();
}

HRESULT CExcelTable::SaveToTextFile(CTextFile* pTextFileObj, char chSymbol) const {
  if (!XC_ASSERT(pTextFileObj && m_pColumnName)) return E_FAIL;
  // A name that holds a separator, a header whose columns would count otherwise, or a cell with a
  // separator or a line break would read back as another table: refuse rather than write it.
  if (!XC_ASSERT(IsPlainCell(m_strName.GetString(), chSymbol))) return E_FAIL;
  bool bPlain = true;
  const std::string strHeader = JoinRow(*m_pColumnName, chSymbol, &bPlain);
  if (!XC_ASSERT(bPlain && CountColumns(strHeader.c_str(), chSymbol) == m_nColumnCount)) return E_FAIL;
  std::vector<std::string> lines = {NonEmptyLine(m_strName.GetString(), chSymbol), strHeader};
  for (const auto& pRow : m_RowList) {
    lines.push_back(JoinRow(*pRow, chSymbol, &bPlain));
    if (!XC_ASSERT(bPlain)) return E_FAIL;
  }
  // Two empty lines end the block.
  lines.resize(lines.size() + 2);
  for (const std::string& strLine : lines) XC_FAILED_RETURN(pTextFileObj->AddLine(strLine.c_str()));
  return S_OK;
}

unsigned int CExcelTable::CountColumns(const char* szHeader, char chSymbol) {
  const char* const pEnd = szHeader + std::strlen(szHeader);
  unsigned int nSeparators = 0;
  const char* p = szHeader;
  while (const char* pSeparator = FindSeparator(p, pEnd, chSymbol)) {
    // Two separators in a row end the header.
    if (nSeparators > 0 && pSeparator == p) return nSeparators;
    ++nSeparators;
    p = pSeparator + 1;
  }
  const bool bEndsWithSeparator = nSeparators > 0 && p == pEnd;
  return (!*szHeader || bEndsWithSeparator) ? nSeparators : nSeparators + 1;
}

HRESULT CExcelTable::ParseRow(CExcelRow* pRow, char* pLine, char chSymbol) {
  pRow->ReferLine(pLine);
  char* const pEnd = pLine + std::strlen(pLine);
  // A quote is reported where it stands, on the walk a character at a time.
  if (std::memchr(pLine, '"', static_cast<size_t>(pEnd - pLine))) return ParseRowByCharacter(pRow, pLine, chSymbol);
  unsigned int nColumnCount = 0;
  char* pCell = pLine;
  const bool bAllSeparators = ForEachSeparator(pLine, pEnd, chSymbol, [&](const char* pFound) {
    char* pSeparator = pLine + (pFound - pLine);
    *pSeparator = 0;
    pRow->ReferItem(static_cast<int>(nColumnCount++), pCell);
    pCell = pSeparator + 1;
    return nColumnCount != m_nColumnCount;
  });
  if (!bAllSeparators) return S_OK;
  return EndRow(pRow, nColumnCount, pCell);
}

HRESULT CExcelTable::ParseRowByCharacter(CExcelRow* pRow, char* pLine, char chSymbol) {
  unsigned int nColumnCount = 0;
  char* pCell = pLine;
  for (size_t i = 0; pLine[i]; i += CharLength(pLine + i)) {
    XC_ASSERT(pLine[i] != '"');
    if (pLine[i] != chSymbol) continue;
    pLine[i] = 0;
    pRow->ReferItem(static_cast<int>(nColumnCount++), pCell);
    if (nColumnCount == m_nColumnCount) return S_OK;
    pCell = pLine + i + 1;
  }
  return EndRow(pRow, nColumnCount, pCell);
}

// The rest of the line is the last cell, which must complete the columns.
HRESULT CExcelTable::EndRow(CExcelRow* pRow, unsigned int nColumnCount, char* pCell) {
  if (nColumnCount < m_nColumnCount) pRow->ReferItem(static_cast<int>(nColumnCount), pCell);
  ++nColumnCount;
  if (!XC_ASSERT(nColumnCount == m_nColumnCount)) return E_FAIL;
  return S_OK;
}
