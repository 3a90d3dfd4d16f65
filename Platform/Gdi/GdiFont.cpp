/*
 * Builds a font from a LOGFONTA. The Big5 face name becomes UTF-8, fontconfig picks the best face,
 * and that face is opened at lfHeight as the primary. FaceFor sends characters the primary lacks
 * to a face the matcher finds holding them. It opens each such face once at the primary's em size
 * and remembers the choice per character. Advance and Render both pass through FaceFor and
 * KeepPitch, so measured and drawn widths agree.
 */
#include "Platform/Gdi/GdiFont.h"

#include <cstring>

#include "Platform/CodePage/Big5Text.h"

GdiFont* GdiFont::Create(const LOGFONTA& logFont) {
  // The length is bounded by LF_FACESIZE - 1, so an unterminated name is not read past its array.
  const std::string strFace(logFont.lfFaceName, strnlen(logFont.lfFaceName, LF_FACESIZE - 1));
  auto pMatcher = std::make_unique<GdiFontMatcher>(Big5Text::ToUtf8(strFace), logFont.lfWeight, logFont.lfItalic != 0,
                                                   logFont.lfCharSet);
  const std::optional<GdiFontMatch> match = pMatcher->Best();
  if (!match) return nullptr;
  const bool bMono = logFont.lfQuality == NONANTIALIASED_QUALITY || !match->bAntialias;
  std::unique_ptr<GdiFontFace> pPrimary = GdiFontFace::Open(*match, logFont.lfHeight, bMono);
  if (!pPrimary) return nullptr;
  return new GdiFont(std::move(pMatcher), std::move(pPrimary), bMono);
}

GdiFont::GdiFont(std::unique_ptr<GdiFontMatcher> pMatcher, std::unique_ptr<GdiFontFace> pPrimary, bool bMono)
    : m_pMatcher(std::move(pMatcher)), m_pPrimary(std::move(pPrimary)), m_bMono(bMono) {}

std::u32string GdiFont::Characters(const char* pText, size_t nBytes) {
  const std::u16string strWide = Big5Text::ToUtf16(std::string(pText, nBytes));
  // Code page 950 lies in the basic plane: one UTF-16 unit per character.
  return std::u32string(strWide.begin(), strWide.end());
}

GdiFontFace& GdiFont::FaceFor(char32_t ch) {
  if (m_pPrimary->HasChar(ch)) return *m_pPrimary;
  const auto itKnown = m_faceOf.find(ch);
  if (itKnown != m_faceOf.end()) return *itKnown->second;
  GdiFontFace* pFace = m_pPrimary.get();  // its missing-glyph shape when no face has the character
  const std::optional<GdiFontMatch> match = m_pMatcher->HoldingChar(ch);
  if (match) {
    for (const auto& pFallback : m_fallbacks) {
      // A face already opened for another character with the same file and index is reused instead
      // of opened again.
      if (pFallback->Match().strFile == match->strFile && pFallback->Match().nIndex == match->nIndex) {
        pFace = pFallback.get();
      }
    }
    std::unique_ptr<GdiFontFace> pOpened;
    // A negative height is an em height, so the fallback gets exactly the primary's em pixels.
    if (pFace == m_pPrimary.get()) pOpened = GdiFontFace::Open(*match, -m_pPrimary->EmPixels(), m_bMono);
    if (pOpened) {
      pFace = pOpened.get();
      m_fallbacks.push_back(std::move(pOpened));
    }
  }
  // The choice is remembered even when it is the primary, so the matcher is asked once per
  // character.
  m_faceOf[ch] = pFace;
  return *pFace;
}

void GdiFont::KeepPitch(char32_t ch, GdiGlyph& glyph) const {
  if (!m_pPrimary->Match().bDoubleWidth) return;
  // ASCII is one byte of code page 950, the characters of a Chinese face two.
  const int nAdvance = Height() / 2 * (ch < 0x80 ? 1 : 2);
  glyph.nLeft += (nAdvance - glyph.nAdvance) / 2;
  glyph.nAdvance = nAdvance;
}

int GdiFont::Advance(char32_t ch) {
  GdiGlyph glyph;
  if (!FaceFor(ch).Load(ch, false, glyph)) return 0;
  KeepPitch(ch, glyph);
  return glyph.nAdvance;
}

bool GdiFont::Render(char32_t ch, GdiGlyph& glyph) {
  if (!FaceFor(ch).Load(ch, true, glyph)) return false;
  KeepPitch(ch, glyph);
  return true;
}
