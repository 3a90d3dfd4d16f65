// Script files loaded into sets and played frame by frame: events, children started by their
// parent's end or by a message code, the run list, the trace file and the script-flow commands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "GameProgram/Script/XC_ScriptCommand.h"
#include "GameProgram/SpriteWork/XC_ScriptWork.h"
#include "tests/GameProgram/Script/ScriptTestSupport.h"

using namespace ScriptTest;

namespace {

// "Type = probe" in the resource nodes below names this type.
const XC_RenderObjType<ProbeObject> g_ProbeType("probe");

// The trace line of an action: the names from the root down, each with a blank, then the word.
std::string TraceLine(const std::string& strPath, const char* szWord) {
  // For example, ("[Main] [Run] [A]", "Begin") gives "[root] [Main] [Run] [A]      Begin\r\n".
  return "[root] " + strPath + "      " + szWord + "\r\n";
}

// Each test loads at most one file into m_Set; Frame advances the scene's time and so plays the
// set's works.
class ScriptRunTest : public ScriptFixture {
protected:
  // A stand-alone set on the file, loaded; its scripts not yet run.
  XC_ScriptSet* LoadSet(const char* szFile) {
    // Init must come before Load; the test below shows that Load on a set without Init fails with
    // a report.
    EXPECT_EQ(m_Set.Init(&m_Scene.m_Environment), S_OK);
    EXPECT_EQ(m_Set.Load(szFile), S_OK);
    return &m_Set;
  }
  XC_ScriptWork* ScriptWorkNamed(XC_Script* pScript, const char* szName) {
    // Gives null when no work has that name or when the work found is not a script work.
    return dynamic_cast<XC_ScriptWork*>(pScript->GetSprite()->FindWork(szName));
  }

