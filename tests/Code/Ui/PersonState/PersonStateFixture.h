// The party status screen built as the game's module set builds it, over the pointer screen with the
// sample's data, on the new game's party with monsters added; texts the test fonts can draw.
#pragma once

#include <memory>
#include <string>

#include "Code/Data/XC_DataPerson.h"
#include "Code/Data/XC_DataSkill.h"
#include "Code/Data/XC_DataSkillManager.h"
#include "Code/Data/XC_DataThing.h"
#include "Code/Data/XC_DataThingManager.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataPersonTeam.h"
#include "Code/Ui/XC_PersonStateUI.h"
#include "tests/Code/Ui/PointerFixture.h"

namespace WidgetTest {

class PersonStateTest : public DataScreenTest {
protected:
  // Members besides the new game's 1 and 2, all copies of member 1 (with its crystals and
  // emblems): 999 is a person, the others monsters; 1002 is at work in and out of battle, 1003
  // has left.
  struct Member {
    int32_t nNumber;
    int32_t nWorkState;
    const char* szName;
  };
  static constexpr Member kMonsters[] = {
      {999, 1, "Elder"}, {1000, 1, "Fox"}, {1001, 1, "Owl"}, {1002, 3, "Bat"}, {1003, 0, "Gone"}};

  void SetUp() override {
    DataScreenTest::SetUp();
    LoadTexts();
    NameInAscii();
    AddMonsters();
    m_pScreen = std::make_unique<XC_PersonStateUI>();
    g_pPersonStateUI = m_pScreen.get();
    ASSERT_EQ(m_pScreen->Initiate(&m_Modules), S_OK) << m_Log.Text();
  }
  void TearDown() override {
    m_Modules.RemoveAllModules();
    m_pScreen.reset();
    g_pPersonStateUI = nullptr;
    DataScreenTest::TearDown();
  }

  // Texts the test fonts can draw: "T<id>", and those the tests read with their fields.
  void LoadTexts() {
    std::string strTexts;
    for (int i = 0; i < 170; ++i) {
      std::string strText = "T" + std::to_string(i);
      if (i == 45) strText = "要離開這個畫面嗎？";
      if (i == 157) strText = "Free %s?";
      if (i == 158) strText = "Release %s, %s!";
      if (i == 166) strText = " (%d)";
      strTexts += strText + "\r\n";
    }
    ASSERT_EQ(m_Texts.Load(strTexts.data(), static_cast<DWORD>(strTexts.size())), S_OK);
  }

  // Names and explanations the test fonts can draw: a glyph that is missing is reported each time
  // it is written, and the explanation line is written every frame.
  void NameInAscii() {
    for (int32_t nKind = TK_Weapon; nKind <= TK_KeyItem; ++nKind) {
      XC_DataTableThing* pTable = g_pDataThingManager->GetThingTable(nKind);
      for (int32_t i = 0; pTable && i < pTable->GetDataCount(); ++i) {
        auto* pThing = static_cast<XC_DataThing*>(pTable->GetData(i));
        pThing->strName = ("N" + std::to_string(pThing->nID)).c_str();
        pThing->strExplain = ("E" + std::to_string(pThing->nID)).c_str();
      }
    }
    XC_DataTableDerived<XC_DataSkill>& Skills = g_pDataSkillManager->GetSkillTable();
    for (int32_t i = 0; i < Skills.GetDataCount(); ++i) {
      auto* pSkill = static_cast<XC_DataSkill*>(Skills.GetData(i));
      pSkill->strName = ("S" + std::to_string(pSkill->nID)).c_str();
      pSkill->strExplain = pSkill->strExplainEx = "x";
    }
    for (int32_t nNumber : {1, 2}) {
      Person(nNumber)->strName = ("P" + std::to_string(nNumber)).c_str();
      Person(nNumber)->strExplain = "Member";
    }
  }

  XC_DataPersonTeam* Party() { return g_pDataPersonManager->GetTeam(Team_Player); }
  XC_DataPerson* Person(int32_t nNumber) { return Party()->FindPersonUseID(nNumber); }
  XC_DataPerson* AddMonster(const Member& Each) {
    XC_DataPerson* pPerson = Party()->CopyPersonIn(*Person(1), Each.nNumber);
    pPerson->nWorkState = Each.nWorkState;
    pPerson->strName = Each.szName;
    return pPerson;
  }
  void AddMonsters() {
    for (const Member& Each : kMonsters) AddMonster(Each);
  }

  // Opened and drawn once, so that the pointer finds what it points at.
  void Open(int32_t nTeamNumber, LONG nMode) {
    ASSERT_EQ(m_pScreen->Enable(Team_Player, nTeamNumber, nMode), S_OK) << m_Log.Text();
    StackFrame();
  }
  int32_t Shown() { return m_pScreen->GetPersonData()->nTeamNumber; }
  std::string Explain() { return TextOf(m_pScreen->GetExplainObj()); }
  // The window messages answering the release question, handed to the top module as the game's
  // window procedure does.
  void DeliverAnswers() {
    WindowTestSupport::PumpMessages();
    for (const PostedMessage& Each : Posted()) {
      if (Each.uMsg == XD_MsgReleasePerson) m_Modules.MsgProc(m_hWnd, Each.uMsg, Each.wParam, Each.lParam);
    }
    Posted().clear();
  }

  std::unique_ptr<XC_PersonStateUI> m_pScreen;
};

}  // namespace WidgetTest
