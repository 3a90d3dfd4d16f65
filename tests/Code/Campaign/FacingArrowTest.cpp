// The facing arrows as a player sees them: the hero waits with the fox beside him, and the arrow
// that points at the fox is read off the drawn frame at its middle, where the fox's figure stands.
#include <limits>

#include "Code/Battle/BattleController/XC_BattleControllerPlayer.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/XC_BattleProcedure.h"
#include "Code/Battle/XC_BattleSceneController.h"
#include "tests/Code/Battle/BattleTestProcedure.h"
#include "tests/Code/Campaign/BattleClicks.h"
#include "tests/Code/Campaign/CampaignTest.h"

namespace {

using Campaign::BattleClicks;
using Campaign::kHero;

constexpr int32_t kFoxBeside = 0x30001;
// Frames the arrows have stood before they are read: they fade to their colour in a tenth of a second.
constexpr int kArrowSettleFrames = 10;
// The least red and green of an arrow's middle: white at its dim alpha over anything, or its lit yellow.
constexpr DWORD kArrowLeast = 160;

class FacingArrowTest : public Campaign::Test {
protected:
  // The arrow whose middle lies nearest the unit's place.
  static XC_RenderingObject* ArrowToward(XC_BattleProcedure* pBattle, XC_GamePerson* pUnit) {
    XC_RenderNode::UpdateDirtyNodes();
    XC_RenderingObject* pNearest = nullptr;
    float fNearest = std::numeric_limits<float>::max();
    for (XC_ScriptSet& Arrow : pBattle->GetBattleSceneController()->m_DirectionArrowScript) {
      XC_RenderingObject* pArrow = Arrow.GetScript(0)->GetRenderObjManager()->FindRenderingObject("Arrow");
      const D3DXVECTOR3 vApart = *pArrow->GetWorldPositionPtr() - *pUnit->GetWorldPositionPtr();
      const float fApart = vApart.x * vApart.x + vApart.z * vApart.z;
      if (fApart < fNearest) fNearest = fApart, pNearest = pArrow;
    }
    return pNearest;
  }
};

}  // namespace

TEST_F(FacingArrowTest, TheArrowTowardAUnitBesideIsDrawnOverItsFigure) {
  Campaign::Leg Steps = Campaign::LeadersFirstTurn(&m_Walk);
  BattleClicks Clicks(&m_Walk);
  m_Walk.Then(&Steps, "the fox beside the hero", [] { return true; }, [&] {
    Clicks.SetBeside(kFoxBeside, kHero);
    m_pGame->bDraw = true;
  });
  Clicks.Command(&Steps, PC_CommandWait);
  int nWaitFrames = 0;
  m_Walk.Then(&Steps, "the arrows stood", [&] {
    const XC_BattleControllerPlayer* pPlayer = Clicks.Player();
    nWaitFrames = pPlayer && pPlayer->GetState() == PCS_Wait ? nWaitFrames + 1 : 0;
    return nWaitFrames > kArrowSettleFrames;
  }, [&] {
    XC_GamePerson* pFox = Clicks.Unit(kFoxBeside);
    const POINT Middle = ScreenOf(*ArrowToward(Clicks.Battle(), pFox)->GetWorldPositionPtr());
    const DWORD dwPixel = m_pGame->Pixel(static_cast<UINT>(Middle.x), static_cast<UINT>(Middle.y));
    EXPECT_TRUE(((dwPixel >> 16) & 0xFF) >= kArrowLeast && ((dwPixel >> 8) & 0xFF) >= kArrowLeast)
        << "the middle of the arrow toward the fox, at (" << Middle.x << ", " << Middle.y << "), shows " << std::hex
        << (dwPixel & 0xFFFFFF);
  });
  Add(Steps);
  Run();
  EXPECT_GT(nWaitFrames, kArrowSettleFrames) << "frames the arrows stood";
}
