/*
 * Checks XC_RenderString in three ways. Word layout (alignment, interval, write direction,
 * wrapping, bounding sphere, cloning) uses FixedWord objects that have a size but draw nothing, so
 * those tests need no device. Text input goes through SetString, SetStringEx tags, script tokens
 * and text-tree nodes. Drawing is checked on pixels read back from a GL-backed device. The fixture
 * writes a bitmap font of FontCodes into a temporary folder, installs it as g_pD3DFontLarge along
 * with a texture manager over a folder pack as g_pTextureManager, and TearDown restores or clears
 * both globals; drawing tests then call SetScreenSpace, place the string with PlaceAt, draw it
 * with DrawString and compare channels with the glyph coverage stored in the font file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameProgram/CameraMan/XC_Frustum.h"
#include "GameProgram/Common/XC_Strtok.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/D3DCommon/XC_MyD3DApplication.h"
#include "GameProgram/RenderingObject/XC_RenderObjAnalyzer.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/RenderingObject/XC_WordLineFeed.h"
#include "GameProgram/Resource/Font/XC_D3DFont_Fon.h"
#include "GameProgram/Resource/Font/XC_TextureWord.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "ProgramCode/DirectX/D3d/JC_D3DFontFile.h"
#include "ProgramCode/DirectX/D3d/JC_D3DFontFileWriter.h"
#include "tests/GameProgram/DirectState/GLDeviceFixture.h"
#include "tests/GameProgram/Resource/TextureTestSupport.h"

namespace {

// Glyph cell edge in pixels: the font is written and initialised at this size, and Coverage,
// Mismatches and LitPixels each scan a kCell by kCell square.
constexpr DWORD kCell = 16;
// Colours are ARGB: opaque white, and opaque red, which the tests compare with word colours and
// with the red channel of read-back pixels.
constexpr DWORD kWhiteText = 0xFFFFFFFF;
constexpr DWORD kRedText = 0xFFFF0000;

// The test font: two Big5 characters and the printable ASCII letters.
std::vector<DWORD> FontCodes() {
  std::vector<DWORD> Codes;
  // Codes 33 to 126, every printable ASCII character except the space.
  for (DWORD dwCode = 33; dwCode < 127; ++dwCode) Codes.push_back(dwCode);
  // The codes CodesOfText gives for the two characters are appended, so the Big5 tests find a
  // glyph for each.
  for (DWORD dwCode : JC_D3DFontFileWriter::CodesOfText("國王")) Codes.push_back(dwCode);
  return Codes;
}

// A word of a fixed size that draws nothing and counts its own references.
class FixedWord : public XI_Word {
public:
  // Height is fixed at 10 so the layout tests depend only on the width passed in.
  explicit FixedWord(float fWidth) {
    SetWidth(fWidth);
    SetHeight(10.0f);
  }
  HRESULT Render(const D3DXMATRIX*) override { return S_OK; }
  // Counting goes through the base helpers, and GetRef exposes the count so the clone test can see
  // how many holders a word has.
  DWORD AddRef() override { return AddOwnReference(); }
  void Release() override { ReleaseOwnReference(); }
  DWORD GetRef() override { return m_dwWordReferenceCount; }
};

// Collects one coordinate of every render word's position in word order: axis 0 is x, axis 1 is y.
std::vector<float> Positions(XC_RenderString& String, int nAxis = 0) {
  std::vector<float> Values;
  for (DWORD i = 0; i < String.GetWordCount(); ++i) Values.push_back(String.GetRenderWord(i)->m_vPosition[nAxis]);
  return Values;
}

// The string's words laid out from three words of the width with the interval.
void AddFixedWords(XC_RenderString& String, float fWidth, int nCount) {
  for (int n = 0; n < nCount; ++n) {
    // The new word carries the creator's reference; AddWord takes the string's own (the clone test
    // counts creator, string and copy as three), and the Release below leaves the string as the
    // sole holder.
    FixedWord* pWord = new FixedWord(fWidth);
    // An ASSERT failure here returns from this helper only; the calling test goes on.
    ASSERT_EQ(String.AddWord(pWord, kWhiteText), S_OK);
    pWord->Release();
  }
}

// A bitmap font of the test's characters as the large text font, the texture manager of a folder
// pack holding 8 x 8 red and white pictures, and screen space with one world unit a pixel.
class RenderStringTest : public GLDeviceTest {
protected:
  void SetUp() override {
    GLDeviceTest::SetUp();
    m_strFont = m_Folder / "words.fon";
    // The font file has to exist before Init reads it from the same path at the same cell size.
    ASSERT_EQ(JC_D3DFontFileWriter::Write(m_strFont.c_str(), "細明體", kCell, FontCodes()), S_OK);
    ASSERT_EQ(m_Font.Init(kCell, "細明體", m_strFont.c_str()), S_OK);
    // The previous global is kept so TearDown can put it back.
    m_pOldFont = g_pD3DFontLarge;
    g_pD3DFontLarge = &m_Font;
    // Both pictures are 8 by 8, so a picture tag without a size yields a word 8 units wide.
    m_Pack.Write("pic.bmp", TextureTest::Bmp24(8, 8, [](int, int) { return 0xFF0000u; }));
    m_Pack.Write("white.bmp", TextureTest::Bmp24(8, 8, [](int, int) { return 0xFFFFFFu; }));
    ASSERT_EQ(m_Textures.Init(m_Pack.Pack()), S_OK);
    g_pTextureManager = &m_Textures;
  }
  void TearDown() override {
    // The globals are cleared before Fini so nothing reaches the manager or font once they are
    // torn down; the device's texture and stream are unbound too, since Fini releases the
    // resources they may point at.
    g_pTextureManager = nullptr;
    g_pD3DFontLarge = m_pOldFont;
    m_pDevice->SetTexture(0, nullptr);
    m_pDevice->SetStreamSource(0, nullptr, 0, 0);
    m_Textures.Fini();
    m_Font.Fini();
    GLDeviceTest::TearDown();
  }

  void SetScreenSpace() {
    D3DXMATRIX m;
    // Orthographic from 0 to kWidth and 0 to kHeight: one world unit is one pixel, with y growing
    // upward, opposite to the pixel rows Pixel reads.
    D3DXMatrixOrthoOffCenterLH(&m, 0.0f, kWidth, 0.0f, kHeight, -2.0f, 2.0f);
    m_pDevice->SetTransform(D3DTS_PROJECTION, &m);
    // Depth test off, so draw order alone decides which of frame, shadow and word ends up on top.
    m_pDevice->SetRenderState(D3DRS_ZENABLE, FALSE);
  }
  // The string's origin (the lower-left corner of its first word) so that a word of the height
  // has its top-left corner at screen pixel (x, y), texels on pixel centres.
  static void PlaceAt(XC_RenderString& String, int x, int y, float fHeight) {
    String.SetCoordinateSystem(CS_Screen);
    // World y runs up while pixel rows run down, so the lower edge goes at kHeight - y - fHeight,
    // and the half-pixel shifts move texel centres onto pixel centres. Example: x 40, y 50, height
    // 16 gives the origin (39.5, kHeight - 65.5).
    String.SetPosition(x - 0.5f, kHeight - y - fHeight + 0.5f, 0.0f);
  }
  void DrawString(XC_RenderString& String, DWORD dwBackground = 0xFF000000) {
    // Cleared to an opaque background on each call, so pixels left by an earlier draw never count.
    Clear(dwBackground);
    m_pDevice->BeginScene();
    // The string's own state block is begun and ended around Draw, inside the scene.
    String.GetSetDirectStateObj()->Begin();
    String.Draw();
    String.GetSetDirectStateObj()->End();
    m_pDevice->EndScene();
  }
  // Reads the stored coverage of one glyph back from the font file written in SetUp, one byte per
  // pixel of the cell. EXPECT is used because a function that returns a value cannot hold ASSERT.
  std::vector<BYTE> Coverage(DWORD dwCode) {
    JC_D3DFontFile File;
    std::vector<BYTE> Cells(kCell * kCell);
    EXPECT_TRUE(File.Open(m_strFont.c_str()));
    EXPECT_TRUE(File.ReadGlyphCoverage(dwCode, kCell, Cells.data()));
    return Cells;
  }
  // Pixels of the cell at (x0, y0) whose channel differs from the glyph's coverage (4-bit alpha
  // of the channel's full value over black) by more than a step.
  int Mismatches(const std::vector<BYTE>& Cells, int x0, int y0, int nShift, int nFull = 255) {
    int nBad = 0;
    for (int r = 0; r < int(kCell); ++r) {
      for (int c = 0; c < int(kCell); ++c) {
        // Only the top four bits of coverage count, scaled over 15 steps up to nFull: coverage
        // 0x80 gives 8 * 255 / 15 = 136.
        const int nExpected = (Cells[r * kCell + c] >> 4) * nFull / 15;
        // nShift picks the channel of the 0xRRGGBB pixel: 16 for red, 8 for green, 0 for blue.
        const int nActual = int((Pixel(x0 + c, y0 + r) >> nShift) & 0xFF);
        // 17 is one 4-bit step of 255 (255 / 15), so rounding within a step is accepted.
        nBad += std::abs(nActual - nExpected) > 17;
      }
    }
    return nBad;
  }
  // Lit pixels (any channel above 60) of a cell.
  int LitPixels(int x0, int y0) {
    int nLit = 0;
    for (int r = 0; r < int(kCell); ++r) {
      // The mask keeps the top two bits of each channel, so a pixel counts once any channel
      // reaches 64.
      for (int c = 0; c < int(kCell); ++c) nLit += (Pixel(x0 + c, y0 + r) & 0xC0C0C0) != 0;
    }
    return nLit;
  }

  TestSupport::TempFolder m_Folder;
  std::string m_strFont;
  // The font this fixture installs as g_pD3DFontLarge.
  XC_D3DFont_Fon m_Font;
  // The global font in place before SetUp.
  XI_D3DFont* m_pOldFont = nullptr;
  TextureTest::FolderPack m_Pack;
  // Installed as g_pTextureManager; the PicWord tags find pic.bmp and white.bmp through it.
  XC_TextureManager m_Textures;
};

// Each word advances by its width plus the interval, and the aligned row counts an interval after
// its last word too. Three words of 10 with interval 2 make a 36-unit row, so centring starts at
// -18 and end alignment at -36.
TEST(RenderStringLayout, OneLineIsAlignedToItsStartCentreOrEnd) {
  struct XS_Case {
    DWORD dwAlige;
    float fWidth;
    std::vector<float> Expected;
    float fExpectedCentre;
  };
  // With width 11 the row is 39 units long; centring puts the first word at -19, not -19.5, and
  // the others follow 13 apart.
  for (const XS_Case& Case : {XS_Case{0, 10.0f, {0, 12, 24}, 18.0f}, XS_Case{1, 10.0f, {-18, -6, 6}, 0.0f},
                              XS_Case{2, 10.0f, {-36, -24, -12}, -18.0f},
                              XS_Case{1, 11.0f, {-19, -6, 7}, 0.0f}}) {
    SCOPED_TRACE(Case.dwAlige);
    XC_RenderString String(2);
    AddFixedWords(String, Case.fWidth, 3);
    ASSERT_EQ(String.SetInterval(2.0f), S_OK);
    ASSERT_EQ(String.SetAligeText(Case.dwAlige), S_OK);
    EXPECT_EQ(Positions(String), Case.Expected);
    // Along the default direction only x changes.
    EXPECT_EQ(Positions(String, 1), (std::vector<float>{0, 0, 0}));
  }

  XC_RenderString Down(2);
  AddFixedWords(Down, 10.0f, 3);
  ASSERT_EQ(Down.SetInterval(2.0f), S_OK);
  ASSERT_EQ(Down.SetWriteDir(0.0f, -5.0f, 0.0f), S_OK);
  // Setting the direction normalises it: (0, -5, 0) is kept as (0, -1, 0), and the words then step
  // 12 down y.
  EXPECT_EQ(Down.GetWriteDir(), D3DXVECTOR3(0.0f, -1.0f, 0.0f)) << "kept at unit length";
  EXPECT_EQ(Positions(Down, 1), (std::vector<float>{0, -12, -24}));
}

// With auto line feed on, a line closes once a word reaches the length. At 30, the word starting
// at 24 ends at 34 yet stays on the first line, and the fourth word opens the next line one line
// interval, 20, lower.
TEST(RenderStringLayout, WrappedLinesCloseWhenTheyReachTheLineLength) {
  XC_RenderString String(2);
  String.SetAutoLineFeed(TRUE);
  String.SetLineMaxLength(30.0f);
  String.SetLineInterval(20.0f);
  AddFixedWords(String, 10.0f, 5);
  ASSERT_EQ(String.SetInterval(2.0f), S_OK);
  EXPECT_EQ(Positions(String), (std::vector<float>{0, 12, 24, 0, 12})) << "the word reaching the length stays";
  EXPECT_EQ(Positions(String, 1), (std::vector<float>{0, 0, 0, -20, -20}));
  ASSERT_EQ(String.SetAligeText(2), S_OK);
  // End alignment shifts both lines by the full line length, 30, not by each line's own width.
  EXPECT_EQ(Positions(String), (std::vector<float>{-30, -18, -6, -30, -18})) << "the block aligns by the line length";

  TestSupport::ReportLog Log;
  // A negative length is clamped to zero, and the failed check goes to the log that Log captures.
  String.SetLineMaxLength(-4.0f);
  EXPECT_EQ(String.GetLineMaxLength(), 0.0f);
  EXPECT_NE(Log.Text().find("( m_fLineMaxLength ) failed"), std::string::npos);
}

TEST(RenderStringLayout, TheBoundingSphereFollowsTheAlignedText) {
  // A camera 50 units before the origin looking along z: it sees x from about -38 to 38 there.
  D3DXMATRIX matView, matProjection;
  const D3DXVECTOR3 vEye(0.0f, 0.0f, -50.0f), vAt(0.0f, 0.0f, 0.0f), vUp(0.0f, 1.0f, 0.0f);
  D3DXMatrixLookAtLH(&matView, &vEye, &vAt, &vUp);
  D3DXMatrixPerspectiveFovLH(&matProjection, D3DX_PI / 3.0f, 4.0f / 3.0f, 0.5f, 100.0f);
  XC_Frustum Frustum;
  Frustum.Build(matView, matProjection);

  // The sphere spans the laid-out row, so alignment, position and scale all move it; an empty
  // string has only its origin.
  XC_RenderString String(2);
  String.SetPosition(-45.0f, 0.0f, 0.0f);
  EXPECT_FALSE(String.IsInFrustum(&Frustum)) << "an empty string is the point of its origin";
  AddFixedWords(String, 10.0f, 3);
  ASSERT_EQ(String.SetInterval(2.0f), S_OK);
  EXPECT_TRUE(String.IsInFrustum(&Frustum)) << "the row runs from -45 to -9";
  ASSERT_EQ(String.SetAligeText(2), S_OK);
  EXPECT_FALSE(String.IsInFrustum(&Frustum)) << "the row runs from -81 to -45";
  ASSERT_EQ(String.SetAligeText(0), S_OK);
  String.SetPosition(-80.0f, 0.0f, 0.0f);
  EXPECT_FALSE(String.IsInFrustum(&Frustum)) << "the row runs from -80 to -44";
  String.SetScale(2.0f, 2.0f, 2.0f);
  EXPECT_TRUE(String.IsInFrustum(&Frustum)) << "scaled twice: from -80 to -8";
}

TEST(RenderStringLayout, CopiesShareTheirWordsAndEachLetsGoOfItsOwn) {
  XC_RenderString* pSource = new XC_RenderString(2);
  XC_WordLineFeed* pLineFeed = new XC_WordLineFeed();
  AddFixedWords(*pSource, 10.0f, 1);
  ASSERT_EQ(pSource->AddWord(pLineFeed, kRedText), S_OK);
  ASSERT_EQ(pSource->SetAligeText(1), S_OK);
  pSource->SetRenderShadow(TRUE);
  pSource->SetShowWordCount(1);
  pSource->SetName("Title");
  pSource->GetSetDirectStateObj()->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  // Clone shares the word objects, taking a reference to each, and copies alignment, name and the
  // state block, while the shown-word count starts at 255 again instead of the source's 1.
  XC_RenderingObject* pClone = pSource->Clone();
  XC_RenderString* pCopy = dynamic_cast<XC_RenderString*>(pClone);
  ASSERT_NE(pCopy, nullptr);
  EXPECT_EQ(pCopy->GetWordCount(), 2u);
  EXPECT_EQ(pCopy->GetAligeText(), 1u);
  EXPECT_EQ(pCopy->GetShowWordCount(), 255u) << "the shown-word count is the copy's own";
  EXPECT_STREQ(pCopy->GetName(), "Title");
  DWORD dwZWrite = TRUE;
  EXPECT_EQ(pCopy->GetSetDirectStateObj()->GetRenderState(D3DRS_ZWRITEENABLE, &dwZWrite), S_OK);
  EXPECT_EQ(dwZWrite, static_cast<DWORD>(FALSE)) << "the drawable's whole copy, state block included";
  EXPECT_EQ(pCopy->GetRenderWord(1)->m_pWord, pLineFeed);
  EXPECT_EQ(pCopy->GetRenderWord(1)->m_dwColor, kRedText);
  EXPECT_EQ(Positions(*pCopy), Positions(*pSource));
  EXPECT_EQ(pLineFeed->GetRef(), 3u) << "the creator, the string and its copy";
  // Deleting the source gives up only its own references; the copy's words stay held.
  delete pSource;
  EXPECT_EQ(pLineFeed->GetRef(), 2u);
  delete pClone;
  // The copy's delete dropped its reference, so this Release gives up the last one.
  pLineFeed->Release();
}

TEST_F(RenderStringTest, PlainTextBecomesOneWordACharacterWithLineBreaks) {
  // A real newline and the two characters backslash and n are both read as a line-feed word, so
  // each text yields A, B, line feed, C, D.
  for (const char* szText : {"AB\nCD", "AB\\nCD"}) {
    SCOPED_TRACE(szText);
    XC_RenderString String(2);
    ASSERT_EQ(String.SetString(szText, kRedText), S_OK);
    ASSERT_EQ(String.GetWordCount(), 5u);
    EXPECT_NE(dynamic_cast<XC_WordLineFeed*>(String.GetRenderWord(2)->m_pWord), nullptr);
    const float fAB = String.GetRenderWord(0)->m_pWord->GetWidth() + String.GetRenderWord(1)->m_pWord->GetWidth();
    // Without wrapping, the line feed is an ordinary word XD_LineFeedWidth wide, so C starts after
    // A, B and that width.
    EXPECT_FLOAT_EQ(Positions(String)[3], fAB + XC_WordLineFeed::XD_LineFeedWidth) << "one line: far along";
    String.SetAutoLineFeed(TRUE);
    // Setting the alignment lays the words out again, now with wrapping on.
    ASSERT_EQ(String.SetAligeText(0), S_OK);
    EXPECT_EQ(Positions(String)[3], 0.0f) << "wrapped: the second pair starts the second line";
    // The second line sits one line interval, 23 for this string, below the first.
    EXPECT_EQ(Positions(String, 1)[3], -23.0f);
    EXPECT_EQ(String.GetRenderWord(4)->m_dwColor, kRedText);
  }
  XC_RenderString Big5(2);
  ASSERT_EQ(Big5.SetString("國王", kWhiteText), S_OK);
  EXPECT_EQ(Big5.GetWordCount(), 2u) << "two bytes a Big5 character";

  XC_RenderString Missing(2);
  // The trailing byte begins a two-byte character with nothing after it, so no glyph is found:
  // SetString fails but keeps the words made so far.
  EXPECT_EQ(Missing.SetString("AB\xB0", kWhiteText), E_FAIL) << "a text cut inside a Big5 character";
  EXPECT_EQ(Missing.GetWordCount(), 2u) << "the words before the missing glyph stay";
  EXPECT_TRUE(Reported("( pWord ) failed"));
}

TEST_F(RenderStringTest, TagsChangeTheColourAndInsertPictures) {
  XC_RenderString String(2);
  // A Color tag changes the colour of the words after it and adds no word itself.
  ASSERT_EQ(String.SetStringEx("A#Color 0xFFFF0000#B", kWhiteText), S_OK);
  ASSERT_EQ(String.GetWordCount(), 2u);
  EXPECT_EQ(String.GetRenderWord(0)->m_dwColor, kWhiteText);
  EXPECT_EQ(String.GetRenderWord(1)->m_dwColor, kRedText);

  // The decimal 16711680 equals 0x00FF0000: the colour is taken as written, alpha 0 included, and
  // a picture without a colour of its own takes the current one. A size of -1 -1 keeps the
  // picture's 8 by 8, and a trailing colour gives that picture its own colour.
  ASSERT_EQ(
      String.SetStringEx("#Color 16711680##PicWord pic.bmp 16 16#x#PicWord pic.bmp -1 -1 0xFF00FF00#", kWhiteText),
      S_OK);
  ASSERT_EQ(String.GetWordCount(), 3u);
  XC_TextureWord* pPicture = dynamic_cast<XC_TextureWord*>(String.GetRenderWord(0)->m_pWord);
  ASSERT_NE(pPicture, nullptr);
  EXPECT_EQ(pPicture->GetWidth(), 16.0f);
  EXPECT_EQ(pPicture->GetHeight(), 16.0f);
  EXPECT_EQ(String.GetRenderWord(0)->m_dwColor, 0x00FF0000u) << "the current colour";
  EXPECT_EQ(String.GetRenderWord(1)->m_dwColor, 0x00FF0000u);
  EXPECT_EQ(String.GetRenderWord(2)->m_pWord->GetWidth(), 8.0f) << "the picture's own size";
  EXPECT_EQ(String.GetRenderWord(2)->m_dwColor, 0xFF00FF00u);
  EXPECT_EQ(pPicture->GetRef(), 1u) << "the render word alone holds it";

  // The empty tag between two '#' signs and the unknown Size tag add no words, and neither does a
  // PicWord tag with no name, which is also reported.
  ASSERT_EQ(String.SetStringEx("A#PicWord#B##C#Size 3#D", kWhiteText), S_OK);
  EXPECT_EQ(String.GetWordCount(), 4u) << "a picture without a name and unknown tags add nothing";
  EXPECT_TRUE(Reported("( pStrtok->HasToken() ) failed"));

  // A '#' without a closing one is reported and skipped, leaving A and B.
  ASSERT_EQ(String.SetStringEx("A#B", kWhiteText), S_OK);
  EXPECT_EQ(String.GetWordCount(), 2u) << "the lone '#' is dropped";
  EXPECT_TRUE(Reported("XC_RenderString::AddStringEx Error , Can't find Token'#' "));

  // SetString reads the same text character by character: all 20 characters, the space and each
  // '#' included, become words.
  ASSERT_EQ(String.SetString("A#Color 0xFFFF0000#B", kWhiteText), S_OK);
  EXPECT_EQ(String.GetWordCount(), 20u) << "plain text reads no tags";
}

TEST_F(RenderStringTest, ScriptLinesReachTheSettersAndRefuseWhatTheyCannotRead) {
  XC_RenderString String(2);
  struct XS_Case {
    const char* szScript;
    HRESULT hrExpected;
  };
  // Commands are matched case-sensitively after the group name; a vector needs ' , ' between its
  // numbers, and a command without its value fails. SetStringEX gives two red words and AddString
  // appends A and B in the default white, making four words.
  for (const XS_Case& Case : {XS_Case{"RenderString SetStringEX 國王 0xFFFF0000", S_OK},
                              XS_Case{"RenderString AddString AB", S_OK}, XS_Case{"RenderString fInterval 2", S_OK},
                              XS_Case{"RenderString dwAligeText 0x2", S_OK},
                              XS_Case{"RenderString bRenderShadow TRUE", S_OK},
                              XS_Case{"RenderString xyzWriteDir 0 , 2 , 0", S_OK},
                              XS_Case{"RenderString xyzWriteDir 0 2", E_FAIL}, XS_Case{"RenderString fInterval", E_FAIL},
                              XS_Case{"RenderString Bold 1", E_FAIL}, XS_Case{"RenderString setstring A", E_FAIL},
                              XS_Case{"RenderString", E_FAIL}, XS_Case{"RenderNode Move 1 1 1", E_FAIL},
                              XS_Case{"RenderObj SetShow 1", S_OK}}) {
    XC_Strtok Strtok;
    ASSERT_EQ(Strtok.SetData(Case.szScript), S_OK);
    EXPECT_EQ(String.AnalyzeScriptToken(&Strtok), Case.hrExpected) << Case.szScript;
  }
  EXPECT_TRUE(String.IsShow()) << "other groups reach the drawable's own commands";
  ASSERT_EQ(String.GetWordCount(), 4u);
  EXPECT_EQ(String.GetRenderWord(0)->m_dwColor, kRedText);
  EXPECT_EQ(String.GetRenderWord(3)->m_dwColor, kWhiteText);
  EXPECT_EQ(String.GetAligeText(), 2u);
  EXPECT_EQ(String.GetInterval(), 2.0f);
  // The written (0, 2, 0) comes back normalised.
  EXPECT_EQ(String.GetWriteDir(), D3DXVECTOR3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(Positions(String, 1).back(), -2.0f - String.GetRenderWord(3)->m_pWord->GetWidth())
      << "the end-aligned row ends at the origin, less the last interval";
  XC_Strtok Empty;
  // A tokenizer without data has no first token to read.
  EXPECT_EQ(String.AnalyzeScriptToken(&Empty), E_FAIL);
  EXPECT_TRUE(Reported("( szToken ) failed"));
}

TEST_F(RenderStringTest, ANodeSetsTheTextAndItsLayoutAndALongTextIsCutToItsBuffer) {
  XC_TextTree tree;
  const std::string strText =
      "\r\n[Caption]\r\n{\r\n\tType = string\r\n\tData = AB#x#\r\n\tdwAligeText = 2\r\n\tfInterval = 1\r\n"
      "\tbRenderShadow = true\r\n\tfShadowPositionX = 2\r\n\tName = Caption\r\n\tCoordinateSystem = Screen\r\n}\r\n";
  ASSERT_EQ(tree.LoadMem(strText.data(), DWORD(strText.size())), S_OK);
  XC_RenderString String(0);
  ASSERT_EQ(String.AnalyzeDataFromNode(tree.FindChildNode("[Caption]")), S_OK);
  EXPECT_STREQ(String.GetName(), "Caption") << "the drawable's keys come first";
  EXPECT_EQ(String.GetCoordinateSystem(), CS_Screen);
  // Data is read as plain text: 'AB#x#' gives five words, with no tag parsing.
  EXPECT_EQ(String.GetWordCount(), 5u);
  // The factory knows the type and makes the same string.
  std::unique_ptr<XC_RenderingObject> pMade(g_pRenderObjAnalyzer->AnalyzeRenderObj(tree.FindChildNode("[Caption]")));
  auto* pMadeString = dynamic_cast<XC_RenderString*>(pMade.get());
  ASSERT_NE(pMadeString, nullptr);
  EXPECT_EQ(pMadeString->GetWordCount(), 5u);
  EXPECT_STREQ(pMadeString->GetName(), "Caption");
  EXPECT_EQ(String.GetAligeText(), 2u);
  // No line interval key was given, so this is the string's default.
  EXPECT_EQ(String.GetLineInterval(), 23.0f);
  EXPECT_LT(Positions(String).back(), 0.0f) << "laid out at the end";
  // None of the node's keys raised a report.
  EXPECT_EQ(m_Log.Text(), "");

  // 262 letters and a Big5 character that would pass the 263 bytes the buffer holds.
  XC_TextTree longTree;
  const std::string strLong = "\r\n[Caption]\r\n{\r\n\tData = " + std::string(262, 'A') + "國王\r\n}\r\n";
  ASSERT_EQ(longTree.LoadMem(strLong.data(), DWORD(strLong.size())), S_OK);
  ASSERT_EQ(String.AnalyzeDataFromNode(longTree.FindChildNode("[Caption]")), S_OK);
  // The cut drops the two-byte character whole; splitting it would leave a lone lead byte, which
  // SetString rejects, as the Missing case shows.
  EXPECT_EQ(String.GetWordCount(), 262u);
  EXPECT_TRUE(Reported("( std::strlen(lpctstrGetStr) < XD_DataTextSize ) failed"));

  XC_TextTree noData;
  ASSERT_EQ(noData.LoadMem("\r\n[Caption]\r\n{\r\n\tdwFontSize = 1\r\n}\r\n", 33), S_OK);
  // A node without Data fails and the missing text is reported.
  EXPECT_EQ(String.AnalyzeDataFromNode(noData.FindChildNode("[Caption]")), E_FAIL);
  EXPECT_TRUE(Reported("( lpctstrGetStr ) failed"));
}

TEST_F(RenderStringTest, Big5WordsAreDrawnInTheirOwnColoursTimesTheObjectColour) {
  SetScreenSpace();
  XC_RenderString String(2);
  // The Color tag between the two characters makes the first word white and the second red.
  ASSERT_EQ(String.SetStringEx("國#Color 0xFFFF0000#王", kWhiteText), S_OK);
  PlaceAt(String, 40, 50, kCell);
  DrawString(String);
  const std::vector<BYTE> Kingdom = Coverage(0xB0EA), King = Coverage(0xA4FD);
  // The second word's left edge in pixels: its x offset from the origin added to the placement's
  // 40.
  const int nKingX = 40 + int(String.GetRenderWord(1)->m_vPosition.x);
  // Over a black clear, a white word's green channel equals its coverage, while a red word's green
  // stays 0.
  EXPECT_EQ(Mismatches(Kingdom, 40, 50, 8), 0) << "white: green shows the coverage";
  EXPECT_EQ(Mismatches(King, nKingX, 50, 16), 0) << "red: red shows the coverage";
  EXPECT_EQ(Mismatches(std::vector<BYTE>(kCell * kCell, 0), nKingX, 50, 8), 0) << "and no green";

  // The object's colour multiplies each word's: cyan keeps the white word's green and blue and
  // turns the red word black.
  String.SetColor(0xFF00FFFF);
  DrawString(String);
  EXPECT_EQ(Mismatches(std::vector<BYTE>(kCell * kCell, 0), 40, 50, 16), 0) << "the object's colour has no red";
  EXPECT_EQ(Mismatches(Kingdom, 40, 50, 0), 0);
  EXPECT_EQ(LitPixels(nKingX, 50), 0) << "red word times cyan object: black";
  EXPECT_EQ(m_Log.Text(), "");
}

TEST_F(RenderStringTest, TheShownWordCountRevealsTheWordsOneByOne) {
  SetScreenSpace();
  XC_RenderString String(2);
  ASSERT_EQ(String.SetString("國王國王", kWhiteText), S_OK);
  PlaceAt(String, 20, 50, kCell);
  const DWORD dwWords = String.GetWordCount();
  ASSERT_EQ(dwWords, 4u);
  // A typewriter run: one more word every 500 frames, each step read back at its last frame.
  constexpr int kFramesPerWord = 500;
  // Five steps of 500 frames show 0 to 4 words; every frame sets the count and draws, and only the
  // last frame of each step is checked.
  for (int nFrame = 0; nFrame < int(dwWords + 1) * kFramesPerWord; ++nFrame) {
    const DWORD dwShown = DWORD(nFrame / kFramesPerWord);
    String.SetShowWordCount(dwShown);
    DrawString(String);
    if (nFrame % kFramesPerWord != kFramesPerWord - 1) continue;
    for (DWORD i = 0; i < dwWords; ++i) {
      const int nX = 20 + int(String.GetRenderWord(i)->m_vPosition.x);
      // A word counts as drawn when more than 20 pixels of its cell are lit.
      EXPECT_EQ(LitPixels(nX, 50) > 20, i < dwShown) << "word " << i << " with " << dwShown << " shown";
    }
  }
}

TEST_F(RenderStringTest, FramesOutlineAndShadowsUnderlayEveryWord) {
  SetScreenSpace();
  XC_RenderString String(2);
  // An 8 by 8 white picture at its own size, so with PlaceAt it covers columns 40 to 47 and rows
  // 60 to 67.
  ASSERT_EQ(String.AddPicWord("white.bmp", -1, -1, kWhiteText), S_OK);
  PlaceAt(String, 40, 60, 8.0f);
  String.SetRenderFontFrame(TRUE);
  String.SetFontFrameColor(0xFF00FF00);
  DrawString(String);
  EXPECT_PIXEL(Pixel(43, 63), 0xFFFFFF);
  // The frame shows one pixel outside each side of the picture: just left, right, above and below
  // it the pixels are green.
  for (POINT Edge : {POINT{39, 63}, POINT{48, 63}, POINT{43, 59}, POINT{43, 68}}) {
    EXPECT_PIXEL(Pixel(Edge.x, Edge.y), 0x00FF00);
  }
  EXPECT_PIXEL(Pixel(39, 59), 0x000000) << "one pixel along each axis, not diagonally";

  String.SetRenderFontFrame(FALSE);
  String.SetRenderShadow(TRUE);
  String.SetShadowPositionX(3.0f);
  String.SetShadowPositionY(-3.0f);
  // A grey clear tells the black shadow apart from the background. A y offset of -3 moves down in
  // world space and so down on screen, putting the shadow over columns 43 to 50 and rows 63 to 70.
  DrawString(String, 0xFF808080);
  EXPECT_PIXEL(Pixel(43, 63), 0xFFFFFF);
  EXPECT_PIXEL(Pixel(49, 69), 0x000000) << "the shadow, three pixels right and down";
  // (41, 68) lies left of the shadow and below the word; (51, 63) lies right of the shadow.
  EXPECT_PIXEL(Pixel(41, 68), 0x808080);
  EXPECT_PIXEL(Pixel(51, 63), 0x808080);
  EXPECT_EQ(m_Log.Text(), "");
}

TEST_F(RenderStringTest, APictureTagWithASizeStretchesThePictureToIt) {
  SetScreenSpace();
  XC_RenderString String(2);
  // The first picture is stretched to 16 by 12; the second, with no size, keeps its own 8 by 8.
  ASSERT_EQ(String.SetStringEx("#PicWord pic.bmp 16 12##PicWord white.bmp#", kWhiteText), S_OK);
  PlaceAt(String, 40, 60, 12.0f);
  DrawString(String);
  // The red picture covers columns 40 to 55 and rows 60 to 71.
  EXPECT_PIXEL(Pixel(41, 61), 0xFF0000);
  EXPECT_PIXEL(Pixel(54, 70), 0xFF0000);
  EXPECT_PIXEL(Pixel(39, 65), 0x000000);
  EXPECT_PIXEL(Pixel(40, 72), 0x000000);
  // The white picture starts at x 56, right after the 16-wide one, and shares its bottom row 71,
  // so it spans rows 64 to 71.
  EXPECT_PIXEL(Pixel(58, 70), 0xFFFFFF) << "the next word follows the stretched one, on the same baseline";
  EXPECT_PIXEL(Pixel(58, 62), 0x000000);
  EXPECT_EQ(m_Log.Text(), "");
}

}  // namespace
