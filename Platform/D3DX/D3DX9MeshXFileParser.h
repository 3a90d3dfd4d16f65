// The data objects of an X file as a tree: each object's type, name, the numbers and strings of
// its members in order and the objects inside it, where a reference to a named object ("{ name }")
// is a child without type.  Templates are skipped: the layer knows the standard templates by
// their member order.
#pragma once

#include <string>
#include <vector>

#include "Platform/Win32/Win32Types.h"

struct XFileObject {
  std::string Type;
  std::string Name;
  std::vector<double> Numbers;
  std::vector<std::string> Strings;
  std::vector<XFileObject> Children;
};

class D3DX9MeshXFileParser {
public:
  // The top-level objects; S_OK or a D3DXFERR_ code (damaged or truncated content).
  static HRESULT Parse(const BYTE* pData, size_t nSize, std::vector<XFileObject>& Objects);
};
