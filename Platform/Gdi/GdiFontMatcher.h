// Finds installed faces for a GDI font description with fontconfig, with the aliases that map
// the Windows faces the program names onto the faces installed here.
#pragma once

#include <fontconfig/fontconfig.h>

#include <optional>
#include <string>

#include "Platform/Win32/Win32Types.h"

struct GdiFontMatch {
  std::string strFile;
  int nIndex = 0;
  bool bEmbolden = false;  // the face is lighter than asked: make the glyphs bolder
  bool bAntialias = true;
  // The face stands in for a fixed-pitch Chinese face: every character advances by half the cell
  // height, a Chinese one (any double-byte character) by the whole.
  bool bDoubleWidth = false;
};

class GdiFontMatcher {
public:
  GdiFontMatcher(const std::string& strFamilyUtf8, LONG lWeight, bool bItalic, BYTE byCharSet);
  ~GdiFontMatcher();
  GdiFontMatcher(const GdiFontMatcher&) = delete;
  GdiFontMatcher& operator=(const GdiFontMatcher&) = delete;

  std::optional<GdiFontMatch> Best() const;
  // The most fitting face that has the character.
  std::optional<GdiFontMatch> HoldingChar(char32_t ch);

private:
  static FcConfig* Config();
  std::optional<GdiFontMatch> Prepared(FcPattern* pFont) const;

  FcPattern* m_pPattern;
  bool m_bDoubleWidth;
  FcFontSet* m_pSorted = nullptr;  // made on the first character the best face lacks
};
