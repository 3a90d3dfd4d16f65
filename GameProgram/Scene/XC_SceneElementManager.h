// The scene elements: every rendering object described in the scene-element files (".se" text
// trees, one object per child node) read through one file wrapper, and the names of those files
// in load order, which is what the "[SceneElement+]" section of a scene file keeps.
#pragma once

#include <vector>

#include "GameProgram/Common/XC_String.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"

class IFileWrapper;
class XC_TextNode;

class XC_SceneElementManager : public XC_RenderObjManager {
public:
  // The source scene-element files are read from; a null wrapper is E_FAIL.
  virtual HRESULT Init(IFileWrapper* pFileWrapper);
  virtual HRESULT Fini();
  // One leaf "SE%02d" per loaded file, numbered from 0.
  virtual HRESULT SaveSceneElement(XC_TextNode* pTextNode);
  // Adds the files of the node's leaves; stops at the first that fails, keeping those before.
  virtual HRESULT LoadSceneElement(XC_TextNode* pTextNode);
  virtual HRESULT AddSceneElementFile(const char* szFileName);
  // Rebuilds the set from the files left after taking out the first entry of that name.
  virtual HRESULT DelSceneElementFile(const char* szFileName);
  // Null, reported, out of range.
  virtual const char* GetSceneElementFileName(DWORD Idx);
  virtual DWORD GetSceneElementFileCount();

  HRESULT ClearAll() override;

private:
  std::vector<XC_String> m_SceneElementFileName;
  IFileWrapper* m_pFileWrapper = nullptr;
};
