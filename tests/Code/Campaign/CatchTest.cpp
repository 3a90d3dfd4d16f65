// Baits thrown by clicks in the first battle: what came of each throw is said over the thrower, on
// the drawn screen and long enough to read, and a caught monster is then a member of the party.  A
// game whose texts do not word the throw's outcome or an aim out of range plays the same in silence.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Code/Battle/BattleController/XC_BattleControllerPlayer.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "Code/Battle/JumpString/XC_JumpStringManager.h"
#include "Code/Battle/XC_BattleProcedure.h"
#include "Code/Battle/XC_SceneFunction.h"
#include "Code/Battle/XC_SceneTableManager.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/Data/XC_DataPerson.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataPersonTeam.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/Data/XC_DataWarehouseThing.h"
#include "Code/XC_GameText.h"
#include "Platform/Direct3D9/D3D9TestHooks.h"
#include "tests/Code/Battle/BattleTestProcedure.h"
#include "tests/Code/Battle/JumpString/FloatingNumbers.h"
#include "tests/Code/Campaign/BattleClicks.h"
#include "tests/Code/Campaign/CampaignTest.h"
#include "tests/Code/GameTextsBefore.h"
#include "tests/Code/Ui/DrawnTexts.h"
#include "tests/TestSupport.h"

namespace {

using Campaign::BattleClicks;
using Campaign::kHero;
using Campaign::kSweetBait;
using Campaign::Leg;

// The first battle's units: the heroine, the fox (static person 40) and the tortoise (41).
constexpr int32_t kHeroine = 0x10002, kFox = 0x30001, kTortoise = 0x30002;
constexpr int32_t kFoxStatic = 40;
// What a throw came to: caught, missed.
constexpr DWORD kCaughtText = 168, kMissedText = 169;
// A line of a dozen characters is read in two seconds.
constexpr float kReadSeconds = 2.0f;
// Enough white pixels in the words' box to be the words: the field and the figures are coloured.
constexpr int kWordPixels = 60;

class CatchTest : public Campaign::Test {
protected:
  // The chances the test needs: the sweet bait (and the dried meat) never takes the tortoise and
  // always takes the fox.
  CatchTest() {
    TestSupport::WriteFile(m_Folder / "Data/StaticData/catchrate.csv",
                           "catchrate\r\nID,1,3\r\n40,100,100\r\n41,0,0\r\n\r\n\r\n");
  }

  // A line awaited over the thrower: for how long it is drawn, where it was last drawn, and
  // whether it was read off a drawn frame.
  struct XS_Line {
    std::string strName;
    float fShown = 0.0f;
    WidgetTest::Box Drawn{};
    bool bLooked = false;
  };
  // Every frame: for how long each awaited line is drawn, and what covers it or cuts it; a second
  // after it shows, the frame is drawn and the line read off the picture.
  void Watch() {
    if (m_pLooking) {
      m_pGame->bDraw = false;
      ExpectOnScreen(*m_pLooking);
      m_pLooking = nullptr;
    }
    const std::vector<WidgetTest::DrawnText> Texts =
        WidgetTest::DrawnTexts(WidgetTest::DrawnPainters(m_pGame->GetModuleManager(), m_pGame->GetPainter()),
                               FloatingNumbers(g_pJumpStringManager));
    for (const WidgetTest::DrawnText& Text : Texts) {
      const auto Found = m_Lines.find(Text.strText);
      if (Found == m_Lines.end()) continue;
      XS_Line& Line = Found->second;
      Line.fShown += m_pGame->fStep;
      Line.Drawn = Text.Drawn;
      for (const WidgetTest::DrawnText& Other : Texts) {
        if (&Other != &Text && WidgetTest::Cover(Text.Drawn, Other.Drawn))
          m_Faults.insert(WidgetTest::Describe(Text) + " is covered by " + WidgetTest::Describe(Other));
      }
      for (const std::string& strFault : WidgetTest::TextFaults({Text})) m_Faults.insert(strFault);
      if (!Line.bLooked && Line.fShown >= 1.0f) {
        Line.bLooked = true;
        m_pLooking = &Line;
        m_pGame->bDraw = true;
      }
    }
  }

  // The line as the frame drew it, over the thrower's figure: its box holds the words' white.
  void ExpectOnScreen(const XS_Line& Line) {
    const WidgetTest::Box& B = Line.Drawn;
    const RECT Area{static_cast<LONG>(400.0f + B.fLeft), static_cast<LONG>(300.0f - B.fTop),
                    static_cast<LONG>(400.0f + B.fRight), static_cast<LONG>(300.0f - B.fBottom)};
    ASSERT_TRUE(Area.left >= 0 && Area.top >= 0 && Area.right <= 800 && Area.bottom <= 600);
    std::vector<DWORD> Pixels(static_cast<size_t>((Area.right - Area.left) * (Area.bottom - Area.top)));
    ASSERT_TRUE(D3D9TestHooks::ReadBackBuffer(m_pGame->Device(), Area, Pixels.data()));
    const auto White = [](DWORD dwPixel) { return (dwPixel & 0xF0F0F0) == 0xF0F0F0; };
    EXPECT_GE(std::count_if(Pixels.begin(), Pixels.end(), White), kWordPixels) << Line.strName;
    const POINT Foot = ScreenOf(*BattleClicks(&m_Walk).Unit(kHero)->GetWorldPositionPtr());
    EXPECT_TRUE(Area.left < Foot.x && Foot.x < Area.right && Area.bottom < Foot.y)
        << Line.strName << " over the thrower";
  }

