// The fusion screens over the widgets' data screen: the sample's game data folder as the game-data
// source (the monster house, its shows, the panels' layouts), the sample's meshes, and helpers that
// put monsters of the sample's static persons into the party and run the screens' shows to their end.
#pragma once

#include <memory>
#include <string>

#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataPersonTeam.h"
#include "Code/Ui/Shop/XC_MonsterCompose.h"
#include "GameProgram/Common/FileWrapper.h"
#include "tests/Code/Data/PartyWithoutMonsters.h"
#include "GameProgram/Resource/XC_XFileManager.h"
#include "tests/Code/Ui/PointerFixture.h"

namespace FusionTest {

using namespace WidgetTest;

// The fog of the fusion house, which its screen also clears to.
constexpr DWORD kHouseFog = 0xFF503868;

class FusionScreenTest : public DataScreenTest {
protected:
  void SetUp() override {
    DataScreenTest::SetUp();
    m_pGameData.reset(Com_OpenFileWrapper(TestSupport::FixturePath("../../sample/GameData/").c_str(), TRUE));
    m_pOldGameData = g_pGameDataFileWrapper;
    g_pGameDataFileWrapper = m_pGameData.get();
    ASSERT_EQ(m_XFiles.Init(m_Packs.OpenPackFile("XFile")), S_OK);
    m_pOldXFiles = g_pXFileManager;
    g_pXFileManager = &m_XFiles;
    // Each test brings its own monsters.
    SendMonstersAway();
    ASSERT_EQ(m_pScreen->PushModule(), S_OK);
  }
  void TearDown() override {
    m_Modules.RemoveAllModules();
    if (m_pCompose) m_pCompose->Finish();
    m_pCompose.reset();
    g_pXFileManager = m_pOldXFiles;
    m_XFiles.Fini();
    g_pGameDataFileWrapper = m_pOldGameData;
    m_pGameData.reset();
    DataScreenTest::TearDown();
  }

  static XC_DataPersonTeam* Party() { return g_pDataPersonManager->GetTeam(Team_Player); }
  // A monster of that static person in the party, under nTeamNumber (-1: the next free number).
  static XC_DataPerson* AddMonster(int32_t nStaticID, int32_t nTeamNumber = -1, int32_t nLevel = 0) {
    XC_DataPerson* pNew = nullptr;
    EXPECT_EQ(Party()->CreatePerson(g_pDataPersonManager->GetDataPerson(Team_Static, nStaticID), nTeamNumber, &pNew),
              S_OK);
    if (pNew && nLevel > 0) pNew->nLevel = nLevel;
    return pNew;
  }
  static int MonsterCount() {
    int n = 0;
    for (int32_t i = 0; i < Party()->GetPersonCount(); ++i) n += Party()->GetPerson(i)->nTeamNumber >= 1000;
    return n;
  }

  // The fusion screen pushed over the test screen, its first states run.
  void OpenCompose() {
    m_pCompose = std::make_unique<XC_MonsterCompose>();
    ASSERT_EQ(m_pCompose->Initiate(&m_Modules), S_OK) << m_Log.Text();
    ASSERT_EQ(m_pCompose->Enable(), S_OK);
    Settle();
  }
  // Frames until every show has ended and the screen waits for the player (or a bound is hit).
  void Settle(bool bDraw = false) {
    for (int i = 0; i < 600; ++i) {
      StackFrame(0.05f, bDraw);
      DeliverAnswers();
      const DWORD dwState = m_pCompose->GetState();
      if (m_pCompose->GetScriptSet()->GetWorkCount() == 0 && (dwState == 1 || dwState == 3 || dwState == 7) &&
          m_pCompose->IsTopModule()) {
        // The waiting state's own first frame.
        StackFrame(0.05f, bDraw);
        return;
      }
      if (!m_pCompose->IsInStack()) return;
    }
  }
  // The yes/no dialog's answers posted to the window reach the module stack, as the game's window
  // procedure hands them on.
  void DeliverAnswers() {
    WindowTestSupport::PumpMessages();
    std::vector<PostedMessage> Messages;
    Messages.swap(Posted());
    for (const PostedMessage& Each : Messages)
      if (Each.uMsg == XM_MONSTERCOMPOSE_LEAVE || Each.uMsg == XM_MONSTERCOMPOSE_FUSE)
        m_Modules.MsgProc(m_hWnd, Each.uMsg, Each.wParam, Each.lParam);
  }
  // Answers the fusion question with yes and runs the show to the choice after it.
  void Fuse() {
    ClickButton(m_pCompose->GetTextButton(XC_MonsterCompose::TB_Fuse));
    ASSERT_TRUE(m_pDialog->IsTopModule());
    AnswerYes();
    Settle();
    ASSERT_EQ(m_pCompose->GetState(), 7u) << m_Log.Text();
  }
  std::string Help() { return TextOf(m_pCompose->GetHelpText()); }
  LONG Side(int nIndex) { return m_pCompose->GetMonster(nIndex)->DataPerson.nTeamNumber; }

  std::unique_ptr<XC_MonsterCompose> m_pCompose;
  std::unique_ptr<IFileWrapper> m_pGameData;
  XC_XFileManager m_XFiles;

private:
  IFileWrapper* m_pOldGameData = nullptr;
  XC_XFileManager* m_pOldXFiles = nullptr;
};

}  // namespace FusionTest
