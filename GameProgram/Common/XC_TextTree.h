// The root of a text tree, named "[root]": loads a whole text buffer or file into its nodes and
// leaves, and writes them back in the indented text format.
#pragma once

#include <memory>

#include "GameProgram/Common/XC_IOTextFile.h"
#include "GameProgram/Common/XC_TextNode.h"

class XI_TextSectionReader;

class XC_TextTree : public XC_TextNode {
public:
  XC_TextTree();

  // Reads the whole file and loads it; E_FAIL when it cannot be opened or read (the tree is then
  // left as it was).  The top-level sections the section reader takes are not built.
  HRESULT LoadFile(const char* szFileName, XI_TextSectionReader* pSections = nullptr);
  // Replaces the whole content by the tree in the buffer, as LoadFile.
  HRESULT LoadMem(const void* pData, DWORD dwSize, XI_TextSectionReader* pSections = nullptr);
  // Writes every child of the root (the root's own leaves are not written).
  HRESULT Save(const char* szFileName);

private:
  // Loads a text of dwSize bytes followed by room for one more, cutting its lines in place.
  HRESULT LoadText(std::unique_ptr<char[]> pText, DWORD dwSize, XI_TextSectionReader* pSections);
};
