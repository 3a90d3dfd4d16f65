// The battle scripts in the real game: the sample battle under the stand-in battle procedure, with
// helpers that build per-person scripts and result records on its units and read reports back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Code/Battle/BattleScript/XC_BattleScript.h"
#include "Code/Battle/BattleScript/XC_BattleScriptManager.h"
#include "Code/Data/XC_DataManager.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/Script/XC_ScriptMessageAssigner.h"
#include "tests/Code/Battle/BattleTestProcedure.h"

// A per-person script whose action list can be read.
class OpenBattleScript : public XC_BattleScript {
public:
  XC_TextNode* ActionList() { return m_pTNodeActionList; }
};

// The names of a node's children, each followed by its own children in braces: "[A]{[B]}[C]".
inline std::string Shape(XC_TextNode* pTNode) {
  std::string strShape;
  for (int i = 0; pTNode && i < pTNode->GetChildNodeCount(); ++i) {
    XC_TextNode* pChild = pTNode->GetChildNode(i);
    strShape += pChild->GetName();
    if (pChild->GetChildNodeCount() > 0) strShape += "{" + Shape(pChild) + "}";
  }
  return strShape;
}

class BattleScriptGameTest : public SampleGame::Test {
protected:
  void SetUp() override {
    SampleGame::Test::SetUp();
    g_pErrorReport->SetShowOnce(0);
  }
  void TearDown() override {
    g_pErrorReport->SetShowOnce(1);
    SampleGame::Test::TearDown();
  }
  // New game of the first level, the battle, then the test's steps; the game closes after them.
  void Run(std::function<void()> Act) {
    m_pGame->Steps.push_back({"the logo", [&] { return m_pGame->GetProcedure() != nullptr; }, [&] {
                                ASSERT_EQ(g_pDataManager->NewGame(0), S_OK);
                                m_pGame->ChangeProcedure(GP_Battle);
                              }});
    m_pGame->Steps.push_back({"the battle", [&] { return m_pGame->Battle() && ++m_nBattleFrames > 3; }, Act});
    ASSERT_EQ(m_pGame->Create(nullptr), S_OK);
    EXPECT_EQ(m_pGame->Run(), 0);
    EXPECT_STREQ(m_pGame->StepName(), "done");
  }
  // Adds a step after the running one.
  void Then(const char* szName, std::function<bool()> Ready, std::function<void()> Act) {
    m_pGame->Steps.push_back({szName, std::move(Ready), std::move(Act)});
  }
  void Close() { m_pGame->Close(); }

  XC_GamePerson* Unit(int32_t nPersonID) { return m_pGame->Battle()->PersonManager()->GetPerson(nPersonID); }
  static XS_BattleResultPerson Record(XC_GamePerson* pUnit, DWORD dwKind, DWORD dwHitType = 1,
                                      DWORD dwResultType = BRR_Live) {
    XS_BattleResultPerson Person;
    Person.pPersonObj = pUnit;
    Person.dwPersonKind = dwKind;
    Person.dwHitType = dwHitType;
    Person.dwResultType = dwResultType;
    return Person;
  }
  // A game-data file of the test's folder.
  void WriteData(const std::string& strName, const std::string& strText) {
    TestSupport::WriteFile(m_Folder / ("GameData/" + strName), strText);
  }
  std::string Log() const { return m_Folder.ErrorLog(); }
  // Reports made since the last call.
  std::string NewReports() {
    const std::string strLog = Log();
    const std::string strNew = strLog.substr(std::min(m_nLogSeen, strLog.size()));
    m_nLogSeen = strLog.size();
    return strNew;
  }

  SampleGame::Folder m_Folder;
  std::unique_ptr<BattleGame> m_pGame = std::make_unique<BattleGame>();
  int m_nBattleFrames = 0;
  size_t m_nLogSeen = 0;
};
