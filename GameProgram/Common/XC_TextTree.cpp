#include "GameProgram/Common/XC_TextTree.h"

#include <cstring>
#include <memory>
#include <new>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextLines.h"

XC_TextTree::XC_TextTree() { SetName("[root]"); }

HRESULT XC_TextTree::LoadFile(const char* szFileName, XI_TextSectionReader* pSections) {
  const HANDLE hFile = CreateFileA(szFileName, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (hFile == INVALID_HANDLE_VALUE) {
    XC_REPORT(Com_FormatString("文字樹載入檔案 %s 錯誤 ", szFileName));
    return E_FAIL;
  }
  const std::unique_ptr<void, BOOL (*)(HANDLE)> closer(hFile, CloseHandle);
  const DWORD dwSize = GetFileSize(hFile, nullptr);
  if (dwSize == INVALID_FILE_SIZE) return E_FAIL;
  if (!XC_ASSERT(dwSize > 0)) return Clear();
  // Read a piece at a time: the file's text is never held whole.  The content read before is set
  // aside meanwhile, so that a file that reads short leaves this tree as it was; the nodes read
  // are made in this tree, so that none of them has to be told its parent afterwards.
  XC_TextLines lines(dwSize, hFile);
  XC_TextReader reader(lines);
  XC_TextNode before;
  SwapContent(before);
  const HRESULT hr = XC_FAILED_REPORT(LoadItems(reader, pSections));
  if (FAILED(hr) || !lines.IsReadWhole()) {
    Clear();
    SwapContent(before);
    return FAILED(hr) ? hr : E_FAIL;
  }
  return S_OK;
}

HRESULT XC_TextTree::LoadMem(const void* pData, DWORD dwSize, XI_TextSectionReader* pSections) {
  if (!XC_ASSERT(pData) || !XC_ASSERT(dwSize > 0)) return LoadText(nullptr, 0, pSections);
  std::unique_ptr<char[]> pBuffer(new (std::nothrow) char[size_t{dwSize} + 1]);
  if (!XC_ASSERT(pBuffer)) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  memcpy(pBuffer.get(), pData, dwSize);
  return LoadText(std::move(pBuffer), dwSize, pSections);
}

HRESULT XC_TextTree::LoadText(std::unique_ptr<char[]> pText, DWORD dwSize, XI_TextSectionReader* pSections) {
  Clear();
  if (!pText || !XC_ASSERT(dwSize > 0)) return S_OK;
  pText[dwSize] = '\0';
  // The leaves copy their texts: the text is let go as soon as it is read, before the caller
  // builds anything from the tree.
  XC_TextLines lines(pText.get(), dwSize);
  XC_TextReader reader(lines);
  return LoadItems(reader, pSections);
}

HRESULT XC_TextTree::Save(const char* szFileName) {
  XC_IOTextFile textFile;
  for (int nIndex = 0; nIndex < GetChildNodeCount(); ++nIndex) GetChildNode(nIndex)->SaveToTextFile(&textFile, "");
  // A failed save is reported by the text file and passed on, so no caller takes it for saved.
  return textFile.SaveFile(szFileName);
}
