/*
 * Draws words from bitmap .fon fonts, system fonts and picture textures on a test device, then
 * checks the texels and pixels that result. SetUp points the global device at the test device, and
 * TearDown unbinds the texture and stream and clears the global again. MakeFont writes a .fon file
 * holding only the codes of the given text. SetScreenSpace must run before a scene so that DrawAt
 * can place a word by its top-left pixel. Mismatches compares the drawn pixels with coverage read
 * back from the font file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/Resource/Font/XC_D3DFont.h"
#include "GameProgram/Resource/Font/XC_D3DFont_Fon.h"
#include "GameProgram/Resource/Font/XC_TextureWord.h"
#include "GameProgram/Resource/Font/XC_Word.h"
#include "GameProgram/Resource/Font/XC_Word_Fon.h"
#include "ProgramCode/DirectX/D3d/JC_D3DFontFile.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "ProgramCode/DirectX/D3d/JC_D3DFontFileWriter.h"
#include "tests/GameProgram/Resource/TextureTestSupport.h"
#include "tests/Platform/Direct3D9/DrawTestDevice.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

using TestSupport::ReportLog;
using TestSupport::TempFolder;

namespace {

// Glyph cell size in pixels. It is both the font size and the row stride of every coverage buffer,
// since Mismatches indexes Coverage[r * kCell + c].
constexpr DWORD kCell = 16;

class WordDrawTest : public DrawTest::DeviceTest {
protected:
  void SetUp() override {
    DrawTest::DeviceTest::SetUp();
    // Font and word objects reach the device through this global, so it must be set before any
    // font Init.
    g_pVar->g_pD3DDevice = Device();
  }
  void TearDown() override {
    // The device lets go of what the last word bound.
    Device()->SetTexture(0, nullptr);
    Device()->SetStreamSource(0, nullptr, 0, 0);
    // Reset so the global no longer refers to this fixture's device once the test has ended.
    g_pVar->g_pD3DDevice = nullptr;
  }

  // A failed write is recorded by EXPECT but the path is still returned, so the font Init that
  // follows fails instead of the test stopping here.
  std::string MakeFont(const char* szText) {
    const std::string strPath = m_folder / "words.fon";
    EXPECT_EQ(JC_D3DFontFileWriter::Write(strPath.c_str(), "細明體", kCell, JC_D3DFontFileWriter::CodesOfText(szText)),
              S_OK);
    return strPath;
  }

  // Screen pixels map one to one onto world units, y up, with texel centres on pixel centres.
  static void SetScreenSpace() {
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    Device()->SetTransform(D3DTS_VIEW, &m);
    D3DXMatrixOrthoOffCenterLH(&m, 0.0f, DrawTest::kWidth, 0.0f, DrawTest::kHeight, 0.0f, 1.0f);
    Device()->SetTransform(D3DTS_PROJECTION, &m);
    Device()->SetRenderState(D3DRS_LIGHTING, FALSE);
    Device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    Device()->SetRenderState(D3DRS_ZENABLE, FALSE);
    // Blending by source alpha makes the glyph's alpha act as coverage of white over the black
    // target, which Mismatches and the lit-pixel counts depend on.
    Device()->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    Device()->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    Device()->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  }

  // Draws the word with its top-left corner at screen pixel (x, y).
  static void DrawAt(XI_Word* pWord, int x, int y) {
    D3DXMATRIX m;
    // Turns the top-down screen row into the y-up world. For example, a 16-high word at y = 60
    // gets its bottom edge at kHeight - 76. The half-pixel shifts put texel centres on pixel
    // centres.
    D3DXMatrixTranslation(&m, x - 0.5f, DrawTest::kHeight - y - pWord->GetHeight() + 0.5f, 0.0f);
    // A failing ASSERT here returns only from DrawAt, not from the calling test.
    ASSERT_EQ(pWord->Render(&m), S_OK);
  }

  // Pixels of the screen rectangle that differ from the glyph's coverage (as 4-bit alpha of white
  // over black) by more than a step.
  static int Mismatches(const std::vector<BYTE>& Coverage, int x0, int y0, int nWidth, int nHeight) {
    int nBad = 0;
    for (int r = 0; r < nHeight; ++r) {
      for (int c = 0; c < nWidth; ++c) {
        // Keeps the top four bits of coverage and scales them to 0..255. For example, 0xC8 >> 4 =
        // 12, and 12 * 17 = 204. The allowed difference of 17 is exactly one 4-bit step.
        const int nExpected = (Coverage[r * kCell + c] >> 4) * 17;
        const int nActual = DrawTest::Channel(Pixel(x0 + c, y0 + r), 8);
        if (std::abs(nActual - nExpected) > 17) ++nBad;
      }
    }
    return nBad;
  }

  TempFolder m_folder;
};

TEST_F(WordDrawTest, Big5TextThroughBitmapFontWordsShowsItsGlyphs) {
  const std::string strPath = MakeFont("國王");
  XC_D3DFont_Fon font;
  ASSERT_EQ(font.Init(kCell, "細明體", strPath.c_str()), S_OK);
  DWORD dwBytes = 0;
  XI_Word* pKingdom = font.GetWord("國王", &dwBytes);
  XI_Word* pKing = font.GetWord("王");
  ASSERT_NE(pKingdom, nullptr);
  ASSERT_NE(pKing, nullptr);
  // Only the first two-byte character becomes a word, and dwBytes tells the caller how far to
  // advance in the text.
  EXPECT_EQ(dwBytes, 2u);
  ASSERT_NE(dynamic_cast<XC_Word_Fon*>(pKingdom), nullptr);

  SetScreenSpace();
  ASSERT_EQ(Device()->BeginScene(), D3D_OK);
  DrawAt(pKingdom, 40, 60);
  // One cell to the right, so the two words sit in adjacent 16-pixel columns.
  DrawAt(pKing, 40 + kCell, 60);
  ASSERT_EQ(Device()->EndScene(), D3D_OK);

  JC_D3DFontFile File;
  ASSERT_TRUE(File.Open(strPath.c_str()));
  std::vector<BYTE> Kingdom(kCell * kCell), King(kCell * kCell);
  ASSERT_TRUE(File.ReadGlyphCoverage(0xB0EA, kCell, Kingdom.data()));
  ASSERT_TRUE(File.ReadGlyphCoverage(0xA4FD, kCell, King.data()));
  // pKing's size bounds the compared region for both glyphs.
  const int nWidth = static_cast<int>(pKing->GetWidth());
  const int nHeight = static_cast<int>(pKing->GetHeight());
  EXPECT_EQ(Mismatches(Kingdom, 40, 60, nWidth, nHeight), 0);
  EXPECT_EQ(Mismatches(King, 40 + kCell, 60, nWidth, nHeight), 0);
  // King's coverage is checked against where the other word was drawn. More than 20 mismatches
  // shows the two zero counts above could not be met by just any glyph.
  EXPECT_GT(Mismatches(King, 40, 60, nWidth, nHeight), 20) << "the two glyphs differ where they are drawn";
  pKingdom->Release();
  pKing->Release();
}

TEST_F(WordDrawTest, SystemFontWordsUseTexturesOfThePowerOfTwoAboveTheirHeight) {
  const struct {
    DWORD dwHeight;
    LONG lTextureWidth;
  } cases[] = {{12, 16}, {20, 32}, {16, 16}};
  for (const auto& c : cases) {
    XC_D3DFont font;
    ASSERT_EQ(font.Init(Device(), "細明體", c.dwHeight), S_OK);
    EXPECT_EQ(font.GetTextureWidth(), c.lTextureWidth);
    XI_Word* pWord = font.GetWord("國");
    ASSERT_NE(pWord, nullptr) << c.dwHeight;
    // A word may be narrower than its texture but never wider, and its height equals the font
    // height exactly.
    EXPECT_LE(pWord->GetWidth(), static_cast<float>(c.lTextureWidth));
    EXPECT_EQ(pWord->GetHeight(), static_cast<float>(c.dwHeight));
    pWord->Release();
  }
}

// Every texel's low twelve bits are set, so only the top four bits vary. 0xFFFF marks full
// coverage and 0x0FFF none, and both must occur more than 20 times.
TEST_F(WordDrawTest, SystemFontTexelsAreWhiteWithTheGreenAsAlpha) {
  XC_D3DFont font;
  ASSERT_EQ(font.Init(Device(), "細明體", 20), S_OK);
  XC_Word* pWord = dynamic_cast<XC_Word*>(font.GetWord("國"));
  ASSERT_NE(pWord, nullptr);
  D3DLOCKED_RECT Locked{};
  ASSERT_EQ(pWord->GetTexture()->LockRect(0, &Locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  int nFull = 0, nEmpty = 0;
  for (int y = 0; y < static_cast<int>(pWord->GetHeight()); ++y) {
    // Rows are stepped by Pitch, because a locked surface may pad each row beyond width times two
    // bytes.
    const WORD* pRow = reinterpret_cast<const WORD*>(static_cast<const BYTE*>(Locked.pBits) + y * Locked.Pitch);
    for (int x = 0; x < static_cast<int>(pWord->GetWidth()); ++x) {
      EXPECT_EQ(pRow[x] & 0x0FFF, 0x0FFF);
      nFull += pRow[x] == 0xFFFF;
      nEmpty += pRow[x] == 0x0FFF;
    }
  }
  // Unlocked before the draw below so the device can sample the texture.
  pWord->GetTexture()->UnlockRect(0);
  EXPECT_GT(nFull, 20);
  EXPECT_GT(nEmpty, 20);

  SetScreenSpace();
  ASSERT_EQ(Device()->BeginScene(), D3D_OK);
  DrawAt(pWord, 100, 100);
  ASSERT_EQ(Device()->EndScene(), D3D_OK);
  int nLit = 0;
  // Scans the 20 rows of the word's height, counting pixels that are nearly full white.
  for (int y = 100; y < 120; ++y) {
    for (int x = 100; x < 100 + static_cast<int>(pWord->GetWidth()); ++x) nLit += DrawTest::Channel(Pixel(x, y), 8) > 250;
  }
  // A texel with partial alpha blends to at most 14 * 17 = 238, below 250, so only fully covered
  // texels are counted.
  EXPECT_EQ(nLit, nFull) << "every fully covered texel shows as a white pixel";
  // The pixel just above and to the left of the word stays black.
  EXPECT_EQ(DrawTest::Channel(Pixel(99, 99), 8), 0);
  pWord->Release();
}

TEST_F(WordDrawTest, BitmapFontsReportTheirFailuresAndMakeNoWord) {
  ReportLog log;
  XC_D3DFont_Fon font;
  // A path with no file fails Init and logs the font-creation call. GetWord on that font then
  // returns null and logs its error.
  EXPECT_NE(font.Init(kCell, "細明體", (m_folder / "none.fon").c_str()), S_OK);
  EXPECT_NE(log.Text().find("m_pJC_D3DFontObj->CreateFontA( m_D3DFontCreateInfoObj )"), std::string::npos);
  EXPECT_EQ(font.GetWord("國"), nullptr);
  EXPECT_NE(log.Text().find("GetWord error , hr 82103111"), std::string::npos) << log.Text();

  // Cleared so Init reaches its device check. MakeFont still writes a valid file while the
  // arguments are evaluated.
  g_pVar->g_pD3DDevice = nullptr;
  XC_D3DFont_Fon noDevice;
  EXPECT_EQ(noDevice.Init(kCell, "細明體", MakeFont("國").c_str()), HR_D3DFont_Initiation_NoDevice);
  EXPECT_NE(log.Text().find("m_pJC_D3DFontObj->Initiation( m_D3DFontInitiationInfoObj )"), std::string::npos);
}

TEST_F(WordDrawTest, APictureWordShowsItsTextureWithItsLowerLeftCornerAtTheOrigin) {
  TextureTest::FolderPack Pack;
  // An 8x4 all-red bitmap. The word's size follows it exactly.
  Pack.Write("pic.bmp", TextureTest::Bmp24(8, 4, [](int, int) { return 0xFF0000u; }));
  XC_TextureManager Textures;
  ASSERT_EQ(Textures.Init(Pack.Pack()), S_OK);
  XC_Texture* pTexture = Textures.GetTexture("pic.bmp");
  ASSERT_NE(pTexture, nullptr);

  ReportLog log;
  XC_TextureWord* pWord = new XC_TextureWord();
  EXPECT_EQ(pWord->GetRef(), 1u) << "the creator holds the word";
  // A null texture is refused with E_FAIL and logs the failed check.
  EXPECT_EQ(pWord->SetTexture(nullptr), E_FAIL);
  EXPECT_NE(log.Text().find("( pTextureObj ) failed"), std::string::npos);
  ASSERT_EQ(pWord->SetTexture(pTexture), S_OK);
  // One reference comes from GetTexture and one from the word's SetTexture.
  EXPECT_EQ(pTexture->GetRef(), 2u);
  EXPECT_EQ(pWord->GetWidth(), 8.0f);
  EXPECT_EQ(pWord->GetHeight(), 4.0f);

  SetScreenSpace();
  ASSERT_EQ(Device()->BeginScene(), D3D_OK);
  DrawAt(pWord, 40, 60);
  ASSERT_EQ(Device()->EndScene(), D3D_OK);
  // Red fills the rectangle from (40,60) to (47,63). One pixel past the right edge, one past the
  // bottom and one above-left are black.
  EXPECT_TRUE(ColorNear(40, 60, 0xFF0000));
  EXPECT_TRUE(ColorNear(47, 63, 0xFF0000));
  EXPECT_TRUE(ColorNear(48, 63, 0x000000));
  EXPECT_TRUE(ColorNear(40, 64, 0x000000));
  EXPECT_TRUE(ColorNear(39, 59, 0x000000));

  // AddRef returns the new count.
  EXPECT_EQ(pWord->AddRef(), 2u);
  pWord->Release();
  EXPECT_EQ(pWord->GetRef(), 1u);
  // The last Release deletes the word, which hands back its texture reference and leaves only the
  // one from GetTexture.
  pWord->Release();
  EXPECT_EQ(pTexture->GetRef(), 1u) << "the deleted word gave its texture back";
  pTexture->Release();
  Textures.Fini();
}

}  // namespace
