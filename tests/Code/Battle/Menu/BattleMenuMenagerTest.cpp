/*
 * Tests the battle menu manager against the panel fixture's screen. Init builds twelve panels as
 * children of a manager placed at the screen's top-left corner; a second Init replaces them, and
 * Fini empties the manager and may be repeated. When the layout files are missing, Init fails,
 * logs the failing call with the file name, and leaves the later panels without contents. The
 * fixture calls Fini in TearDown, so every test ends with the panels released.
 */
#include "Code/Battle/Menu/XC_BattleMenuMenager.h"

#include "Code/Battle/Menu/FC_BattlePersonOrder.h"
#include "Code/Battle/Menu/XC_BattleCoordinatedAttackMenu.h"
#include "Code/Battle/Menu/XC_BattleExplain.h"
#include "Code/Battle/Menu/XC_BattleSkillMenu.h"
#include "Code/Battle/Menu/XC_BattleToolsMenu.h"
#include "Code/Battle/Menu/XC_DisplayBattleCondition.h"
#include "Code/Battle/Menu/XC_DisplayBattleSceneInfo.h"
#include "Code/Battle/Menu/XC_DisplayHitDmg.h"
#include "Code/Battle/Menu/XC_DisplaySkillName.h"
#include "Code/Battle/Menu/XC_PersonCommandMenu.h"
#include "Code/Battle/Menu/XC_PersonState.h"
#include "tests/Code/Battle/Menu/PanelFixture.h"

namespace {

class BattleMenuMenagerTest : public PanelTest {
protected:
  // The panels go while the resources they hold are still there.
  void TearDown() override {
    // The test bodies already call Fini, so this second call must succeed on an empty manager.
    m_Menager.Fini();
    PanelTest::TearDown();
  }
  // These are the twelve panel pointers, matching the twelve children that the tests count.
  std::vector<XC_RenderNode*> Members() {
    return {m_Menager.m_pActivePersonState,     m_Menager.m_pPassivePersonState, m_Menager.m_pPersonCommandMenu,
            m_Menager.m_pDisplayBattleSceneInfo, m_Menager.m_pDisplaySkillName,   m_Menager.m_pDisplayBattleCondition,
            m_Menager.m_pBattleToolsMenu,       m_Menager.m_pBattleSkillMenu,    m_Menager.m_pBattleCoordinatedAttackMenu,
            m_Menager.m_pBattleExplain,         m_Menager.m_pDisplayHitDmg,      m_Menager.m_pBattlePersonOrder};
  }
  void ExpectEmpty() {
    for (XC_RenderNode* pMember : Members()) EXPECT_EQ(pMember, nullptr);
    EXPECT_EQ(m_Menager.GetChildCount(), 0u);
  }

  XC_BattleMenuMenager m_Menager;
};

TEST_F(BattleMenuMenagerTest, InitMakesTheTwelvePanelsUnderTheTopLeftCorner) {
  ASSERT_EQ(m_Menager.Init(m_pScreen->GetEnvironmentOfRender()), S_OK) << Log();
  EXPECT_EQ(m_Menager.GetLocalPosition(), D3DXVECTOR3(-400.0f, 300.0f, 0.0f));
  // These pointers come from the first set-up and are checked for their parent before the second
  // Init replaces them.
  const std::vector<XC_RenderNode*> First = Members();
  ASSERT_EQ(m_Menager.GetChildCount(), 12u);
  for (XC_RenderNode* pMember : First) EXPECT_EQ(pMember->GetParent(), &m_Menager);
  // Offsets are relative to the manager, whose origin at (-400, 300) is the top-left corner, so a
  // negative y lies lower on the screen.
  EXPECT_EQ(m_Menager.m_pPersonCommandMenu->GetLocalPosition(), D3DXVECTOR3(450.0f, -180.0f, 0.0f));
  EXPECT_EQ(m_Menager.m_pPassivePersonState->GetStateNode()->GetLocalPosition(), D3DXVECTOR3(774.0f, 472.0f, 0.0f));
  // This screen has no game texts for the list menus' captions; no panel reports anything else.
  EXPECT_EQ(Log().find("Code/Battle/Menu/"), std::string::npos) << Log();

  // A second set-up releases the first panels.
  ASSERT_EQ(m_Menager.Init(m_pScreen->GetEnvironmentOfRender()), S_OK);
  EXPECT_EQ(m_Menager.GetChildCount(), 12u);
  for (XC_RenderNode* pMember : Members()) EXPECT_NE(pMember, nullptr);

  EXPECT_EQ(m_Menager.Fini(), S_OK);
  ExpectEmpty();
  // Calling Fini again on an emptied manager still returns S_OK and keeps it empty.
  EXPECT_EQ(m_Menager.Fini(), S_OK);
  ExpectEmpty();
}

TEST_F(BattleMenuMenagerTest, AMissingLayoutFailsNamingTheFileAndLeavesTheLaterPanelsUnset) {
  TestSupport::TempFolder Folder;
  // A file wrapper over an empty folder makes every layout read fail. The global is swapped only
  // for this Init, so the teardown reads the real data again.
  std::unique_ptr<IFileWrapper> pEmpty(Com_OpenFileWrapper((Folder / "").c_str(), TRUE));
  g_pGameDataFileWrapper = pEmpty.get();
  EXPECT_LT(m_Menager.Init(m_pScreen->GetEnvironmentOfRender()), 0);
  g_pGameDataFileWrapper = m_pGameData.get();
  EXPECT_NE(Log().find("( m_pActivePersonState ->Init( pEnvironmentOfRender , "
                       "\"Menu\\\\BattleMenu\\\\BattleMenu_ActivePersonState.txt\" ) ) failed"),
            std::string::npos)
      << Log();
  // Every panel made and attached; the strip never set up.
  EXPECT_EQ(m_Menager.GetChildCount(), 12u);
  // The strip holds no rendering objects, which shows Init stopped before setting it up.
  EXPECT_EQ(m_Menager.m_pBattlePersonOrder->GetRenderingObjectCount(), 0u);
  EXPECT_EQ(m_Menager.Fini(), S_OK);
  ExpectEmpty();
}

}  // namespace
