/*
 * Tests two line parsers, one for animation page lines and one for picture lines, and checks the
 * count each returns. The count is the number of fields read in order, so a short, empty or
 * unreadable line shows up as a smaller number. The picture fields fill a transform matrix in
 * row-vector layout. The tests also check which fields a long texture name still leaves in a
 * fixed-size buffer.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameProgram/Resource/XC_AnimationLineReader.h"

namespace {

TEST(AnimationLines, APageLineGivesItsNineFields) {
  XS_AnimationPageLine Page{};
  // Nine fields in order: time, page value, an unchecked third number, sound name, picture count
  // and four sphere floats.
  ASSERT_EQ(XC_AnimationLineReader::ReadPageLine("250 7 0 hit.wav 2 1.5 -2 3 40", &Page), 9);
  EXPECT_EQ(Page.iTime, 250);
  EXPECT_EQ(Page.nPageValue, 7);
  EXPECT_STREQ(Page.szSoundName, "hit.wav");
  EXPECT_EQ(Page.nPicCount, 2);
  EXPECT_FLOAT_EQ(Page.fSphere[0], 1.5f);
  EXPECT_FLOAT_EQ(Page.fSphere[1], -2.0f);
  EXPECT_FLOAT_EQ(Page.fSphere[3], 40.0f);
}

// After the name and cull flag, twelve floats fill rows 1 to 4 of the matrix's first three
// columns. Here 10 20 30 land in _41.._43, and the fourth column is set to 0 0 0 1 rather than
// read.
TEST(AnimationLines, APictureLineGivesItsTwentyFieldsAndARowVectorMatrix) {
  XS_AnimationPicLine Pic{};
  // Twenty fields: name, cull flag, twelve matrix floats, five render values and a hex colour.
  ASSERT_EQ(XC_AnimationLineReader::ReadPicLine(
                "face\\a.bmp 0 1 0 0 0 2 0 0 0 1 10 20 30 4 2 1 5 2 80FF00ff", &Pic),
            20);
  EXPECT_STREQ(Pic.szTextureName, "face\\a.bmp");
  EXPECT_EQ(Pic.nCullFlag, 0);
  EXPECT_FLOAT_EQ(Pic.matTransform._22, 2.0f);
  EXPECT_FLOAT_EQ(Pic.matTransform._41, 10.0f);
  EXPECT_FLOAT_EQ(Pic.matTransform._43, 30.0f);
  EXPECT_FLOAT_EQ(Pic.matTransform._14, 0.0f);
  EXPECT_FLOAT_EQ(Pic.matTransform._44, 1.0f);
  EXPECT_EQ(Pic.dwColorOp, 4u);
  EXPECT_EQ(Pic.dwAlphaOp, 2u);
  EXPECT_EQ(Pic.bAlphaBlend, 1u);
  EXPECT_EQ(Pic.dwSrcBlend, 5u);
  EXPECT_EQ(Pic.dwDestBlend, 2u);
  EXPECT_EQ(Pic.dwColor, 0x80FF00FFu);
}

// An empty line gives -1 and words give 0. A name that does not fit stops the count at the three
// numbers before it, even when the over-long name ends in digits.
TEST(AnimationLines, MissingFieldsAndOverLongNamesCountShort) {
  const std::string strLong(300, 'n');
  const std::string strFits(259, 'n');
  const struct {
    const char* szWhat;
    std::string strLine;
    int nFields;
  } pages[] = {
      {"eight fields", "250 7 0 hit.wav 2 1.5 -2 3", 8},
      {"empty", "", -1},
      {"words", "a b c", 0},
      {"name of 300", "250 7 0 " + strLong + " 2 1 2 3 4", 3},
      {"name of 300 ending in digits", "250 7 0 " + strLong + "12 2 1 2 3 4", 3},
      {"name of 259", "250 7 0 " + strFits + " 2 1 2 3 4", 9},
  };
  // Each page case starts from a zeroed struct, so its count depends only on its own line.
  for (const auto& c : pages) {
    XS_AnimationPageLine Page{};
    EXPECT_EQ(XC_AnimationLineReader::ReadPageLine(c.strLine.c_str(), &Page), c.nFields) << c.szWhat;
  }
  const struct {
    const char* szWhat;
    std::string strLine;
    int nFields;
  } pics[] = {
      {"no colour", "a.bmp 1 1 0 0 0 1 0 0 0 1 0 0 0 4 4 0 5 6", 19},
      {"name only", "a.bmp", 1},
      {"name of 300", strLong + " 1 1 0 0 0 1 0 0 0 1 0 0 0 4 4 0 5 6 ffffffff", 0},
      {"name of 259", strFits + " 1 1 0 0 0 1 0 0 0 1 0 0 0 4 4 0 5 6 ffffffff", 20},
  };
  // A rejected name must still leave the buffer shorter than 260, as the loop's size check at its
  // end enforces.
  for (const auto& c : pics) {
    XS_AnimationPicLine Pic{};
    EXPECT_EQ(XC_AnimationLineReader::ReadPicLine(c.strLine.c_str(), &Pic), c.nFields) << c.szWhat;
    EXPECT_LT(std::string(Pic.szTextureName).size(), 260u);
  }
  int nCount = 0;
  // The count must start with a number, so "x12" reads nothing. Text after the number is ignored.
  EXPECT_EQ(XC_AnimationLineReader::ReadPageCount("x12", &nCount), 0);
  EXPECT_EQ(XC_AnimationLineReader::ReadPageCount("12 pages", &nCount), 1);
  EXPECT_EQ(nCount, 12);
}

}  // namespace
