/*
 * Keeps the element file names next to the rendering objects that the base manager holds. A name
 * is added only after its file's objects have loaded without failure. Deleting a file rebuilds
 * everything from the remaining names, and ClearAll empties both the names and the objects.
 */
#include "GameProgram/Scene/XC_SceneElementManager.h"

#include <algorithm>
#include <memory>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextLeaf.h"
#include "GameProgram/Common/XC_TextTree.h"

HRESULT XC_SceneElementManager::Init(IFileWrapper* pFileWrapper) {
  if (!XC_ASSERT(pFileWrapper)) return E_FAIL;
  m_pFileWrapper = pFileWrapper;
  return S_OK;
}

HRESULT XC_SceneElementManager::Fini() { return ClearAll(); }

HRESULT XC_SceneElementManager::ClearAll() {
  m_SceneElementFileName.clear();
  return XC_RenderObjManager::ClearAll();
}

HRESULT XC_SceneElementManager::SaveSceneElement(XC_TextNode* pTextNode) {
  if (!pTextNode) return E_FAIL;
  for (size_t i = 0; i < m_SceneElementFileName.size(); ++i) {
    // Example: the third file becomes leaf "SE02"; from the hundred-and-first on, the numbers grow
    // to three digits.
    pTextNode->SetLeaf(Com_FormatString("SE%02d", static_cast<int>(i)), m_SceneElementFileName[i].c_str());
  }
  return S_OK;
}

HRESULT XC_SceneElementManager::LoadSceneElement(XC_TextNode* pTextNode) {
  if (!XC_ASSERT(pTextNode)) return E_FAIL;
  for (int i = 0; i < pTextNode->GetLeafCount(); ++i) {
    // Only leaf values, the file names, are used, taken in leaf order; the leaf names are ignored.
    if (FAILED(AddSceneElementFile(pTextNode->GetLeaf(i)->GetValue()))) {
      XC_REPORT(nullptr);
      return E_FAIL;
    }
  }
  return S_OK;
}

HRESULT XC_SceneElementManager::AddSceneElementFile(const char* szFileName) {
  if (!XC_ASSERT(szFileName) || !XC_ASSERT(m_pFileWrapper)) return E_FAIL;
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  XC_FAILED_RETURN(m_pFileWrapper->GetFileMemory( szFileName , &pBuffer , &dwSize ));
  const std::unique_ptr<BYTE[]> Buffer(pBuffer);
  XC_TextTree TTree;
  // A parse failure is only reported; loading goes on with whatever the tree holds.
  XC_FAILED_REPORT(TTree.LoadMem( ( LPSTR )pBuffer , dwSize ));
  if (FAILED(LoadRenderingObjects(&TTree))) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  m_SceneElementFileName.emplace_back(szFileName);
  return S_OK;
}

HRESULT XC_SceneElementManager::DelSceneElementFile(const char* szFileName) {
  if (!XC_ASSERT(szFileName)) return E_FAIL;
  // This works on a copy, because ClearAll below empties the member list.
  std::vector<XC_String> Remaining = m_SceneElementFileName;
  const auto it = std::find_if(Remaining.begin(), Remaining.end(),
                               [szFileName](const XC_String& strName) { return strName == szFileName; });
  if (it != Remaining.end()) Remaining.erase(it);
  ClearAll();
  // Each re-add appends its name again, which rebuilds the list in the old order; the result is
  // S_OK whatever the re-adds return.
  for (const XC_String& strName : Remaining) AddSceneElementFile(strName.c_str());
  return S_OK;
}

const char* XC_SceneElementManager::GetSceneElementFileName(DWORD Idx) {
  if (!XC_ASSERT(Idx < m_SceneElementFileName.size())) return nullptr;
  return m_SceneElementFileName[Idx].c_str();
}

DWORD XC_SceneElementManager::GetSceneElementFileCount() { return static_cast<DWORD>(m_SceneElementFileName.size()); }
