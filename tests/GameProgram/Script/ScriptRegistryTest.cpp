/*
 * Tests three lookup tables that scripts share through parent chains. XC_ScriptParameter looks a
 * name up in its own pairs first and then in each parent in turn; it refuses null input and
 * cycles. XC_ScriptResource does the same for rendering objects and render nodes, and an object
 * can also be found as a node. XC_ScriptMessageAssignerOf is tested over FakeScript, which only
 * logs the events it is asked to run. That lets the tests check the order of dispatch and how it
 * behaves when a script is removed or added while a message is being sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/D3DCommon/XC_RenderNode.h"
#include "GameProgram/RenderingObject/XC_RenderingObject.h"
#include "GameProgram/Script/XC_ScriptMessageAssigner.h"
#include "GameProgram/Script/XC_ScriptParameter.h"
#include "GameProgram/Script/XC_ScriptResource.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

namespace {

// Searches the whole log for a substring, so one check passes wherever the text appears among
// other reports.
bool Reported(const TestSupport::ReportLog& log, const std::string& strText) {
  return log.Text().find(strText) != std::string::npos;
}

// szData starts non-null. A failing lookup that left it set would show as "fail, not null", so
// each expected "fail" also checks that a failed GetParameter clears the output.
std::string Lookup(XC_ScriptParameter& parameter, const char* szName) {
  const char* szData = "unchanged";
  const HRESULT hr = parameter.GetParameter(szName, &szData);
  if (FAILED(hr)) return szData ? "fail, not null" : "fail";
  return szData;
}

// What the registry needs of a script: its name and its events.
class FakeScript {
public:
  // The log belongs to the test; every FakeScript made for one test writes into the same vector.
  FakeScript(const char* szName, std::vector<std::string>* pLog) : m_strName(szName), m_pLog(pLog) {}
  const char* GetName() { return m_strName.c_str(); }
  // Logs the script's name and event joined together, for example "[A]" + "[Hit]" gives
  // "[A][Hit]". The hook runs after that, so a test can change the assigner while a message is
  // being dispatched.
  HRESULT RunEventByName(const char* szEvent) {
    m_pLog->push_back(m_strName + szEvent);
    if (OnEvent) OnEvent();
    return S_OK;
  }
  // Empty unless the test sets it; it is called only when set.
  std::function<void()> OnEvent;

private:
  std::string m_strName;
  std::vector<std::string>* m_pLog;
};

using FakeAssigner = XC_ScriptMessageAssignerOf<FakeScript>;

}  // namespace

// The chain is Script → Set → Caller. "a" comes from the loaded [Parameter] node and hides Set's
// "2", "b" is found one level up and "d" two levels up. A later SetParameter replaces the loaded
// value.
TEST(XC_ScriptParameter, ANameMissingInTheScriptIsTakenFromTheSetAndItsParents) {
  XC_ScriptParameter Caller, Set, Script;
  Caller.SetParameter("d", "4");
  Set.SetParent(&Caller);
  Set.SetParameter("a", "2");
  Set.SetParameter("b", "3");
  Script.SetParent(&Set);
  XC_TextNode Node;
  Node.SetName("[Parameter]");
  Node.AddLeaf("a", "1");
  Script.Load(&Node);
  EXPECT_EQ(Lookup(Script, "a"), "1");
  EXPECT_EQ(Lookup(Script, "b"), "3");
  EXPECT_EQ(Lookup(Script, "d"), "4");
  EXPECT_EQ(Lookup(Script, "c"), "fail");
  EXPECT_EQ(Lookup(Script, "A"), "fail");  // names are case-sensitive
  Script.SetParameter("a", "5");
  EXPECT_EQ(Lookup(Script, "a"), "5");
}

// Setting "o" again on the original does not reach the clone, so the clone holds its own pairs. It
// still finds "p" through the same parent. The caller owns the clone and deletes it.
TEST(XC_ScriptParameter, CloneKeepsParentAndPairs) {
  XC_ScriptParameter Parent, Original;
  Parent.SetParameter("p", "parent");
  Original.SetParent(&Parent);
  Original.SetParameter("o", "own");
  XC_ScriptParameter* pClone = Original.Clone();
  ASSERT_NE(pClone, nullptr);
  Original.SetParameter("o", "changed");
  EXPECT_EQ(Lookup(*pClone, "o"), "own");
  EXPECT_EQ(Lookup(*pClone, "p"), "parent");
  delete pClone;
}

// Once A's parent is B, making A B's parent would close a loop and is refused. A parent of itself
// is refused in the same way.
TEST(XC_ScriptParameter, NullArgumentsAndCyclesAreRefused) {
  TestSupport::ReportLog log;
  XC_ScriptParameter A, B;
  EXPECT_EQ(A.SetParameter(nullptr, "x"), E_FAIL);
  EXPECT_EQ(A.SetParameter("x", nullptr), E_FAIL);
  EXPECT_TRUE(Reported(log, "( szParameter ) failed"));
  EXPECT_TRUE(Reported(log, "( szData ) failed"));
  EXPECT_EQ(A.SetParent(&B), S_OK);
  EXPECT_EQ(B.SetParent(&A), E_FAIL);
  EXPECT_EQ(A.SetParent(&A), E_FAIL);
  EXPECT_EQ(Lookup(A, "missing"), "fail");
  // A leaf without a value is reported with the statement and skipped.
  XC_TextNode Node;
  // The leaf's value is cleared after it is created. Load reports that leaf and keeps going, so
  // the later leaf "n" is still stored.
  XC_TextLeaf* pLeaf = XC_TextLeaf::Create("k", "v");
  pLeaf->SetValue(nullptr);
  Node.AddLeaf(pLeaf);
  Node.AddLeaf("n", "1");
  A.Load(&Node);
  EXPECT_TRUE(Reported(log, "SetParameter( pTLeafParameter->GetName() , pTLeafParameter->GetValue() )"));
  EXPECT_EQ(Lookup(A, "n"), "1");
}

// Both objects are registered as "Hero", and the later one, Second, is found. A null name makes
// the object use its own name, "Sword". FindRenderNode also finds objects, and for a name the
// script lacks it falls back to its parent, Set. Clear drops only the script's own entries.
TEST(XC_ScriptResource, NamesObjectsAndNodesAlongTheChain) {
  TestSupport::ReportLog log;
  XC_ScriptResource Set, Script;
  Script.SetParent(&Set);
  EXPECT_EQ(Script.GetParent(), &Set);
  XC_RenderingObject First, Second, Named;
  Named.SetName("Sword");
  XC_RenderNode Camera, SetNode;
  EXPECT_EQ(Script.AddRenderObjToResource(&First, "Hero"), S_OK);
  EXPECT_EQ(Script.AddRenderObjToResource(&Second, "Hero"), S_OK);
  EXPECT_EQ(Script.AddRenderObjToResource(&Named, nullptr), S_OK);
  EXPECT_EQ(Script.AddRenderNodeToResource(&Camera, "Camera"), S_OK);
  EXPECT_EQ(Set.AddRenderNodeToResource(&SetNode, "TargetFloor"), S_OK);
  EXPECT_EQ(Script.FindRenderObj("Hero"), &Second);
  EXPECT_EQ(Script.FindRenderObj("Sword"), &Named);
  EXPECT_EQ(Script.FindRenderNode("Camera"), &Camera);
  EXPECT_EQ(Script.FindRenderNode("Hero"), static_cast<XC_RenderNode*>(&Second));
  EXPECT_EQ(Script.FindRenderNode("TargetFloor"), &SetNode);
  EXPECT_EQ(log.Text(), "");
  // A node is no object; the end of the chain reports the name.
  EXPECT_EQ(Script.FindRenderObj("Camera"), nullptr);
  EXPECT_TRUE(Reported(log, "找不到資源 名稱 Camera "));
  EXPECT_EQ(Script.FindRenderNode("Nobody"), nullptr);
  EXPECT_TRUE(Reported(log, "找不到繪圖節點 名稱 Nobody "));
  Script.Clear();
  EXPECT_EQ(Script.FindRenderNode("Camera"), nullptr);
  EXPECT_EQ(Script.FindRenderNode("TargetFloor"), &SetNode);
}

// Each refusal here returns E_FAIL: a null object or node, an object that has no name of its own
// and is given none, a null node name, and a resource made its own parent.
TEST(XC_ScriptResource, RefusesWhatCannotBeNamed) {
  TestSupport::ReportLog log;
  XC_ScriptResource Resource;
  XC_RenderingObject Unnamed;
  Unnamed.SetName("");
  XC_RenderNode Node;
  EXPECT_EQ(Resource.AddRenderObjToResource(nullptr, "x"), E_FAIL);
  EXPECT_EQ(Resource.AddRenderObjToResource(&Unnamed, nullptr), E_FAIL);
  EXPECT_EQ(Resource.AddRenderNodeToResource(nullptr, "x"), E_FAIL);
  EXPECT_EQ(Resource.AddRenderNodeToResource(&Node, nullptr), E_FAIL);
  EXPECT_EQ(Resource.FindRenderObj(nullptr), nullptr);
  EXPECT_EQ(Resource.FindRenderNode(nullptr), nullptr);
  EXPECT_EQ(Resource.SetParent(&Resource), E_FAIL);
  EXPECT_TRUE(Reported(log, "( pRenderObj ) failed"));
  EXPECT_TRUE(Reported(log, "( lpctstrObjectName ) failed"));
  EXPECT_TRUE(Reported(log, "( pRenderNode ) failed"));
}

// Scripts[0] (A2) lies lower in memory but is added after A1. The expected log runs 1 before 2, so
// dispatch follows the order of adding. A1 is added twice but runs once per message. "A" without
// brackets matches nothing, so names are compared whole. Removing A2 a second time fails and
// writes a report.
TEST(XC_ScriptMessageAssigner, AMessageRunsTheEventInEveryScriptOfTheTargetName) {
  TestSupport::ReportLog log;
  std::vector<std::string> events;
  // The second script of the name lies lower in memory yet registered later: it runs later.
  FakeScript Scripts[2] = {{"[A]", &events}, {"[A]", &events}};
  FakeScript &A1 = Scripts[1], &A2 = Scripts[0], B("[B]", &events);
  A1.OnEvent = [&events] { events.push_back("1"); };
  A2.OnEvent = [&events] { events.push_back("2"); };
  FakeAssigner Assigner;
  for (FakeScript* pScript : {&A1, &A2, &B, &A1}) EXPECT_EQ(Assigner.AddScript(pScript), S_OK);
  EXPECT_EQ(Assigner.SendScriptMessage({"[A]", "[Hit]"}), S_OK);
  EXPECT_EQ(events, (std::vector<std::string>{"[A][Hit]", "1", "[A][Hit]", "2"}));
  events.clear();
  Assigner.SendScriptMessage({"[C]", "[Hit]"});
  Assigner.SendScriptMessage({"A", "[Hit]"});
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(log.Text(), "");
  EXPECT_EQ(Assigner.RemoveScript(&A2), S_OK);
  EXPECT_EQ(Assigner.RemoveScript(&A2), E_FAIL);
  EXPECT_NE(log.Text(), "");
}

// Only one event reaches the log. The script removed during dispatch is not run, and Late, added
// during the same send, is not run either.
TEST(XC_ScriptMessageAssigner, AScriptEndedByAnEarlierTargetIsNotReached) {
  std::vector<std::string> events;
  FakeScript A1("[A]", &events), A2("[A]", &events), Late("[A]", &events);
  FakeAssigner Assigner;
  Assigner.AddScript(&A1);
  Assigner.AddScript(&A2);
  // Whichever runs first ends the other and starts a new script of the same name.
  A1.OnEvent = [&] { Assigner.RemoveScript(&A2); Assigner.AddScript(&Late); };
  A2.OnEvent = [&] { Assigner.RemoveScript(&A1); Assigner.AddScript(&Late); };
  Assigner.SendScriptMessage({"[A]", "[Go]"});
  EXPECT_EQ(events, (std::vector<std::string>{"[A][Go]"}));
}
