// The first battle's last blow, as a player may strike it with the camera brought close: the fox
// is the last enemy standing, weak beside the hero, and the player zooms in before the slash.  Its
// fall teaches the leader the thrust, and the words that tell it are read on every frame they are
// drawn: whole on the screen and below the turn strip.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/Menu/FC_BattlePersonOrder.h"
#include "Code/Battle/Menu/XC_BattleMenuMenager.h"
#include "Code/Battle/XC_BattleProcedure.h"
#include "Code/Battle/XC_BattleSceneController.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/XC_GameParameter.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Scene/XC_Scene.h"
#include "Platform/DirectInput/DirectInput.h"
#include "tests/Code/Campaign/BattleClicks.h"
#include "tests/Code/Campaign/CampaignTest.h"
#include "tests/Code/Ui/DrawnTexts.h"

namespace {

using Campaign::BattleClicks;
using Campaign::kHero;

constexpr int32_t kLastFox = 0x30001, kFallenTortoise = 0x30002;
constexpr int32_t kLeaderSlash = 1;
// Frames the zoom key is held: more than the way from the battle's distance to the nearest.
constexpr int kZoomFrames = 150;
// What the words end with (the game's own words after the skill's name).
constexpr const char* kLearned = " 習得";

class LearnedSkillTest : public Campaign::Test {
protected:
  // Every frame: the learned words drawn, against the screen and the strip's foot.
  void Watch() {
    const std::vector<XC_Painter*> Painters = WidgetTest::DrawnPainters(m_pGame->GetModuleManager(), nullptr);
    for (const WidgetTest::DrawnText& Text : WidgetTest::DrawnTexts(Painters)) {
      if (!Text.strText.ends_with(kLearned)) continue;
      ++m_nFramesRead;
      const WidgetTest::Box Screen{-400.0f, 300.0f, 400.0f, -300.0f};
      if (!WidgetTest::Inside(Text.Drawn, WidgetTest::Grown(Screen, WidgetTest::kTextSlack))) Tell("pass the screen's edge", Text);
      if (Text.Drawn.fTop > m_fStripFoot + WidgetTest::kTextSlack)
        Tell("reach above the strip's foot at " + std::to_string(static_cast<int>(m_fStripFoot)), Text);
    }
  }
  // The first frame of each fault is told.
  void Tell(const std::string& strFault, const WidgetTest::DrawnText& Text) {
    m_Faults.emplace(strFault, WidgetTest::Describe(Text) + " on frame " + std::to_string(m_pGame->nFrames));
  }
  // The lowest edge of the strip's faces and markers where it stands.
  static float StripFoot() {
    FC_BattlePersonOrder* pStrip = g_pBattleMenuMenager->m_pBattlePersonOrder;
    float fFoot = WidgetTest::PictureBox(pStrip->GetOrderActObj()).fBottom;
    fFoot = std::min(fFoot, WidgetTest::PictureBox(pStrip->GetOrderTargetObj()).fBottom);
    for (int i = 0; i < FC_BattlePersonOrder::kSlotCount; ++i)
      fFoot = std::min(fFoot, WidgetTest::PictureBox(pStrip->GetPortraitObj(i)).fBottom);
    return fFoot;
  }
  static float CameraDistance() { return g_pBattleSceneObj->GetWorldCameraMan()->GetCurrentCameraData()->fDistance; }

  float m_fStripFoot = 0.0f;
  int m_nFramesRead = 0;
  // Each fault with the words and the frame it was first seen on.
  std::map<std::string, std::string> m_Faults;
};

}  // namespace

TEST_F(LearnedSkillTest, TheLearnedWordsStandOnTheScreenBelowTheStripWithTheCameraClose) {
  Campaign::Leg Steps = Campaign::LeadersFirstTurn(&m_Walk);
  BattleClicks Clicks(&m_Walk);
  m_Walk.Then(
      &Steps, "the tortoise fallen, the fox weak beside the hero", [] { return true; },
      [&] {
        m_fStripFoot = StripFoot();
        XC_GamePerson* pTortoise = Clicks.Unit(kFallenTortoise);
        pTortoise->GetControlPerson()->SetHP(0);
        pTortoise->GetControlPerson()->SetLifeState(1);
        ASSERT_EQ(pTortoise->UpdateLifeState(), S_OK);
        Clicks.SetBeside(kLastFox, kHero);
        Clicks.Unit(kLastFox)->GetControlPerson()->SetHP(1);
        WindowTestSupport::DirectInputKey(DIK_SUBTRACT, true);
      });
  m_Walk.Then(&Steps, "the zoom key let go", m_Walk.FramesLater(kZoomFrames),
              [] { WindowTestSupport::DirectInputKey(DIK_SUBTRACT, false); });
  m_Walk.Then(
      &Steps, "the camera at its nearest",
      [] { return CameraDistance() < g_GameParameter.Battle.fCameraZoomMin + 0.05f; },
      [this] { m_EachFrame = [this] { Watch(); }; });
  Clicks.Skill(&Steps, kLeaderSlash, kLastFox);
  // The victory's word shows once every show of the battle is over.
  m_Walk.Then(&Steps, "the victory", [&Clicks] {
    const XC_BattleProcedure* pBattle = Clicks.Battle();
    return pBattle && pBattle->GetState() == XC_BattleProcedure::BS_BattleEnd && pBattle->GetStateStep() > 0;
  }, [] {});
  Add(Steps);
  Run();
  EXPECT_GT(m_nFramesRead, 60) << "frames the learned words were read on";
  for (const auto& [strFault, strFirst] : m_Faults) ADD_FAILURE() << "the learned words " << strFault << ": " << strFirst;
}
