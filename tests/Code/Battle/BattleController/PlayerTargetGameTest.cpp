// The player's aiming in the real game: sample skills of every shape prepared for the first party
// member, the mouse pointed at cells of the sample battle grid and clicked, the floors' colours,
// the panels and the hit preview read back, and the actions queued and played.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Code/Data/XC_DataCommon.h"
#include "Code/Data/XC_DataPerson.h"
#include "Code/XC_GameText.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "tests/Code/Battle/BattleController/AimingFixture.h"
#include "tests/Code/Ui/DrawnTexts.h"

namespace {

// Sample skills: Cross 5 (distance 1 to 3, area 1), Horizontal 15 (distance 1), a cure on the own
// side at distance 0 to 3 (4), LineShoot 2 (1 to 2), LineCharge 16 (1 to 3), LinePoint 17, Convey
// 18 (person 1 to 2, destination 0 to 2), SelfRhombus 6 (the own side, radius 2), a corpse skill
// 8 (1 to 2), Vertical 12.
enum : int32_t {
  kLineShoot = 2, kCure = 4, kCross = 5, kSelfRhombus = 6, kCorpse = 8, kVertical = 12,
  kHorizontal = 15, kLineCharge = 16, kLinePoint = 17, kConvey = 18,
};

// A linear search, since the floor lists are small and need not be sorted for it.
bool Contains(const std::vector<LONG>& Floors, LONG lFloor) {
  return std::find(Floors.begin(), Floors.end(), lFloor) != Floors.end();
}

using AimingAreaGameTest = AimingGameTest;

TEST_F(AimingAreaGameTest, AnAreaIsAimedPreviewedConfirmedAndPlayed) {
  // A sits two cells east of the user and B one row above A, so the cross aimed at A covers both.
  const LONG lFloorA = Index(5, 5), lFloorB = Index(5, 4);
  Start({{kUser, kUserFloor}, {kAlly, Index(0, 7)}, {kEnemyA, lFloorA}, {kEnemyB, lFloorB}});
  LONG lRAP = 0;
  Then("aim the cross", [&] {
    // RAP is read before aiming so that the step after confirming can check that exactly one magic
    // cost was spent.
    lRAP = Control(kUser)->GetRAP();
    m_pController->Aim(kCross);
  });
  Then("the range", [&] {
    // Distance 1 to 3 around the user: its own floor is not aimed at.
    const std::vector<LONG> Range = Marked(m_pController->GetTableDistance());
    EXPECT_EQ(ShownFloors(), Coloured(m_pController->GetTableDistance()));
    EXPECT_FALSE(Contains(Range, kUserFloor));
    EXPECT_TRUE(Contains(Range, lFloorA));
    EXPECT_FALSE(Contains(Range, Index(1, 1)));
    PointAtFloor(lFloorA);
  });
  After(2, "aimed at A", [&] {
    ASSERT_EQ(m_pController->GetTargetFloorIndex(), lFloorA);
    // Marked lists floors in index order, rows first: the plus around A at (5, 5) reads its north
    // arm (5, 4), then (4, 5), the centre, (6, 5) and the south arm (5, 6).
    EXPECT_EQ(Marked(m_pController->GetTableScope()),
              (std::vector<LONG>{lFloorB, Index(4, 5), lFloorA, Index(6, 5), Index(5, 6)}));
    // The unit looks east without keeping it.
    EXPECT_EQ(Unit(kUser)->GetDirection(), 1u);
    EXPECT_EQ(Control(kUser)->GetDirection(), 0);
    // A is the valid unit nearest the aimed floor.
    EXPECT_EQ(PassivePanelPerson(), Control(kEnemyA));
    int32_t nHitRate = 0, nHpChange = 0;
    BOOL bHaveHpChange = 0;
    DWORD dwEffectType = 0;
    // The expected rate comes from the same person battle the controller holds, so the test does
    // not depend on the units' numbers; the preview clamps it to 0..100, so a rate of 130 shows as
    // 100%.
    m_pController->GetPersonBattle()->ComputeHitRateHpChange(Unit(kEnemyA), nHitRate, bHaveHpChange, nHpChange,
                                                            dwEffectType);
    EXPECT_TRUE(IsPreviewShown());
    EXPECT_EQ(PreviewRate(), std::to_string(std::clamp(nHitRate, 0, 100)) + "%");
    EXPECT_TRUE(Menus()->m_pBattlePersonOrder->GetOrderTargetObj()->IsShow());
    PointAtFloor(Index(1, 1));
  });
  After(2, "off the range", [&] {
    // Off the range the target is -1 and the hover panels, the preview and the order mark are all
    // hidden.
    EXPECT_EQ(m_pController->GetTargetFloorIndex(), -1);
    EXPECT_FALSE(IsPassivePanelShown());
    EXPECT_FALSE(IsPreviewShown());
    EXPECT_FALSE(Menus()->m_pBattlePersonOrder->GetOrderTargetObj()->IsShow());
    // A left click with no target neither confirms nor cancels: the aim stays open with its person
    // battle.
    LeftClick();
  });
  After(2, "a click on nothing", [&] {
    EXPECT_EQ(m_pController->GetState(), PCS_SelectTarget);
    EXPECT_NE(m_pController->GetPersonBattle(), nullptr);
    PointAtFloor(lFloorA);
  });
  After(2, "back on A", [&] { LeftClick(); });
  Then("confirmed", [&] {
    EXPECT_EQ(m_pController->GetState(), PCS_Command);
    EXPECT_EQ(m_pController->GetPersonBattle(), nullptr);
    // The cost is taken at confirming, and the check after playing shows that it is not taken a
    // second time.
    EXPECT_EQ(Control(kUser)->GetRAP(), lRAP - Control(kUser)->GetRAPConsumeMagic());
    // Confirming writes the east facing, shown earlier only on the figure, into the record.
    EXPECT_EQ(Control(kUser)->GetDirection(), 1);
    EXPECT_TRUE(ShownFloors().empty());
    EXPECT_FALSE(IsPreviewShown());
    XC_PersonBattle* pWork = QueuedWork();
    ASSERT_NE(pWork, nullptr);
    EXPECT_EQ(pWork->GetTargetFloorIndex(), lFloorA);
    // Both enemies stand inside the plus, so both are queued, A first.
    ASSERT_EQ(pWork->GetPassivePersonCount(), 2u);
    EXPECT_EQ(pWork->GetPassivePerson(0), Unit(kEnemyA));
    EXPECT_EQ(pWork->GetPassivePerson(1), Unit(kEnemyB));
  });
  WhenPlayed("played", [&] {
    EXPECT_EQ(Control(kUser)->GetRAP(), lRAP - Control(kUser)->GetRAPConsumeMagic());
    m_Game.Close();
  });
  Run();
}

TEST_F(AimingAreaGameTest, HorizontalArmsFollowTheAimAndACancelSpendsNothing) {
  // West and south are neighbours of the user's cell at (3, 5), so the sweep's arm of three lies
  // across each aim direction.
  const LONG lWest = Index(2, 5), lSouth = Index(3, 6);
  Start({{kUser, kUserFloor}, {kAlly, Index(0, 7)}, {kEnemyA, lWest}, {kEnemyB, lSouth}});
  LONG lRAP = 0;
  Then("aim the sweep", [&] {
    lRAP = Control(kUser)->GetRAP();
    m_pController->Aim(kHorizontal);
  });
  Then("west", [&] { PointAtFloor(lWest); });
  After(2, "aimed west", [&] {
    EXPECT_EQ(Unit(kUser)->GetDirection(), 3u);
    // Aimed west, the arm runs north to south through (2, 5): (2, 4), (2, 5), (2, 6).
    EXPECT_EQ(Marked(m_pController->GetTableScope()), (std::vector<LONG>{Index(2, 4), lWest, Index(2, 6)}));
    EXPECT_EQ(PassivePanelPerson(), Control(kEnemyA));
    PointAtFloor(lSouth);
  });
  After(2, "aimed south", [&] {
    EXPECT_EQ(Unit(kUser)->GetDirection(), 2u);
    // Aimed south, the arm turns to run west to east through (3, 6), and the panel follows to B
    // standing there.
    EXPECT_EQ(Marked(m_pController->GetTableScope()), (std::vector<LONG>{Index(2, 6), lSouth, Index(4, 6)}));
    EXPECT_EQ(PassivePanelPerson(), Control(kEnemyB));
    RightClick();
  });
  Then("cancelled", [&] {
    EXPECT_EQ(m_pController->GetState(), PCS_Command);
    EXPECT_EQ(m_pController->GetPersonBattle(), nullptr);
    // A right click restores the figure's kept facing, spends no RAP and leaves no show running.
    EXPECT_EQ(Unit(kUser)->GetDirection(), 0u);
    EXPECT_EQ(Control(kUser)->GetRAP(), lRAP);
    EXPECT_FALSE(IsPassivePanelShown());
    EXPECT_FALSE(IsPreviewShown());
    EXPECT_TRUE(ShownFloors().empty());
    EXPECT_FALSE(Scene()->IsBattleWorking());
  });
  WhenPlayed("the menu", [&] {
    // A cure reaches the user's own floor: aiming there turns the unit back to its kept facing.
    ASSERT_EQ(Unit(kEnemyB)->SetFloorIndex(static_cast<DWORD>(Index(7, 0)), 1), S_OK);
    m_pController->Aim(kCure);
    PointAtFloor(lWest);
  });
  After(2, "aimed west", [&] {
    EXPECT_EQ(Unit(kUser)->GetDirection(), 3u);
    PointAtFloor(kUserFloor);
  });
  After(2, "aimed at itself", [&] {
    EXPECT_EQ(m_pController->GetTargetFloorIndex(), kUserFloor);
    EXPECT_EQ(Unit(kUser)->GetDirection(), 0u);
    EXPECT_EQ(PassivePanelPerson(), Control(kUser));
    m_Game.Close();
  });
  Run();
}

TEST_F(AimingAreaGameTest, ASelfAreaTakesEveryValidUnitInsideAndLeavesTheOrderStripAlone) {
  const LONG lAllyFloor = Index(5, 5), lEnemyFloor = Index(4, 5);
  Start({{kUser, kUserFloor}, {kAlly, lAllyFloor}, {kEnemyA, lEnemyFloor}, {kEnemyB, Index(7, 0)}});
  DWORD dwDirection = 0;
  Then("aim the rain", [&] {
    dwDirection = Unit(kUser)->GetDirection();
    m_pController->Aim(kSelfRhombus);
  });
  Then("the area on the user", [&] {
    const std::vector<LONG> Area = Marked(m_pController->GetTableScope());
    EXPECT_EQ(ShownFloors(), Coloured(m_pController->GetTableScope()));
    // Radius 2 holds 1 + 4 + 8 = 13 cells.
    EXPECT_EQ(Area.size(), 13u) << "a diamond of radius 2";
    EXPECT_TRUE(Contains(Area, kUserFloor));
    // A self area is centred on the user, so there is no distance table to aim within.
    EXPECT_EQ(m_pController->GetTableDistance(), nullptr);
    PointAtFloor(lAllyFloor);
  });
  After(2, "aimed at the ally", [&] {
    // The valid unit nearest the user is the user itself.
    EXPECT_EQ(PassivePanelPerson(), Control(kUser));
    EXPECT_TRUE(IsPreviewShown());
    // Unlike the cross, a self area shows no target mark on the order strip, and the figure keeps
    // its facing.
    EXPECT_FALSE(Menus()->m_pBattlePersonOrder->GetOrderTargetObj()->IsShow());
    EXPECT_EQ(Unit(kUser)->GetDirection(), dwDirection);
  });
  // The enemy's figure beside the ally's floor takes the click on some of its pictures.
  ClickUntil("clicked", [&] { PointAtFloor(lAllyFloor); }, [&] { return m_pController->GetState() == PCS_Command; });
  Then("confirmed", [&] {
    XC_PersonBattle* pWork = QueuedWork();
    ASSERT_NE(pWork, nullptr);
    // The enemy at (4, 5), one cell from the user, is inside the diamond but left out; the user
    // and the ally two cells east are taken, in that order.
    ASSERT_EQ(pWork->GetPassivePersonCount(), 2u);
    EXPECT_EQ(pWork->GetPassivePerson(0), Unit(kUser));
    EXPECT_EQ(pWork->GetPassivePerson(1), Unit(kAlly));
  });
  WhenPlayed("played", [&] { m_Game.Close(); });
  Run();
}

// Places on a standing figure a player clicks: within its picture, on its pixels or just beside them.
struct XS_FigurePlace {
  // szName labels the failure messages; fAcross and fUp go to PointAtFigure as the place on the
  // figure.
  const char* szName;
  float fAcross, fUp;
};
constexpr XS_FigurePlace kFigurePlaces[] = {
    {"the chest", 0.0f, 0.4f}, {"beside the head", 0.2f, 0.75f}, {"the top of the head", 0.0f, 0.93f}};

// Steps after the click that confirms the cure on the user standing on the floor.
void ThenCuredItself(AimingGameTest* pTest, LONG lFloor) {
  // Appends steps rather than checking at once, so the caller clicks before it and calls Run after
  // it; the lambdas capture pTest and lFloor by value because this function has returned by the
  // time they run.
  pTest->Then("cured", [pTest, lFloor] {
    EXPECT_EQ(pTest->m_pController->GetState(), PCS_Command);
    XC_PersonBattle* pWork = pTest->QueuedWork();
    ASSERT_NE(pWork, nullptr);
    EXPECT_EQ(pWork->GetTargetFloorIndex(), lFloor);
    ASSERT_EQ(pWork->GetPassivePersonCount(), 1u);
    EXPECT_EQ(pWork->GetPassivePerson(0), pTest->Unit(AimingGameTest::kUser));
  });
  pTest->WhenPlayed("played", [pTest] { pTest->m_Game.Close(); });
}

TEST_F(AimingAreaGameTest, AClickOnAFigureAimsAtItsUnitsCellAndNeverAtTheFloorBehind) {
  // The ally stands in front of a floor of the cure's range; the user's own floor is in range too.
  const LONG lAllyFloor = Index(4, 4), lBehindAlly = Index(4, 3);
  Start({{kUser, kUserFloor}, {kAlly, lAllyFloor}, {kEnemyA, Index(0, 0)}, {kEnemyB, Index(7, 0)}});
  Then("aim the cure", [&] { m_pController->Aim(kCure); });
  Then("the range", [&] {
    EXPECT_TRUE(Contains(Marked(m_pController->GetTableDistance()), lBehindAlly));
    EXPECT_TRUE(Contains(Marked(m_pController->GetTableDistance()), kUserFloor));
  });
  // The ally's figure is tried before the user's, each at all three places; in every case the aim
  // must be the unit's own cell, not the floor drawn behind the pointer.
  for (const int32_t nPersonID : {kAlly, kUser}) {
    for (const XS_FigurePlace& Place : kFigurePlaces) {
      Then(Place.szName, [this, nPersonID, Place] { PointAtFigure(nPersonID, Place.fAcross, Place.fUp); });
      After(2, Place.szName, [this, nPersonID, Place] {
        EXPECT_EQ(m_pController->GetTargetFloorIndex(), Unit(nPersonID)->GetFloorIndex())
            << std::hex << nPersonID << " at " << Place.szName;
        EXPECT_EQ(PassivePanelPerson(), Control(nPersonID)) << std::hex << nPersonID << " at " << Place.szName;
      });
    }
  }
  // Still on the top of the user's head, where its turn mark is drawn over it.
  Then("click the user", [&] { LeftClick(); });
  ThenCuredItself(this, kUserFloor);
  Run();
}

TEST_F(AimingAreaGameTest, AUserWhereNoneCouldStandSeesItsCellInRangeAndCuresItself) {
  const LONG lWater = Index(1, 6);
  Start({{kUser, lWater}, {kAlly, Index(7, 7)}, {kEnemyA, Index(0, 0)}, {kEnemyB, Index(7, 0)}});
  Then("aim the cure", [&] {
    // The test rests on this: the user's start cell is impassable.
    ASSERT_FALSE(g_pSceneFunctionObj->IsFloorPassable(lWater));
    m_pController->Aim(kCure);
  });
  Then("the range", [&] {
    // Its own cell is coloured; the other such cell in range, where nobody stands, is not.
    std::vector<LONG> Expected = Coloured(m_pController->GetTableDistance());
    // Coloured leaves the impassable water out, so it is inserted at its place; upper_bound keeps
    // the sorted order that ShownFloors is compared in.
    Expected.insert(std::upper_bound(Expected.begin(), Expected.end(), lWater), lWater);
    EXPECT_EQ(ShownFloors(), Expected);
    EXPECT_FALSE(Contains(ShownFloors(), Index(2, 6)));
    PointAtFigure(kUser, 0.0f, 0.4f);
  });
  After(2, "aimed at the user", [&] {
    // Pointing at the user's figure aims at the water cell under it.
    EXPECT_EQ(m_pController->GetTargetFloorIndex(), lWater);
    LeftClick();
  });
  ThenCuredItself(this, lWater);
  Run();
}

TEST_F(AimingAreaGameTest, AnEnemyWhereNoneCouldStandIsAimedAtAndOneOutOfRangeIsExplained) {
  // Both on water: A three cells from the user, B four, past the cross's range of three.
  const LONG lWaterA = Index(2, 6), lWaterB = Index(1, 6);
  // Reads the explanation bar's current height; the bar slides, so only comparisons between frames
  // are checked.
  const auto BarY = [&] { return Menus()->m_pBattleExplain->GetCurrentPosition().y; };
  float fBarY = 0.0f;
  Start({{kUser, Index(5, 6)}, {kAlly, Index(7, 7)}, {kEnemyA, lWaterA}, {kEnemyB, lWaterB}});
  Then("aim the cross", [&] {
    ASSERT_FALSE(g_pSceneFunctionObj->IsFloorPassable(lWaterA));
    ASSERT_FALSE(g_pSceneFunctionObj->IsFloorPassable(lWaterB));
    m_pController->Aim(kCross);
  });
  Then("the range", [&] {
    EXPECT_TRUE(Contains(ShownFloors(), lWaterA));
    EXPECT_FALSE(Contains(ShownFloors(), lWaterB));
    fBarY = BarY();
    PointAtFigure(kEnemyB, 0.0f, 0.4f);
  });
  // Four frames rather than two give the bar time to move.
  After(4, "pointed at B", [&] {
    // B is out of range, so nothing is aimed, and the bar shows the reason instead.
    EXPECT_EQ(m_pController->GetTargetFloorIndex(), -1);
    // The bar slides down into view with the reason.
    EXPECT_LT(BarY(), fBarY);
    EXPECT_EQ(ExplainText(), g_pGameText->GetText(167));
    fBarY = BarY();
    PointAtFigure(kEnemyA, 0.0f, 0.4f);
  });
  After(4, "aimed at A", [&] {
    EXPECT_EQ(m_pController->GetTargetFloorIndex(), lWaterA);
    EXPECT_EQ(PassivePanelPerson(), Control(kEnemyA));
    EXPECT_GT(BarY(), fBarY) << "the bar slides away";
    LeftClick();
  });
  Then("confirmed", [&] {
    EXPECT_EQ(m_pController->GetState(), PCS_Command);
    XC_PersonBattle* pWork = QueuedWork();
    ASSERT_NE(pWork, nullptr);
    // At least one passive person, with A first; the test does not fix how many others the cross
    // reaches.
    ASSERT_GE(pWork->GetPassivePersonCount(), 1u);
    EXPECT_EQ(pWork->GetPassivePerson(0), Unit(kEnemyA));
  });
  WhenPlayed("played", [&] { m_Game.Close(); });
  Run();
}

// A bait thrown at a foe at full health cannot catch it: the words that say why stand over the
// thrower on the screen long enough to read them.
TEST_F(AimingAreaGameTest, ABaitThatCannotCatchSaysWhyLongEnoughToRead) {
  const LONG lFoe = Index(4, 5);
  Start({{kUser, kUserFloor}, {kAlly, Index(0, 7)}, {kEnemyA, lFoe}, {kEnemyB, Index(7, 0)}});
  // The words after the foe's name, whose glyphs the test's fonts may lack.
  std::string strWhy;
  // fShown sums the frame times in which the reason is drawn; Faults is a set, so a fault seen on
  // every frame is reported once.
  float fShown = 0.0f;
  std::set<std::string> Faults;
  const auto Read = [&] {
    for (const WidgetTest::DrawnText& Text :
         WidgetTest::DrawnTexts(WidgetTest::DrawnPainters(m_Game.GetModuleManager(), m_Game.GetPainter()))) {
      // Only drawn texts ending in the reason are checked, which lets any name drawn before it
      // differ.
      if (!Text.strText.ends_with(strWhy)) continue;
      fShown += g_pVar->g_fElapsedTime;
      for (const std::string& strFault : WidgetTest::TextFaults({Text})) Faults.insert(strFault);
      // Above the thrower's foot, across its figure.
      const POINT Foot = ScreenOf(*Unit(kUser)->GetWorldPositionPtr());
      const float fX = static_cast<float>(Foot.x) - 400.0f, fY = 300.0f - static_cast<float>(Foot.y);
      // In coordinates centred on the screen with y upward, the text's box must span the foot's x,
      // and its bottom must not lie below the foot.
      if (Text.Drawn.fLeft > fX || Text.Drawn.fRight < fX || Text.Drawn.fBottom < fY) {
        Faults.insert(WidgetTest::Describe(Text) + " is not over the thrower");
      }
    }
  };
  Then("aim the bait", [&] {
    ASSERT_EQ(Control(kEnemyA)->GetHP(), Control(kEnemyA)->GetMaxHP());
    strWhy = std::string(g_pGameText->GetText(170)).substr(2);
    m_pController->AimTool(TK_Bait, 1);
  });
  Then("point at the foe", [&] { PointAtFloor(lFoe); });
  After(2, "thrown", [&] {
    ASSERT_EQ(m_pController->GetTargetFloorIndex(), lFoe);
    // Read runs on every frame from this click until the show has played and OnFrame is cleared.
    m_Game.OnFrame = Read;
    LeftClick();
  });
  WhenPlayed("played", [&] {
    m_Game.OnFrame = nullptr;
    m_Game.Close();
  });
  Run();
  // Checked after Run, since fShown grows only while the game runs; at least two seconds of game
  // time are required.
  EXPECT_GE(fShown, 2.0f) << "seconds of game time the reason is drawn";
  for (const std::string& strFault : Faults) ADD_FAILURE() << strFault;
}

TEST_F(AimingAreaGameTest, ACorpseSkillIsPreviewedButNeverConfirmedAndAVerticalOneIsGivenUp) {
  const LONG lBodyFloor = Index(4, 5);
  Start({{kUser, kUserFloor}, {kAlly, Index(0, 7)}, {kEnemyA, lBodyFloor}, {kEnemyB, Index(7, 0)}});
  Then("a body", [&] {
    // The dead state and UpdateLifeState turn enemy A into a body for the corpse skill.
    Control(kEnemyA)->SetLifeState(DF_LifeState_Die);
    ASSERT_EQ(Unit(kEnemyA)->UpdateLifeState(), S_OK);
    m_pController->Aim(kCorpse);
  });
  Then("aim", [&] { PointAtFloor(lBodyFloor); });
  After(2, "aimed at the body", [&] {
    EXPECT_EQ(PassivePanelPerson(), Control(kEnemyA));
    EXPECT_TRUE(IsPreviewShown());
    LeftClick();
  });
  Then("not confirmed", [&] {
    // The click on the body leaves the aim open: the preview is shown, but confirming is refused.
    EXPECT_EQ(m_pController->GetState(), PCS_SelectTarget);
    EXPECT_NE(m_pController->GetPersonBattle(), nullptr);
    RightClick();
  });
  Then("cancelled", [&] {
    EXPECT_EQ(m_pController->GetState(), PCS_Command);
    EXPECT_EQ(m_pController->GetPersonBattle(), nullptr);
  });
  // Vertical is not aimed at all: right after Aim the controller is back in the command menu with
  // no person battle.
  WhenPlayed("the menu", [&] { m_pController->Aim(kVertical); });
  Then("given up", [&] {
    EXPECT_EQ(m_pController->GetState(), PCS_Command);
    EXPECT_EQ(m_pController->GetPersonBattle(), nullptr);
    m_Game.Close();
  });
  Run({"eUseType = 4", "\r"});
}

using AimingLineGameTest = AimingGameTest;

TEST_F(AimingLineGameTest, AShotTakesTheNearestUnitAndAChargeTheWholeLine) {
  // Both enemies stand in the user's west line, A next to the user at (2, 5) and B behind it at
  // (1, 5).
  const LONG lNear = Index(2, 5), lFar = Index(1, 5);
  Start({{kUser, kUserFloor}, {kAlly, Index(0, 7)}, {kEnemyA, lNear}, {kEnemyB, lFar}});
  LONG lRAP = 0;
  Then("aim the shot", [&] {
    lRAP = Control(kUser)->GetRAP();
    m_pController->Aim(kLineShoot);
  });
  Then("four lines", [&] {
    std::vector<LONG> Shown;
    // Each of the four directions holds two floors, for the shot's distance of 1 to 2, and none of
    // them is the user's.
    for (DWORD d = 0; d < 4; ++d) {
      const std::vector<LONG> Line = Marked(m_pController->GetTableLine(d));
      EXPECT_EQ(Line.size(), 2u) << d;
      EXPECT_FALSE(Contains(Line, kUserFloor)) << d;
      Shown.insert(Shown.end(), Line.begin(), Line.end());
    }
    std::sort(Shown.begin(), Shown.end());
    EXPECT_EQ(ShownFloors(), Shown);
    // Direction 3 is the west line; index order puts the farther (1, 5) before (2, 5).
    EXPECT_EQ(Marked(m_pController->GetTableLine(3)), (std::vector<LONG>{lFar, lNear}));
    PointAtFloor(lFar);
  });
  After(2, "aimed west", [&] { EXPECT_EQ(PassivePanelPerson(), Control(kEnemyA)); });
  // The line's units stand on the floors pointed at: a click between two pictures of a figure is
  // tried again.
  ClickUntil("shoot", [&] { PointAtFloor(lFar); }, [&] { return m_pController->GetState() == PCS_Command; });
  Then("shot", [&] {
    XC_PersonBattle* pWork = QueuedWork();
    ASSERT_NE(pWork, nullptr);
    ASSERT_EQ(pWork->GetPassivePersonCount(), 1u);
    EXPECT_EQ(pWork->GetPassivePerson(0), Unit(kEnemyA));
    // Though the far floor was clicked, the shot stops at the nearest unit, so A's floor (2, 5)
    // becomes the target.
    EXPECT_EQ(pWork->GetTargetFloorIndex(), lNear);
    // The record now faces west, direction 3.
    EXPECT_EQ(Control(kUser)->GetDirection(), 3);
    EXPECT_EQ(Control(kUser)->GetRAP(), lRAP - Control(kUser)->GetRAPConsumeMagic());
  });
  WhenPlayed("played", [&] {
    // Both enemies are revived at full HP after the shot so that the charge finds two units in its
    // line.
    for (int32_t nEnemy : {kEnemyA, kEnemyB}) {
      Control(nEnemy)->SetLifeState(DF_LifeState_Live);
      Control(nEnemy)->SetHP(Control(nEnemy)->GetMaxHPFloat());
      ASSERT_EQ(Unit(nEnemy)->UpdateLifeState(), S_OK);
    }
    m_pController->Aim(kLineCharge);
  });
  ClickUntil("charge", [&] { PointAtFloor(lNear); }, [&] { return m_pController->GetState() == PCS_Command; });
  Then("charged", [&] {
    XC_PersonBattle* pWork = QueuedWork();
    ASSERT_NE(pWork, nullptr);
    ASSERT_EQ(pWork->GetPassivePersonCount(), 2u);
    // The charge takes both units of the line and keeps the clicked near floor as its target.
    EXPECT_EQ(pWork->GetTargetFloorIndex(), lNear);
  });
  WhenPlayed("played", [&] { m_pController->Aim(kLinePoint); });
  Then("a point line", [&] {
    // LinePoint also builds a table for each of the four directions.
    for (DWORD d = 0; d < 4; ++d) EXPECT_NE(m_pController->GetTableLine(d), nullptr) << d;
    RightClick();
  });
  Then("cancelled", [&] {
    EXPECT_EQ(m_pController->GetState(), PCS_Command);
    // Two confirmed casts, the shot and the charge, are spent; the cancelled point line adds
    // nothing.
    EXPECT_EQ(Control(kUser)->GetRAP(), lRAP - 2 * Control(kUser)->GetRAPConsumeMagic());
    m_Game.Close();
  });
  Run({"LinePoint"});
}

using AimingConveyGameTest = AimingGameTest;

TEST_F(AimingConveyGameTest, APersonIsPickedThenAnEmptyFloorAndTheRecordMovesAtOnce) {
  const LONG lAllyFloor = Index(4, 5), lDestination = Index(2, 5), lEnemyFloor = Index(3, 6);
  Start({{kUser, kUserFloor}, {kAlly, lAllyFloor}, {kEnemyA, lEnemyFloor}, {kEnemyB, Index(7, 0)}});
  Then("aim the carry", [&] { m_pController->Aim(kConvey); });
  Then("the person pick", [&] {
    EXPECT_EQ(m_pController->GetStep(), 12u);
    EXPECT_EQ(ExplainText(), g_pGameText->GetText(12));
    PointAtFloor(lAllyFloor);
  });
  After(2, "on the ally", [&] { LeftClick(); });
  After(2, "the destination pick", [&] {
    EXPECT_EQ(m_pController->GetStep(), 21u);
    EXPECT_EQ(ExplainText(), g_pGameText->GetText(13));
    const std::vector<LONG> Floors = Marked(m_pController->GetTableDistance());
    EXPECT_EQ(ShownFloors(), Floors) << "every destination can be stood on";
    // Floors held by any unit, the user's included, are not destinations.
    for (LONG lFloor : {kUserFloor, lAllyFloor, lEnemyFloor}) EXPECT_FALSE(Contains(Floors, lFloor)) << lFloor;
    EXPECT_TRUE(Contains(Floors, lDestination));
    RightClick();
  });
  After(2, "back to the person pick", [&] {
    EXPECT_EQ(m_pController->GetState(), PCS_SelectTarget);
    EXPECT_EQ(m_pController->GetStep(), 12u);
    // Going back to the person pick drops the person already picked.
    EXPECT_EQ(m_pController->GetPersonBattle()->GetPassivePersonCount(), 0u);
    PointAtFloor(lAllyFloor);
  });
  After(2, "on the ally", [&] { LeftClick(); });
  After(2, "to the destination", [&] { PointAtFloor(lDestination); });
  After(2, "on the destination", [&] { LeftClick(); });
  Then("confirmed", [&] {
    EXPECT_EQ(m_pController->GetState(), PCS_Command);
    // The ally's record moves at confirming, before the show plays.
    EXPECT_EQ(Unit(kAlly)->GetFloorIndex(), lDestination);
    XC_PersonBattle* pWork = QueuedWork();
    ASSERT_NE(pWork, nullptr);
    ASSERT_EQ(pWork->GetPassivePersonCount(), 1u);
    EXPECT_EQ(pWork->GetPassivePerson(0), Unit(kAlly));
    EXPECT_EQ(pWork->GetTargetFloorIndex(), lDestination);
  });
  WhenPlayed("played", [&] {
    EXPECT_EQ(Unit(kAlly)->GetFloorIndex(), lDestination);
    // Carrying itself: no person pick, and a right click gives the whole action up.
    m_pController->Aim(kConvey);
    // Cutting the person range to distance 0 after Aim leaves only the user to carry, so the next
    // step finds the destination pick with the user already picked.
    m_pController->GetPersonBattle()->GetActionScope()->lDistanceFar = 0;
  });
  Then("the destination pick at once", [&] {
    EXPECT_EQ(m_pController->GetStep(), 21u);
    EXPECT_EQ(ExplainText(), g_pGameText->GetText(13));
    ASSERT_EQ(m_pController->GetPersonBattle()->GetPassivePersonCount(), 1u);
    EXPECT_EQ(m_pController->GetPersonBattle()->GetPassivePerson(0), Unit(kUser));
    // The user's own floor is not a destination for itself.
    EXPECT_FALSE(Contains(Marked(m_pController->GetTableDistance()), kUserFloor));
    // From this pick a right click ends the whole action, since there was no person pick to return
    // to.
    RightClick();
  });
  Then("given up", [&] {
    EXPECT_EQ(m_pController->GetState(), PCS_Command);
    m_Game.Close();
  });
  Run();
}

TEST_F(AimingConveyGameTest, ABigUnitGoesOnlyWhereItsBlockFitsAndAnAntibodyKeepsItsRecord) {
  const LONG lAllyFloor = Index(4, 5), lDestination = Index(3, 3);
  // The ally gets no cell at Start and is placed only after its record is enlarged.
  Start({{kUser, kUserFloor}, {kEnemyA, Index(7, 0)}, {kEnemyB, Index(0, 0)}});
  Then("a big ally that resists being carried", [&] {
    XC_DataPerson* pRecord = Control(kAlly)->GetDataPerson();
    pRecord->nSize = 2;
    pRecord->nAntibody[15] = 50;
    // Update is called after the record is edited and before the unit is placed, so the placing
    // already sees the new size.
    ASSERT_EQ(Control(kAlly)->Update(), S_OK);
    ASSERT_EQ(Unit(kAlly)->SetFloorIndex(static_cast<DWORD>(lAllyFloor), 1), S_OK);
    m_pController->Aim(kConvey);
  });
  Then("the person pick", [&] { PointAtFloor(lAllyFloor); });
  After(2, "on the ally", [&] { LeftClick(); });
  After(2, "the destination pick", [&] {
    ASSERT_EQ(m_pController->GetStep(), 21u);
    const std::vector<LONG> Floors = Marked(m_pController->GetTableDistance());
    // The block fits on free floors, the ally's own cells aside.
    EXPECT_TRUE(Contains(Floors, lDestination));
    EXPECT_TRUE(Contains(Floors, Index(4, 4)));
    // On impassable floors, on the user, off the grid, on the ally's own floor.
    for (LONG lFloor : {Index(1, 5), Index(2, 4), Index(3, 7), lAllyFloor}) EXPECT_FALSE(Contains(Floors, lFloor)) << lFloor;
    PointAtFloor(lDestination);
  });
  After(2, "on the destination", [&] { LeftClick(); });
  Then("confirmed", [&] {
    EXPECT_EQ(m_pController->GetState(), PCS_Command);
    // Unlike the plain carry, the ally stays on its floor at confirming, while the queued work
    // still aims at the destination.
    EXPECT_EQ(Unit(kAlly)->GetFloorIndex(), lAllyFloor);
    XC_PersonBattle* pWork = QueuedWork();
    ASSERT_NE(pWork, nullptr);
    EXPECT_EQ(pWork->GetTargetFloorIndex(), lDestination);
    m_Game.Close();
  });
  Run();
}

// Aims every shape in turn, previews two floors and cancels, cures the ally every fourth time, and
// surveys the field between two aims, each step as soon as the controller takes input again.
class AimingRounds {
public:
  AimingRounds(AimingGameTest* pTest, AimingController* pController) : m_pTest(pTest), m_pController(pController) {}

