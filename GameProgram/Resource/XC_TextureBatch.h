// The numbered series of a texture list's TextureBatch leaf: "Fire(*).bmp , 1 ~ 12 , 2" names the
// pages Fire01.bmp to Fire12.bmp.  The pattern is one word followed by at least one blank; the
// marker "(*)" stands for the page number, padded with zeros to the number of digits.
#pragma once

#include "GameProgram/Common/XC_String.h"
#include "Platform/Win32/Windows.h"

// The batch text and every page name are at most this long.
constexpr DWORD XD_TextureBatchTextMax = 127;
// A series longer than this is a broken file, not a list of pages.
constexpr DWORD XD_TextureBatchPageMax = 1024;

class XC_TextureBatch {
public:
  XC_TextureBatch();

  // The numbers start at 0 and keep what the text gives.  A start not below the end and a digit
  // count of 0 are reported and the series goes on; a pattern without "(*)", a negative number or
  // a series of more than XD_TextureBatchPageMax pages fails.
  HRESULT Parse(const char* szBatch);
  DWORD GetNumStart() const { return m_dwNumStart; }
  DWORD GetNumEnd() const { return m_dwNumEnd; }
  DWORD GetCharNum() const { return m_dwCharNum; }
  // From start to end, both included; 0 when the start lies past the end.
  DWORD GetPageCount() const;
  // E_FAIL when the name would be longer than XD_TextureBatchTextMax.
  HRESULT GetPageName(DWORD dwNumber, XC_String& strName) const;

private:
  DWORD m_dwNumStart;
  DWORD m_dwNumEnd;
  DWORD m_dwCharNum;
  XC_String m_strPrefix;
  XC_String m_strSuffix;
};
