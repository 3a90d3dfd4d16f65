#include "GameProgram/Common/ExcelFile.h"

#include <cstring>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/TextFile.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// Cuts the next block out of the buffer from *pdwPos: line breaks become NUL, and a run of four or
// more CR/LF bytes ends the block.  Gives the lines' starts.
std::vector<char*> ReadBlock(char* pBuf, DWORD dwSize, DWORD* pdwPos) {
  std::vector<char*> lines;
  DWORD dwPos = *pdwPos;
  while (dwPos < dwSize && IsBreak(pBuf[dwPos])) ++dwPos;
  DWORD dwRun = 0;
  for (; dwPos < dwSize && dwRun < 4; ++dwPos) {
    if (IsBreak(pBuf[dwPos])) {
      pBuf[dwPos] = 0;
      ++dwRun;
      continue;
    }
    if (dwRun > 0 || lines.empty()) lines.push_back(pBuf + dwPos);
    dwRun = 0;
  }
  *pdwPos = dwPos;
  return lines;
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
  const std::unique_ptr<BYTE[]> pOwned(bManageMemory ? pBuffer : nullptr);
  XC_FAILED_RETURN(ClearTable());
  if (!XC_ASSERT(pBuffer || dwSize == 0)) return E_FAIL;
  // Always a copy with a NUL behind it, so the last line ends inside the buffer.
  std::vector<char> work(static_cast<size_t>(dwSize) + 1, '\0');
  if (dwSize) std::memcpy(work.data(), pBuffer, dwSize);
  DWORD dwPos = 0;
  while (dwPos < dwSize) {
    const std::vector<char*> lines = ReadBlock(work.data(), dwSize, &dwPos);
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
  return S_OK;
}
