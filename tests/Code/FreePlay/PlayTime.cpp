/*
 * Checks, once per frame, that the main record's play time grew by the game time the frame
 * reports, and returns one line giving the frame, its procedure and both amounts when it did not.
 * A call with no earlier known value only takes a baseline.
 */
#include "tests/Code/FreePlay/PlayTime.h"

#include <cmath>

#include "Code/Data/XC_DataMain.h"
#include "Code/XC_Game.h"
#include "GameProgram/Common/Com_Function.h"

namespace FreePlay {

namespace {

// Seconds a frame's growth may differ from its game time by: a float's time added to a double.
constexpr double kPlayTimeSlack = 1e-6;

// The procedure as the player knows it.
std::string ProcedureName(LONG nProcedure) {
  switch (nProcedure) {
    case GP_Logo:
      return "the logo";
    case GP_Map:
      return "the world map";
    case GP_Battle:
      return "a battle";
    case GP_DialogueBattle:
      return "a dialogue battle";
    case GP_City:
      return "a town";
    case GP_Consulate:
      return "a consulate";
    case GP_FavorTalk:
      return "a favour talk";
    case GP_GameComplete:
      return "the game's end";
    default:
      return Com_FormatString("procedure %d", static_cast<int>(nProcedure));
  }
}

}  // namespace

std::vector<std::string> PlayTime::Frame(int nFrame, double fSeconds) {
  if (!g_pGame || !g_pDataMain) {
    m_bKnown = false;
    return {};
  }
  // These are read before the baseline moves, so even a frame that reports nothing leaves a
  // baseline for the next one.
  const double fLast = m_fLast;
  const bool bKnown = m_bKnown;
  m_fLast = g_pDataMain->Playtime;
  m_bKnown = true;
  const LONG nProcedure = g_pGame->GetCurProcedureID();
  if (!bKnown || nProcedure == GP_Begin) return {};
  const double fGrown = m_fLast - fLast;
  // For example, a growth of 0.0166669 s against 0.0166667 s differs by 2e-7 and passes.
  if (std::fabs(fGrown - fSeconds) <= kPlayTimeSlack) return {};
  return {Com_FormatString("the play time grew by %.3f s in frame %d, in %s, where %.3f s of game time passed", fGrown,
                           nFrame, ProcedureName(nProcedure).c_str(), fSeconds)};
}

}  // namespace FreePlay
