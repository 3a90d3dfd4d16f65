#include "Platform/Gdi/GdiFontMatcher.h"

#include <memory>

#include "Platform/Gdi/Gdi.h"

namespace {

// u8 keeps these names UTF-8, as fontconfig wants them, whatever the program's own code page.
// MingLiU (細明體) is fixed pitch, a Chinese character two Latin ones wide, and texts padded by
// their Big5 bytes line up only in such a face; its proportional sibling PMingLiU (新細明體) is not.
constexpr char8_t kAliases[] =
    u8R"(<?xml version="1.0"?>
<fontconfig>
  <alias binding="same"><family>Arial</family><prefer><family>Liberation Sans</family></prefer></alias>
  <alias binding="same"><family>Fixedsys</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
  <alias binding="same"><family>MingLiU</family><prefer><family>WenQuanYi Micro Hei Mono</family></prefer></alias>
  <alias binding="same"><family>PMingLiU</family><prefer><family>WenQuanYi Micro Hei</family></prefer></alias>
  <alias binding="same"><family>細明體</family><prefer><family>WenQuanYi Micro Hei Mono</family></prefer></alias>
  <alias binding="same"><family>新細明體</family><prefer><family>WenQuanYi Micro Hei</family></prefer></alias>
</fontconfig>
)";

// The fixed-pitch faces above, whose pitch no installed face keeps exactly: a Latin character of
// "WenQuanYi Micro Hei Mono" is 0.6 of its Chinese one.
constexpr const char8_t* kDoubleWidthFaces[] = {u8"MingLiU", u8"細明體"};

bool IsDoubleWidthFace(const std::string& strFamilyUtf8) {
  for (const char8_t* szFace : kDoubleWidthFaces) {
    if (FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(szFace),
                           reinterpret_cast<const FcChar8*>(strFamilyUtf8.c_str())) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

FcConfig* GdiFontMatcher::Config() {
  // Freed at exit: fontconfig keeps its pointers as offsets, which a leak checker cannot follow.
  static const std::unique_ptr<FcConfig, void (*)(FcConfig*)> pConfig(
      [] {
        FcConfig* pLoaded = FcInitLoadConfigAndFonts();
        if (pLoaded) FcConfigParseAndLoadFromMemory(pLoaded, reinterpret_cast<const FcChar8*>(kAliases), FcTrue);
        return pLoaded;
      }(),
      [](FcConfig* pLoaded) {
        if (pLoaded) FcConfigDestroy(pLoaded);
      });
  return pConfig.get();
}

GdiFontMatcher::GdiFontMatcher(const std::string& strFamilyUtf8, LONG lWeight, bool bItalic, BYTE byCharSet)
    : m_pPattern(FcPatternCreate()), m_bDoubleWidth(IsDoubleWidthFace(strFamilyUtf8)) {
  if (!strFamilyUtf8.empty()) {
    FcPatternAddString(m_pPattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(strFamilyUtf8.c_str()));
  }
  FcPatternAddInteger(m_pPattern, FC_WEIGHT, FcWeightFromOpenType(lWeight > 0 ? lWeight : FW_NORMAL));
  FcPatternAddInteger(m_pPattern, FC_SLANT, bItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  if (byCharSet == CHINESEBIG5_CHARSET)
    FcPatternAddString(m_pPattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-tw"));
  FcConfigSubstitute(Config(), m_pPattern, FcMatchPattern);
  FcDefaultSubstitute(m_pPattern);
}

GdiFontMatcher::~GdiFontMatcher() {
  if (m_pSorted) FcFontSetDestroy(m_pSorted);
  FcPatternDestroy(m_pPattern);
}

std::optional<GdiFontMatch> GdiFontMatcher::Prepared(FcPattern* pFont) const {
  FcPattern* pPrepared = FcFontRenderPrepare(Config(), m_pPattern, pFont);
  if (!pPrepared) return std::nullopt;
  GdiFontMatch match;
  FcChar8* pFile = nullptr;
  FcBool bEmbolden = FcFalse;
  FcBool bAntialias = FcTrue;
  const bool bHasFile = FcPatternGetString(pPrepared, FC_FILE, 0, &pFile) == FcResultMatch;
  if (bHasFile) match.strFile = reinterpret_cast<const char*>(pFile);
  FcPatternGetInteger(pPrepared, FC_INDEX, 0, &match.nIndex);
  FcPatternGetBool(pPrepared, FC_EMBOLDEN, 0, &bEmbolden);
  FcPatternGetBool(pPrepared, FC_ANTIALIAS, 0, &bAntialias);
  match.bEmbolden = bEmbolden == FcTrue;
  match.bAntialias = bAntialias != FcFalse;
  match.bDoubleWidth = m_bDoubleWidth;
  FcPatternDestroy(pPrepared);
  if (!bHasFile) return std::nullopt;
  return match;
}

std::optional<GdiFontMatch> GdiFontMatcher::Best() const {
  FcResult result = FcResultNoMatch;
  FcPattern* pFont = FcFontMatch(Config(), m_pPattern, &result);
  if (!pFont) return std::nullopt;
  std::optional<GdiFontMatch> match = Prepared(pFont);
  FcPatternDestroy(pFont);
  return match;
}

std::optional<GdiFontMatch> GdiFontMatcher::HoldingChar(char32_t ch) {
  if (!m_pSorted) {
    FcResult result = FcResultNoMatch;
    m_pSorted = FcFontSort(Config(), m_pPattern, FcTrue, nullptr, &result);
    if (!m_pSorted) return std::nullopt;
  }
  for (int i = 0; i < m_pSorted->nfont; ++i) {
    FcCharSet* pCharSet = nullptr;
    if (FcPatternGetCharSet(m_pSorted->fonts[i], FC_CHARSET, 0, &pCharSet) == FcResultMatch &&
        FcCharSetHasChar(pCharSet, ch)) {
      return Prepared(m_pSorted->fonts[i]);
    }
  }
  return std::nullopt;
}
