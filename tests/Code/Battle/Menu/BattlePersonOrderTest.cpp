/*
 * Checks the battle turn strip against a unit registry that the panel fixture's Battle publishes.
 * MakeUnits adds records, makes the registry and sets each unit's action order, and only after
 * that do RefreshPersonOrder or SetActivePerson read that order. Slot 0 holds the acting unit, and
 * slot s shows, as two digits, the first shown order plus s. Tests then read texts, portraits,
 * colours and positions through the strip's getters, and step timers for its slide.
 */
#include "Code/Battle/Menu/FC_BattlePersonOrder.h"

#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "tests/Code/Battle/Menu/PanelFixture.h"

namespace {

using WidgetTest::TextOf;

class BattlePersonOrderTest : public PanelTest {
protected:
  void SetUp() override {
    PanelTest::SetUp();
    m_pBattle = std::make_unique<PanelFixture::Battle>(m_pScreen->GetEnvironmentOfRender(), m_Packs.OpenPackFile("XFile"));
    m_pStrip = std::make_unique<FC_BattlePersonOrder>();
    ASSERT_EQ(m_pStrip->Init(m_pScreen->GetEnvironmentOfRender()), S_OK);
  }
  void TearDown() override {
    // Released in reverse of creation, so the Battle fixture's destructor puts the global managers
    // back before the base teardown restores the rest.
    m_pStrip.reset();
    m_pBattle.reset();
    PanelTest::TearDown();
  }
  // Units of the player numbered 1 to nCount (the last an enemy when asked) in turn order: the
  // first acts now.
  void MakeUnits(int nCount, bool bLastIsEnemy = false) {
    for (int i = 1; i <= nCount; ++i) {
      const bool bEnemy = bLastIsEnemy && i == nCount;
      m_pBattle->AddRecord(bEnemy ? Team_Enemy1 : Team_Player, i, i - 1);
    }
    m_pBattle->MakeRegistry();
    // Orders are set on the registry's units, so the registry must already be made; unit 1 gets
    // order 0.
    for (int i = 1; i <= nCount; ++i) UnitOf(i, bLastIsEnemy && i == nCount)->SetActionOrder(i - 1);
  }
  XC_GamePerson* UnitOf(int nNumber, bool bEnemy = false) {
    return m_pBattle->Registry().GetPerson(bEnemy ? Team_Enemy1 : Team_Player, nNumber);
  }
  std::vector<std::string> Numbers() {
    std::vector<std::string> Texts;
    // Slot 0, the acting unit's, is left out; the 14 expected numbers of the first test imply
    // kSlotCount is 15.
    for (int i = 1; i < FC_BattlePersonOrder::kSlotCount; ++i) Texts.push_back(TextOf(m_pStrip->GetOrderTextObj(i)));
    return Texts;
  }
  float TargetX() { return m_pStrip->GetOrderTargetObj()->GetLocalPosition().x; }
  // The order marker's x for a slot: slot 14 gives 155 + 43 * 14 = 757. Order numbers sit 10
  // further right, at 165 + 43 s.
  static float SlotX(int nSlot) { return 155.0f + 43.0f * static_cast<float>(nSlot); }