  void Frame() {
    // Nothing happens while a show runs or the controller waits; only then is m_nWait counted
    // down, so the frames of a show do not count toward a step's wait.
    if (m_pTest->Scene()->IsBattleWorking() || m_pController->GetWaitTime() > 0.0f || --m_nWait > 0) return;
    // Phases 0 to 3 aim, point west, point east and decide; phases 4 to 7 survey, hover enemy A,
    // hover empty ground and right-click back to the menu.
    switch (m_nPhase) {
      case 0: return Aim();
      case 1: return Next(3, [&] { m_pTest->PointAtFloor(kWestFloor); });
      case 2: return Next(3, [&] { m_pTest->PointAtFloor(kEastFloor); });
      case 3: return Next(2, [&] { Decide(); });
      case 4: return Survey();
      case 5: return Next(3, [&] { m_pTest->PointAtUnit(AimingGameTest::kEnemyA); });
      case 6: return Next(3, [&] { m_pTest->PointAtFloor(kGroundFloor); });
      // The right click leaves the survey; the round is counted, and the next aim waits two
      // frames.
      case 7: m_pTest->RightClick(); m_nPhase = 0; m_nWait = 2; ++nRounds; return;
    }
  }

  static constexpr LONG kWestFloor = 2 + 5 * 8, kEastFloor = 4 + 5 * 8, kGroundFloor = 4 + 7 * 8;
  // Read by the test step that stops the rounds at 40.
  int nRounds = 0;
  // Counts left clicks made on an open cure aim, the only confirmations.
  int nConfirmed = 0;

private:
  static constexpr int32_t kSkills[] = {kCross, kHorizontal, kSelfRhombus, kLineShoot, kLineCharge,
                                        kLinePoint,  kConvey,   kCorpse,     kVertical};

