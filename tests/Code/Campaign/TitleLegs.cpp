#include "Code/Begin/XC_BeginProcedure.h"
#include "tests/Code/Campaign/CampaignWalk.h"

namespace Campaign {

namespace {

using Begin = XC_BeginProcedure;

// The title's buttons stand in one column, 50 pixels apart, from 340 pixels down.
float ButtonY(int nIndex) { return 340.0f + 50.0f * static_cast<float>(nIndex); }

std::function<bool()> TitleIn(Walk* pWalk, LONG nState) {
  return [pWalk, nState] {
    const Begin* pTitle = pWalk->GetGame()->Procedure<Begin>();
    return pTitle && pTitle->GetState() == nState;
  };
}

// The pointer comes from the side each time: a button is pressed only once it has been pointed at.
void Press(Walk* pWalk, int nIndex) {
  static float s_fSide = 4.0f;
  s_fSide = -s_fSide;
  pWalk->GetGame()->MoveCursorTo(400.0f + s_fSide, ButtonY(nIndex));
  pWalk->GetGame()->Click(WindowTestSupport::kLeftButton);
}

}  // namespace

Leg NewGameLeg(Walk* pWalk, int nLevel) {
  Leg Steps;
  pWalk->Then(&Steps, "the intro", TitleIn(pWalk, Begin::BS_Intro), [pWalk] { pWalk->GetGame()->RightClick(); });
  pWalk->Then(&Steps, "the main buttons", TitleIn(pWalk, Begin::BS_MainMenu), [pWalk] { Press(pWalk, 0); });
  pWalk->Then(&Steps, "the level buttons", TitleIn(pWalk, Begin::BS_LevelMenu), [pWalk, nLevel] { Press(pWalk, nLevel); });
  return Steps;
}

Leg LoadLeg(Walk*) { return {}; }

}  // namespace Campaign
