/*
 * Tests the texture font: how its initiation settings are checked, how fonts are created from a
 * .fon file or an installed typeface, and how GetWord places glyphs in cells of shared textures
 * and fills their texels. FonBuilder writes synthetic files through the same JC_D3DFontFile header
 * and record layout the font reads, so a test controls each glyph's claimed size and coverage;
 * FileInfo points a create request at such a file. Each fixture test calls Initiation with the
 * base fixture's device, then CreateFontA, then GetWord, the order the font checks for. Texel
 * locks a returned texture to read back the pixels GetWord wrote.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ProgramCode/DirectX/D3d/JC_D3DFont.h"
#include "ProgramCode/DirectX/D3d/JC_D3DFontFile.h"
#include "tests/Platform/Direct3D9/DrawTestDevice.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

using TestSupport::ReportLog;
using TestSupport::TempFolder;

namespace {

// A .fon file of the given cell size with records up to dwHighestCode; glyph sizes and coverage
// are set per code with SetGlyph.
class FonBuilder {
public:
  // Sizes the buffer to end just after the record of dwHighestCode, so higher codes have no bytes
  // in the file. It is at least the header's size, and the header overlaps the low codes' records.
  FonBuilder(DWORD dwCell, DWORD dwHighestCode, const char* szFace = "TestFace") : m_dwCell(dwCell) {
    m_Bytes.resize(JC_D3DFontFile::RecordOffset(dwHighestCode + 1, dwCell));
    if (m_Bytes.size() < JC_D3DFontFile::XD_HeaderSize) m_Bytes.resize(JC_D3DFontFile::XD_HeaderSize);
    XS_D3DFontCreateInfo Header;
    std::strcpy(Header.szFaceName, szFace);
    Header.dwSize = dwCell;
    Header.dwCharSet = 136;
    JC_D3DFontFile::EncodeHeader(Header, m_Bytes.data());
  }
  // A record is a 4-byte width, a 4-byte height, then cell x cell coverage bytes, all set to one
  // value here. With cell 16, a record is 264 bytes.
  void SetGlyph(DWORD dwCode, LONG lWidth, LONG lHeight, BYTE byCoverage) {
    BYTE* pRecord = m_Bytes.data() + JC_D3DFontFile::RecordOffset(dwCode, m_dwCell);
    std::memcpy(pRecord, &lWidth, 4);
    std::memcpy(pRecord + 4, &lHeight, 4);
    for (DWORD i = 0; i < m_dwCell * m_dwCell; ++i) pRecord[8 + i] = byCoverage;
  }
  // Cuts the file short, to test reading a header or a record past the end of the file.
  void Truncate(size_t nSize) { m_Bytes.resize(nSize); }
  std::string Save(const TempFolder& folder, const std::string& strName) const {
    TestSupport::WriteFile(folder / strName, std::string(m_Bytes.begin(), m_Bytes.end()));
    return folder / strName;
  }

private:
  DWORD m_dwCell;
  std::vector<BYTE> m_Bytes;
};

// A create request that names only a file and a size; the other fields keep the struct's defaults.
XS_D3DFontCreateInfo FileInfo(const std::string& strPath, DWORD dwSize) {
  XS_D3DFontCreateInfo Info;
  std::strcpy(Info.szFileName, strPath.c_str());
  Info.dwSize = dwSize;
  return Info;
}

class D3DFontTest : public DrawTest::DeviceTest {
protected:
  // Default settings: a 256 x 256 A4R4G4B4 texture on the fixture's device.
  XS_D3DFontInitiationInfo Initiation(D3DFORMAT Format = D3DFMT_A4R4G4B4, DWORD dwWidth = 256, DWORD dwHeight = 256) {
    XS_D3DFontInitiationInfo Info;
    Info.pD3DDevice = Device();
    Info.Format = Format;
    Info.dwTextureWidth = dwWidth;
    Info.dwTextureHeight = dwHeight;
    return Info;
  }

  TempFolder m_folder;
  JC_D3DFont m_font;
};

// Checks the 524-byte header. Each face-name byte is stored one higher, zeros included, so offset
// 356 holds 1, and the size sits at offset 516.
TEST(D3DFontFile, HeaderStoresTheTypefaceOneHigherAndRecordsLieByCode) {
  XS_D3DFontCreateInfo Info;
  std::strcpy(Info.szFaceName, "細明體");
  Info.dwSize = 16;
  BYTE Header[524];
  JC_D3DFontFile::EncodeHeader(Info, Header);
  EXPECT_EQ(Header[256], static_cast<BYTE>(Info.szFaceName[0] + 1));
  EXPECT_EQ(Header[256 + 100], 1) << "the zeros after the name are stored as 1";
  EXPECT_EQ(Header[516], 16);

  // A file that fills both texts up to the end of their fields still gives ended texts.
  std::memset(Header, 'x', 512);
  XS_D3DFontCreateInfo Read;
  // Decoding must end each 256-byte text field within 255 characters, even when the field holds no
  // zero.
  JC_D3DFontFile::DecodeHeader(Header, &Read);
  EXPECT_EQ(std::strlen(Read.szFileName), 255u);
  EXPECT_EQ(std::strlen(Read.szFaceName), 255u);
  // 'w' is 'x' minus one, because the face name is shifted back down when read.
  EXPECT_EQ(Read.szFaceName[0], 'w');

  // The record offset is code x (8 + cell x cell): here 0xA440 x 264.
  EXPECT_EQ(JC_D3DFontFile::RecordOffset(0xA440, 16), 0xA440ull * (8 + 16 * 16));
  // 0xFFFF x 65033 is about 4.26 billion, past the signed 32-bit range.
  EXPECT_EQ(JC_D3DFontFile::RecordOffset(0xFFFF, 255), 0xFFFFull * (8 + 255 * 255)) << "no 32-bit overflow";
}

// The code each case returns shows which check runs first. A missing device is reported before a
// bad format, and width before height, since width 96 with height 7 gives BadWidth. Widths 0, 1
// and 96 and height 7 are refused, while 2 x 2 and 128 x 64 pass.
TEST_F(D3DFontTest, InitiationChecksItsSettingsInOrder) {
  struct Case {
    const char* szWhat;
    XS_D3DFontInitiationInfo Info;
    HRESULT hr;
  };
  XS_D3DFontInitiationInfo NoDevice = Initiation();
  // Both the device and the format are bad here, and the device check must win.
  NoDevice.pD3DDevice = nullptr;
  NoDevice.Format = D3DFMT_R5G6B5;
  const Case cases[] = {
      {"no device", NoDevice, HR_D3DFont_Initiation_NoDevice},
      {"16-bit without alpha", Initiation(D3DFMT_R5G6B5), HR_D3DFont_Initiation_BadFormat},
      {"width 0", Initiation(D3DFMT_A8R8G8B8, 0), HR_D3DFont_Initiation_BadWidth},
      {"width 1", Initiation(D3DFMT_A8R8G8B8, 1), HR_D3DFont_Initiation_BadWidth},
      {"width 96", Initiation(D3DFMT_A8R8G8B8, 96, 7), HR_D3DFont_Initiation_BadWidth},
      {"height 7", Initiation(D3DFMT_A8R8G8B8, 2, 7), HR_D3DFont_Initiation_BadHeight},
      {"A8R8G8B8 2 x 2", Initiation(D3DFMT_A8R8G8B8, 2, 2), S_OK},
      {"A4R4G4B4 128 x 64", Initiation(D3DFMT_A4R4G4B4, 128, 64), S_OK},
  };
  for (const Case& c : cases) EXPECT_EQ(m_font.Initiation(c.Info), c.hr) << c.szWhat;
}

// CreateFontA refuses to run before any initiation. After that it needs a source and a size that
// fits, and it allows one success per initiation.
TEST_F(D3DFontTest, CreationNeedsInitiationOnceAndASource) {
  EXPECT_EQ(m_font.CreateFontA(XS_D3DFontCreateInfo()), HR_D3DFont_CreateFont_NotInitiated);
  ASSERT_EQ(m_font.Initiation(Initiation()), S_OK);
  XS_D3DFontCreateInfo NoSource;
  NoSource.szFaceName[0] = 0;
  EXPECT_EQ(m_font.CreateFontA(NoSource), HR_D3DFont_CreateFont_NoSource);
  XS_D3DFontCreateInfo TooLarge;
  TooLarge.dwSize = 256;
  EXPECT_EQ(m_font.CreateFontA(TooLarge), HR_D3DFont_CreateFont_CellTooLarge) << "cell + 1 above 256";

  const std::string strPath = FonBuilder(16, 0x41).Save(m_folder, "a.fon");
  ASSERT_EQ(m_font.CreateFontA(FileInfo(strPath, 16)), S_OK);
  EXPECT_EQ(m_font.CreateFontA(FileInfo(strPath, 16)), HR_D3DFont_CreateFont_AlreadyCreated);
  ASSERT_EQ(m_font.Initiation(Initiation()), S_OK) << "a new initiation allows a new font";
  EXPECT_EQ(m_font.CreateFontA(FileInfo(strPath, 16)), S_OK);
}

// A missing file and a file one byte shorter than the 524-byte header are refused; a file of
// exactly the header is accepted.
TEST_F(D3DFontTest, FontFilesMustOpenAndHoldAHeader) {
  ASSERT_EQ(m_font.Initiation(Initiation()), S_OK);
  EXPECT_EQ(m_font.CreateFontA(FileInfo(m_folder / "none.fon", 16)), HR_D3DFont_CreateFont_FileNotOpened);

  FonBuilder Short(16, 0);
  Short.Truncate(523);
  EXPECT_EQ(m_font.CreateFontA(FileInfo(Short.Save(m_folder, "short.fon"), 16)), HR_D3DFont_CreateFont_FileTooShort);

  FonBuilder HeaderOnly(16, 0);
  HeaderOnly.Truncate(524);
  EXPECT_EQ(m_font.CreateFontA(FileInfo(HeaderOnly.Save(m_folder, "header.fon"), 16)), S_OK);
}

// A file's header replaces the requested cell size and face name. The mismatch between 12 and 16
// is reported, but creation still succeeds.
TEST_F(D3DFontTest, TheFileDecidesTheCellSizeAndTypeface) {
  ASSERT_EQ(m_font.Initiation(Initiation()), S_OK);
  ReportLog log;
  XS_D3DFontCreateInfo Info = FileInfo(FonBuilder(16, 0x41, "FileFace").Save(m_folder, "a.fon"), 12);
  std::strcpy(Info.szFaceName, "Arial");
  Info.dwColor = 0x123456;
  Info.dwCharSet = 1;
  ASSERT_EQ(m_font.CreateFontA(Info), S_OK);
  EXPECT_NE(log.Text().find("HR_D3DFont_CreateFont_FontFileDataSizeNotMatch"), std::string::npos);
  EXPECT_EQ(m_font.GetCreateInfo().dwSize, 16u);
  EXPECT_STREQ(m_font.GetCreateInfo().szFaceName, "FileFace");
  EXPECT_EQ(m_font.GetCreateInfo().dwColor, 0x123456u) << "the requested colour stays";
  EXPECT_EQ(m_font.GetCreateInfo().dwCharSet, 1u) << "the requested character set stays";
}

// Initiation is repeated on each pass. Cells of 0, 128 and 200 are all refused on a 128 x 128
// texture; 128 is refused even though it equals the texture side.
TEST_F(D3DFontTest, AFileCellThatDoesNotFitTheTextureIsRefused) {
  for (DWORD dwCell : {0u, 128u, 200u}) {
    ASSERT_EQ(m_font.Initiation(Initiation(D3DFMT_A4R4G4B4, 128, 128)), S_OK);
    const std::string strPath = FonBuilder(dwCell, 0).Save(m_folder, "cell.fon");
    EXPECT_EQ(m_font.CreateFontA(FileInfo(strPath, dwCell)), HR_D3DFont_CreateFont_CellTooLarge) << dwCell;
  }
}

// GetWord needs a created font, and counts of 0 and 3 bytes are refused. A code whose record lies
// past the file's end gives NoSize, such as B when the records stop at 0x41.
TEST_F(D3DFontTest, GetWordChecksTheFontAndTheByteCount) {
  XS_D3DFontWord Word{};
  EXPECT_EQ(m_font.GetWord("A", 1, &Word), HR_D3DFont_GetWord_NotCreated);
  ASSERT_EQ(m_font.Initiation(Initiation()), S_OK);
  FonBuilder Builder(16, 0x41);
  ASSERT_EQ(m_font.CreateFontA(FileInfo(Builder.Save(m_folder, "a.fon"), 16)), S_OK);

  Word.dwX = 77;
  EXPECT_EQ(m_font.GetWord(nullptr, 1, &Word), S_OK);
  EXPECT_EQ(Word.dwX, 77u) << "a null text leaves the word alone";
  EXPECT_EQ(m_font.GetWord("ABC", 3, &Word), HR_D3DFont_GetWord_BadByteCount);
  EXPECT_EQ(m_font.GetWord("ABC", 0, &Word), HR_D3DFont_GetWord_BadByteCount);
  EXPECT_EQ(m_font.GetWord("B", 1, &Word), HR_D3DFont_MakeWord_NoSize) << "the record of B lies past the end";
  EXPECT_EQ(m_font.GetWord("\xFF\xFF", 2, &Word), HR_D3DFont_MakeWord_NoSize) << "code 0xFFFF has a slot";
}

// The texel at (x, y) of level 0: 16 or 32 bits by the format.
DWORD Texel(IDirect3DTexture9* pTexture, D3DFORMAT Format, DWORD x, DWORD y) {
  D3DLOCKED_RECT Locked{};
  // 0xDEADBEEF marks a failed lock; it matches no texel the tests expect.
  if (FAILED(pTexture->LockRect(0, &Locked, nullptr, D3DLOCK_READONLY))) return 0xDEADBEEF;
  // Rows are Pitch bytes apart, which may be more than width times texel size, so the row is found
  // by Pitch.
  const BYTE* pRow = static_cast<const BYTE*>(Locked.pBits) + y * Locked.Pitch;
  // A8R8G8B8 texels are read as 32-bit; any other format is read as 16-bit.
  const DWORD dwTexel = Format == D3DFMT_A8R8G8B8 ? reinterpret_cast<const DWORD*>(pRow)[x]
                                                   : reinterpret_cast<const WORD*>(pRow)[x];
  pTexture->UnlockRect(0);
  return dwTexel;
}

// A file glyph's coverage byte becomes the alpha of a white texel. A4R4G4B4 keeps only its top
// four bits (0x80 gives 0x8FFF, 0x0F gives 0x0FFF), while A8R8G8B8 keeps all eight. The first and
// the last texel of the 10 x 12 glyph are checked.
TEST_F(D3DFontTest, FileGlyphsCarryTheirCoverageAsAlphaOfWhite) {
  const struct {
    D3DFORMAT Format;
    BYTE byCoverage;
    DWORD dwTexel;
  } cases[] = {{D3DFMT_A4R4G4B4, 0x80, 0x8FFF}, {D3DFMT_A4R4G4B4, 0xFF, 0xFFFF}, {D3DFMT_A4R4G4B4, 0x0F, 0x0FFF},
               {D3DFMT_A8R8G8B8, 0x80, 0x80FFFFFF}, {D3DFMT_A8R8G8B8, 0x01, 0x01FFFFFF}};
  for (const auto& c : cases) {
    ASSERT_EQ(m_font.Initiation(Initiation(c.Format)), S_OK);
    // 0xA440 is the code of the text bytes A4 40, high byte first, as the GetWord call below
    // shows.
    FonBuilder Builder(16, 0xA440);
    Builder.SetGlyph(0xA440, 10, 12, c.byCoverage);
    ASSERT_EQ(m_font.CreateFontA(FileInfo(Builder.Save(m_folder, "big5.fon"), 16)), S_OK);
    XS_D3DFontWord Word{};
    ASSERT_EQ(m_font.GetWord("\xA4\x40", 2, &Word), S_OK);
    EXPECT_EQ(Word.fWidth, 10.0f);
    EXPECT_EQ(Word.fHeight, 12.0f);
    EXPECT_EQ(Word.dwFlag, 1u);
    EXPECT_EQ(Texel(Word.pTexture, c.Format, 0, 0), c.dwTexel) << c.Format << " " << int(c.byCoverage);
    EXPECT_EQ(Texel(Word.pTexture, c.Format, 9, 11), c.dwTexel);
  }
}

// Rows hold 15 cells of 16 (one fewer than 256 / 16) or 21 cells of 12. The glyph after the last
// cell of a row opens the next row at x 0, one cell lower.
TEST_F(D3DFontTest, CellsFillRowsThatLeaveTheLastColumnFree) {
  for (DWORD dwCell : {16u, 12u}) {
    ASSERT_EQ(m_font.Initiation(Initiation()), S_OK);
    FonBuilder Builder(dwCell, 0xFF);
    for (DWORD dwCode = 0x80; dwCode <= 0xFF; ++dwCode) Builder.SetGlyph(dwCode, 5, 5, 0xFF);
    ASSERT_EQ(m_font.CreateFontA(FileInfo(Builder.Save(m_folder, "row.fon"), dwCell)), S_OK);
    const DWORD dwPerRow = dwCell == 16 ? 15 : 21;
    XS_D3DFontWord Word{};
    // Requests dwPerRow + 1 glyphs, so the last one must start the next row.
    for (DWORD i = 0; i <= dwPerRow; ++i) {
      const char c = static_cast<char>(0x80 + i);
      ASSERT_EQ(m_font.GetWord(&c, 1, &Word), S_OK);
    }
    EXPECT_EQ(Word.dwX, 0u) << "cell " << dwCell << ": the next row begins";
    EXPECT_EQ(Word.dwY, dwCell);
    const char cLastOfRow = static_cast<char>(0x80 + dwPerRow - 1);
    ASSERT_EQ(m_font.GetWord(&cLastOfRow, 1, &Word), S_OK);
    EXPECT_EQ(Word.dwX, (dwPerRow - 1) * dwCell);
    // U coordinates divide texel positions by the texture width of 256. The right edge uses the
    // glyph's width of 5, not the cell's width.
    EXPECT_FLOAT_EQ(Word.fLeftU, Word.dwX / 256.0f);
    EXPECT_FLOAT_EQ(Word.fRightU, (Word.dwX + 5) / 256.0f);
    EXPECT_FLOAT_EQ(Word.fBottomV, 5 / 256.0f);
  }
}

// Sizes read from the file are clamped to 0..cell: 100000 and 9 become 8, and -5 and -70000 become
// 0. The cells still advance by 8, so C lands at x 16.
TEST_F(D3DFontTest, SizesAFileLiesAboutStayWithinTheCell) {
  ASSERT_EQ(m_font.Initiation(Initiation(D3DFMT_A4R4G4B4, 32, 32)), S_OK);
  FonBuilder Builder(8, 0x43);
  Builder.SetGlyph(0x41, 100000, 9, 0xFF);
  Builder.SetGlyph(0x42, -5, -70000, 0xFF);
  Builder.SetGlyph(0x43, 3, 3, 0xFF);
  ASSERT_EQ(m_font.CreateFontA(FileInfo(Builder.Save(m_folder, "lies.fon"), 8)), S_OK);
  XS_D3DFontWord Word{};
  ASSERT_EQ(m_font.GetWord("A", 1, &Word), S_OK);
  EXPECT_EQ(Word.fWidth, 8.0f);
  EXPECT_EQ(Word.fHeight, 8.0f);
  ASSERT_EQ(m_font.GetWord("B", 1, &Word), S_OK);
  EXPECT_EQ(Word.fWidth, 0.0f);
  EXPECT_EQ(Word.fHeight, 0.0f);
  ASSERT_EQ(m_font.GetWord("C", 1, &Word), S_OK);
  EXPECT_EQ(Word.dwX, 16u);
  EXPECT_EQ(Texel(Word.pTexture, D3DFMT_A4R4G4B4, 7, 7), 0xFFFFu) << "the first glyph's cell is whole";
}

TEST_F(D3DFontTest, TheTextureLimitRefusesTexturesPastIt) {
  XS_D3DFontInitiationInfo Info = Initiation(D3DFMT_A4R4G4B4, 8, 8);
  Info.dwTextureLimit = 1;
  ASSERT_EQ(m_font.Initiation(Info), S_OK);
  FonBuilder Builder(4, 0x44);
  ASSERT_EQ(m_font.CreateFontA(FileInfo(Builder.Save(m_folder, "small.fon"), 4)), S_OK);
  // One cell per texture of 8 x 8 with cells of 4: a second texture is still allowed, a third not.
  ASSERT_EQ(m_font.GetWord("A", 1, nullptr), S_OK);
  // A null output pointer is accepted, and the glyph is still placed, as the texture count shows.
  ASSERT_EQ(m_font.GetWord("B", 1, nullptr), S_OK);
  EXPECT_EQ(m_font.GetTextureCount(), 2u);
  EXPECT_EQ(m_font.GetWord("C", 1, nullptr), HR_D3DFont_NewTexture_LimitReached);
  // Asking again gives the same refusal.
  EXPECT_EQ(m_font.GetWord("C", 1, nullptr), HR_D3DFont_NewTexture_LimitReached);
}

// A typeface glyph takes the font colour as RGB and its coverage as alpha. Strokes reach alpha
// 0xFF, and smoothed edges fall in between.
TEST_F(D3DFontTest, TypefaceGlyphsTakeTheirAlphaFromTheColourSum) {
  ASSERT_EQ(m_font.Initiation(Initiation(D3DFMT_A8R8G8B8, 64, 64)), S_OK);
  XS_D3DFontCreateInfo Info;
  std::strcpy(Info.szFaceName, "細明體");
  Info.dwSize = 24;
  Info.dwColor = 0x00FF8000;
  ASSERT_EQ(m_font.CreateFontA(Info), S_OK);
  XS_D3DFontWord Word{};
  ASSERT_EQ(m_font.GetWord("國", 2, &Word), S_OK);
  EXPECT_GT(Word.fWidth, 10.0f);
  EXPECT_LE(Word.fWidth, 24.0f);
  DWORD dwFull = 0, dwPartial = 0;
  for (DWORD y = 0; y < 24; ++y) {
    for (DWORD x = 0; x < static_cast<DWORD>(Word.fWidth); ++x) {
      const DWORD dwTexel = Texel(Word.pTexture, D3DFMT_A8R8G8B8, x, y);
      // Zero texels are empty background and are skipped.
      if (dwTexel == 0) continue;
      EXPECT_EQ(dwTexel & 0xFFFFFF, 0xFF8000u) << "every drawn texel has the font colour";
      (dwTexel >> 24) == 0xFF ? ++dwFull : ++dwPartial;
    }
  }
  EXPECT_GT(dwFull, 20u) << "the strokes are fully covered";
  EXPECT_GT(dwPartial, 0u) << "antialiased edges are partly covered";
}

TEST_F(D3DFontTest, ATypefaceGlyphShowsNothingOfTheGlyphDrawnBeforeAtItsPlace) {
  // Cells of 15 in textures of 32: four cells a texture, so the fifth glyph lies at (0, 0) of a
  // second texture, where the bitmap still holds the first glyph.
  ASSERT_EQ(m_font.Initiation(Initiation(D3DFMT_A8R8G8B8, 32, 32)), S_OK);
  XS_D3DFontCreateInfo Info;
  std::strcpy(Info.szFaceName, "細明體");
  Info.dwSize = 15;
  ASSERT_EQ(m_font.CreateFontA(Info), S_OK);
  XS_D3DFontWord Word{};
  for (const char* szText : {"國", "王", "字", "書"}) ASSERT_EQ(m_font.GetWord(szText, 2, &Word), S_OK);
  EXPECT_EQ(m_font.GetTextureCount(), 1u);
  // A fifth two-byte code, the first one placed on the second texture.
  const char szSpace[] = "\xA1\x40";
  ASSERT_EQ(m_font.GetWord(szSpace, 2, &Word), S_OK);
  ASSERT_EQ(Word.dwTextureIndex, 1u);
  ASSERT_EQ(Word.dwX, 0u);
  ASSERT_GT(Word.fWidth, 5.0f);
  // Each texel in the new glyph's box must have alpha 0; any leftover of the first glyph would
  // show up here.
  for (DWORD y = 0; y < static_cast<DWORD>(Word.fHeight); ++y) {
    for (DWORD x = 0; x < static_cast<DWORD>(Word.fWidth); ++x) {
      EXPECT_EQ(Texel(Word.pTexture, D3DFMT_A8R8G8B8, x, y) >> 24, 0u) << x << "," << y;
    }
  }
}

}  // namespace
