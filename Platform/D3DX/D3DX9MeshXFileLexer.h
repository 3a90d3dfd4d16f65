// The tokens of an X file, text or binary (uncompressed), after its 16-byte header.  Both forms
// give the same tokens: names, strings, numbers (a binary list gives one token per number), GUIDs,
// braces and the template keyword; separators and the binary primitive-type keywords are dropped.
#pragma once

#include <cstddef>
#include <string>

#include "Platform/Win32/Win32Types.h"

enum class XFileTokenKind { End, Name, String, Number, Guid, OpenBrace, CloseBrace, Template };

struct XFileToken {
  XFileTokenKind Kind = XFileTokenKind::End;
  double Number = 0.0;
  std::string Text;
};

class D3DX9MeshXFileLexer {
public:
  // S_OK, or the D3DXFERR_ code of a header that is not an uncompressed X file.
  HRESULT Open(const BYTE* pData, size_t nSize);
  // False, with Error() set, when the content is damaged; an End token at the end of the data.
  bool Next(XFileToken& Token);
  HRESULT Error() const { return m_hrError; }

private:
  bool NextText(XFileToken& Token);
  bool NextBinary(XFileToken& Token);
  bool ReadTextWord(XFileToken& Token);
  bool ReadTextString(XFileToken& Token);
  bool SkipTextGuid(XFileToken& Token);
  void SkipTextSpace();
  bool ReadBinaryToken(XFileToken& Token);
  bool ReadBinaryList(XFileToken& Token);
  bool Read(void* pOut, size_t nBytes);
  bool Fail();

  const BYTE* m_pData = nullptr;
  size_t m_nSize = 0;
  size_t m_nPos = 0;
  bool m_bBinary = false;
  bool m_bDoubles = false;
  // What is left of a binary integer or float list.
  DWORD m_dwListLeft = 0;
  bool m_bFloatList = false;
  HRESULT m_hrError = S_OK;
};
