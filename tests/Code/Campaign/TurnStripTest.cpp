// The first battle as a player fights it by clicks: the hero slashes the fox.  On every frame the
// turn strip stands, before the blow and after it, each of its order numbers is read off the drawn
// frame; and the blow's damage rises before the experience it earned.
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/JumpString/XC_JumpStringManager.h"
#include "Code/Battle/Menu/FC_BattlePersonOrder.h"
#include "Code/Battle/Menu/XC_BattleExplain.h"
#include "Code/Battle/Menu/XC_BattleMenuMenager.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "tests/Code/Battle/JumpString/FloatingNumbers.h"
#include "tests/Code/Battle/Menu/OrderNumbers.h"
#include "tests/Code/Campaign/BattleClicks.h"
#include "tests/Code/Campaign/CampaignTest.h"
#include "tests/Code/Ui/DrawnTexts.h"

namespace {

using Campaign::BattleClicks;
using Campaign::kHero;

// The fox of the first battle, and the hero's slash.
constexpr int32_t kSlashedFox = 0x30001;
constexpr int32_t kHeroSlash = 1;
// Frames the strip is read on after the blow: it slides back once the action is over.
constexpr int kFramesAfterBlow = 25;

class TurnStripTest : public Campaign::Test {
protected:
  // Every frame: the frame drawn last is read where the strip stood on it and stands still; the
  // floating numbers drawn now are told by the frame they first show on.
  void Watch() {
    FC_BattlePersonOrder* pStrip = Strip();
    const bool bStands = m_pGame->bDraw && pStrip && pStrip->IsShow() && !pStrip->IsRunning();
    if (m_bStripStood && bStands) {
      ++(m_FirstDrawn.count("[FloatHP]") ? m_nReadAfterBlow : m_nReadBeforeBlow);
      for (const std::string& strFault : OrderNumbers::Faults(m_pGame->Device(), pStrip))
        m_Faults.emplace(strFault, m_pGame->nFrames - 1);
    }
    m_bStripStood = bStands;
    const std::vector<XC_Painter*> Painters = WidgetTest::DrawnPainters(m_pGame->GetModuleManager(), m_pGame->GetPainter());
    const std::vector<WidgetTest::DrawnText> Texts = WidgetTest::DrawnTexts(Painters, FloatingNumbers(g_pJumpStringManager));
    for (const WidgetTest::DrawnText& Text : Texts) {
      if (Text.NumberKind) m_FirstDrawn.emplace(*Text.NumberKind, m_pGame->nFrames);
    }
    if (!m_pGame->bDraw || !pStrip) return;
    const std::vector<WidgetTest::DrawnPicture> Pictures = WidgetTest::DrawnPictures(Painters);
    for (const std::string& strFault : WidgetTest::NumbersUnder(Texts, Pictures, pStrip))
      m_TopFaults.emplace("a floating number under the strip", strFault + ", on frame " + std::to_string(m_pGame->nFrames));
    for (const std::string& strFault : HelpBarOverStrip(Pictures, pStrip))
      m_TopFaults.emplace("the help bar over the strip", strFault + ", on frame " + std::to_string(m_pGame->nFrames));
  }
  // The help bar's picture over the strip's faces and markers, one line each.
  static std::vector<std::string> HelpBarOverStrip(const std::vector<WidgetTest::DrawnPicture>& Pictures,
                                                   FC_BattlePersonOrder* pStrip) {
    std::vector<std::string> Faults;
    XC_RenderAnimation* pHelp = g_pBattleMenuMenager->m_pBattleExplain->GetHelpObj();
    const auto itHelp = std::find_if(Pictures.begin(), Pictures.end(), [pHelp](const WidgetTest::DrawnPicture& Picture) {
      return Picture.pParent == pHelp->GetParent() && Picture.strName == WidgetTest::NameOf(pHelp);
    });
    if (itHelp == Pictures.end()) return Faults;
    for (const WidgetTest::DrawnPicture& Picture : Pictures) {
      if (WidgetTest::IsWithin(Picture.pParent, pStrip) && WidgetTest::Cover(itHelp->Drawn, Picture.Drawn))
        Faults.push_back("the help bar " + WidgetTest::Describe(itHelp->Drawn) + " covers " + Picture.strName + " " +
                         WidgetTest::Describe(Picture.Drawn));
    }
    return Faults;
  }
  // The hero slashes the fox set beside him, and the strip is read for a while after the blow; every
  // frame is drawn and watched from the hero's turn on.
  void SlashTheFox() {
    Campaign::Leg Steps = Campaign::LeadersFirstTurn(&m_Walk);
    BattleClicks Clicks(&m_Walk);
    m_Walk.Then(
        &Steps, "the fox beside the hero", [] { return true; },
        [&] {
          Clicks.SetBeside(kSlashedFox, kHero);
          Clicks.Unit(kHero)->GetControlPerson()->SetRAP(100000);
          m_pGame->bDraw = true;
          m_EachFrame = [this] { Watch(); };
        });
    Clicks.Skill(&Steps, kHeroSlash, kSlashedFox);
    m_Walk.Then(&Steps, "the strip read after the blow", [this] { return m_nReadAfterBlow >= kFramesAfterBlow; },
                [] {});
    Add(Steps);
    Run();
  }
  static FC_BattlePersonOrder* Strip() { return g_pBattleMenuMenager ? g_pBattleMenuMenager->m_pBattlePersonOrder : nullptr; }

  bool m_bStripStood = false;
  int m_nReadBeforeBlow = 0;
  int m_nReadAfterBlow = 0;
  // Each fault with the frame it was first seen on.
  std::map<std::string, int> m_Faults;
  // What covers the strip or stands under it: the first sight of each kind, told with its frame.
  std::map<std::string, std::string> m_TopFaults;
  // The frame each kind of floating number first showed on, by its script's name.
  std::map<std::string, int> m_FirstDrawn;
};

}  // namespace

TEST_F(TurnStripTest, EveryOrderNumberReadsBeforeAndAfterABlowAndTheDamageRisesBeforeTheExperience) {
  SlashTheFox();
  EXPECT_GT(m_nReadBeforeBlow, 0) << "frames the strip was read on before the blow";
  EXPECT_GE(m_nReadAfterBlow, kFramesAfterBlow) << "frames the strip was read on after the blow";
  for (const auto& [strFault, nFrame] : m_Faults) ADD_FAILURE() << strFault << ", first on frame " << nFrame;
  ASSERT_EQ(m_FirstDrawn.count("[FloatHP]"), 1u);
  ASSERT_EQ(m_FirstDrawn.count("[FloatExp]"), 1u);
  EXPECT_LT(m_FirstDrawn["[FloatHP]"], m_FirstDrawn["[FloatExp]"]) << "frame of the damage, of the experience";
}

TEST_F(TurnStripTest, NeitherTheHelpBarNorAFloatingNumberMeetsTheStrip) {
  SlashTheFox();
  EXPECT_GT(m_nReadBeforeBlow, 0) << "frames the strip was read on before the blow";
  for (const auto& [strKind, strFirst] : m_TopFaults) ADD_FAILURE() << strKind << ": " << strFirst;
}
