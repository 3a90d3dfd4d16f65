/*
 * Recognises a waiting talk line by sampling two pixels of the drawn frame, the arrow's and the
 * speaker's face, and builds walk steps on that test. CaptainTells turns drawing on once dialogue
 * runs, then waits for the captain's face with the arrow, checks the line and the procedure, runs
 * the caller's check and clicks. CaptainTellsOnTheMap adds a step that turns drawing off once the
 * dialogue has ended.
 */
#include "tests/Code/Campaign/TalkBox.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataMap.h"
#include "Code/DialogueScript/XC_DialogueController.h"

namespace Campaign {

namespace {

// The speaker's face and the "next" arrow, in back-buffer pixels, with the arrow's colours.
constexpr UINT kPortraitX = 90, kPortraitY = 510;
constexpr UINT kArrowX = 660, kArrowY = 560;
constexpr DWORD kArrowColors[] = {0xFFE650, 0xA08228};
// The world map's place of the ruins.
constexpr LONG kRuinsPlace = 3;

// A face's or the arrow's colour, give or take a few steps a channel.
bool NearTalkColour(DWORD dwActual, DWORD dwExpected) {
  // Compares only the three low bytes, each within 6: 0xFFE650 matches 0xF9E056 but not 0xF0E650.
  for (int nShift = 0; nShift <= 16; nShift += 8) {
    const int nDelta = static_cast<int>((dwActual >> nShift) & 0xFF) - static_cast<int>((dwExpected >> nShift) & 0xFF);
    if (std::abs(nDelta) > 6) return false;
  }
  return true;
}

// The pixel's top byte is masked off to match the expected colours, which are given without it.
bool Shows(Game* pGame, UINT x, UINT y, DWORD dwColor) { return NearTalkColour(pGame->Pixel(x, y) & 0xFFFFFF, dwColor); }

}  // namespace

std::function<bool()> LineWaiting(Game* pGame, DWORD dwFace) {
  return [pGame, dwFace] {
    // Either of the arrow's two colours counts, and the face is tested only when the arrow shows.
    const bool bArrow =
        Shows(pGame, kArrowX, kArrowY, kArrowColors[0]) || Shows(pGame, kArrowX, kArrowY, kArrowColors[1]);
    return bArrow && Shows(pGame, kPortraitX, kPortraitY, dwFace);
  };
}

void CaptainTells(Walk* pWalk, Leg* pLeg, const char* szLine, LONG nProcedureID, std::function<void()> Check) {
  Game* pGame = pWalk->GetGame();
  // Drawing starts as soon as the dialogue runs, so the pixel test of the next step reads real
  // frames.
  pWalk->Then(pLeg, szLine, [] { return g_pDialogueController->IsRunning(); }, [pGame] { pGame->bDraw = true; });
  // The click comes last, after the checks have seen the line on screen.
  pWalk->Then(pLeg, "the captain's line read", LineWaiting(pGame, kCaptainFace), [pGame, nProcedureID, Check] {
    EXPECT_TRUE(SampleGame::TalkLineShown(pGame));
    EXPECT_EQ(pGame->GetCurProcedureID(), nProcedureID);
    Check();
    pGame->Click(WindowTestSupport::kLeftButton);
  });
}

Leg CaptainTellsOnTheMap(Walk* pWalk, const char* szLine, std::function<void()> Check) {
  Game* pGame = pWalk->GetGame();
  Leg Steps;
  CaptainTells(pWalk, &Steps, szLine, GP_Map, std::move(Check));
  // Drawing stops only after the dialogue has ended, and the map must still be in front.
  pWalk->Then(&Steps, "the map after the line", [] { return !g_pDialogueController->IsRunning(); }, [pGame] {
    pGame->bDraw = false;
    EXPECT_EQ(pGame->GetCurProcedureID(), GP_Map);
  });
  return Steps;
}

Leg TheWayToTheRuinsTold(Walk* pWalk) {
  return CaptainTellsOnTheMap(pWalk, "the way to the ruins told", [] {
    EXPECT_EQ(g_pDataMap->nRedMissionFlag, kRuinsPlace) << "the small map's red dot";
    EXPECT_NE(std::string(g_pDataMain->strMissionOrder.GetString()).find(g_pDataMap->GetPlaceUseID(kRuinsPlace)->strName.GetString()),
              std::string::npos)
        << "the mission box names the ruins";
  });
}

}  // namespace Campaign
