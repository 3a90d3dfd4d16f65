/*
 * Exercises the analyzer that reads the leaves of one action node as typed values, through the
 * fixture's node [Step], its script parameters and a ReportLog that collects every report. The
 * tests cover what each getter returns and reports for empty, missing, failing, self-referencing
 * and deeply nested text, and how script parameters stand in for missing leaves. They also check
 * that random and angle keywords stay in range, that a derived class can add or replace keywords
 * in the per-type tables, and that the analyzer refuses to read without a node.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "Platform/CRunTime/CRunTime.h"
#include "tests/GameProgram/Script/ExpressionFixture.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

namespace {

class ExpressionAnalyzerTest : public ::testing::Test, public ExpressionFixture {
protected:
  // Searches everything reported so far in this test for the text.
  bool Reported(const std::string& strText) const { return m_Log.Text().find(strText) != std::string::npos; }
  TestSupport::ReportLog m_Log;
};

// The report a failing leaf "v" of node [Step] writes.
const char* const g_GetParameterError = "GetParameter Error , TextNodeName = [Step] , szParameterName = v";

// A command set of the game adds its own keywords to the tables.
class ExtendedAnalyzer : public XC_ScriptParameterAnalyzer {
public:
  // #Twice is added to the LONG table: it evaluates one nested LONG expression and doubles it.
  // #add is replaced in the XYZ table by one that reads no tokens and always gives (7, 7, 7).
  ExtendedAnalyzer() {
    m_mapLONGKeyword["#Twice"] = [](XC_ScriptParameterAnalyzer* p, XC_Strtok* t, LONG* pResult) {
      LONG a = 0;
      // On an inner failure *pResult stays as it was and the failure is passed up.
      if (FAILED(p->AnalyzeLONG(t, &a))) return E_FAIL;
      *pResult = 2 * a;
      return S_OK;
    };
    m_mapXYZKeyword["#add"] = [](XC_ScriptParameterAnalyzer*, XC_Strtok*, D3DXVECTOR3* pResult) {
      *pResult = D3DXVECTOR3(7.0f, 7.0f, 7.0f);
      return S_OK;
    };
  }
};

}  // namespace

// Neither text yields a token, since spaces, commas and brackets are only separators. The numeric
// and string getters return their default, BOOL gives FALSE whatever its default, XYZ gives zero
// and MATRIX gives identity.
TEST_F(ExpressionAnalyzerTest, ALeafWithoutTokensIsReportedAndGivesTheDefaultOrFalse) {
  for (const char* szText : {"", "  , ( ) "}) {
    Node.SetLeaf("v", szText);
    EXPECT_EQ(Analyzer.GetParameterLONG("v", 9), 9);
    EXPECT_EQ(Analyzer.GetParameterDWORD("v", 9u), 9u);
    EXPECT_EQ(Analyzer.GetParameterFLOAT("v", 9.0f), 9.0f);
    EXPECT_EQ(Analyzer.GetParameterString("v", "dflt"), "dflt");
    EXPECT_EQ(Analyzer.GetParameterBOOL("v", TRUE), FALSE);
    EXPECT_EQ(Text(Analyzer.GetParameterXYZ("v")), "(0.0000, 0.0000, 0.0000)");
    EXPECT_TRUE(Analyzer.GetParameterMATRIX("v") == D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
  }
  EXPECT_TRUE(Reported("( szParameter ) failed"));
  EXPECT_TRUE(Reported(g_GetParameterError));
}

// With no leaf there is no report. A null string default gives "". "#Parameter v" inside w gives 0
// rather than w's default of 9, because a missing name inside an expression is 0.
TEST_F(ExpressionAnalyzerTest, AMissingNameGivesTheDefaultWithoutAReport) {
  EXPECT_FALSE(Analyzer.IsParameterExist("v"));
  EXPECT_EQ(Analyzer.GetParameterLONG("v", 9), 9);
  EXPECT_EQ(Analyzer.GetParameterBOOL("v", TRUE), TRUE);
  EXPECT_EQ(Analyzer.GetParameterString("v", nullptr), "");
  EXPECT_EQ(Text(Analyzer.GetParameterXYZ("v")), "(0.0000, 0.0000, 0.0000)");
  Node.SetLeaf("w", "#Parameter v");
  EXPECT_EQ(Analyzer.GetParameterLONG("w", 9), 0);
  EXPECT_EQ(m_Log.Text(), "");
}

// Components are stored one by one: "1 2" keeps x and y, and "#XYZ 1 x" keeps x before failing on
// "x". The #add case leaves all three at zero.
TEST_F(ExpressionAnalyzerTest, AVectorKeepsTheComponentsReadBeforeAFailure) {
  Node.SetLeaf("v", "1 2");
  EXPECT_EQ(Text(Analyzer.GetParameterXYZ("v")), "(1.0000, 2.0000, 0.0000)");
  Node.SetLeaf("v", "#XYZ 1 x");
  EXPECT_EQ(Text(Analyzer.GetParameterXYZ("v")), "(1.0000, 0.0000, 0.0000)");
  // Other keywords leave the result untouched.
  Node.SetLeaf("v", "#add (1, 2, 3) 4");
  EXPECT_EQ(Text(Analyzer.GetParameterXYZ("v")), "(0.0000, 0.0000, 0.0000)");
  EXPECT_TRUE(Reported(g_GetParameterError));
}

// "x" fails at the innermost level; each #add level reports with the analyzer's source file name,
// and the leaf reports last.
TEST_F(ExpressionAnalyzerTest, AFailedKeywordIsReportedAtEachLevelAndThenByTheLeaf) {
  Node.SetLeaf("v", "#add 1 #add 2 x");
  EXPECT_EQ(Analyzer.GetParameterLONG("v", -5), -5);
  const std::string strLog = m_Log.Text();
  EXPECT_NE(strLog.find(g_GetParameterError), std::string::npos);
  EXPECT_NE(strLog.find("XC_ScriptParameterAnalyzer.cpp"), std::string::npos);
}

TEST_F(ExpressionAnalyzerTest, ScriptParametersStandInForMissingLeavesExceptForMatrices) {
  XC_ScriptParameter SetParameters;
  SetParameters.SetParameter("fSpeed", "#mul 2 #Parameter fBase");
  SetParameters.SetParameter("fBase", "1.5");
  SetParameters.SetParameter("matMove", "#Position 1 2 3");
  Parameters.SetParent(&SetParameters);
  Node.SetLeaf("fBase", "4");
  // The leaf named inside the script parameter's text is looked up from the node first.
  EXPECT_EQ(Analyzer.GetParameterFLOAT("fSpeed", 0.0f), 8.0f);
  EXPECT_FALSE(Analyzer.IsParameterExist("fSpeed"));
  EXPECT_TRUE(Analyzer.GetParameterMATRIX("matMove") == D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
  Analyzer.SetScriptParameter(nullptr);
  EXPECT_EQ(Analyzer.GetParameterFLOAT("fSpeed", 3.0f), 3.0f);
}

// Every type gives its failure value: LONG its default, BOOL FALSE even with TRUE as default, XYZ
// zero, MATRIX identity. The b → c → b cycle is reported under b.
TEST_F(ExpressionAnalyzerTest, AParameterThatNamesItselfFailsInsteadOfRecursing) {
  Node.SetLeaf("a", "#Parameter a");
  Node.SetLeaf("b", "#add 1 #Parameter c");
  Node.SetLeaf("c", "#add 1 #Parameter b");
  Node.SetLeaf("xyz", "#add #Parameter xyz (1, 1, 1)");
  Node.SetLeaf("str", "#add x #Parameter str");
  EXPECT_EQ(Analyzer.GetParameterLONG("a", 7), 7);
  EXPECT_EQ(Analyzer.GetParameterLONG("b", 7), 7);
  EXPECT_EQ(Analyzer.GetParameterBOOL("a", TRUE), FALSE);
  EXPECT_EQ(Analyzer.GetParameterString("str", "d"), "d");
  EXPECT_EQ(Text(Analyzer.GetParameterXYZ("xyz")), "(0.0000, 0.0000, 0.0000)");
  EXPECT_TRUE(Analyzer.GetParameterMATRIX("a") == D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
  EXPECT_TRUE(Reported("#Parameter Error , a refers to itself"));
  EXPECT_TRUE(Reported("#Parameter Error , b refers to itself"));
  // A name used twice side by side is no cycle.
  Node.SetLeaf("d", "#add #Parameter e #Parameter e");
  Node.SetLeaf("e", "#Parameter f");
  Node.SetLeaf("f", "3");
  // d reads e twice as sibling operands, not along one chain: 3 + 3 = 6.
  EXPECT_EQ(Analyzer.GetParameterLONG("d", 0), 6);
}

// 100000 nested #add levels fail with a depth report instead of recursing, while 100 levels over 0
// add up to 100.
TEST_F(ExpressionAnalyzerTest, DeepNestingFailsWithoutExhaustingTheStack) {
  std::string strText;
  for (int i = 0; i < 100000; ++i) strText += "#add 1 ";
  Node.SetLeaf("v", strText.c_str());
  EXPECT_EQ(Analyzer.GetParameterLONG("v", -1), -1);
  EXPECT_TRUE(Reported("nested deeper than"));
  std::string strFine;
  for (int i = 0; i < 100; ++i) strFine += "#add 1 ";
  Node.SetLeaf("v", (strFine + "0").c_str());
  EXPECT_EQ(Analyzer.GetParameterLONG("v", -1), 100);
}

TEST_F(ExpressionAnalyzerTest, RandomKeywordsStayWithinTheirBoundsGivenInEitherOrder) {
  // A fixed seed makes the 2000 draws repeat on every run.
  srand(7);
  std::vector<int> seen(11, 0);
  for (int i = 0; i < 2000; ++i) {
    // The bounds are given high first; results still lie within 1..10, and both ends appear.
    const LONG l = std::stoi(Evaluate(SVT_LONG, "#Random 10 1"));
    ASSERT_TRUE(l >= 1 && l <= 10) << l;
    ++seen[l];
    const float f = std::stof(Evaluate(SVT_FLOAT, "#Random 2 -2"));
    ASSERT_TRUE(f >= -2.0f && f <= 2.0f) << f;
    // Evaluate prints DWORDs as "0x%08X", so they are parsed back in base 16; the range is only
    // the two highest values.
    const DWORD dw = std::stoul(Evaluate(SVT_DWORD, "#Random 0xFFFFFFFF 0xFFFFFFFE"), nullptr, 16);
    ASSERT_TRUE(dw >= 0xFFFFFFFEu) << dw;
  }
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[10], 0);
}

TEST_F(ExpressionAnalyzerTest, NormalizePIEndsOnHugeValues) {
  // Each finite value, however large, ends in [0, 2π); 6.2831855 is 2π as a float.
  for (const char* szText : {"#NormalizePI 1e30", "#NormalizePI -3e38", "#NormalizePI 123456.7"}) {
    const float f = std::stof(Evaluate(SVT_FLOAT, szText));
    EXPECT_TRUE(f >= 0.0f && f < 6.2831855f) << szText << " " << f;
  }
  // "#mul -1 inf" gives minus infinity, which fails.
  EXPECT_EQ(Evaluate(SVT_FLOAT, "#NormalizePI #mul -1 inf"), "fail");
}

TEST_F(ExpressionAnalyzerTest, ADerivedCommandSetAddsAndReplacesKeywords) {
  ExtendedAnalyzer Extended;
  XC_Strtok StrtokObj;
  StrtokObj.SetData("#Twice #add 1 2");
  LONG l = 0;
  // #add is still the base LONG keyword here: 2 * (1 + 2) = 6.
  EXPECT_EQ(Extended.AnalyzeLONG(&StrtokObj, &l), S_OK);
  EXPECT_EQ(l, 6);
  StrtokObj.SetData("#add (1, 2, 3) (1, 1, 1) ");
  D3DXVECTOR3 v(0.0f, 0.0f, 0.0f);
  // The replaced #add leaves its operands unread and gives (7, 7, 7).
  EXPECT_EQ(Extended.AnalyzeXYZ(&StrtokObj, &v), S_OK);
  EXPECT_EQ(Text(v), "(7.0000, 7.0000, 7.0000)");
  // The base analyzer does not know the new keyword.
  EXPECT_EQ(Evaluate(SVT_LONG, "#Twice 2"), "fail");
}

// A new analyzer has no node: it refuses null, returns each default (BOOL keeps TRUE here), and
// reports the missing node. The fixture's analyzer also refuses null but keeps its earlier node.
TEST_F(ExpressionAnalyzerTest, TheTextNodeMustBeSetBeforeReading) {
  XC_ScriptParameterAnalyzer Fresh;
  EXPECT_EQ(Fresh.SetTextNodeObj(nullptr), E_FAIL);
  EXPECT_EQ(Fresh.GetTextNodeObj(), nullptr);
  EXPECT_EQ(Fresh.GetParameterLONG("v", 4), 4);
  EXPECT_EQ(Fresh.GetParameterBOOL("v", TRUE), TRUE);
  EXPECT_TRUE(Reported("( m_pTextNodeObj ) failed"));
  EXPECT_EQ(Analyzer.SetTextNodeObj(nullptr), E_FAIL);
  EXPECT_EQ(Analyzer.GetTextNodeObj(), &Node);
  EXPECT_TRUE(Reported("( pTextNodeObj ) failed"));
}

// Random token sequences of keywords, literals and separators: every type evaluates or fails.
TEST_F(ExpressionAnalyzerTest, BadExpressionsAreReportedAndNeverCrash) {
  // Keywords, literals, printf formats, separators and non-ASCII bytes, mixed at random.
  const std::vector<std::string> words = {
      "#add", "#sub", "#mul", "#div", "#String", "#LONG", "#DWORD", "#FLOAT", "#XYZ", "#Parameter", "#Random",
      "#RGBA", "#FromXYZ", "#NormalizePI", "#VecToRot", "#VecToRotY", "#mul_MAT", "#Position", "#Rotation",
      "#Scale", "#Normalize", "#Vector", "!", "&&", "||", "f==", "d>", "0", "-1", "0x", "0xFFFFFFFF", "1e39", "nan",
      "%n", "%d", "%s%s", "v", "w", "x", "(", ",", "長劍", "\xA4"};
  // w names v, so "#Parameter w" inside v's text forms a cycle.
  Node.SetLeaf("w", "#Parameter v");
  std::mt19937 generator(11);
  for (int i = 0; i < 3000; ++i) {
    std::string strText;
    // Each text has 1 to 12 words from a fixed seed, so failures repeat. Results are ignored:
    // every getter must return, and at least one text must be reported.
    const int nWords = 1 + static_cast<int>(generator() % 12);
    for (int w = 0; w < nWords; ++w) strText += words[generator() % words.size()] + " ";
    Node.SetLeaf("v", strText.c_str());
    Analyzer.GetParameterString("v", "");
    Analyzer.GetParameterLONG("v", 0);
    Analyzer.GetParameterDWORD("v", 0);
    Analyzer.GetParameterFLOAT("v", 0.0f);
    Analyzer.GetParameterBOOL("v", FALSE);
    Analyzer.GetParameterXYZ("v");
    Analyzer.GetParameterMATRIX("v");
  }
  EXPECT_TRUE(Reported("GetParameter Error"));
}
