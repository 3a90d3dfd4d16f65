/*
 * Renders text through the system font on a real device and compares every pixel with a picture
 * built independently from the font's glyph texture. SetUp copies the texture's texels once.
 * ExpectText lays out the same string, blending each glyph's coverage into an expected frame.
 * CompareFrame then checks the rendered frame against it pixel by pixel. ExpectText follows the
 * font's spacing and line rules, so any layout change in the font shows up as a pixel mismatch.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameProgram/D3DCommon/XC_SystemFont.h"
#include "tests/Platform/Direct3D9/DrawTestDevice.h"

namespace {

// Draws text on the device and works out, from the glyph texture, the picture it must give.
class SystemFontDraw : public DrawTest::DeviceTest {
protected:
  void SetUp() override {
    DrawTest::DeviceTest::SetUp();
    ASSERT_EQ(m_Font.InitDeviceObjects(Device()), S_OK);
    ASSERT_EQ(m_Font.RestoreDeviceObjects(), S_OK);
    D3DLOCKED_RECT Locked{};
    // Rows are walked by Pitch, which can be wider than a row of 16-bit texels.
    ASSERT_EQ(m_Font.GetTexture()->LockRect(0, &Locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    const UINT nSide = m_Font.GetTextureWidth();
    m_Texels.resize(static_cast<size_t>(nSide) * nSide);
    for (UINT y = 0; y < nSide; ++y) {
      const WORD* pRow = reinterpret_cast<const WORD*>(static_cast<const BYTE*>(Locked.pBits) + y * Locked.Pitch);
      for (UINT x = 0; x < nSide; ++x) m_Texels[static_cast<size_t>(y) * nSide + x] = pRow[x];
    }
    m_Font.GetTexture()->UnlockRect(0);
    m_Expected.assign(DrawTest::kWidth * DrawTest::kHeight, 0);
  }

  // White text on black: each covered texel blends its 4-bit coverage over what lies beneath.
  void ExpectText(int nX, int nY, const char* szText) {
    const int nSide = static_cast<int>(m_Font.GetTextureWidth());
    const int nSpacing = static_cast<int>(m_Font.GetSpacing());
    // Glyph boxes start one spacing left of the pen, matching the font's layout.
    int x = nX - nSpacing;
    int y = nY;
    for (const char* p = szText; *p; ++p) {
      if (*p == '\n') {
        const float* pfBlank = m_Font.GetTexCoords(' ');
        x = nX - nSpacing;
        // A line feed moves down by the blank's box height, in texels.
        y += static_cast<int>((pfBlank[3] - pfBlank[1]) * static_cast<float>(nSide));
        continue;
      }
      const float* pfUV = m_Font.GetTexCoords(*p);
      const int u0 = static_cast<int>(pfUV[0] * nSide), v0 = static_cast<int>(pfUV[1] * nSide);
      const int u1 = static_cast<int>(pfUV[2] * nSide), v1 = static_cast<int>(pfUV[3] * nSide);
      for (int j = 0; j < v1 - v0; ++j) {
        for (int i = 0; i < u1 - u0; ++i) {
          // The top 4 bits of a texel hold coverage; times 17 maps 0..15 onto 0..255, so 15 gives
          // 255.
          const int nAlpha = (m_Texels[static_cast<size_t>(v0 + j) * nSide + u0 + i] >> 12) * 17;
          if (nAlpha == 0) continue;  // the alpha test keeps the pixel beneath
          int& nPixel = m_Expected[static_cast<size_t>(y + j) * DrawTest::kWidth + x + i];
          // Blending rounds to nearest: coverage 136 over black gives (255 * 136 + 127) / 255 =
          // 136.
          nPixel = (255 * nAlpha + nPixel * (255 - nAlpha) + 127) / 255;
        }
      }
      // Neighbouring boxes overlap by one spacing on each side, so the pen advances by the box
      // width less two spacings.
      x += u1 - u0 - 2 * nSpacing;
    }
  }

  // Every pixel of the frame against the expected picture; the lit pixels counted.
  int CompareFrame() {
    int nLit = 0;
    for (UINT y = 0; y < DrawTest::kHeight; ++y) {
      for (UINT x = 0; x < DrawTest::kWidth; ++x) {
        const int nExpected = m_Expected[static_cast<size_t>(y) * DrawTest::kWidth + x];
        if (nExpected) ++nLit;
        const D3DCOLOR Expected = DrawTest::Rgb(nExpected, nExpected, nExpected);
        EXPECT_TRUE(ColorNear(x, y, Expected, 3));
        // Stops at the first mismatch so that one error does not flood the output.
        if (HasFailure()) return nLit;
      }
    }
    return nLit;
  }

  XC_SystemFont m_Font{"Fixedsys", 10, D3DFONT_BOLD};
  std::vector<WORD> m_Texels;
  std::vector<int> m_Expected;
};

}  // namespace

TEST_F(SystemFontDraw, TheTextShowsEachGlyphOfTheTextureWhereItBelongs) {
  const char* szText = "Hello, World!\n0123456789 ~{[(<>)]}\n#$%&*+-/=?@ \\^_`|";
  ASSERT_EQ(Device()->BeginScene(), D3D_OK);
  ASSERT_EQ(m_Font.DrawText(12.0f, 30.0f, 0xFFFFFFFF, szText), S_OK);
  ASSERT_EQ(Device()->EndScene(), D3D_OK);
  ExpectText(12, 30, szText);
  // More than 400 lit pixels shows the text was really drawn.
  EXPECT_GT(CompareFrame(), 400);
  // The device does not keep the font's buffer, so it can be reset once the font lets it go.
  IDirect3DVertexBuffer9* pStream = nullptr;
  UINT nOffset = 0;
  UINT nStride = 0;
  ASSERT_EQ(Device()->GetStreamSource(0, &pStream, &nOffset, &nStride), D3D_OK);
  EXPECT_EQ(pStream, nullptr);
}

TEST_F(SystemFontDraw, ATextOfManyBatchesComesOutWhole) {
  std::string strText;
  for (int nLine = 0; nLine < 6; ++nLine) {
    // Codes 'A' plus 0..57 give 120 glyphs over six lines, more than fit in one batch.
    for (int i = 0; i < 20; ++i) strText += static_cast<char>('A' + (nLine * 20 + i) % 58);
    strText += '\n';
  }
  ASSERT_EQ(Device()->BeginScene(), D3D_OK);
  ASSERT_EQ(m_Font.DrawText(4.0f, 4.0f, 0xFFFFFFFF, strText.c_str()), S_OK);
  ASSERT_EQ(Device()->EndScene(), D3D_OK);
  ExpectText(4, 4, strText.c_str());
  EXPECT_GT(CompareFrame(), 1000);
}
