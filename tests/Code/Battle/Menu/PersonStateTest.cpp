#include "Code/Battle/Menu/XC_PersonState.h"

#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderPercentageBar.h"
#include "GameProgram/RenderingObject/XC_RenderPic.h"
#include "GameProgram/Resource/XC_AnimationObject.h"
#include "tests/Code/Battle/Menu/PanelFixture.h"
#include "tests/Code/Battle/Menu/StateMarks.h"
#include "tests/Code/Ui/PointerFixture.h"

namespace {

using WidgetTest::TextOf;

constexpr char kActiveLayout[] = "Menu\\BattleMenu\\BattleMenu_ActivePersonState.txt";
constexpr char kPassiveLayout[] = "Menu\\BattleMenu\\BattleMenu_PassivePersonState.txt";

class PersonStateTest : public PanelTest {
protected:
  void SetUp() override {
    PanelTest::SetUp();
    // Made once the test's timers are the game's: a timer joins them when it is made.
    m_pPanel = std::make_unique<XC_PersonState>();
    ASSERT_EQ(Panel().Init(m_pScreen->GetEnvironmentOfRender(), kActiveLayout), S_OK) << Log();
    m_pUnit = NewUnit();
  }
  void TearDown() override {
    m_pPanel.reset();
    PanelTest::TearDown();
  }
  int ShownIcons() {
    int nShown = 0;
    for (int i = 0; i < XC_PersonState::kStateIconCount; ++i) {
      XC_Texture* pTexture = nullptr;
      if (Panel().GetStateIconObj(i)->IsShow() && SUCCEEDED(Panel().GetStateIconObj(i)->GetTextureObj(&pTexture))) {
        ++nShown;
        pTexture->Release();
      }
    }
    return nShown;
  }