  XC_ScriptSet m_Set;
};

// The top-level leaf "Leaf = 1" does not become a script. Both [A] nodes do, in file order.
// FindScript compares names with case, and an index past the end gives null.
TEST_F(ScriptRunTest, AFileBecomesOneScriptPerNodeInFileOrder) {
  WriteScript("three.txt", "Leaf = 1\n[A]\n{\n}\n[B]\n{\n}\n[A]\n{\n}\n");
  XC_ScriptSet Uninitialised;
  XC_TextNode Node;
  EXPECT_EQ(Uninitialised.Load(&Node), E_FAIL);
  EXPECT_TRUE(Reported("XC_ScriptSet::Load Error , UnInit"));

  XC_ScriptSet* pSet = LoadSet("three.txt");
  ASSERT_EQ(pSet->GetScriptCount(), 3u);
  EXPECT_STREQ(pSet->GetScript(0)->GetName(), "[A]");
  EXPECT_EQ(pSet->FindScript("[B]"), pSet->GetScript(1));
  EXPECT_EQ(pSet->FindScript("[b]"), nullptr);
  EXPECT_EQ(pSet->GetScript(3), nullptr);
  EXPECT_EQ(pSet->RunScript(), S_OK);
  EXPECT_EQ(pSet->GetWorkCount(), 0u) << "scripts without actions are idle at once";
  // Each script's render node hangs under its set's node, and its resource can name the scene's
  // camera node.
  EXPECT_EQ(pSet->GetScript(0)->GetRenderNode()->GetParent(), pSet->GetRenderNode());
  EXPECT_EQ(pSet->GetScript(0)->GetScriptResource()->FindRenderNode("Camera"),
            m_Scene.m_WorldCamera.GetCameraRenderNode());
}

// [Never] waits for code 1, which [Loop] never sends, since its codes start at 10 and increase. By
// the test's frames, code 11 arrives by 1.1 s, 12 by 2.1 s, and 13 (written 0xD) by 3.1 s, when
// the loop ends as well. A child starts only on the code it names or, without dwConditionOfStart,
// on its parent's end.
TEST_F(ScriptRunTest, InitStartsChildrenOnTheirParentsEndOrOnACodeAndTracesEveryAction) {
  WriteScript("flow.txt",
              "[Main]\n{\n [ActionList]\n {\n  [Init]\n  {\n"
              "   [Wait]\n   {\n    Type = Nothing\n    fWorkTime = 1\n    [After]\n    {\n     Type = Nothing\n    }\n   }\n"
              "   [Never]\n   {\n    Type = Nothing\n    dwConditionOfStart = 1\n   }\n"
              "   [Loop]\n   {\n    Type = While\n    dwCount = 4\n    dwMsg = 10\n    bIncrease = TRUE\n    fWorkTime = 3\n"
              "    [On11]\n    {\n     Type = Nothing\n     dwConditionOfStart = 11\n    }\n"
              "    [On13]\n    {\n     Type = Nothing\n     dwConditionOfStart = 0xD\n    }\n   }\n  }\n }\n}\n");
  // A file is put under trace/ before the trace is pointed into that folder.
  TestSupport::WriteFile(m_Folder / "trace/keep", "");
  TraceInto("trace/");
  XC_ScriptSet* pSet = LoadSet("flow.txt");
  const std::string strInit = "[Main] [ActionList] [Init] ";

  ASSERT_EQ(pSet->RunScript(), S_OK);
  // The trace is named after the script file with ".sdi" appended. [Never] does not begin, so two
  // works run.
  std::string strExpected = TraceLine(strInit + "[Wait]", "Begin") + TraceLine(strInit + "[Loop]", "Begin");
  EXPECT_EQ(Trace("trace/flow.txt.sdi"), strExpected);
  EXPECT_EQ(pSet->GetWorkCount(), 2u);

  Frame(1.1f);
  strExpected += TraceLine(strInit + "[Wait]", "End") + TraceLine(strInit + "[Wait] [After]", "Begin") +
                 TraceLine(strInit + "[Wait] [After]", "End") + TraceLine(strInit + "[Loop] [On11]", "Begin") +
                 TraceLine(strInit + "[Loop] [On11]", "End");
  EXPECT_EQ(Trace("trace/flow.txt.sdi"), strExpected);

  Frame(1.0f);
  EXPECT_EQ(Trace("trace/flow.txt.sdi"), strExpected) << "code 12 starts no child";
  Frame(1.0f);
  strExpected += TraceLine(strInit + "[Loop] [On13]", "Begin") + TraceLine(strInit + "[Loop] [On13]", "End") +
                 TraceLine(strInit + "[Loop]", "End");
  EXPECT_EQ(Trace("trace/flow.txt.sdi"), strExpected);
  EXPECT_EQ(pSet->GetWorkCount(), 0u);
}

// Entries under [Run] start one after another. A child ([A2]) finishes before the next entry ([B])
// begins, and [B], with no work time, ends in the frame it begins. [Bad] names an unknown type, so
// its subtree is skipped. Like [NoType], it traces Begin but never End, and the list moves on to
// [C] in the same frame.
TEST_F(ScriptRunTest, RunEntriesFollowEachOtherAndABadActionSkipsOnlyItsSubtree) {
  WriteScript("run.txt",
              "[Main]\n{\n [Run]\n {\n"
              "  [A]\n  {\n   Type = Nothing\n   fWorkTime = 1\n   [A2]\n   {\n    Type = Nothing\n    fWorkTime = 1\n   }\n  }\n"
              "  [B]\n  {\n   Type = Nothing\n  }\n"
              "  [Bad]\n  {\n   Type = setposition\n   [Skipped]\n   {\n    Type = Nothing\n   }\n  }\n"
              "  [NoType]\n  {\n   fWorkTime = 1\n  }\n"
              "  [C]\n  {\n   Type = Nothing\n   fWorkTime = 1\n  }\n }\n}\n");
  TraceInto("");
  XC_ScriptSet* pSet = LoadSet("run.txt");
  ASSERT_EQ(pSet->RunScript(), S_OK);
  std::string strExpected = TraceLine("[Main] [Run] [A]", "Begin");
  EXPECT_EQ(Trace("run.txt.sdi"), strExpected);

  Frame(1.0f);
  strExpected += TraceLine("[Main] [Run] [A]", "End") + TraceLine("[Main] [Run] [A] [A2]", "Begin");
  EXPECT_EQ(Trace("run.txt.sdi"), strExpected);

  Frame(1.0f);
  strExpected += TraceLine("[Main] [Run] [A] [A2]", "End") + TraceLine("[Main] [Run] [B]", "Begin") +
                 TraceLine("[Main] [Run] [B]", "End") + TraceLine("[Main] [Run] [Bad]", "Begin") +
                 TraceLine("[Main] [Run] [NoType]", "Begin") + TraceLine("[Main] [Run] [C]", "Begin");
  EXPECT_EQ(Trace("run.txt.sdi"), strExpected);
  EXPECT_TRUE(Reported("找不到腳本分析指令 setposition , 檢查是否輸入錯誤"));
  EXPECT_TRUE(Reported("\"[Main]\" DoEvent \"[root] [Main] [Run] [Bad] \" error"));
  EXPECT_TRUE(Reported("( stringType.length() > 0 ) failed"));
  EXPECT_TRUE(Reported("腳本分析錯誤 沒有 Type 參數 "));

  Frame(1.0f);
  strExpected += TraceLine("[Main] [Run] [C]", "End");
  EXPECT_EQ(Trace("run.txt.sdi"), strExpected);
  // A second RunScript does not start the list again; the trace stays as it was.
  EXPECT_EQ(pSet->RunScript(), S_OK);
  EXPECT_EQ(Trace("run.txt.sdi"), strExpected) << "a finished run list stays finished";
  EXPECT_EQ(pSet->GetWorkCount(), 0u);
}

// [Walk] reads its work time from the Speed parameter (2) and is named after its node. WorkName
// renames [Step]'s work to Walk1, so no work is named "[Step]".
TEST_F(ScriptRunTest, AWorkTakesItsNameAndTimesFromTheNodeAfterItsHandler) {
  WriteScript("names.txt",
              "[Main]\n{\n [Parameter]\n {\n  Speed = 2\n }\n [ActionList]\n {\n  [Init]\n  {\n"
              "   [Walk]\n   {\n    Type = Nothing\n    fWorkTime = #Parameter Speed\n    fDelayTime = 0.5\n   }\n"
              "   [Step]\n   {\n    Type = Nothing\n    WorkName = Walk1\n    fWorkTime = 1\n   }\n  }\n }\n}\n");
  XC_Script* pScript = LoadSet("names.txt")->GetScript(0);
  ASSERT_EQ(m_Set.RunScript(), S_OK);
  XC_SpriteWorkBase* pWalk = pScript->GetSprite()->FindWork("[Walk]");
  ASSERT_NE(pWalk, nullptr);
  EXPECT_FLOAT_EQ(pWalk->GetWorkTime(), 2.0f);
  EXPECT_FLOAT_EQ(pWalk->GetDelayTime(), 0.5f);
  EXPECT_NE(pScript->GetSprite()->FindWork("Walk1"), nullptr);
  EXPECT_EQ(pScript->GetSprite()->FindWork("[Step]"), nullptr);
}

// The two points lie sqrt(3² + 12² + 4²) = 13 apart, and 13 × 0.5 = 6.5. The plane distance drops
// the 12 and gives sqrt(3² + 4²) = 5, and 5 × 0.5 = 2.5. With no leaves the time is 0. In each
// case the result replaces the node's fWorkTime of 99.
TEST_F(ScriptRunTest, DistanceDelayWritesItsTimeIntoTheNode) {
  WriteScript("empty.txt", "[Main]\n{\n}\n");
  XC_Script* pScript = LoadSet("empty.txt")->GetScript(0);
  struct Case {
    DrawableTest::Leaves leaves;
    const char* szTime;
  } cases[] = {
      {{{"bPlaneDistance", "FALSE"}, {"fDistanceToTime", "0.5"}}, "6.500000"},
      {{{"bPlaneDistance", "TRUE"}, {"fDistanceToTime", "0.5"}}, "2.500000"},
      {{}, "0.000000"},
  };
  for (const Case& c : cases) {
    auto pNode = DrawableTest::MakeNode({{"Type", "DistanceDelay"}, {"xyzPosition1", "0 , 0 , 0"}, {"xyzPosition2", "3 , 12 , 4"}});
    for (const auto& Leaf : c.leaves) pNode->AddLeaf(Leaf.first.c_str(), Leaf.second.c_str());
    pNode->AddLeaf("fWorkTime", "99");
    XC_SpriteWorkBase* pWork = nullptr;
    ASSERT_EQ(g_pScriptCommandObj->AnalyzeCommand(pScript, pNode.get(), pWork), S_OK);
    std::unique_ptr<XC_SpriteWorkBase> Work(pWork);
    EXPECT_STREQ(pNode->GetLeafStr("fWorkTime", ""), c.szTime);
    EXPECT_FLOAT_EQ(Work->GetWorkTime(), std::stof(c.szTime));
  }
  // This node has no fWorkTime leaf. The command still succeeds and reports the leaf, and the work
  // time is 0.
  auto pNode = DrawableTest::MakeNode({{"Type", "DistanceDelay"}, {"xyzPosition2", "1 , 0 , 0"}});
  XC_SpriteWorkBase* pWork = nullptr;
  ASSERT_EQ(g_pScriptCommandObj->AnalyzeCommand(pScript, pNode.get(), pWork), S_OK);
  std::unique_ptr<XC_SpriteWorkBase> Work(pWork);
  EXPECT_TRUE(Reported("( pTLeaf ) failed \r\n腳本工作DistanceDelay 必須要有fWorkTime參數"));
  EXPECT_FLOAT_EQ(Work->GetWorkTime(), 0.0f);
}

// The outer script shares Shared = 7 with the files it calls. [Call] links the nested set under
// the outer script's node at (1, 2, 3), renames the script, and keeps scale 1. [Apart] is not
// linked, keeps its given zero scale and the file's own name. [Missing] names no file that exists
// and fails its event.
TEST_F(ScriptRunTest, CallScriptRunsANestedFileThatSeesTheCallersNames) {
  WriteScript("inner.txt", "[Inner]\n{\n [ActionList]\n {\n  [Init]\n  {\n"
                           "   [Pause]\n   {\n    Type = Nothing\n    fWorkTime = #Parameter Shared\n   }\n  }\n }\n}\n");
  WriteScript("outer.txt", "[Outer]\n{\n [Parameter]\n {\n  Shared = 7\n }\n [ActionList]\n {\n  [Init]\n  {\n"
                           "   [Call]\n   {\n    Type = CallScript\n    ScriptFile = inner.txt\n    ScriptName = [Renamed]\n"
                           "    xyzPosition = 1 , 2 , 3\n    [Done]\n    {\n     Type = Nothing\n     fWorkTime = 5\n    }\n   }\n"
                           "   [Apart]\n   {\n    Type = CallScript\n    ScriptFile = inner.txt\n    bNodeLink = FALSE\n"
                           "    xyzScale = 0 , 0 , 0\n   }\n"
                           "   [Missing]\n   {\n    Type = CallScript\n    ScriptFile = none.txt\n   }\n  }\n }\n}\n");
  XC_Script* pOuter = LoadSet("outer.txt")->GetScript(0);
  ASSERT_EQ(m_Set.RunScript(), S_OK);
  EXPECT_TRUE(Reported("\"[Outer]\" DoEvent \"[root] [Outer] [ActionList] [Init] [Missing] \" error"));

  XC_ScriptWork* pCall = ScriptWorkNamed(pOuter, "[Call]");
  XC_ScriptWork* pApart = ScriptWorkNamed(pOuter, "[Apart]");
  ASSERT_NE(pCall, nullptr);
  ASSERT_NE(pApart, nullptr);
  XC_RenderNode* pCallNode = pCall->GetScriptSet()->GetRenderNode();
  EXPECT_EQ(pCallNode->GetParent(), pOuter->GetRenderNode());
  EXPECT_EQ(pCallNode->GetLocalPosition(), D3DXVECTOR3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(pCallNode->GetLocalScale(), D3DXVECTOR3(1.0f, 1.0f, 1.0f));
  EXPECT_STREQ(pCall->GetScriptObj()->GetName(), "[Renamed]");
  XC_RenderNode* pApartNode = pApart->GetScriptSet()->GetRenderNode();
  EXPECT_EQ(pApartNode->GetParent(), nullptr);
  EXPECT_EQ(pApartNode->GetLocalScale(), D3DXVECTOR3(0.0f, 0.0f, 0.0f));
  EXPECT_STREQ(pApart->GetScriptObj()->GetName(), "[Inner]");
  XC_SpriteWorkBase* pPause = pCall->GetScriptObj()->GetSprite()->FindWork("[Pause]");
  ASSERT_NE(pPause, nullptr);
  EXPECT_FLOAT_EQ(pPause->GetWorkTime(), 7.0f) << "the nested script reads the caller's parameter";

  // 6.9 s is short of the nested 7 s pause, so [Call] still runs; the two later frames take the
  // time past 7 s.
  Frame(6.9f);
  EXPECT_NE(pOuter->GetSprite()->FindWork("[Call]"), nullptr);
  Frame(0.2f);
  Frame(0.01f);
  EXPECT_EQ(pOuter->GetSprite()->FindWork("[Call]"), nullptr) << "the work ends once its scripts are idle";
  EXPECT_NE(pOuter->GetSprite()->FindWork("[Done]"), nullptr) << "and the action's children start";
}

// [Clone] gives the nested script a copy of Plate, found there as "Clone", while the outer Plate
// keeps its name and its place. [Broken] names no file, [NodeOnly] names the camera, which is a
// node and not an object, and [NoName] has no ResourceName. None of these three leaves a work, so
// only [Clone] and [Orphan] remain.
TEST_F(ScriptRunTest, CallCloneResourceScriptHandsACopyToTheNestedScript) {
  WriteScript("inner.txt", "[Inner]\n{\n [ActionList]\n {\n  [Init]\n  {\n"
                           "   [Pause]\n   {\n    Type = Nothing\n    fWorkTime = 5\n   }\n  }\n }\n}\n");
  WriteScript("outer.txt",
              "[Outer]\n{\n [Resource]\n {\n  [P]\n  {\n   Type = probe\n   Name = Plate\n  }\n }\n"
              " [ActionList]\n {\n  [Init]\n  {\n"
              "   [Clone]\n   {\n    Type = CallCloneResourceScript\n    ResourceName = Plate\n    ScriptFile = inner.txt\n"
              "    ScriptName = [Cloned]\n   }\n"
              "   [Orphan]\n   {\n    Type = CallCloneResourceScript\n    ResourceName = Plate\n    ScriptFile = inner.txt\n   }\n"
              "   [Broken]\n   {\n    Type = CallCloneResourceScript\n    ResourceName = Plate\n    ScriptFile = none.txt\n   }\n"
              "   [NodeOnly]\n   {\n    Type = CallCloneResourceScript\n    ResourceName = Camera\n    ScriptFile = inner.txt\n   }\n"
              "   [NoName]\n   {\n    Type = CallCloneResourceScript\n    ScriptFile = inner.txt\n   }\n  }\n }\n}\n");
  XC_Script* pOuter = LoadSet("outer.txt")->GetScript(0);
  ASSERT_EQ(m_Set.RunScript(), S_OK);
  XC_RenderingObject* pPlate = pOuter->GetScriptResource()->FindRenderObj("Plate");
  ASSERT_NE(pPlate, nullptr);

  XC_ScriptWork* pClone = ScriptWorkNamed(pOuter, "[Clone]");
  ASSERT_NE(pClone, nullptr);
  XC_Script* pCloned = pClone->GetScriptObj();
  EXPECT_STREQ(pCloned->GetName(), "[Cloned]");
  ASSERT_EQ(pCloned->GetRenderObjManager()->GetRenderingObjectCount(), 1u);
  XC_RenderingObject* pCopy = pCloned->GetScriptResource()->FindRenderObj("Clone");
  EXPECT_EQ(pCopy, pCloned->GetRenderObjManager()->GetRenderingObject(0));
  EXPECT_NE(pCopy, pPlate);
  EXPECT_STREQ(pPlate->GetName(), "Plate");
  EXPECT_EQ(pOuter->GetRenderObjManager()->GetRenderingObjectCount(), 1u);

  XC_ScriptWork* pOrphan = ScriptWorkNamed(pOuter, "[Orphan]");
  ASSERT_NE(pOrphan, nullptr);
  EXPECT_EQ(pOrphan->GetScriptObj()->GetRenderObjManager()->GetRenderingObjectCount(), 0u)
      << "a copy nobody takes is deleted";
  EXPECT_EQ(pOuter->GetSprite()->FindWork("[Broken]"), nullptr);
  EXPECT_EQ(pOuter->GetSprite()->FindWork("[NodeOnly]"), nullptr);
  EXPECT_TRUE(Reported("CallCloneResourceScript Error , can't Find Resource"));
  EXPECT_TRUE(Reported("CallCloneResourceScript Error , ResourceName Error"));
  EXPECT_EQ(pOuter->GetWorkCount(), 2u);
}

// The file holds two [S] scripts with [Other] between them. The message starts [Go] in both [S]
// scripts and leaves [Other] idle. Fini then empties the set.
TEST_F(ScriptRunTest, AMessageRunsTheEventOfEveryScriptOfItsTarget) {
  WriteScript("domain.txt",
              "[S]\n{\n [ActionList]\n {\n  [Go]\n  {\n   [Wait]\n   {\n    Type = Nothing\n    fWorkTime = 1\n   }\n  }\n }\n}\n"
              "[Other]\n{\n [ActionList]\n {\n  [Go]\n  {\n   [Wait]\n   {\n    Type = Nothing\n    fWorkTime = 1\n   }\n  }\n }\n}\n"
              "[S]\n{\n [ActionList]\n {\n  [Go]\n  {\n   [Wait]\n   {\n    Type = Nothing\n    fWorkTime = 1\n   }\n  }\n }\n}\n");
  XC_ScriptSet* pSet = LoadSet("domain.txt");
  XS_ScriptMessage Message{"[S]", "[Go]"};
  EXPECT_EQ(pSet->GetScriptMessageAssigner()->SendScriptMessage(Message), S_OK);
  EXPECT_EQ(pSet->GetScript(0)->GetWorkCount(), 1u);
  EXPECT_EQ(pSet->GetScript(1)->GetWorkCount(), 0u);
  EXPECT_EQ(pSet->GetScript(2)->GetWorkCount(), 1u);
  pSet->Fini();
  EXPECT_EQ(pSet->GetScriptCount(), 0u);
}

}  // namespace
