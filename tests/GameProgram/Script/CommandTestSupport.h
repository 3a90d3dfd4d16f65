// What the command tests share: one script over the fixture's render environment whose resource
// names a plain drawable "Plate", a person "Hero", a bare node "Pivot" and its child "Child", and
// ways to write actions, run them frame by frame or analyse one action node alone.
#pragma once

#include <memory>
#include <string>

#include "GameProgram/RenderingObject/XC_Person.h"
#include "GameProgram/Script/XC_ScriptCommand.h"
#include "tests/GameProgram/Script/ScriptTestSupport.h"

namespace ScriptTest {

// An action node in script text: "[Name]" with one leaf a line, then child text.
inline std::string Action(const std::string& strName, const DrawableTest::Leaves& leaves, const std::string& strChildren = "") {
  std::string strText = strName + "\n{\n";
  for (const auto& Leaf : leaves) strText += Leaf.first + " = " + Leaf.second + "\n";
  return strText + strChildren + "}\n";
}

class CommandFixture : public ScriptFixture {
protected:
  CommandFixture() {
    m_Plate.SetName("Plate");
    m_Child.SetParent(&m_Pivot);
    m_Child.SetPosition(0.0f, 0.0f, 1.0f);
  }

  // Loads a script whose [Init] holds the actions and gives it the fixture's objects; not yet run.
  XC_Script* Load(const std::string& strActions) {
    WriteScript("command.txt", "[Main]\n{\n[ActionList]\n{\n[Init]\n{\n" + strActions + "}\n}\n}\n");
    EXPECT_EQ(m_Set.Init(&m_Scene.m_Environment), S_OK);
    EXPECT_EQ(m_Set.Load("command.txt"), S_OK);
    XC_Script* pScript = m_Set.GetScript(0);
    XC_ScriptResource* pResource = pScript->GetScriptResource();
    pResource->AddRenderObjToResource(&m_Plate);
    pResource->AddRenderObjToResource(&m_Hero, "Hero");
    pResource->AddRenderNodeToResource(&m_Pivot, "Pivot");
    pResource->AddRenderNodeToResource(&m_Child, "Child");
    return pScript;
  }
  // Loads and runs the actions; the script.
  XC_Script* Run(const std::string& strActions) {
    XC_Script* pScript = Load(strActions);
    EXPECT_EQ(m_Set.RunScript(), S_OK);
    return pScript;
  }
  // Analyses one action node with the script of an empty [Init]; the work it built, if any.
  std::unique_ptr<XC_SpriteWorkBase> Analyze(XC_TextNode* pNode, HRESULT* phr) {
    if (!m_pScript) m_pScript = Load("");
    XC_SpriteWorkBase* pWork = nullptr;
    *phr = g_pScriptCommandObj->AnalyzeCommand(m_pScript, pNode, pWork);
    return std::unique_ptr<XC_SpriteWorkBase>(pWork);
  }
  // The work of the leaves' action, of the class; fails the test when none of that class came.
  template <class TWork>
  std::unique_ptr<TWork> Built(const DrawableTest::Leaves& leaves) {
    auto pNode = DrawableTest::MakeNode(leaves, "[Act]");
    HRESULT hr = E_FAIL;
    std::unique_ptr<XC_SpriteWorkBase> pWork = Analyze(pNode.get(), &hr);
    EXPECT_EQ(hr, S_OK);
    auto* pTyped = dynamic_cast<TWork*>(pWork.get());
    EXPECT_NE(pTyped, nullptr);
    if (pTyped) pWork.release();
    return std::unique_ptr<TWork>(pTyped);
  }
  // Whether the leaves' action fails, building nothing, with the report.
  ::testing::AssertionResult Fails(const DrawableTest::Leaves& leaves, const std::string& strReport) {
    auto pNode = DrawableTest::MakeNode(leaves, "[Act]");
    HRESULT hr = S_OK;
    const std::unique_ptr<XC_SpriteWorkBase> pWork = Analyze(pNode.get(), &hr);
    if (hr != E_FAIL || pWork) return ::testing::AssertionFailure() << "built a work or did not fail";
    if (!Reported(strReport)) return ::testing::AssertionFailure() << "no report \"" << strReport << "\" in " << m_Log.Text();
    return ::testing::AssertionSuccess();
  }

  ProbeObject m_Plate;
  XC_Person m_Hero;
  XC_RenderNode m_Pivot;
  XC_RenderNode m_Child;
  XC_ScriptSet m_Set;
  XC_Script* m_pScript = nullptr;
};

}  // namespace ScriptTest
