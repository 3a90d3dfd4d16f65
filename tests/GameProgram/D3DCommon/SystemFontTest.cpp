/*
 * Checks the system font against a device that only records calls. It covers the glyph texture's
 * layout and contents, where each glyph's quad lands, and how drawing is split into calls between
 * state blocks. QuadsOf turns each recorded vertex batch back into per-glyph boxes. The fixture's
 * helpers derive glyph widths and line height from the texture coordinates, so expected positions
 * come from the font's own metrics. Tests outside the fixture cover texture sizing and a font with
 * no device.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GameProgram/D3DCommon/XC_SystemFont.h"
#include "tests/GameProgram/D3DCommon/MemoryDevice.h"

using testing::ElementsAre;

namespace {

// Must match the font's vertex layout byte for byte, because recorded vertex bytes are read
// through it.
struct FontVertex {
  float x, y, z, rhw;
  DWORD dwColor;
  float u, v;
};

// One glyph as drawn: its box in screen pixels and its texture coordinates.
struct Quad {
  float fLeft, fTop, fRight, fBottom;
  float fU0, fV0, fU1, fV1;
  DWORD dwColor;
};

std::vector<Quad> QuadsOf(const MemoryDevice& Device) {
  std::vector<Quad> Quads;
  for (const MemoryDevice::Draw& Each : Device.m_Draws) {
    const auto* pV = reinterpret_cast<const FontVertex*>(Each.Vertices.data());
    // Six vertices make one glyph; a trailing group of fewer than six is ignored.
    for (size_t i = 0; i + 6 <= Each.Vertices.size() / sizeof(FontVertex); i += 6) {
      // Bottom-left, top-left, bottom-right, top-right, bottom-right, top-left; half a pixel off.
      Quads.push_back({pV[i + 1].x + 0.5f, pV[i + 1].y + 0.5f, pV[i + 3].x + 0.5f, pV[i].y + 0.5f, pV[i + 1].u,
                       pV[i + 1].v, pV[i + 2].u, pV[i].v, pV[i].dwColor});
      // Every vertex is expected at depth 0.9 with rhw 1.
      EXPECT_FLOAT_EQ(pV[i].z, 0.9f);
      EXPECT_FLOAT_EQ(pV[i].rhw, 1.0f);
    }
  }
  return Quads;
}

class SystemFont : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(m_Font.InitDeviceObjects(&m_Device), S_OK);
    ASSERT_EQ(m_Font.RestoreDeviceObjects(), S_OK);
    m_fSpacing = static_cast<float>(m_Font.GetSpacing());
  }
  // Width of a glyph's box in texels, spacing included.
  float GlyphWidth(char c) const {
    const float* pfUV = m_Font.GetTexCoords(c);
    return (pfUV[2] - pfUV[0]) * static_cast<float>(m_Font.GetTextureWidth());
  }
  // Line height, taken as the height of the blank's box.
  float LineHeight() const {
    const float* pfUV = m_Font.GetTexCoords(' ');
    return (pfUV[3] - pfUV[1]) * static_cast<float>(m_Font.GetTextureWidth());
  }
  std::vector<Quad> Drawn(float fX, float fY, const char* szText, DWORD dwFlags = 0) {
    // Cleared so that only this call's draws are decoded.
    m_Device.m_Draws.clear();
    EXPECT_EQ(m_Font.DrawText(fX, fY, 0xFF20C040, szText, dwFlags), S_OK);
    return QuadsOf(m_Device);
  }

  MemoryDevice m_Device;
  XC_SystemFont m_Font{"Fixedsys", 10, D3DFONT_BOLD};
  float m_fSpacing = 0.0f;
};

}  // namespace

TEST_F(SystemFont, TheGlyphsLieInReadingOrderAsWhiteCoverageInTheTexture) {
  EXPECT_EQ(m_Font.GetTextureWidth(), 256u);
  EXPECT_GT(m_Font.GetSpacing(), 0u);
  const MemoryDeviceParts::Texture* pTexture = m_Device.LastTexture();
  const float fSize = 256.0f;
  const float* pfPrevious = nullptr;
  // Every printable ASCII code must have a non-empty box inside the texture.
  for (char c = ' '; c <= '~'; ++c) {
    const float* pfUV = m_Font.GetTexCoords(c);
    ASSERT_LT(pfUV[0], pfUV[2]) << c;
    ASSERT_LT(pfUV[1], pfUV[3]) << c;
    ASSERT_LE(pfUV[2], 1.0f) << c;
    ASSERT_LE(pfUV[3], 1.0f) << c;
    if (pfPrevious && pfUV[1] == pfPrevious[1]) {
      // Neighbours on a row share their spacing: the box starts one spacing before its glyph.
      EXPECT_FLOAT_EQ(pfUV[0] * fSize, pfPrevious[2] * fSize) << c;
    } else if (pfPrevious) {
      // A new row starts one texel below the previous row's bottom, at u = 0.
      EXPECT_FLOAT_EQ(pfUV[1] * fSize, pfPrevious[3] * fSize + 1.0f) << c;
      EXPECT_FLOAT_EQ(pfUV[0], 0.0f) << c;
    }
    pfPrevious = pfUV;
  }
  int nCovered = 0;
  for (UINT y = 0; y < 256; ++y) {
    for (UINT x = 0; x < 256; ++x) {
      const WORD wTexel = pTexture->Texel(x, y);
      // A covered texel has its low 12 bits all set, so only the top 4 bits vary.
      ASSERT_TRUE(wTexel == 0 || (wTexel & 0x0FFF) == 0x0FFF) << x << "," << y;
      if (wTexel) ++nCovered;
    }
  }
  EXPECT_GT(nCovered, 500);
  // The blank's box is empty; a '#' fills part of its own.
  auto Coverage = [&](char c) {
    const float* pfUV = m_Font.GetTexCoords(c);
    int nCount = 0;
    for (UINT y = static_cast<UINT>(pfUV[1] * fSize); y < static_cast<UINT>(pfUV[3] * fSize); ++y) {
      for (UINT x = static_cast<UINT>(pfUV[0] * fSize); x < static_cast<UINT>(pfUV[2] * fSize); ++x) {
        if (pTexture->Texel(x, y)) ++nCount;
      }
    }
    return nCount;
  };
  EXPECT_EQ(Coverage(' '), 0);
  EXPECT_GT(Coverage('#'), 10);
  EXPECT_GT(Coverage('W'), Coverage('.'));
}

TEST_F(SystemFont, TextIsLaidOutGlyphByGlyphWithLineFeedsBackToTheLineStart) {
  const std::vector<Quad> Quads = Drawn(100.0f, 50.0f, "A B\nC");
  ASSERT_EQ(Quads.size(), 3u);  // the blank advances without a quad
  const float fStart = 100.0f - m_fSpacing;
  EXPECT_FLOAT_EQ(Quads[0].fLeft, fStart);
  EXPECT_FLOAT_EQ(Quads[0].fTop, 50.0f);
  EXPECT_FLOAT_EQ(Quads[0].fRight, fStart + GlyphWidth('A'));
  // Each glyph advances the pen by its width less two spacings, including the blank, which draws
  // nothing.
  const float fAfterBlank = fStart + GlyphWidth('A') - 2 * m_fSpacing + GlyphWidth(' ') - 2 * m_fSpacing;
  EXPECT_FLOAT_EQ(Quads[1].fLeft, fAfterBlank);
  EXPECT_FLOAT_EQ(Quads[2].fLeft, fStart);
  // The line feed returns to the start x and moves down one line height.
  EXPECT_FLOAT_EQ(Quads[2].fTop, 50.0f + LineHeight());
  const float* pfUV = m_Font.GetTexCoords('C');
  EXPECT_FLOAT_EQ(Quads[2].fU0, pfUV[0]);
  EXPECT_FLOAT_EQ(Quads[2].fV0, pfUV[1]);
  EXPECT_FLOAT_EQ(Quads[2].fU1, pfUV[2]);
  EXPECT_FLOAT_EQ(Quads[2].fV1, pfUV[3]);
  EXPECT_EQ(Quads[2].dwColor, 0xFF20C040u);
}

TEST_F(SystemFont, BytesOutsideAsciiDrawNothingAndDoNotAdvance) {
  const std::vector<Quad> Plain = Drawn(10.0f, 10.0f, "AB");
  const std::vector<Quad> WithBig5 = Drawn(10.0f, 10.0f, "A\xA4\xA4\x01" "B");
  ASSERT_EQ(WithBig5.size(), 2u);
  // The bytes between 'A' and 'B' draw nothing and move nothing, so 'B' lands where it does in
  // plain "AB".
  EXPECT_FLOAT_EQ(WithBig5[1].fLeft, Plain[1].fLeft);
}

TEST_F(SystemFont, CentringMeasuresTheFirstLineOnly) {
  const float fWidth = GlyphWidth('A') + GlyphWidth('B') - 4 * m_fSpacing;
  const std::vector<Quad> Quads = Drawn(0.0f, 0.0f, "AB\nCCCCCCCC", D3DFONT_CENTERED_X | D3DFONT_CENTERED_Y);
  // Only "AB" is measured, though the second line is wider; the expected values centre it in 800
  // by 600.
  EXPECT_FLOAT_EQ(Quads[0].fLeft, (800.0f - fWidth) / 2.0f - m_fSpacing);
  EXPECT_FLOAT_EQ(Quads[0].fTop, (600.0f - LineHeight()) / 2.0f);
}

TEST_F(SystemFont, GlyphsAreDrawnFiftyToACallBetweenTheSavedAndTheDrawingState) {
  m_Device.m_Log.clear();
  const std::string strText(120, '#');
  EXPECT_EQ(Drawn(0.0f, 0.0f, strText.c_str()).size(), 120u);
  EXPECT_THAT(m_Device.m_Log,
              ElementsAre("Capture block 0", "Apply block 1", "Draw 100", "Draw 100", "Draw 40", "Apply block 0"));
  EXPECT_EQ(m_Device.m_dwMagFilter, static_cast<DWORD>(D3DTEXF_POINT));  // as the blocks were recorded
  // D3DFONT_FILTERED switches magnification to linear.
  Drawn(0.0f, 0.0f, "x", D3DFONT_FILTERED);
  EXPECT_EQ(m_Device.m_dwMagFilter, static_cast<DWORD>(D3DTEXF_LINEAR));
}

TEST(SystemFontSetUp, TheTextureGrowsWithTheHeightWithinTheDevicesLimit) {
  struct SizeCase {
    DWORD dwHeight, dwMaxTexture, dwExpected;
    float fScale;
  };
  // The table steps the texture size at heights 16, 31 and 61. At 61 the device's limit of 1024
  // caps the size and the text scale drops to 0.5.
  const SizeCase Cases[] = {
      {15, 4096, 256, 1.0f},  {16, 4096, 512, 1.0f},   {30, 4096, 512, 1.0f},
      {31, 4096, 1024, 1.0f}, {60, 4096, 1024, 1.0f},  {61, 1024, 1024, 0.5f},
  };
  for (const SizeCase& Each : Cases) {
    MemoryDevice Device;
    Device.m_dwMaxTextureSize = Each.dwMaxTexture;
    XC_SystemFont Font("Arial", Each.dwHeight);
    ASSERT_EQ(Font.InitDeviceObjects(&Device), S_OK);
    EXPECT_EQ(Font.GetTextureWidth(), Each.dwExpected) << Each.dwHeight;
    EXPECT_FLOAT_EQ(Font.GetTextScale(), Each.fScale) << Each.dwHeight;
  }
}

TEST(SystemFontSetUp, LongFaceNamesAreCutAndNoDeviceMeansNoDrawing) {
  const std::string strLong(100, 'F');
  XC_SystemFont Font(strLong.c_str(), 10);
  // A 100-character face name is kept as its first 79 characters.
  EXPECT_EQ(std::strlen(Font.GetFaceName()), 79u);
  // Without InitDeviceObjects, drawing and restoring both fail with E_FAIL.
  EXPECT_EQ(Font.DrawText(0.0f, 0.0f, 0xFFFFFFFF, "text"), E_FAIL);
  EXPECT_EQ(Font.RestoreDeviceObjects(), E_FAIL);
}
