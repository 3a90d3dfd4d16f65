/*
 * Tests the unit status panel, loaded from the active or the passive layout file, against units
 * the panel fixture builds from person records. SetPersonData fills the name, gauges, state icons,
 * base map and level-up marker from a unit's statistics. Each test therefore edits the person
 * record, rebuilds the statistics with Recompute or Update, and then hands them to the panel.
 * Geometry checks use the widget fixture's boxes in centre-origin screen units. Drawn checks read
 * the back buffer after Draw, and slide checks step the timers with TimerFrames.
 */
#include "Code/Battle/Menu/XC_PersonState.h"

#include <functional>
#include <memory>
#include <vector>

#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderPercentageBar.h"
#include "GameProgram/RenderingObject/XC_RenderPic.h"
#include "GameProgram/Resource/XC_AnimationObject.h"
#include "tests/Code/Battle/Menu/PanelFixture.h"
#include "tests/Code/Battle/Menu/StateMarks.h"
#include "tests/Code/Ui/PointerFixture.h"

namespace {

using WidgetTest::PixelBox;
using WidgetTest::TextOf;

// Layout files read through the game data wrapper: one for the acting unit's panel and one for the
// looked-at unit's.
constexpr char kActiveLayout[] = "Menu\\BattleMenu\\BattleMenu_ActivePersonState.txt";
constexpr char kPassiveLayout[] = "Menu\\BattleMenu\\BattleMenu_PassivePersonState.txt";

class PersonStateTest : public PanelTest {
protected:
  void SetUp() override {
    PanelTest::SetUp();
    // Made once the test's timers are the game's: a timer joins them when it is made.
    m_pPanel = std::make_unique<XC_PersonState>();
    // Log() is streamed so that a failed load shows the reports that explain it.
    ASSERT_EQ(Panel().Init(m_pScreen->GetEnvironmentOfRender(), kActiveLayout), S_OK) << Log();
    // Tests edit this unit's record, then call Recompute to rebuild its statistics before they
    // reach the panel.
    m_pUnit = NewUnit();
  }
  void TearDown() override {
    // The panel goes before the base teardown clears the global managers and the game data
    // wrapper.
    m_pPanel.reset();
    PanelTest::TearDown();
  }
  int ShownIcons() {
    int nShown = 0;
    for (int i = 0; i < XC_PersonState::kStateIconCount; ++i) {
      XC_Texture* pTexture = nullptr;
      // An icon counts only when it is shown and holds a texture; GetTextureObj hands back a
      // reference, which is released at once.
      if (Panel().GetStateIconObj(i)->IsShow() && SUCCEEDED(Panel().GetStateIconObj(i)->GetTextureObj(&pTexture))) {
        ++nShown;
        pTexture->Release();
      }
    }
    return nShown;
  }

  // The frame's pixels in an area, row by row, as 0xRRGGBB.
  std::vector<DWORD> Pixels(const PixelBox& Area) {
    std::vector<DWORD> Read(static_cast<size_t>((Area.nRight - Area.nLeft) * (Area.nBottom - Area.nTop)));
    EXPECT_TRUE(
        D3D9TestHooks::ReadBackBuffer(m_pDevice, RECT{Area.nLeft, Area.nTop, Area.nRight, Area.nBottom}, Read.data()));
    for (DWORD& dwPixel : Read) dwPixel &= 0xFFFFFF;
    return Read;
  }