  // True only in the command state with a step of at least 2, which Aim and Survey wait for before
  // acting.
  bool IsInMenu() const { return m_pController->GetState() == PCS_Command && m_pController->GetStep() >= 2; }
  // Runs the action, moves to the next phase and sets how many idle frames come before it.
  template <class Act>
  void Next(int nWait, Act act) {
    act();
    ++m_nPhase;
    m_nWait = nWait;
  }
  void Aim() {
    // Not yet in the menu: the phase stays 0, and the check repeats on a later frame.
    if (!IsInMenu()) return;
    // Rounds 3, 7, 11 and so on cure; over 40 rounds that is 10 cures, the count the test expects.
    m_bConfirm = nRounds % 4 == 3;
    // Other rounds take the shapes in turn by round number modulo nine, so round 9 aims the cross
    // again.
    m_pController->Aim(m_bConfirm ? kCure : kSkills[nRounds % std::size(kSkills)]);
    Next(2, [] {});
  }
  void Decide() {
    // A shape no handler aims was given up already.
    if (m_pController->GetState() != PCS_SelectTarget) return;
    // Only the cure is confirmed; every other shape is cancelled with a right click, which spends
    // nothing.
    if (m_bConfirm) {
      m_pTest->LeftClick();
      ++nConfirmed;
    } else {
      m_pTest->RightClick();
    }
  }
  void Survey() {
    if (!IsInMenu()) return;
    m_pController->SetState(PCS_Look);
    Next(2, [] {});
  }

