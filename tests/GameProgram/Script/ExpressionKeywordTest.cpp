/*
 * Drives every built-in keyword of the seven value types through ExpressionFixture::Evaluate with
 * a table of text expressions and their expected printed results, including failure cases. SetUp
 * adds the leaves of g_Leaves to the node so that the "#Parameter" cases find them. A second test
 * fixes the size of each keyword table and checks that every key has at least one case of its
 * type, so adding or removing a keyword without a case fails.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/GameProgram/Script/ExpressionFixture.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

namespace {

struct Case {
  // Chooses the Analyze call and the print format: decimal LONG, "0x%08X" DWORD, four-decimal
  // FLOAT, 0 or 1 BOOL.
  XE_ScriptValueType eType;
  const char* szKeyword;  // the keyword the case covers; null for a literal
  // Fed whole to the tokenizer, with the keyword first unless the case is a literal.
  const char* szExpression;
  const char* szExpected;  // "fail" when the evaluation fails
};

// Node leaves the "#Parameter" cases read.
const char* const g_Leaves[][2] = {
    {"strName", "#add Big Sword"}, {"lCount", "#mul 6 7"},         {"dwColor", "#RGBA 1 2 3 4"},
    {"fSpeed", "#div 1 4"},        {"bFlag", "TRUE"},              {"xyzPos", "4 5 6"},
    {"matMove", "#Position 1 2 3"},
};

// "#add Big Sword" joins into "BigSword"; a LONG literal keeps its leading number ("-12abc" gives
// -12, and "5 6" ignores 6); "#Add" fails because case counts. LONG and DWORD arithmetic wraps:
// "#mul 65536 65536" gives 0. "#RGBA r g b a" puts alpha in the top byte, so 1 2 3 4 gives
// 0x04010203, and each part is clamped to 0..255 (300 → FF, -1 → 00). "f==" treats 1 and 1.0005 as
// equal, but not 1 and 1.002.
const Case g_Cases[] = {
    // String
    {SVT_String, nullptr, "abc", "abc"},
    {SVT_String, "#String", "#String #add", "#add"},
    {SVT_String, "#LONG", "#LONG Lv%d 5", "Lv5"},
    {SVT_String, "#LONG", "#LONG %d%% #add 2 3", "5%"},
    {SVT_String, "#LONG", "#LONG %+05d -7", "-0007"},
    {SVT_String, "#LONG", "#LONG %n 5", "fail"},
    {SVT_String, "#LONG", "#LONG %d%d 5", "fail"},
    {SVT_String, "#LONG", "#LONG %*d 5", "fail"},
    {SVT_String, "#LONG", "#LONG %s 5", "fail"},
    {SVT_String, "#LONG", "#LONG %ld 5", "fail"},
    {SVT_String, "#LONG", "#LONG 100%% 5", "fail"},
    {SVT_String, "#LONG", "#LONG %f 5", "fail"},
    {SVT_String, "#LONG", "#LONG %300d 5", "fail"},
    {SVT_String, "#LONG", "#LONG abc%", "fail"},
    {SVT_String, "#DWORD", "#DWORD %08X 255", "000000FF"},
    {SVT_String, "#DWORD", "#DWORD %u -1", "4294967295"},
    {SVT_String, "#DWORD", "#DWORD %p 1", "fail"},
    {SVT_String, "#FLOAT", "#FLOAT %.2f 1.5", "1.50"},
    {SVT_String, "#FLOAT", "#FLOAT %lf 2", "2.000000"},
    {SVT_String, "#FLOAT", "#FLOAT %d 1.5", "fail"},
    {SVT_String, "#FLOAT", "#FLOAT %.300f 1", "fail"},
    {SVT_String, "#XYZ", "#XYZ 1 2 3", "1.000000 , 2.000000 , 3.000000 "},
    {SVT_String, "#Parameter", "#Parameter strName", "BigSword"},
    {SVT_String, "#Parameter", "#Parameter strMissing", ""},
    {SVT_String, "#add", "#add foo bar", "foobar"},
    {SVT_String, "#add", "#add foo", "fail"},
    // LONG
    {SVT_LONG, nullptr, "5", "5"},
    {SVT_LONG, nullptr, "1.5", "1"},
    {SVT_LONG, nullptr, "-12abc", "-12"},
    {SVT_LONG, nullptr, "5 6", "5"},
    {SVT_LONG, nullptr, "3 #add 1 2", "3"},
    {SVT_LONG, nullptr, "#Add 1 2", "fail"},
    {SVT_LONG, nullptr, "#VecLength 1 2 3", "fail"},
    {SVT_LONG, "#String", "#String 12abc", "12"},
    {SVT_LONG, "#String", "#String abc", "fail"},
    {SVT_LONG, "#LONG", "#LONG 7", "7"},
    {SVT_LONG, "#LONG", "#LONG #add", "fail"},
    {SVT_LONG, "#FLOAT", "#FLOAT -2.7", "-2"},
    {SVT_LONG, "#FLOAT", "#FLOAT 1e20", "2147483647"},
    {SVT_LONG, "#DWORD", "#DWORD 0xFFFFFFFF", "-1"},
    {SVT_LONG, "#Parameter", "#Parameter lCount", "42"},
    {SVT_LONG, "#Parameter", "#Parameter lMissing", "0"},
    {SVT_LONG, "#Random", "#Random 5 5", "5"},
    {SVT_LONG, "#add", "#add 2147483647 1", "-2147483648"},
    {SVT_LONG, "#sub", "#sub 1 3", "-2"},
    {SVT_LONG, "#mul", "#mul 65536 65536", "0"},
    {SVT_LONG, "#div", "#div 7 -2", "-3"},
    {SVT_LONG, "#div", "#div 1 0", "fail"},
    {SVT_LONG, "#div", "#div -2147483648 -1", "fail"},
    {SVT_LONG, "#max", "#max -1 1", "1"},
    {SVT_LONG, "#min", "#min -1 1", "-1"},
    // DWORD
    {SVT_DWORD, nullptr, "0x1F", "0x0000001F"},
    {SVT_DWORD, nullptr, "0X1F", "0x00000000"},
    {SVT_DWORD, nullptr, "255", "0x000000FF"},
    {SVT_DWORD, nullptr, "-1", "0xFFFFFFFF"},
    {SVT_DWORD, nullptr, "0xFF8000zz", "0x00FF8000"},
    {SVT_DWORD, nullptr, "0xzz", "fail"},
    {SVT_DWORD, "#String", "#String 0x10", "0x00000010"},
    {SVT_DWORD, "#String", "#String x", "fail"},
    {SVT_DWORD, "#LONG", "#LONG -1", "0xFFFFFFFF"},
    {SVT_DWORD, "#DWORD", "#DWORD 0xff", "0x000000FF"},
    {SVT_DWORD, "#FLOAT", "#FLOAT -1.5", "0xFFFFFFFF"},
    {SVT_DWORD, "#Parameter", "#Parameter dwColor", "0x04010203"},
    {SVT_DWORD, "#Random", "#Random 9 9", "0x00000009"},
    {SVT_DWORD, "#RGBA", "#RGBA 255 128 0 255", "0xFFFF8000"},
    {SVT_DWORD, "#RGBA", "#RGBA 300 0 0 0", "0x00FF0000"},
    {SVT_DWORD, "#RGBA", "#RGBA 0 300 0 0", "0x0000FF00"},
    {SVT_DWORD, "#RGBA", "#RGBA 0 0 -1 0x1FF", "0xFF0000FF"},
    {SVT_DWORD, "#RGBA", "#RGBA 1 2 3", "fail"},
    {SVT_DWORD, "#add", "#add 0xFFFFFFFF 2", "0x00000001"},
    {SVT_DWORD, "#sub", "#sub 0 1", "0xFFFFFFFF"},
    {SVT_DWORD, "#mul", "#mul 0x10000 0x10001", "0x00010000"},
    {SVT_DWORD, "#div", "#div 0xFFFFFFFF 2", "0x7FFFFFFF"},
    {SVT_DWORD, "#div", "#div 7 0", "fail"},
    {SVT_DWORD, "#max", "#max -1 1", "0xFFFFFFFF"},
    {SVT_DWORD, "#min", "#min -1 1", "0x00000001"},
    // FLOAT
    {SVT_FLOAT, nullptr, "2.5", "2.5000"},
    {SVT_FLOAT, nullptr, "abc", "fail"},
    {SVT_FLOAT, "#String", "#String 1.25", "1.2500"},
    {SVT_FLOAT, "#String", "#String x", "fail"},
    {SVT_FLOAT, "#FLOAT", "#FLOAT 3", "3.0000"},
    {SVT_FLOAT, "#LONG", "#LONG -3.9", "-3.0000"},
    {SVT_FLOAT, "#DWORD", "#DWORD -1", "4294967296.0000"},
    {SVT_FLOAT, "#Parameter", "#Parameter fSpeed", "0.2500"},
    {SVT_FLOAT, "#Parameter", "#add #Parameter fSpeed 0.5", "0.7500"},
    {SVT_FLOAT, "#Random", "#Random 5 5", "5.0000"},
    {SVT_FLOAT, "#FromXYZ", "#FromXYZ (1, 2, 3) y", "2.0000"},
    {SVT_FLOAT, "#FromXYZ", "#FromXYZ (1, 2, 3) zeta", "3.0000"},
    {SVT_FLOAT, "#FromXYZ", "#FromXYZ (1, 2, 3) Y", "fail"},
    {SVT_FLOAT, "#add", "#add 1 2", "3.0000"},
    {SVT_FLOAT, "#sub", "#sub 1 2.5", "-1.5000"},
    {SVT_FLOAT, "#mul", "#mul 1.5 4", "6.0000"},
    {SVT_FLOAT, "#div", "#div 1 4", "0.2500"},
    {SVT_FLOAT, "#div", "#div 1 0", "inf"},
    {SVT_FLOAT, "#max", "#max 1 2", "2.0000"},
    {SVT_FLOAT, "#min", "#min 1 2", "1.0000"},
    {SVT_FLOAT, "#sqrt", "#sqrt 9", "3.0000"},
    {SVT_FLOAT, "#ToPi", "#ToPi 180", "3.1416"},
    {SVT_FLOAT, "#ToAngle", "#ToAngle 3.1415927", "180.0000"},
    {SVT_FLOAT, "#sin", "#sin #ToPi 90", "1.0000"},
    {SVT_FLOAT, "#cos", "#cos 0", "1.0000"},
    {SVT_FLOAT, "#tan", "#tan #ToPi 45", "1.0000"},
    {SVT_FLOAT, "#asin", "#asin 1", "1.5708"},
    {SVT_FLOAT, "#acos", "#acos 0", "1.5708"},
    {SVT_FLOAT, "#atan", "#atan 1", "0.7854"},
    {SVT_FLOAT, "#VecLength", "#VecLength 3 4 0", "5.0000"},
    {SVT_FLOAT, "#VecLength", "#VecLength 3 4", "fail"},
    {SVT_FLOAT, "#VerDist", "#VerDist (1, 1, 1) (1, 4, 5)", "5.0000"},
    {SVT_FLOAT, "#VecToRotX", "#VecToRotX 0 1 0", "-1.5708"},
    {SVT_FLOAT, "#VecToRotX", "#VecToRotX 0 -1 1", "0.7854"},
    {SVT_FLOAT, "#VecToRotY", "#VecToRotY 0 0 -1", "3.1416"},
    {SVT_FLOAT, "#VecToRotY", "#VecToRotY 1 0 0", "1.5708"},
    {SVT_FLOAT, "#VecToRotY", "#VecToRotY -1 0 0", "4.7124"},
    {SVT_FLOAT, "#VecToRotY", "#VecToRotY 0 5 1", "0.0000"},
    {SVT_FLOAT, "#VecToRotY", "#VecToRotY 0 1 0", "0.0000"},
    {SVT_FLOAT, "#VecToRotY", "#VecToRotY -1 0 -1", "3.9270"},
    {SVT_FLOAT, "#NormalizePI", "#NormalizePI -1", "5.2832"},
    {SVT_FLOAT, "#NormalizePI", "#NormalizePI 6.2831855", "0.0000"},
    {SVT_FLOAT, "#NormalizePI", "#NormalizePI #mul 2 6.2831855", "0.0000"},
    {SVT_FLOAT, "#NormalizePI", "#NormalizePI #div 1 0", "fail"},
    {SVT_FLOAT, "#NormalizePI", "#NormalizePI nan", "fail"},
    // BOOL: only "1", "TRUE" and "true" are true
    {SVT_BOOL, nullptr, "TRUE", "1"},
    {SVT_BOOL, nullptr, "true", "1"},
    {SVT_BOOL, nullptr, "1", "1"},
    {SVT_BOOL, nullptr, "True", "0"},
    {SVT_BOOL, nullptr, "0", "0"},
    {SVT_BOOL, nullptr, "yes", "0"},
    {SVT_BOOL, nullptr, "FALSE", "0"},
    {SVT_BOOL, nullptr, "5", "0"},
    {SVT_BOOL, "#BOOL", "#BOOL true", "1"},
    {SVT_BOOL, "#Parameter", "#Parameter bFlag", "1"},
    {SVT_BOOL, "!", "! 1", "0"},
    {SVT_BOOL, "!", "! 0", "1"},
    {SVT_BOOL, "!", "!", "fail"},
    {SVT_BOOL, "&&", "&& 1 TRUE", "1"},
    {SVT_BOOL, "&&", "&& 1 0", "0"},
    {SVT_BOOL, "&&", "&& 0 #Parameter bMissing", "0"},
    {SVT_BOOL, "&&", "&& > 3 2 f< 1.5 2", "1"},
    {SVT_BOOL, "||", "|| 0 1", "1"},
    {SVT_BOOL, "||", "|| 0 0", "0"},
    {SVT_BOOL, ">", "> -1 1", "0"},
    {SVT_BOOL, ">", "> 1", "fail"},
    {SVT_BOOL, ">=", ">= 2 2", "1"},
    {SVT_BOOL, "<", "< 1 2", "1"},
    {SVT_BOOL, "<=", "<= 3 2", "0"},
    {SVT_BOOL, "==", "== 4 #add 2 2", "1"},
    {SVT_BOOL, "!=", "!= 4 4", "0"},
    {SVT_BOOL, "d>", "d> -1 1", "1"},
    {SVT_BOOL, "d>=", "d>= 1 2", "0"},
    {SVT_BOOL, "d<", "d< 1 -1", "1"},
    {SVT_BOOL, "d<=", "d<= 2 2", "1"},
    {SVT_BOOL, "d==", "d== 0x10 16", "1"},
    {SVT_BOOL, "d!=", "d!= 1 1", "0"},
    {SVT_BOOL, "f>", "f> 1.5 1", "1"},
    {SVT_BOOL, "f>=", "f>= 1 1", "1"},
    {SVT_BOOL, "f<", "f< 1 1.0005", "1"},
    {SVT_BOOL, "f<=", "f<= 2 1", "0"},
    {SVT_BOOL, "f==", "f== 1 1.0005", "1"},
    {SVT_BOOL, "f==", "f== 1 1.002", "0"},
    {SVT_BOOL, "f!=", "f!= 1 1.002", "1"},
    {SVT_BOOL, "f!=", "f!= 1 0.9995", "0"},
    // XYZ: three FLOAT expressions
    {SVT_XYZ, nullptr, "(1.5, 0, -2)", "(1.5000, 0.0000, -2.0000)"},
    {SVT_XYZ, nullptr, "1 2 3", "(1.0000, 2.0000, 3.0000)"},
    {SVT_XYZ, nullptr, "0 #mul 2 3 1", "(0.0000, 6.0000, 1.0000)"},
    {SVT_XYZ, nullptr, "1 2", "fail"},
    {SVT_XYZ, "#XYZ", "#XYZ 1 2 3", "(1.0000, 2.0000, 3.0000)"},
    {SVT_XYZ, "#Parameter", "#Parameter xyzPos", "(4.0000, 5.0000, 6.0000)"},
    {SVT_XYZ, "#Parameter", "#Parameter xyzMissing", "(0.0000, 0.0000, 0.0000)"},
    {SVT_XYZ, "#mul_MAT", "#mul_MAT (1, 2, 3) #Position 10 0 5", "(11.0000, 2.0000, 8.0000)"},
    {SVT_XYZ, "#mul_MAT", "#mul_MAT (1, 2, 3) 4", "fail"},
    {SVT_XYZ, "#add", "#add (1, 2, 3) (1, 1, 1)", "(2.0000, 3.0000, 4.0000)"},
    {SVT_XYZ, "#sub", "#sub (1, 2, 3) (1, 1, 1)", "(0.0000, 1.0000, 2.0000)"},
    {SVT_XYZ, "#mul", "#mul (1, 2, 3) 2", "(2.0000, 4.0000, 6.0000)"},
    {SVT_XYZ, "#div", "#div (2, 4, 6) 2", "(1.0000, 2.0000, 3.0000)"},
    {SVT_XYZ, "#Normalize", "#Normalize 0 3 4", "(0.0000, 0.6000, 0.8000)"},
    {SVT_XYZ, "#Vector", "#Vector (1, 1, 1) (1, 1, 3)", "(0.0000, 0.0000, 1.0000)"},
    {SVT_XYZ, "#VecToRot", "#VecToRot 0 0 -1", "(0.0000, 3.1416, 0.0000)"},
    {SVT_XYZ, "#VecToRot", "#VecToRot 1 0 0", "(0.0000, 1.5708, 0.0000)"},
    {SVT_XYZ, "#VecToRot", "#VecToRot 0 -1 1", "(0.7854, 0.0000, 0.0000)"},
    {SVT_XYZ, "#VecToRot", "#VecToRot 0 1 0", "(-1.5708, 0.0000, 0.0000)"},
    {SVT_XYZ, "#VecToRot", "#VecToRot 0 -2 0", "(1.5708, 0.0000, 0.0000)"},
    // MATRIX: no literal
    {SVT_MATRIX, nullptr, "1", "fail"},
    {SVT_MATRIX, "#Parameter", "#Parameter matMove", "1.0000 0.0000 0.0000 0.0000 0.0000 1.0000 0.0000 0.0000 "
                                                      "0.0000 0.0000 1.0000 0.0000 1.0000 2.0000 3.0000 1.0000"},
    {SVT_MATRIX, "#Position", "#Position 1 2", "fail"},
    {SVT_MATRIX, "#Scale", "#Scale 2 3 4", "2.0000 0.0000 0.0000 0.0000 0.0000 3.0000 0.0000 0.0000 "
                                           "0.0000 0.0000 4.0000 0.0000 0.0000 0.0000 0.0000 1.0000"},
    {SVT_XYZ, "#Rotation", "#mul_MAT (0, 0, 1) #Rotation 0 #ToPi 90 0", "(1.0000, 0.0000, 0.0000)"},
    {SVT_XYZ, "#Rotation", "#mul_MAT (0, 0, 1) #Rotation #ToPi 90 0 0", "(0.0000, -1.0000, 0.0000)"},
    {SVT_XYZ, "#mul", "#mul_MAT (1, 0, 0) #mul #mul #Scale 2 2 2 #Rotation 0 #ToPi 90 0 #Position 10 0 5",
     "(10.0000, 0.0000, 3.0000)"},
};

// Indexed by the enum value, so the names follow the enum's order from String to MATRIX; used only
// in messages.
const char* TypeName(XE_ScriptValueType eType) {
  static const char* const s_Names[] = {"String", "LONG", "DWORD", "FLOAT", "BOOL", "XYZ", "MATRIX"};
  return s_Names[eType];
}

class ExpressionKeywordTest : public ::testing::Test, public ExpressionFixture {
protected:
  void SetUp() override {
    // Each leaf is added once per test, before any case reads it.
    for (const auto& leaf : g_Leaves) Node.AddLeaf(leaf[0], leaf[1]);
  }
  TestSupport::ReportLog m_Log;
};

// A table entry counts as covered when a case names its keyword with the table's type. Each
// uncovered entry is added as "TYPE keyword".
template <class Map>
void ExpectCovered(const Map& map, XE_ScriptValueType eType, std::set<std::string>* pMissing) {
  for (const auto& entry : map) {
    bool bCovered = false;
    // Matrix keywords are accepted from a case of any type, since matrices are mostly checked
    // through "#mul_MAT" XYZ cases; the last case, keyword "#mul", covers the matrix #mul.
    for (const Case& c : g_Cases) bCovered |= c.szKeyword && c.szKeyword == entry.first && (c.eType == eType || eType == SVT_MATRIX);
    if (!bCovered) pMissing->insert(std::string(TypeName(eType)) + " " + entry.first);
  }
}

}  // namespace

TEST_F(ExpressionKeywordTest, EveryKeywordGivesItsValue) {
  for (const Case& c : g_Cases) {
    // The message names the type and expression of a failing case, since one test runs every case.
    EXPECT_EQ(Evaluate(c.eType, c.szExpression), c.szExpected) << TypeName(c.eType) << ": " << c.szExpression;
  }
}

TEST_F(ExpressionKeywordTest, TheTablesHoldTheBuiltInKeywordsAndTheCasesCoverEachOfThem) {
  // Fixed counts mean a keyword added to or dropped from a built-in table fails here until the
  // counts and cases are updated.
  EXPECT_EQ(Analyzer.m_mapStringKeyword.size(), 7u);
  EXPECT_EQ(Analyzer.m_mapLONGKeyword.size(), 12u);
  EXPECT_EQ(Analyzer.m_mapDWORDKeyword.size(), 13u);
  EXPECT_EQ(Analyzer.m_mapFLOATKeyword.size(), 27u);
  EXPECT_EQ(Analyzer.m_mapBOOLKeyword.size(), 23u);
  EXPECT_EQ(Analyzer.m_mapXYZKeyword.size(), 10u);
  EXPECT_EQ(Analyzer.m_mapMATRIXKeyword.size(), 5u);
  std::set<std::string> missing;
  ExpectCovered(Analyzer.m_mapStringKeyword, SVT_String, &missing);
  ExpectCovered(Analyzer.m_mapLONGKeyword, SVT_LONG, &missing);
  ExpectCovered(Analyzer.m_mapDWORDKeyword, SVT_DWORD, &missing);
  ExpectCovered(Analyzer.m_mapFLOATKeyword, SVT_FLOAT, &missing);
  ExpectCovered(Analyzer.m_mapBOOLKeyword, SVT_BOOL, &missing);
  ExpectCovered(Analyzer.m_mapXYZKeyword, SVT_XYZ, &missing);
  ExpectCovered(Analyzer.m_mapMATRIXKeyword, SVT_MATRIX, &missing);
  // Shows one missing entry to name what lacks a case.
  EXPECT_TRUE(missing.empty()) << *missing.begin();
}