  // By the line's text.
  std::map<std::string, XS_Line> m_Lines;
  XS_Line* m_pLooking = nullptr;
  std::set<std::string> m_Faults;
};

bool Occupied(const BattleClicks& Clicks, LONG lFloor) {
  XC_GamePersonManager* pUnits = Clicks.Battle()->GetPersonManager();
  XC_GamePerson* pUnit = nullptr;
  while (pUnits->GetNextPerson(pUnit, &pUnit)) {
    if (static_cast<LONG>(pUnit->GetFloorIndex()) == lFloor) return true;
  }
  return false;
}

// Each monster on a free floor beside the hero, weak enough to be caught; the hero's gauge full for
// two throws.
void BringWeakenedBeside(const BattleClicks& Clicks, std::initializer_list<int32_t> Monsters) {
  XC_GamePerson* pHero = Clicks.Unit(kHero);
  DWORD dwDirection = 0;
  for (int32_t nMonster : Monsters) {
    LONG lFloor = -1;
    for (; dwDirection < 4 && lFloor < 0; ++dwDirection) {
      const LONG lBeside =
          g_pSceneFunctionObj->GetNeighborFloorIndex(static_cast<LONG>(pHero->GetFloorIndex()), dwDirection);
      if (lBeside >= 0 && g_pSceneFunctionObj->IsFloorPassable(lBeside) && !Occupied(Clicks, lBeside)) lFloor = lBeside;
    }
    ASSERT_GE(lFloor, 0) << "a free floor beside the hero";
    XC_GamePerson* pMonster = Clicks.Unit(nMonster);
    ASSERT_EQ(pMonster->SetFloorIndex(static_cast<DWORD>(lFloor), 1), S_OK);
    XC_ControlPerson* pControl = pMonster->GetControlPerson();
    pControl->SetHP(pControl->GetMaxHP() / 10);
  }
  pHero->GetControlPerson()->SetRAP(100000);
}

// The unit on the free floor nearest the hero (by cells) that the prepared action cannot reach.
void SetOutOfRange(const BattleClicks& Clicks, int32_t nPersonID) {
  const LONG* plRange = Clicks.Player()->GetTableDistance();
  ASSERT_NE(plRange, nullptr);
  const LONG lWidth = static_cast<LONG>(g_pSceneTableManager->GetFloorWidth());
  const LONG lHero = static_cast<LONG>(Clicks.Unit(kHero)->GetFloorIndex());
  const auto Cells = [&](LONG lFloor) { return std::abs(lFloor % lWidth - lHero % lWidth) + std::abs(lFloor / lWidth - lHero / lWidth); };
  LONG lNearest = -1;
  for (LONG lFloor = 0; lFloor < static_cast<LONG>(g_pSceneTableManager->GetFloorCount()); ++lFloor) {
    if (plRange[lFloor] >= 0 || !g_pSceneFunctionObj->IsFloorPassable(lFloor) || Occupied(Clicks, lFloor)) continue;
    if (lNearest < 0 || Cells(lFloor) < Cells(lNearest)) lNearest = lFloor;
  }
  ASSERT_GE(lNearest, 0) << "a free floor out of range";
  ASSERT_EQ(Clicks.Unit(nPersonID)->SetFloorIndex(static_cast<DWORD>(lNearest), 1), S_OK);
}

int32_t SweetBaits() { return g_pDataWarehouseManager->GetBaitWarehouse()->GetThingCount(kSweetBait); }

const XC_DataPersonTeam* Party() { return g_pDataPersonManager->GetTeam(Team_Player); }

}  // namespace

