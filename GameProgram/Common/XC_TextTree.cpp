#include "GameProgram/Common/XC_TextTree.h"

#include <memory>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_TextTree::XC_TextTree() { SetName("[root]"); }

HRESULT XC_TextTree::LoadFile(const char* szFileName) {
  std::unique_ptr<char[]> pBuffer;
  DWORD dwSize = 0;
  switch (XC_IOTextFile::ReadWholeFile(szFileName, &pBuffer, &dwSize)) {
    case XC_IOTextFile::XE_OpenFailed:
      XC_REPORT(Com_FormatString("文字樹載入檔案 %s 錯誤 ", szFileName));
      return E_FAIL;
    case XC_IOTextFile::XE_ReadFailed:
      // Part of the file is missing: nothing of it is loaded.
      return E_FAIL;
    case XC_IOTextFile::XE_ReadDone: break;
  }
  // The same as LoadMem on the bytes read, without copying them once more.
  XC_IOTextFile textFile;
  return LoadLines(&textFile, textFile.LoadFromBuffer(std::move(pBuffer), dwSize));
}

HRESULT XC_TextTree::LoadMem(const void* pData, DWORD dwSize) {
  XC_IOTextFile textFile;
  return LoadLines(&textFile, textFile.LoadFromMemory(static_cast<const char*>(pData), dwSize));
}

HRESULT XC_TextTree::LoadLines(XC_IOTextFile* pTextFile, HRESULT hrSplit) {
  if (FAILED(hrSplit)) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  return LoadFromTextFile(pTextFile);
}

HRESULT XC_TextTree::Save(const char* szFileName) {
  XC_IOTextFile textFile;
  for (int nIndex = 0; nIndex < GetChildNodeCount(); ++nIndex) GetChildNode(nIndex)->SaveToTextFile(&textFile, "");
  // A failed save is reported by the text file and passed on, so no caller takes it for saved.
  return textFile.SaveFile(szFileName);
}
