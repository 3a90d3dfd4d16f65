// A GDI font: the face fontconfig picks for the description, at the described height, with
// other faces standing in for the characters it lacks.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Gdi/Gdi.h"
#include "Platform/Gdi/GdiFontFace.h"
#include "Platform/Gdi/GdiFontMatcher.h"
#include "Platform/Gdi/GdiObject.h"

class GdiFont : public GdiObject {
public:
  // Null when no face can be opened.
  static GdiFont* Create(const LOGFONTA& logFont);

  int Ascent() const { return m_pPrimary->Ascent(); }
  int Height() const { return m_pPrimary->Ascent() + m_pPrimary->Descent(); }
  int Advance(char32_t ch);
  bool Render(char32_t ch, GdiGlyph& glyph);

  // The characters of c bytes of Big5 text.
  static std::u32string Characters(const char* pText, size_t nBytes);

private:
  GdiFont(std::unique_ptr<GdiFontMatcher> pMatcher, std::unique_ptr<GdiFontFace> pPrimary, bool bMono);
  GdiFontFace& FaceFor(char32_t ch);
  // A double-width face's advance of the character, its glyph centred in it.
  void KeepPitch(char32_t ch, GdiGlyph& glyph) const;

  std::unique_ptr<GdiFontMatcher> m_pMatcher;
  std::unique_ptr<GdiFontFace> m_pPrimary;
  bool m_bMono;
  std::vector<std::unique_ptr<GdiFontFace>> m_fallbacks;
  std::unordered_map<char32_t, GdiFontFace*> m_faceOf;
};