    std::unique_ptr<XC_PersonState> m_pPanel;
  XC_PersonState& Panel() { return *m_pPanel; }
  std::unique_ptr<PanelFixture::Unit> m_pUnit;
};

TEST_F(PersonStateTest, LayoutPlacesThePanelAndLeavesItEmptyAndHidden) {
  EXPECT_EQ(Panel().GetCenterPosition(), D3DXVECTOR3(-496.0f, -802.0f, 0.0f));
  EXPECT_EQ(Panel().GetHidePosition(), D3DXVECTOR3(-796.0f, -802.0f, 0.0f));
  EXPECT_EQ(Panel().GetLocalPosition(), Panel().GetCenterPosition());
  EXPECT_EQ(Panel().GetRenderingObjectCount(), 19u + XC_PersonState::kStateIconCount);
  EXPECT_EQ(Panel().GetRAPBarObj()->GetParent(), Panel().GetStateNode());
  EXPECT_EQ(Panel().GetBaseMapObj()->GetParent(), &Panel());
  EXPECT_EQ(Panel().GetStateNode()->GetParent(), &Panel());
  EXPECT_FALSE(Panel().GetNameObj()->IsShow());
  EXPECT_EQ(Panel().GetNameObj()->GetRenderQueueGroup(), 70u);
  EXPECT_EQ(Panel().GetStateIconObj(2)->GetLocalPosition(), D3DXVECTOR3(770.0f, 320.0f - 68.0f, -40.0f));

  XC_PersonState Passive;
  ASSERT_EQ(Passive.Init(m_pScreen->GetEnvironmentOfRender(), kPassiveLayout), S_OK);
  EXPECT_EQ(Passive.GetStateNode()->GetLocalPosition(), D3DXVECTOR3(774.0f, 472.0f, 0.0f));
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(PersonStateTest, ShowsTheUnitsValues) {
  struct Case {
    int32_t nRAP, nMorale;
    const char *szRAP, *szMorale;
    float fRAP;
  };
  for (const Case& c : {Case{57400, 150, "57%", "150/150", 0.57f}, Case{100000, 7, "100%", "  7/150", 1.0f},
                        Case{0, 0, "0%", "  0/150", 0.0f}}) {
    m_pUnit->Person.nRAP = c.nRAP;
    m_pUnit->Person.nMorale = c.nMorale;
    ASSERT_EQ(Panel().SetPersonData(&m_pUnit->Control), S_OK);
    EXPECT_EQ(TextOf(Panel().GetRAPTextObj()), c.szRAP);
    EXPECT_FLOAT_EQ(Panel().GetRAPBarObj()->GetPercentage(), c.fRAP);
    EXPECT_EQ(TextOf(Panel().GetMoraleTextObj()), c.szMorale);
    EXPECT_FLOAT_EQ(Panel().GetMoraleBarObj()->GetPercentage(), static_cast<float>(c.nMorale) / 150.0f);
  }
  EXPECT_EQ(TextOf(Panel().GetNameObj()), "Hero");
  EXPECT_EQ(TextOf(Panel().GetTitleNameObj()), "Plain");
  EXPECT_EQ(TextOf(Panel().GetLevelObj()), "LV  1  EXP   0");
  EXPECT_EQ(TextOf(Panel().GetHPTextObj()), "220/220");
  EXPECT_FLOAT_EQ(Panel().GetHPBarObj()->GetPercentage(), 1.0f);
  EXPECT_EQ(TextOf(Panel().GetMPTextObj()), " 20/ 20");
  EXPECT_TRUE(Panel().GetNameObj()->IsShow());
  EXPECT_TRUE(Shows(Panel().GetBaseMapObj(), "Menu\\BattleStateplayer.ant"));
  EXPECT_EQ(ReportCount(), 0) << Log();

  // Level 0 without spirit has no SP at all: an empty gauge rather than a division by zero.
  m_pUnit->Person.nLevel = 0;
  m_pUnit->Recompute();
  ASSERT_EQ(m_pUnit->Control.GetMaxSP(), 0);
  ASSERT_EQ(Panel().SetPersonData(&m_pUnit->Control), S_OK);
  EXPECT_EQ(TextOf(Panel().GetMPTextObj()), "  0/  0");
  EXPECT_FLOAT_EQ(Panel().GetMPBarObj()->GetPercentage(), 0.0f);
}

// The name, title, level and gauge values of both panels are drawn on their base map, none across
// its edge.
TEST_F(PersonStateTest, EveryTextOfBothPanelsStandsOnItsBaseMap) {
  XC_PersonState Passive;
  ASSERT_EQ(Passive.Init(m_pScreen->GetEnvironmentOfRender(), kPassiveLayout), S_OK);
  for (XC_PersonState* pPanel : {&Panel(), &Passive}) {
    ASSERT_EQ(pPanel->SetPersonData(&m_pUnit->Control), S_OK);
    const WidgetTest::Box Base = WidgetTest::PictureBox(pPanel->GetBaseMapObj());
    for (XC_RenderString* pText : {pPanel->GetNameObj(), pPanel->GetTitleNameObj(), pPanel->GetLevelObj(),
                                   pPanel->GetRAPTextObj(), pPanel->GetHPTextObj(), pPanel->GetMPTextObj(),
                                   pPanel->GetMoraleTextObj()}) {
      const WidgetTest::Box Drawn = WidgetTest::TextBox(pText);
      EXPECT_TRUE(WidgetTest::Inside(Drawn, Base))
          << WidgetTest::TextOf(pText) << " (" << Drawn.fLeft << ", " << Drawn.fTop << ")-(" << Drawn.fRight << ", "
          << Drawn.fBottom << ") on a base map (" << Base.fLeft << ", " << Base.fTop << ")-(" << Base.fRight << ", "
          << Base.fBottom << ")";
    }
  }
}

TEST_F(PersonStateTest, BaseMapFollowsTheCampAndACampBeyondKeepsIt) {
  const std::unique_ptr<PanelFixture::Unit> pEnemy = NewUnit(Team_Enemy1, 2);
  ASSERT_EQ(Panel().SetPersonData(&pEnemy->Control), S_OK);
  EXPECT_TRUE(Shows(Panel().GetBaseMapObj(), "Menu\\BattleStateEnemy.ant"));
  const std::unique_ptr<PanelFixture::Unit> pNeutral = NewUnit(Team_Enemy3, 3);
  ASSERT_EQ(Panel().SetPersonData(&pNeutral->Control), S_OK);
  EXPECT_TRUE(Shows(Panel().GetBaseMapObj(), "Menu\\BattleStateNeutral.ant"));
  m_pUnit->Person.nInnateStateList = {18};
  m_pUnit->Recompute();
  ASSERT_EQ(m_pUnit->Control.GetCamp(), 4);
  ASSERT_EQ(Panel().SetPersonData(&m_pUnit->Control), S_OK);
  EXPECT_TRUE(Shows(Panel().GetBaseMapObj(), "Menu\\BattleStateNeutral.ant"));
}

TEST_F(PersonStateTest, FirstSixteenStatesByGroupAndTheLevelUpMarker) {
  for (int32_t nState = 17; nState >= 1; --nState) m_pUnit->Person.nInnateStateList.push_back(nState);
  m_pUnit->Recompute();
  ASSERT_EQ(Panel().SetPersonData(&m_pUnit->Control), S_OK);
  EXPECT_EQ(ShownIcons(), 16);
  EXPECT_FALSE(Panel().GetLevelUpObj()->IsShow());
  EXPECT_TRUE(Panel().GetRAPBarObj()->IsShow());

  m_pUnit->Person.nInnateStateList = {3};
  m_pUnit->Person.nPowerPoint = 2;
  m_pUnit->Recompute();
  ASSERT_EQ(Panel().SetPersonData(&m_pUnit->Control), S_OK);
  EXPECT_EQ(ShownIcons(), 1);
  EXPECT_TRUE(Panel().GetLevelUpObj()->IsShow());

  ASSERT_EQ(Panel().SetPersonData(nullptr), S_OK);
  EXPECT_FALSE(Panel().GetNameObj()->IsShow());
  EXPECT_EQ(ReportCount(), 0) << Log();
}

// A unit's state icons are drawn on its own panel, the acting and the looked-at unit's alike: on
// the panel's base map, beside the unit's name and gauges, for as many states as the base map holds
// (four: more than a unit of the sample carries at once).
TEST_F(PersonStateTest, StateIconsStandOnTheirOwnPanelForBothPanels) {
  constexpr int kStatesOnThePanel = 4;
  XC_PersonState Passive;
  ASSERT_EQ(Passive.Init(m_pScreen->GetEnvironmentOfRender(), kPassiveLayout), S_OK);
  for (int32_t nState = 1; nState <= kStatesOnThePanel; ++nState) m_pUnit->Person.nInnateStateList.push_back(nState);
  m_pUnit->Recompute();
  for (XC_PersonState* pPanel : {&Panel(), &Passive}) {
    ASSERT_EQ(pPanel->SetPersonData(&m_pUnit->Control), S_OK);
    XC_RenderNode::UpdateDirtyNodes();
    const WidgetTest::Box Base = WidgetTest::PictureBox(pPanel->GetBaseMapObj());
    int nShown = 0;
    for (int i = 0; i < XC_PersonState::kStateIconCount; ++i) {
      if (!pPanel->GetStateIconObj(i)->IsShow()) continue;
      const WidgetTest::Box Icon = StateMarks::PicBox(pPanel->GetStateIconObj(i));
      if (Icon.fRight <= Icon.fLeft) continue;
      ++nShown;
      EXPECT_TRUE(WidgetTest::Inside(Icon, Base))
          << "icon " << i << " at " << WidgetTest::Describe(Icon) << ", the base map at " << WidgetTest::Describe(Base);
    }
    EXPECT_EQ(nShown, kStatesOnThePanel);
  }
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(PersonStateTest, SlideOutGlidesToTheHidePositionAndComesBackHidden) {
  ASSERT_EQ(Panel().SetPersonData(&m_pUnit->Control), S_OK);
  Panel().SlideOut();
  TimerFrames(3);
  const float fHalfWay = Panel().GetCurrentPosition().x - Panel().GetCenterPosition().x;
  EXPECT_LT(fHalfWay, -150.0f);
  EXPECT_GT(fHalfWay, -300.0f);
  // A new unit mid-slide is shown, yet the slide goes on and hides it at the end.
  const std::unique_ptr<PanelFixture::Unit> pEnemy = NewUnit(Team_Enemy1, 2);
  ASSERT_EQ(Panel().SetPersonData(&pEnemy->Control), S_OK);
  EXPECT_TRUE(Panel().GetNameObj()->IsShow());
  EXPECT_TRUE(Panel().IsRunning());
  TimerFrames(1);
  EXPECT_LT(Panel().GetCurrentPosition().x - Panel().GetCenterPosition().x, fHalfWay);
  TimerFrames(20);
  EXPECT_FALSE(Panel().IsRunning());
  EXPECT_FALSE(Panel().GetNameObj()->IsShow());
  EXPECT_EQ(Panel().GetLocalPosition(), Panel().GetCenterPosition());
  ASSERT_EQ(Panel().SetPersonData(&m_pUnit->Control), S_OK);
  EXPECT_TRUE(Panel().GetNameObj()->IsShow());
  EXPECT_EQ(Panel().GetLocalPosition(), Panel().GetCenterPosition());
}

// A layout without centre or hide position starts both at the origin; a missing node is reported
// and the rest of the layout still loads; a missing file fails.
TEST_F(PersonStateTest, IncompleteLayoutsAndAMissingFile) {
  TestSupport::TempFolder Folder;
  TestSupport::WriteFile(Folder / "Bare.txt", "[Sys]\r\n{\r\n\t[Str_Name]\r\n\t{\r\n\t\tData = -\r\n\t\t[Matrix]\r\n\t\t{\r\n\t\t\tfPosX = 7\r\n\t\t}\r\n\t}\r\n}\r\n");
  std::unique_ptr<IFileWrapper> pData(Com_OpenFileWrapper((Folder / "").c_str(), TRUE));
  g_pGameDataFileWrapper = pData.get();
  XC_PersonState Bare;
  EXPECT_EQ(Bare.Init(m_pScreen->GetEnvironmentOfRender(), "Bare.txt"), S_OK);
  EXPECT_EQ(Bare.GetCenterPosition(), D3DXVECTOR3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(Bare.GetHidePosition(), D3DXVECTOR3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(Bare.GetNameObj()->GetLocalPosition().x, 7.0f);
  EXPECT_EQ(ReportCount(), 18) << Log();

  EXPECT_LT(Bare.Init(m_pScreen->GetEnvironmentOfRender(), "Missing.txt"), 0);
  EXPECT_NE(Log().find("Missing.txt"), std::string::npos) << Log();
  EXPECT_EQ(Bare.GetRenderingObjectCount(), 19u + XC_PersonState::kStateIconCount);
  g_pGameDataFileWrapper = m_pGameData.get();
}

}  // namespace
