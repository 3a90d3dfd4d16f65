// The keywords that ask a command's current script about its persons, its nodes' world transforms
// and the world point under a screen point.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_Strtok.h"
#include "GameProgram/Script/XC_ScriptNodeKeyword.h"
#include "tests/GameProgram/Script/CommandTestSupport.h"
#include "tests/GameProgram/Script/ExpressionFixture.h"

using namespace ScriptTest;

namespace {

class NodeKeywordTest : public CommandFixture {
protected:
  NodeKeywordTest() : m_pCommandObj(dynamic_cast<XC_ScriptCommand*>(g_pScriptCommandObj)) {
    // The parent stands at x 1 turned a quarter to +x; the child one ahead of it, three times its size.
    m_Pivot.SetPosition(1.0f, 0.0f, 0.0f);
    m_Pivot.SetRotation(0.0f, XD_PI_2, 0.0f);
    m_Child.SetScale(3.0f, 3.0f, 3.0f);
    m_Hero.SetDirection(2);
  }

  // Makes the fixture's script current by analysing a pause of it; the pause's node stays the
  // command object's current node, so it lives as long as the test.
  void MakeScriptCurrent() {
    m_pCurrentNode = DrawableTest::MakeNode({{"Type", "Nothing"}});
    HRESULT hr = E_FAIL;
    Analyze(m_pCurrentNode.get(), &hr);
    ASSERT_EQ(hr, S_OK);
  }
  // The expression as the command object evaluates it for the current script; "fail" on failure.
  std::string XYZ(const char* szExpression) {
    XC_Strtok StrtokObj;
    StrtokObj.SetData(szExpression);
    D3DXVECTOR3 v(0.0f, 0.0f, 0.0f);
    return m_pCommandObj->AnalyzeXYZ(&StrtokObj, &v) == S_OK ? ExpressionFixture::Text(v) : "fail";
  }
  std::string LONGValue(const char* szExpression) {
    XC_Strtok StrtokObj;
    StrtokObj.SetData(szExpression);
    LONG l = -1;
    return m_pCommandObj->AnalyzeLONG(&StrtokObj, &l) == S_OK ? std::to_string(l) : "fail";
  }

  XC_ScriptCommand* m_pCommandObj;
  std::unique_ptr<XC_TextNode> m_pCurrentNode;
};

struct KeywordCase {
  const char* szExpression;
  const char* szResult;
  const char* szReport;  // null: no report expected
};

TEST_F(NodeKeywordTest, NodeQueriesGiveWorldValuesAndNameWhatTheyCannotFind) {
  MakeScriptCurrent();
  m_pScript->GetScriptParameter()->SetParameter("Who", "Child");
  const KeywordCase Cases[] = {
      {"#GetPosition Child", "(2.0000, 0.0000, 0.0000)", nullptr},
      {"#RenderNode Child Position", "(2.0000, 0.0000, 0.0000)", nullptr},
      {"#GetPosition #Parameter Who", "(2.0000, 0.0000, 0.0000)", nullptr},
      {"#GetRotation Child", "(0.0000, 1.5708, 0.0000)", nullptr},
      {"#RenderNode Child Rotation", "(0.0000, 1.5708, 0.0000)", nullptr},
      {"#GetScale Child", "(3.0000, 3.0000, 3.0000)", nullptr},
      {"#RenderNode Pivot Scale", "(1.0000, 1.0000, 1.0000)", nullptr},
      {"#add #GetPosition Plate #XYZ 0 1 0", "(0.0000, 1.0000, 0.0000)", nullptr},
      {"#RenderNode Child position", "fail", "Get XYZ From RenderNode Error , Check <Type>"},
      {"#GetPosition Ghost", "fail", "Get XYZ From RenderNode Error , Can't Find Ghost"},
      {"#GetScale", "fail", "Get XYZ From RenderNode Error"},
  };
  for (const KeywordCase& Case : Cases) {
    EXPECT_EQ(XYZ(Case.szExpression), Case.szResult) << Case.szExpression;
    if (Case.szReport) {
      EXPECT_TRUE(Reported(Case.szReport)) << Case.szExpression;
    }
  }
}

TEST_F(NodeKeywordTest, PersonsGiveTheirFacingAndTheirViewOnlyOnceTested) {
  MakeScriptCurrent();
  const KeywordCase Cases[] = {
      {"#PersonAbsoluteDirection Hero", "2", nullptr},
      {"#PersonRelativeDirection Hero", "99", nullptr},
      {"#add #PersonAbsoluteDirection Hero 1", "3", nullptr},
      {"#PersonAbsoluteDirection", "fail", nullptr},
      {"#PersonAbsoluteDirection Plate", "fail", "PersonAbsoluteDirection Error , Can't Find Plate"},
      {"#PersonRelativeDirection Ghost", "fail", "PersonRelativeDirection Error , Can't Find Ghost"},
  };
  for (const KeywordCase& Case : Cases) {
    EXPECT_EQ(LONGValue(Case.szExpression), Case.szResult) << Case.szExpression;
    if (Case.szReport) {
      EXPECT_TRUE(Reported(Case.szReport)) << Case.szExpression;
    }
  }
}

TEST_F(NodeKeywordTest, ScreenPointsLieOnTheLineOfSightAsFarAsTheReferencePoint) {
  MakeScriptCurrent();
  EXPECT_EQ(XYZ("#ScreenToWorld 400 300 3 4 0"), "(0.0000, 0.0000, 5.0000)") << "the centre lies on the view axis";
  // Three quarters of the height seen across, a quarter turn of field: up and to the left.
  EXPECT_EQ(XYZ("#ScreenToWorld 0 0 0 0 5"), "(-3.4300, 2.5725, 2.5725)");
  EXPECT_EQ(XYZ("#ScreenToWorld 400"), "fail");

  m_Scene.LookFrom(D3DXVECTOR3(1.0f, 2.0f, 3.0f), XD_PI_2);
  EXPECT_EQ(XYZ("#ScreenToWorld 400 300 1 5 7"), "(6.0000, 2.0000, 3.0000)") << "the turned camera looks along +x";
  EXPECT_EQ(XYZ("#ScreenToWorld 400 300 1 5"), "fail") << "a reference point short of a component";
}

TEST_F(NodeKeywordTest, APlainAnalyzerHasNoCurrentScript) {
  ExpressionFixture Plain;
  EXPECT_EQ(Plain.Evaluate(SVT_XYZ, "#GetPosition Child"), "fail") << "not among its keywords";
  XC_ScriptNodeKeyword::Register(&Plain.Analyzer.m_mapLONGKeyword, &Plain.Analyzer.m_mapXYZKeyword);
  EXPECT_EQ(Plain.Evaluate(SVT_XYZ, "#GetPosition Child"), "fail");
  EXPECT_TRUE(Reported("( pCommandObj ) failed"));
  EXPECT_EQ(Plain.Evaluate(SVT_LONG, "#PersonAbsoluteDirection Hero"), "fail");
  EXPECT_EQ(Plain.Evaluate(SVT_XYZ, "#RenderNode Child Position"), "fail");
}

}  // namespace
