// A sample skill's show played in the game's frames: each unit's branch, the hit count, the
// numbers read back from the screen, and a long run of shows and numbers that leaves nothing behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/JumpString/XC_JumpStringManager.h"
#include "GameProgram/Scene/XC_Floorer.h"
#include "tests/Code/Battle/BattleScript/BattleScriptFixture.h"

namespace {

// Plays FightGale shows on the sample battle and inspects units and screen pixels frame by frame.
class BattleShowTest : public BattleScriptGameTest {
protected:
  // The attacker strikes two units: the first is hit and lives, the second dodges.
  void Fill(XC_BattleResultInfo& Info, const char* szScript) {
    // Unit 0x10001 attacks; 0x30001 is hit (type 1) and lives, 0x30002 dodges (type 0); the target
    // is the hit unit's cell.
    XS_BattleResultMain Main;
    Main.stringScriptName = szScript;
    Main.dwSkillLevel = 1;
    ASSERT_EQ(Info.SetBattleResultMain(Main), S_OK);
    ASSERT_EQ(Info.AddBattleResultPerson(Record(Unit(0x10001), BRP_Active, 1)), S_OK);
    ASSERT_EQ(Info.AddBattleResultPerson(Record(Unit(0x30001), BRP_Passive, 1, BRR_Live)), S_OK);
    ASSERT_EQ(Info.AddBattleResultPerson(Record(Unit(0x30002), BRP_Passive, 0, BRR_Live)), S_OK);
    ASSERT_EQ(Info.SetTargetFloorIndex(static_cast<DWORD>(Unit(0x30001)->GetFloorIndex())), S_OK);
  }
  // The test's fonts lack the letters of " HIT"; the shows themselves report nothing.
  void ExpectNoShowReports() {
    // Fails on report text naming the battle or script code; other reports, such as the fonts'
    // missing letters, pass.
    const std::string strReports = NewReports();
    for (const char* szWords : {"Code/Battle/BattleScript", "DoEvent", "Code/Battle/XC_", "GameProgram/Script"}) {
      EXPECT_EQ(strReports.find(szWords), std::string::npos) << strReports;
    }
  }
  // Screen pixels within a tolerance of the colour, on a grid of every second pixel.
  int CountNear(DWORD dwColor) {
    int nCount = 0;
    // Every second pixel of the 800 x 600 screen, so a count covers about a quarter of the pixels.
    for (UINT y = 0; y < 600; y += 2) {
      for (UINT x = 0; x < 800; x += 2) {
        const DWORD dwPixel = m_pGame->Pixel(x, y);
        bool bNear = true;
        // Compares the three low bytes and ignores the top one: 0xFFA0E070 against 0xFFA6E771
        // differs by 6, 7 and 1, all under 24, so it is near.
        for (int nShift = 0; nShift < 24; nShift += 8) {
          bNear = bNear && std::abs(static_cast<int>((dwPixel >> nShift) & 0xFF) -
                                    static_cast<int>((dwColor >> nShift) & 0xFF)) < 24;
        }
        // The bool adds 0 or 1.
        nCount += bNear;
      }
    }
    return nCount;
  }
};

TEST_F(BattleShowTest, ASampleSkillsShowPlaysEachUnitsBranchAndTheNumbersShowTheirColours) {
  XC_BattleScriptManager Manager;
  bool bHurt = false, bDodgerHurt = false, bDodged = false;
  DWORD dwHitCounts = 0;
  D3DXVECTOR3 vDodgerStart;
  int nGreenBefore = 0, nWhiteBefore = 0;
  Run([&] {
    XC_BattleResultInfo Info;
    Fill(Info, "BattleScript\\FightGale");
    // The dodger's start, so a move along x can be detected as the sidestep.
    vDodgerStart = *Unit(0x30002)->GetWorldPositionPtr();
    ASSERT_EQ(Manager.Init(g_pBattleSceneObj->GetEnvironmentOfRender()), S_OK);
    NewReports();
    ASSERT_EQ(Manager.LoadBattleScript(Info), S_OK);
    ASSERT_EQ(Manager.GetScriptCount(), 4u) << "the shared script and one per unit";
    ASSERT_EQ(Manager.RunScript(), S_OK);
    // The hit count is measured as the number of works above this starting count.
    const DWORD dwNumbers = g_pJumpStringManager->GetWorkCount();
    // OnFrame runs every game frame; each flag latches once true, and dwNumbers is captured by
    // value because this step's local ends before the frames run.
    m_pGame->OnFrame = [&, dwNumbers] {
      bHurt = bHurt || Unit(0x30001)->GetPose() == 4;
      bDodgerHurt = bDodgerHurt || Unit(0x30002)->GetPose() == 4;
      bDodged = bDodged || Unit(0x30002)->GetWorldPositionPtr()->x > vDodgerStart.x + 0.1f;
      // Keeps the largest excess over the show, which should be one count for two blows.
      dwHitCounts = std::max(dwHitCounts, g_pJumpStringManager->GetWorkCount() - dwNumbers);
    };
    Then("the show ends", [&] { return Manager.GetWorkCount() == 0; }, [&] {
      m_pGame->OnFrame = nullptr;
      EXPECT_TRUE(bHurt) << "the struck unit flinches";
      EXPECT_FALSE(bDodgerHurt) << "the other steps aside";
      EXPECT_TRUE(bDodged);
      EXPECT_EQ(dwHitCounts, 1u) << "two blows: one hit count";
      // Everyone is back on the centre of their cells.
      for (int32_t nID : {0x10001, 0x30002}) {
        // A unit of size s stands 0.5 * (s - 1) from its cell's position: size 1 gives the cell
        // itself, size 2 half a cell on.
        const D3DXVECTOR3 vCell = g_pBattleSceneObj->GetFloorer()->GetFloorPosition(Unit(nID)->GetFloorIndex());
        EXPECT_NEAR(Unit(nID)->GetWorldPositionPtr()->x, vCell.x + 0.5f * (Unit(nID)->GetControlPerson()->GetSize() - 1), 0.02f);
      }
      // The manager is cleared before the pixel baseline, so its works do not draw into it.
      Manager.Clear();
      Manager.Fini();
      ExpectNoShowReports();
      nGreenBefore = CountNear(0xFFA6E771);
      // A gain of 35 over the attacker.
      ASSERT_EQ(g_pJumpStringManager->JumpHP(Unit(0x10001)->GetWorldPositionPtr(), 35), S_OK);
    });
    // Waits 12 more of the fixture's battle frames for the digits to appear.
    Then("a gain shows", [&] { return ++m_nBattleFrames > 12; }, [&] {
      EXPECT_GT(CountNear(0xFFA6E771) - nGreenBefore, 20) << "green digits over the unit";
    });
    // The gain must be gone before the loss's baselines are taken.
    Then("the gain gone", [&] { return g_pJumpStringManager->GetWorkCount() == 0; }, [&] {
      nWhiteBefore = CountNear(0xFFFFFFFF);
      nGreenBefore = CountNear(0xFFA6E771);
      ASSERT_EQ(g_pJumpStringManager->JumpHP(Unit(0x30001)->GetWorldPositionPtr(), -35), S_OK);
      // Reset so the next wait again counts 12 frames.
      m_nBattleFrames = 0;
    });
    Then("a loss shows", [&] { return ++m_nBattleFrames > 12; }, [&] {
      EXPECT_GT(CountNear(0xFFFFFFFF) - nWhiteBefore, 20) << "white digits over the unit";
      // The loss adds almost no pixels in the gain colour.
      EXPECT_LT(CountNear(0xFFA6E771) - nGreenBefore, 5);
      Close();
    });
  });
}

TEST_F(BattleShowTest, ALongRunOfShowsAndNumbersLeavesNothingBehind) {
  constexpr int kFrames = 3000;
  // A show lasts game time, which a frame of a fast machine spreads over more frames: the run
  // goes on past its frames until it has played this many.
  constexpr int kShows = 25;
  XC_BattleScriptManager Manager;
  bool bShowing = false;
  int nFrame = 0, nShows = 0, nNumbers = 0;
  DWORD dwChildren = 0;
  // Frames are capped at four times kFrames, so the show count can still be reached on a fast
  // machine.
  m_pGame->nMaxFrames = kFrames * 4;
  Run([&] {
    // Child count before the run, to check that no copies stay in the scene.
    dwChildren = m_pGame->Battle()->PersonManager()->GetChildCount();
    NewReports();
    m_pGame->OnFrame = [&] {
      const bool bShowsDue = nShows < kShows;
      // Once frames and shows are done and nothing is showing, the hook stops, and only the
      // numbers are left to finish.
      if (nFrame >= kFrames && !bShowsDue && !bShowing) return;
      ++nFrame;
      // A finished show is cleared and ended before the next one is started, and Init runs again
      // on the same manager.
      if (bShowing && Manager.GetWorkCount() == 0) {
        Manager.Clear();
        Manager.Fini();
        bShowing = false;
      }
      // A new show every 20th frame when idle, but none in the last 200 frames unless shows are
      // still due.
      if (!bShowing && nFrame % 20 == 0 && (nFrame < kFrames - 200 || bShowsDue)) {
        XC_BattleResultInfo Info;
        // Even show counts play 1000.txt, odd ones play FightGale.
        Fill(Info, nShows % 2 ? "BattleScript\\FightGale" : "BattleScript\\1000.txt");
        Manager.Init(g_pBattleSceneObj->GetEnvironmentOfRender());
        Manager.LoadBattleScript(Info);
        Manager.RunScript();
        bShowing = true;
        ++nShows;
      }
      // Every 7th frame up to kFrames: frame 21 is odd, so the number goes to 0x10001, and 21 % 3
      // is 0, so it is -17.
      if (nFrame % 7 == 0 && nFrame < kFrames) {
        const D3DXVECTOR3* pvAt = Unit(nFrame % 2 ? 0x10001 : 0x30001)->GetWorldPositionPtr();
        g_pJumpStringManager->JumpHP(pvAt, nFrame % 3 ? 17 : -17);
        ++nNumbers;
      }
    };
    const auto Done = [&] {
      return nFrame >= kFrames && nShows >= kShows && !bShowing && g_pJumpStringManager->GetWorkCount() == 0;
    };
    Then("the run", Done, [&] {
      EXPECT_GE(nShows, kShows);
      // 3000 / 7 gives about 428 numbers, hence more than 400.
      EXPECT_GT(nNumbers, 400);
      EXPECT_EQ(Manager.GetScriptCount(), 0u);
      EXPECT_EQ(m_pGame->Battle()->PersonManager()->GetChildCount(), dwChildren) << "no copy left in the scene";
      // Every unit is back at pose 0 once the shows end.
      for (int32_t nID : {0x10001, 0x30001, 0x30002}) EXPECT_EQ(Unit(nID)->GetPose(), 0u);
      ExpectNoShowReports();
      Close();
    });
  });
}

}  // namespace