    std::unique_ptr<XC_PersonState> m_pPanel;
  // Valid only between SetUp and TearDown, while m_pPanel holds the panel.
  XC_PersonState& Panel() { return *m_pPanel; }
  std::unique_ptr<PanelFixture::Unit> m_pUnit;
};

TEST_F(PersonStateTest, LayoutPlacesThePanelAndLeavesItEmptyAndHidden) {
  EXPECT_EQ(Panel().GetCenterPosition(), D3DXVECTOR3(-496.0f, -802.0f, 0.0f));
  // The hide position is 300 to the left of the centre at the same height, and the panel starts at
  // the centre.
  EXPECT_EQ(Panel().GetHidePosition(), D3DXVECTOR3(-796.0f, -802.0f, 0.0f));
  EXPECT_EQ(Panel().GetLocalPosition(), Panel().GetCenterPosition());
  // 19 fixed rendering objects plus one per state icon.
  EXPECT_EQ(Panel().GetRenderingObjectCount(), 19u + XC_PersonState::kStateIconCount);
  // The RAP bar hangs under the state node, so moving that node, as the passive layout does, moves
  // the gauges; the base map hangs from the panel itself.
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
  // 57400 reads as 57% and fills the bar to 0.57, so the fraction under a whole percent is dropped
  // in both; 100000 is the full gauge.
  for (const Case& c : {Case{57400, 150, "57%", "150/150", 0.57f}, Case{100000, 7, "100%", "  7/150", 1.0f},
                        Case{0, 0, "0%", "  0/150", 0.0f}}) {
    m_pUnit->Person.nRAP = c.nRAP;
    m_pUnit->Person.nMorale = c.nMorale;
    ASSERT_EQ(Panel().SetPersonData(&m_pUnit->Control), S_OK);
    EXPECT_EQ(TextOf(Panel().GetRAPTextObj()), c.szRAP);
    EXPECT_FLOAT_EQ(Panel().GetRAPBarObj()->GetPercentage(), c.fRAP);
    EXPECT_EQ(TextOf(Panel().GetMoraleTextObj()), c.szMorale);
    // Morale counts out of 150 and is padded to three places, as in "  7/150".
    EXPECT_FLOAT_EQ(Panel().GetMoraleBarObj()->GetPercentage(), static_cast<float>(c.nMorale) / 150.0f);
  }
  EXPECT_EQ(TextOf(Panel().GetNameObj()), "Hero");
  EXPECT_EQ(TextOf(Panel().GetTitleNameObj()), "Plain");
  // Values are padded to fixed widths: level and EXP to three, HP and MP to three on each side of
  // the slash.
  EXPECT_EQ(TextOf(Panel().GetLevelObj()), "LV  1  EXP   0");
  EXPECT_EQ(TextOf(Panel().GetHPTextObj()), "220/220");
  EXPECT_FLOAT_EQ(Panel().GetHPBarObj()->GetPercentage(), 1.0f);
  EXPECT_EQ(TextOf(Panel().GetMPTextObj()), " 20/ 20");
  EXPECT_TRUE(Panel().GetNameObj()->IsShow());
  // A player unit gets the player base map; the camp test covers the others.
  EXPECT_TRUE(Shows(Panel().GetBaseMapObj(), "Menu\\BattleStateplayer.ant"));
  EXPECT_EQ(ReportCount(), 0) << Log();

  // Level 0 without spirit has no SP at all: an empty gauge rather than a division by zero.
  m_pUnit->Person.nLevel = 0;
  // Recompute is needed because the panel is handed the statistics, not the record.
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
    // Each panel's texts are checked against its own base map, both in centre-origin screen units.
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
  // State 18 puts its bearer in a team of no camp, camp 4, and the panel is expected to show the
  // neutral map for it, as for Team_Enemy3.
  m_pUnit->Person.nInnateStateList = {18};
  m_pUnit->Recompute();
  ASSERT_EQ(m_pUnit->Control.GetCamp(), 4);
  ASSERT_EQ(Panel().SetPersonData(&m_pUnit->Control), S_OK);
  EXPECT_TRUE(Shows(Panel().GetBaseMapObj(), "Menu\\BattleStateNeutral.ant"));
}

TEST_F(PersonStateTest, FirstSixteenStatesByGroupAndTheLevelUpMarker) {
  // States 17 down to 1, each in its own group: one more than the 16 icons the panel shows.
  for (int32_t nState = 17; nState >= 1; --nState) m_pUnit->Person.nInnateStateList.push_back(nState);
  m_pUnit->Recompute();
  ASSERT_EQ(Panel().SetPersonData(&m_pUnit->Control), S_OK);
  EXPECT_EQ(ShownIcons(), 16);
  // The marker is expected hidden before any power points are given.
  EXPECT_FALSE(Panel().GetLevelUpObj()->IsShow());
  EXPECT_TRUE(Panel().GetRAPBarObj()->IsShow());

  m_pUnit->Person.nInnateStateList = {3};
  // Two unspent power points are what bring the marker up.
  m_pUnit->Person.nPowerPoint = 2;
  m_pUnit->Recompute();
  ASSERT_EQ(Panel().SetPersonData(&m_pUnit->Control), S_OK);
  EXPECT_EQ(ShownIcons(), 1);
  EXPECT_TRUE(Panel().GetLevelUpObj()->IsShow());

  // A null unit is accepted and empties the panel, hiding the name.
  ASSERT_EQ(Panel().SetPersonData(nullptr), S_OK);
  EXPECT_FALSE(Panel().GetNameObj()->IsShow());
  EXPECT_EQ(ReportCount(), 0) << Log();
}

// The level-up marker as a player sees it, drawn on the panel: while the unit shown has points to
// spend, and never once they are spent (as the ability page spends them, a point at a time into an
// attribute) nor for a unit without any shown after it.
TEST_F(PersonStateTest, TheLevelUpMarkerIsDrawnWhilePointsWaitAndGoneOnceTheyAreSpent) {
  // Placed as the battle menu places it, from the screen's top-left corner.
  XC_RenderNode Menu;
  Menu.SetPositionX(-400.0f);
  Menu.SetPositionY(300.0f);
  Menu.AddChild(&Panel());
  ASSERT_EQ(m_pScreen->PushModule(), S_OK);
  const std::unique_ptr<PanelFixture::Unit> pNoPoints = NewUnit(Team_Player, 2);
  ASSERT_EQ(Panel().SetPersonData(&pNoPoints->Control), S_OK);
  const WidgetTest::Box Marker = WidgetTest::PictureBox(Panel().GetLevelUpObj());
  // The marker's box turned into back-buffer pixels: x + 400 and 300 - y on the 800 by 600 screen,
  // so a top edge at y 250 becomes pixel row 50.
  const PixelBox Place = {static_cast<int>(400.0f + Marker.fLeft), static_cast<int>(300.0f - Marker.fTop),
                          static_cast<int>(400.0f + Marker.fRight), static_cast<int>(300.0f - Marker.fBottom)};
  // A marker with no picture would have an empty box, and every comparison below would then pass
  // on zero pixels.
  ASSERT_GT(Place.nRight - Place.nLeft, 0) << "the marker has no picture";
  Draw();
  // The marker's place as the panel draws it for a unit without points.
  const std::vector<DWORD> Bare = Pixels(Place);
  // Edits go to m_pUnit's record by reference, so each step starts from the changes the step
  // before it made.
  XC_DataPerson& Person = m_pUnit->Person;
  const auto Spend = [&](int32_t& nAttribute) {
    ++nAttribute;
    --Person.nPowerPoint;
  };
  const struct {
    const char* szWhen;
    std::function<void()> Act;
    XC_ControlPerson* pShown;
    bool bDrawn;
  } kSteps[] = {
      {"the unit has two points to spend", [&] { Person.nPowerPoint = 2; }, &m_pUnit->Control, true},
      {"one of its points is spent", [&] { Spend(Person.nStrength); }, &m_pUnit->Control, true},
      {"its last point is spent", [&] { Spend(Person.nAgile); }, &m_pUnit->Control, false},
      {"it has points again", [&] { Person.nPowerPoint = 3; }, &m_pUnit->Control, true},
      {"a unit without points is shown after it", [] {}, &pNoPoints->Control, false},
  };
  for (const auto& Step : kSteps) {
    Step.Act();
    // The record has just been edited, so the shown unit's statistics are updated from it before
    // the panel reads them.
    ASSERT_EQ(Step.pShown->Update(), S_OK);
    ASSERT_EQ(Panel().SetPersonData(Step.pShown), S_OK);
    Draw();
    const std::vector<DWORD> Drawn = Pixels(Place);
    size_t nChanged = 0;
    // Pixels are compared one by one, using Near, against the frame drawn for the unit without
    // points.
    for (size_t i = 0; i < Bare.size(); ++i) nChanged += !Near(Drawn[i], Bare[i]);
    // Drawn means more than half of the marker's place changed; gone means not a single pixel did.
    if (Step.bDrawn)
      EXPECT_GT(nChanged, Bare.size() / 2)
          << "the level-up marker's place is drawn as for a unit without points when " << Step.szWhen << ": "
          << nChanged << " of its " << Bare.size() << " pixels differ";
    else
      EXPECT_EQ(nChanged, 0u) << "the level-up marker is still drawn when " << Step.szWhen << ": " << nChanged
                              << " of the " << Bare.size()
                              << " pixels of its place differ from the panel of a unit without points";
  }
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
    // Brings node positions up to date after SetPersonData, so the boxes read below match where
    // the icons now stand.
    XC_RenderNode::UpdateDirtyNodes();
    const WidgetTest::Box Base = WidgetTest::PictureBox(pPanel->GetBaseMapObj());
    int nShown = 0;
    for (int i = 0; i < XC_PersonState::kStateIconCount; ++i) {
      if (!pPanel->GetStateIconObj(i)->IsShow()) continue;
      const WidgetTest::Box Icon = StateMarks::PicBox(pPanel->GetStateIconObj(i));
      // A shown icon with an empty box has no picture and is not counted.
      if (Icon.fRight <= Icon.fLeft) continue;
      ++nShown;
      EXPECT_TRUE(WidgetTest::Inside(Icon, Base))
          << "icon " << i << " at " << WidgetTest::Describe(Icon) << ", the base map at " << WidgetTest::Describe(Base);
    }
    // On each panel, exactly the four states must be both shown and inside the base map.
    EXPECT_EQ(nShown, kStatesOnThePanel);
  }
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(PersonStateTest, SlideOutGlidesToTheHidePositionAndComesBackHidden) {
  ASSERT_EQ(Panel().SetPersonData(&m_pUnit->Control), S_OK);
  Panel().SlideOut();
  // Three frames of 1/30 s take the panel between 150 and 300 left of the centre; the hide
  // position is 300 left.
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
  // It keeps moving left from the half-way point.
  EXPECT_LT(Panel().GetCurrentPosition().x - Panel().GetCenterPosition().x, fHalfWay);
  TimerFrames(20);
  EXPECT_FALSE(Panel().IsRunning());
  EXPECT_FALSE(Panel().GetNameObj()->IsShow());
  // At the end the panel is put back at the centre, hidden, so the next SetPersonData shows it in
  // place without a slide.
  EXPECT_EQ(Panel().GetLocalPosition(), Panel().GetCenterPosition());
  ASSERT_EQ(Panel().SetPersonData(&m_pUnit->Control), S_OK);
  EXPECT_TRUE(Panel().GetNameObj()->IsShow());
  EXPECT_EQ(Panel().GetLocalPosition(), Panel().GetCenterPosition());
}

// A layout without centre or hide position starts both at the origin; a missing node is reported
// and the rest of the layout still loads; a missing file fails.
TEST_F(PersonStateTest, IncompleteLayoutsAndAMissingFile) {
  TestSupport::TempFolder Folder;
  // A layout with one node, Str_Name, giving only its text and an x position of 7; it has no
  // centre, no hide position and no other nodes.
  TestSupport::WriteFile(Folder / "Bare.txt", "[Sys]\r\n{\r\n\t[Str_Name]\r\n\t{\r\n\t\tData = -\r\n\t\t[Matrix]\r\n\t\t{\r\n\t\t\tfPosX = 7\r\n\t\t}\r\n\t}\r\n}\r\n");
  std::unique_ptr<IFileWrapper> pData(Com_OpenFileWrapper((Folder / "").c_str(), TRUE));
  // The panel reads layouts through the global game data wrapper, which here points at the
  // temporary folder.
  g_pGameDataFileWrapper = pData.get();
  XC_PersonState Bare;
  EXPECT_EQ(Bare.Init(m_pScreen->GetEnvironmentOfRender(), "Bare.txt"), S_OK);
  EXPECT_EQ(Bare.GetCenterPosition(), D3DXVECTOR3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(Bare.GetHidePosition(), D3DXVECTOR3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(Bare.GetNameObj()->GetLocalPosition().x, 7.0f);
  // 18 reports, for the nodes the file leaves out; Init still succeeds.
  EXPECT_EQ(ReportCount(), 18) << Log();

  // A missing file fails Init, names the file in the log and leaves the objects already made in
  // place.
  EXPECT_LT(Bare.Init(m_pScreen->GetEnvironmentOfRender(), "Missing.txt"), 0);
  EXPECT_NE(Log().find("Missing.txt"), std::string::npos) << Log();
  EXPECT_EQ(Bare.GetRenderingObjectCount(), 19u + XC_PersonState::kStateIconCount);
  // Put back before pData, the folder's wrapper, is destroyed at the end of the test.
  g_pGameDataFileWrapper = m_pGameData.get();
}

}  // namespace