  std::unique_ptr<PanelFixture::Battle> m_pBattle;
  std::unique_ptr<FC_BattlePersonOrder> m_pStrip;
};

TEST_F(BattlePersonOrderTest, FiveUnitsFillTheStripAndThenCycle) {
  MakeUnits(5, true);
  ASSERT_EQ(m_pStrip->RefreshPersonOrder(), S_OK);
  const std::vector<std::string> Expected = {"01", "02", "03", "04", "05", "06", "07",
                                             "08", "09", "10", "11", "12", "13", "14"};
  // Five units fill slots 0 to 4, and the strip goes on numbering as it cycles through them again
  // up to slot 14.
  EXPECT_EQ(Numbers(), Expected);
  EXPECT_TRUE(Shows(m_pStrip->GetPortraitObj(0), "face\\of0001.ant"));
  EXPECT_TRUE(Shows(m_pStrip->GetPortraitObj(14), "face\\of0001.ant"));
  // Order 4 is the enemy, in slot 4 and again in the cycle's slot 9.
  EXPECT_EQ(m_pStrip->GetOrderTextObj(3)->GetColor(), 0xFF0080FFu);
  EXPECT_EQ(m_pStrip->GetOrderTextObj(4)->GetColor(), 0xFFFF0000u);
  EXPECT_EQ(m_pStrip->GetOrderTextObj(9)->GetColor(), 0xFFFF0000u);
  // Only the enemy's number is tinted; its living portrait stays white.
  EXPECT_EQ(m_pStrip->GetPortraitObj(4)->GetColor(), 0xFFFFFFFFu);
  EXPECT_EQ(m_pStrip->GetOrderTextObj(4)->GetLocalPosition(), D3DXVECTOR3(165.0f + 43.0f * 4, -42.0f, 0.0f));
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(BattlePersonOrderTest, ADeadUnitsPortraitIsDark) {
  MakeUnits(3);
  UnitOf(2)->GetControlPerson()->GetDataPerson()->nLifeState = DF_LifeState_Die;
  ASSERT_EQ(UnitOf(2)->UpdateLifeState(), S_OK);
  ASSERT_EQ(m_pStrip->RefreshPersonOrder(), S_OK);
  // Unit 2 holds order 1, so slot 1 darkens to 0xFF404040 while slot 2, unit 3, stays white.
  EXPECT_EQ(m_pStrip->GetPortraitObj(1)->GetColor(), 0xFF404040u);
  EXPECT_EQ(m_pStrip->GetPortraitObj(2)->GetColor(), 0xFFFFFFFFu);
}

TEST_F(BattlePersonOrderTest, MarkingScrollsTheMarkedUnitIntoView) {
  MakeUnits(25);
  ASSERT_EQ(m_pStrip->RefreshPersonOrder(), S_OK);
  ASSERT_EQ(m_pStrip->SetActivePerson(static_cast<DWORD>(UnitOf(21)->GetPersonID())), S_OK);
  // Unit 21 holds order 20. Scrolling forward puts it in the last slot, so the first order becomes
  // 20 - 14 = 6.
  EXPECT_EQ(m_pStrip->GetTargetOrder(), 20);
  EXPECT_EQ(m_pStrip->GetFirstOrder(), 6);
  EXPECT_EQ(TextOf(m_pStrip->GetOrderTextObj(14)), "20");
  EXPECT_EQ(TargetX(), SlotX(14));
  EXPECT_TRUE(m_pStrip->GetOrderTargetObj()->IsShow());

  ASSERT_EQ(m_pStrip->SetActivePerson(static_cast<DWORD>(UnitOf(4)->GetPersonID())), S_OK);
  // Scrolling back puts unit 4, order 3, in slot 1, so the first order becomes 3 - 1 = 2.
  EXPECT_EQ(m_pStrip->GetFirstOrder(), 2);
  EXPECT_EQ(TextOf(m_pStrip->GetOrderTextObj(1)), "03");
  EXPECT_EQ(TargetX(), SlotX(1));

  // The acting unit: the marker over slot 0, no scrolling.
  ASSERT_EQ(m_pStrip->SetActivePerson(static_cast<DWORD>(UnitOf(1)->GetPersonID())), S_OK);
  EXPECT_EQ(m_pStrip->GetFirstOrder(), 2);
  EXPECT_EQ(TargetX(), SlotX(0));

  // Person ID 0 clears the mark: the strip scrolls back to order 0 and hides the marker.
  ASSERT_EQ(m_pStrip->SetActivePerson(0), S_OK);
  EXPECT_EQ(m_pStrip->GetFirstOrder(), 0);
  EXPECT_FALSE(m_pStrip->GetOrderTargetObj()->IsShow());
  EXPECT_EQ(TextOf(m_pStrip->GetOrderTextObj(1)), "01");
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(BattlePersonOrderTest, AnEmptyRegistryShowsNoPortrait) {
  m_pBattle->MakeRegistry();
  ASSERT_EQ(m_pStrip->RefreshPersonOrder(), S_OK);
  XC_AnimationObject* pShown = nullptr;
  for (int i = 0; i < FC_BattlePersonOrder::kSlotCount; ++i) {
    EXPECT_LT(m_pStrip->GetPortraitObj(i)->GetAnimationObject(&pShown), 0);
    EXPECT_EQ(TextOf(m_pStrip->GetOrderTextObj(i)), "");
  }
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(BattlePersonOrderTest, SlidesInFromTheRightInAboutNineFramesAndOutAgain) {
  MakeUnits(2);
  ASSERT_EQ(m_pStrip->RefreshPersonOrder(), S_OK);
  EXPECT_EQ(m_pStrip->GetLocalPosition(), D3DXVECTOR3(0.0f, 0.0f, 0.0f));
  m_pStrip->SetShow(TRUE);
  EXPECT_TRUE(m_pStrip->GetPortraitObj(3)->IsShow());
  // The acting marker waits for the slide to end, while the portraits show at once.
  EXPECT_FALSE(m_pStrip->GetOrderActObj()->IsShow());
  int nFrames = 0;
  while (m_pStrip->IsRunning() && nFrames < 100) {
    TimerFrames(1);
    ++nFrames;
    if (nFrames == 1) {
      // After one frame of 1/30 s, the strip is expected at 0.6 of 700, which is 420 px right of
      // its place.
      EXPECT_NEAR(m_pStrip->GetLocalPosition().x, 700.0f * 0.6f, 0.5f);
    }
  }
  EXPECT_GE(nFrames, 8);
  EXPECT_LE(nFrames, 10);
  EXPECT_NEAR(m_pStrip->GetLocalPosition().x, 0.0f, 10.0f);
  EXPECT_TRUE(m_pStrip->GetOrderActObj()->IsShow());
  EXPECT_TRUE(m_pStrip->GetOrderTargetObj()->IsShow());

  m_pStrip->SetShow(FALSE);
  TimerFrames(1);
  // Hiding slides the strip out first: the portraits stay shown until it has left, past x 690.
  EXPECT_TRUE(m_pStrip->GetPortraitObj(3)->IsShow());
  TimerFrames(10);
  EXPECT_FALSE(m_pStrip->IsRunning());
  EXPECT_FALSE(m_pStrip->GetPortraitObj(3)->IsShow());
  EXPECT_GT(m_pStrip->GetLocalPosition().x, 690.0f);
}

}  // namespace
