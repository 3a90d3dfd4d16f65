#include "GameProgram/Common/ExcelFile.h"

#include <cstring>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/TextFile.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// The first CR or LF in [p, pEnd), or pEnd.
char* FindBreak(char* p, char* pEnd) {
  char* pLF = static_cast<char*>(std::memchr(p, '\n', static_cast<size_t>(pEnd - p)));
  if (!pLF) pLF = pEnd;
  char* pCR = static_cast<char*>(std::memchr(p, '\r', static_cast<size_t>(pLF - p)));
  return pCR ? pCR : pLF;
}

// Cuts the next block out of the buffer from *pdwPos: line breaks become NUL, and a run of four or
// more CR/LF bytes ends the block.  Gives the lines' starts.
std::vector<char*> ReadBlock(char* pBuf, DWORD dwSize, DWORD* pdwPos) {
  std::vector<char*> lines;
  char* p = pBuf + *pdwPos;
  char* const pEnd = pBuf + dwSize;
  while (p < pEnd && IsBreak(*p)) ++p;
  while (p < pEnd) {
    lines.push_back(p);
    p = FindBreak(p, pEnd);
    DWORD dwRun = 0;
    for (; p < pEnd && dwRun < 4 && IsBreak(*p); ++p, ++dwRun) *p = 0;
    if (dwRun == 4) break;
  }
  *pdwPos = static_cast<DWORD>(p - pBuf);
  return lines;
}

// The text the tables are cut from: the buffer handed over when its last line ends inside it (a
// line break there becomes the NUL), else a copy with a NUL behind it.
std::unique_ptr<BYTE[]> TextToCut(std::unique_ptr<BYTE[]> pOwned, const BYTE* pBuffer, DWORD dwSize) {
  if (pOwned && dwSize && IsBreak(static_cast<char>(pOwned[dwSize - 1]))) return pOwned;
  std::unique_ptr<BYTE[]> pCopy(new BYTE[static_cast<size_t>(dwSize) + 1]);
  if (dwSize) std::memcpy(pCopy.get(), pBuffer, dwSize);
  pCopy[dwSize] = 0;
  return pCopy;
}

HRESULT SaveLines(CTextFile& TextFileObj, char** ppBuffer, DWORD* pdwSize) {
  XC_FAILED_RETURN(TextFileObj.SaveToMemory( ppBuffer , pdwSize ));
  return S_OK;
}

}  // namespace

HRESULT CExcelFile::LoadCsvFromMemory(BYTE* pBuffer, DWORD dwSize, BOOL bManageMemory) {
  return LoadCsvFromMemory(pBuffer, dwSize, bManageMemory, ',');
}

HRESULT CExcelFile::LoadCsvFromMemory(BYTE* pBuffer, DWORD dwSize, BOOL bManageMemory, char chSymbol) {
  std::unique_ptr<BYTE[]> pOwned(bManageMemory ? pBuffer : nullptr);
  XC_FAILED_RETURN(ClearTable());
  if (!XC_ASSERT(pBuffer || dwSize == 0)) return E_FAIL;
  m_pText = TextToCut(std::move(pOwned), pBuffer, dwSize);
  DWORD dwPos = 0;
  while (dwPos < dwSize) {
    const std::vector<char*> lines = ReadBlock(reinterpret_cast<char*>(m_pText.get()), dwSize, &dwPos);
    if (lines.empty()) continue;
    std::unique_ptr<CExcelTable> pTable = std::make_unique<CExcelTable>();
    if (FAILED(pTable->ParseTable(&lines, chSymbol))) {
      XC_REPORT(nullptr);
      continue;
    }
    m_TableList.push_back(std::move(pTable));
  }
  return S_OK;
}

HRESULT CExcelFile::SaveCsvToMemory(BYTE** ppBuffer, DWORD* pdwSize) {
  CTextFile TextFileObj;
  for (const auto& pTable : m_TableList) XC_FAILED_RETURN(pTable->SaveToTextFile(&TextFileObj, ','));
  char* pText = nullptr;
  DWORD dwSize = 0;
  XC_FAILED_RETURN(SaveLines(TextFileObj, &pText, &dwSize));
  const std::unique_ptr<char[]> pTextOwned(pText);
  BYTE* pBuffer = new BYTE[dwSize ? dwSize : 1];
  if (dwSize) std::memcpy(pBuffer, pText, dwSize);
  *ppBuffer = pBuffer;
  *pdwSize = dwSize;
  return S_OK;
}

CExcelTable* CExcelFile::GetTable(int nIndex) const {
  if (!XC_ASSERT(nIndex >= 0 && nIndex < GetTableCount())) return nullptr;
  return m_TableList[nIndex].get();
}

HRESULT CExcelFile::ClearTable() {
  m_TableList.clear();
  m_pText.reset();
  return S_OK;
}