  AimingGameTest* m_pTest;
  AimingController* m_pController;
  int m_nPhase = 0;
  int m_nWait = 0;
  bool m_bConfirm = false;
};

using AimingLongRunGameTest = AimingGameTest;

TEST_F(AimingLongRunGameTest, RoundsOfAimingCancellingCuringAndSurveyingSpendExactlyTheCures) {
  Start({{kUser, kUserFloor}, {kAlly, AimingRounds::kEastFloor}, {kEnemyA, AimingRounds::kWestFloor},
         {kEnemyB, Index(5, 3)}});
  // The rounds object lives in the test body so that the OnFrame lambda, which captures by
  // reference, can reach it until Run returns.
  std::unique_ptr<AimingRounds> pRounds;
  LONG lRAP = 0;
  Then("the rounds", [&] {
    lRAP = Control(kUser)->GetRAP();
    pRounds = std::make_unique<AimingRounds>(this, m_pController);
    // Each frame now calls Frame, while the step list waits for 40 rounds.
    m_Game.OnFrame = [&] { pRounds->Frame(); };
  });
  m_Game.Steps.push_back({"rounds done", [&] { return pRounds->nRounds >= 40; }, [&] {
                            m_Game.OnFrame = nullptr;
                            EXPECT_GT(m_Game.nFrames, 1000);
                            EXPECT_EQ(pRounds->nConfirmed, 10);
                            // Only the ten cures cost RAP: after 40 rounds, RAP is lRAP minus ten
                            // magic costs.
                            EXPECT_EQ(Control(kUser)->GetRAP(),
                                      lRAP - pRounds->nConfirmed * Control(kUser)->GetRAPConsumeMagic());
                            // No aim is left open after the last right click.
                            EXPECT_EQ(m_pController->GetPersonBattle(), nullptr);
                            // The controller leaves nothing behind (the sanitizer build counts the tables).
                            m_Game.Battle()->pTurnController.reset();
                            m_Game.Close();
                          }});
  Run({"LinePoint", "eUseType = 4", "\r"});
}

}  // namespace