TEST_F(CatchTest, AMissAndACatchAreToldOverTheThrowerAndTheCaughtMonsterJoinsTheParty) {
  Leg Steps = Campaign::LeadersFirstTurn(&m_Walk);
  BattleClicks Clicks(&m_Walk);
  int32_t nBaits = 0, nMembers = 0;
  m_Walk.Then(
      &Steps, "the monsters weakened beside the hero", [] { return true; },
      [&] {
        BringWeakenedBeside(Clicks, {kTortoise, kFox});
        nBaits = SweetBaits();
        nMembers = Party()->GetPersonCount();
        for (const auto& [nMonster, dwText] : {std::pair{kTortoise, kMissedText}, std::pair{kFox, kCaughtText}}) {
          const char* szName = Clicks.Unit(nMonster)->GetControlPerson()->GetDataPerson()->strName.GetString();
          const std::string strLine = Com_FormatString(g_pGameText->GetText(dwText), szName);
          m_Lines[strLine].strName = TestSupport::Utf8Of(strLine);
        }
        m_EachFrame = [this] { Watch(); };
      });
  Clicks.Catch(&Steps, kSweetBait, kTortoise);
  m_Walk.Then(
      &Steps, "the miss", [] { return true; },
      [&] {
        EXPECT_EQ(SweetBaits(), nBaits - 1) << "the bait spent";
        EXPECT_TRUE(Clicks.Unit(kTortoise)) << "the tortoise still in the field";
      });
  Clicks.Catch(&Steps, kSweetBait, kFox);
  m_Walk.Then(
      &Steps, "the catch", [] { return true; },
      [&] {
        EXPECT_FALSE(Clicks.Unit(kFox)) << "the fox off the field";
        // The party's newest member is the fox, whole again.
        ASSERT_EQ(Party()->GetPersonCount(), nMembers + 1);
        const XC_DataPerson* pCaught = Party()->GetPerson(nMembers);
        EXPECT_EQ(pCaught->nStaticID, kFoxStatic);
        EXPECT_EQ(pCaught->fHPRate, 1.0);
      });
  Add(Steps);
  Run();
  ASSERT_EQ(m_Lines.size(), 2u);
  for (const auto& [strLine, Line] : m_Lines) {
    EXPECT_GE(Line.fShown, kReadSeconds) << "seconds " << Line.strName << " is drawn";
    EXPECT_TRUE(Line.bLooked) << Line.strName << " read off a drawn frame";
  }
  for (const std::string& strFault : m_Faults) ADD_FAILURE() << strFault;
}

namespace {

// The game texts the battle rules name: ids 0 to 166.
constexpr DWORD kNamedTexts = 167;

// The sample with its game texts cut to those the battle rules name.
class CatchOnNamedTextsTest : public CatchTest {
protected:
  CatchOnNamedTextsTest() {
    const std::string strPath = m_Folder / "GameData/GameText.txt";
    TestSupport::WriteFile(strPath, GameTextsBefore(TestSupport::ReadFile(strPath), kNamedTexts));
  }
  // Every frame: a "TextError" drawn anywhere, on the field's panels or floating over a unit.
  void WatchForTextError() {
    for (const WidgetTest::DrawnText& Text :
         WidgetTest::DrawnTexts(WidgetTest::DrawnPainters(m_pGame->GetModuleManager(), m_pGame->GetPainter()),
                                FloatingNumbers(g_pJumpStringManager))) {
      if (Text.strText.find("TextError") != std::string::npos) m_Faults.insert(WidgetTest::Describe(Text));
    }
  }
};

}  // namespace

TEST_F(CatchOnNamedTextsTest, AnAimOutOfRangeAMissAndACatchShowNoMissingText) {
  Leg Steps = Campaign::LeadersFirstTurn(&m_Walk);
  BattleClicks Clicks(&m_Walk);
  int32_t nMembers = 0;
  m_Walk.Then(
      &Steps, "the monsters weakened beside the hero", [] { return true; },
      [&] {
        BringWeakenedBeside(Clicks, {kTortoise, kFox});
        nMembers = Party()->GetPersonCount();
        m_EachFrame = [this] { WatchForTextError(); };
      });
  Clicks.Command(&Steps, PC_CommandBait);
  Clicks.ChooseRow(&Steps, PCS_ToolsMenu, BattleClicks::ToolsMenu, static_cast<DWORD>(kSweetBait));
  m_Walk.Then(&Steps, "the heroine out of the bait's reach", [&] { return Clicks.Player() && Clicks.Player()->GetTableDistance(); },
              [&] { SetOutOfRange(Clicks, kHeroine); });
  Clicks.PointAtStand(&Steps, kHeroine);
  m_Walk.Then(&Steps, "the aim out of range", m_Walk.FramesLater(2),
              [&] { EXPECT_EQ(Clicks.Player()->GetTargetFloorIndex(), -1) << "the heroine is not aimed at"; });
  Clicks.AimAt(&Steps, kTortoise);
  m_Walk.Then(&Steps, "the miss", [] { return true; }, [&] { EXPECT_TRUE(Clicks.Unit(kTortoise)); });
  Clicks.Catch(&Steps, kSweetBait, kFox);
  m_Walk.Then(&Steps, "the catch", [] { return true; }, [&] {
    EXPECT_FALSE(Clicks.Unit(kFox)) << "the fox off the field";
    EXPECT_EQ(Party()->GetPersonCount(), nMembers + 1);
  });
  Add(Steps);
  Run();
  EXPECT_EQ(m_Folder.ErrorLog().find("GetText ERROR"), std::string::npos) << m_Folder.ErrorLog();
  for (const std::string& strFault : m_Faults) ADD_FAILURE() << strFault;
}
