// The campaign walk read as a player meets it: no text covers another or is cut by the screen's
// edge or by the edge of a picture beside it, read whenever the texts have stood still a few
// frames; no floating number covers another of its blow over its unit, nor the battle's finish
// word, none is cut by the screen's edge or lies under a window or a menu drawn over it, none
// lies over another number, of any blow or unit, ring or not, or over other words (a menu's
// labels) without a ring round its strokes that keeps it readable, and none that a round's start
// floats runs into another or into the screens' boxes; and no state icon stands off its unit's
// panel, read on every frame; and on every screen the walk comes
// to (the procedure in front, the screen on top of it, the title's state and, in a battle, the
// state of the player's turn) once the walk has held it until its opening works have played and
// drawn it.  Where GAME_PICTURE_FOLDER names a folder, the picture of each such screen is saved
// there; tools/make_readme_pictures.sh keeps a few for the README.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <typeinfo>
#include <utility>

#include "Code/Battle/BattleController/XC_BattleControllerPlayer.h"
#include "Code/Battle/XC_BattleProcedure.h"
#include "Code/Begin/XC_BeginProcedure.h"
#include "GameProgram/D3DCommon/XF_D3DCommon.h"
#include "GameProgram/Module/XC_ModuleBase.h"
#include "GameProgram/Module/XC_ModuleManager.h"
#include "tests/Code/Battle/JumpString/FloatingNumbers.h"
#include "tests/Code/Battle/Menu/StateMarks.h"
#include "tests/Code/Campaign/BattleClicks.h"
#include "tests/Code/Campaign/CampaignTest.h"
#include "tests/Code/Ui/DrawnTexts.h"

namespace {

// Frames a new screen is held in front before its picture is taken.
constexpr int kSettleFrames = 30;
// Frames the texts stay where they are before they are read: a sliding panel or a rising number
// is read once it stands.
constexpr int kStillFrames = 10;

bool SameTexts(const std::vector<WidgetTest::DrawnText>& A, const std::vector<WidgetTest::DrawnText>& B) {
  return std::equal(A.begin(), A.end(), B.begin(), B.end(),
                    [](const WidgetTest::DrawnText& a, const WidgetTest::DrawnText& b) {
                      return a.strText == b.strText && a.Drawn.fLeft == b.Drawn.fLeft && a.Drawn.fTop == b.Drawn.fTop &&
                             a.Drawn.fRight == b.Drawn.fRight && a.Drawn.fBottom == b.Drawn.fBottom;
                    });
}

// A class's name without the length the compiler writes before it.
std::string ClassName(const std::type_info& Type) {
  std::string strName = Type.name();
  while (!strName.empty() && std::isdigit(static_cast<unsigned char>(strName.front()))) strName.erase(0, 1);
  return strName;
}

class PicturesTest : public Campaign::Test {
protected:
  // The screen in front: the procedure, the top module, the title's state and the state of the
  // player's turn.
  std::string ScreenName() {
    std::string strName = m_pGame->GetProcedure() ? ClassName(typeid(*m_pGame->GetProcedure())) : "none";
    const XC_ModuleBase* pTop = m_pGame->GetModuleManager()->GetTopModule();
    if (pTop && static_cast<const void*>(pTop) != m_pGame->GetProcedure()) strName += "-" + ClassName(typeid(*pTop));
    if (const XC_BeginProcedure* pTitle = m_pGame->Procedure<XC_BeginProcedure>()) {
      strName += "-state" + std::to_string(pTitle->GetState());
    }
    const XC_BattleControllerPlayer* pPlayer = Campaign::BattleClicks(&m_Walk).Player();
    if (pPlayer) strName += "-turn" + std::to_string(pPlayer->GetState());
    return strName;
  }

  // The battle shows its finish (the victory or defeat word) over the field.
  bool IsFinishShowing() {
    const XC_BattleProcedure* pBattle = m_pGame->Procedure<XC_BattleProcedure>();
    return pBattle && pBattle->GetState() == XC_BattleProcedure::BS_BattleEnd && pBattle->GetStateStep() > 0;
  }

  // The walk's steps wait while a new screen is held.
  void HoldOnNewScreens() {
    for (SampleGame::XS_Step& Step : m_pGame->Steps) {
      Step.Ready = [this, Ready = Step.Ready] { return m_nHeld == 0 && Ready(); };
    }
  }

  // Called every frame: the texts are read once they stand still; a new screen is held, drawn and
  // saved.
  void EachFrame() {
    Watch();
    if (m_nHeld > 0 && --m_nHeld == 1) {
      m_bWalkDraws = m_pGame->bDraw;
      m_pGame->bDraw = true;
    } else if (m_nHeld == 0 && m_bTaking) {
      m_bTaking = false;
      // A step that reads the picture drew frames itself; it keeps doing so.
      m_pGame->bDraw = m_bWalkDraws;
      Read();
    }
    const std::string strScreen = ScreenName();
    if (m_bTaking || strScreen == m_strScreen) return;
    m_strScreen = strScreen;
    if (!m_Taken.insert(strScreen).second) return;
    m_nHeld = kSettleFrames;
    m_bTaking = true;
  }

  // Each fault is told once, with the screen it was first seen on.
  void Watch() {
    const std::vector<XC_Painter*> Painters = WidgetTest::DrawnPainters(m_pGame->GetModuleManager(), m_pGame->GetPainter());
    const WidgetTest::NumberKinds Numbers = FloatingNumbers(g_pJumpStringManager);
    std::vector<WidgetTest::DrawnText> Texts = WidgetTest::DrawnTexts(Painters, Numbers);
    WatchNumbers(Texts);
    // What the game's own painter draws last over the screens (the pointer, a talk) is left out:
    // the pointer is the player's to move off a number, and a talk holds the battle still.
    const std::vector<XC_Painter*> Screens = WidgetTest::DrawnPainters(m_pGame->GetModuleManager(), nullptr);
    const std::vector<WidgetTest::DrawnText> OnScreens = WidgetTest::DrawnTexts(Screens, Numbers);
    const std::vector<WidgetTest::DrawnPicture> Pictures = WidgetTest::DrawnPictures(Screens);
    Tell(WidgetTest::NumbersNotWhole(OnScreens, Pictures));
    if (!Numbers.empty()) {
      if (!m_Outline) m_Outline = NumbersOutline();
      Tell(WidgetTest::NumbersNotReadable(OnScreens, WidgetTest::LabelPictures(Pictures, m_LabelNames), *m_Outline));
      Tell(WidgetTest::NumbersRunInto(OnScreens, Pictures, [this](const WidgetTest::DrawnText& Number) {
        return m_RoundNumbers.contains(Number.pParent);
      }));
    }
    Tell(StateMarks::Faults(Painters));
    m_nStill = SameTexts(Texts, m_LastTexts) ? m_nStill + 1 : 0;
    m_LastTexts = std::move(Texts);
    if (m_nStill == kStillFrames) CheckTexts(m_LastTexts);
  }
  // The numbers of one blow over one unit stand clear of one another; numbers of other blows may
  // cross them, each rising as its blow lands.  While the finish shows, every number stands clear
  // of its words.  A number's blow is the frame it was first drawn on; its unit, where its script
  // stands.  The numbers of a round's start are those begun on the frame the battle starts its
  // round on (the frame after the one that ended with the battle waiting to start it).
  void WatchNumbers(const std::vector<WidgetTest::DrawnText>& Texts) {
    ++m_nFrame;
    const bool bRoundStarted = m_bRoundStartNext;
    const XC_BattleProcedure* pBattle = m_pGame->Procedure<XC_BattleProcedure>();
    m_bRoundStartNext = pBattle && pBattle->GetState() == XC_BattleProcedure::BS_RoundStart;
    std::map<const XC_RenderNode*, int> Blows;
    std::map<std::pair<int, std::tuple<float, float, float>>, std::vector<WidgetTest::DrawnText>> OneBlow;
    std::vector<WidgetTest::DrawnText> Words;
    std::set<const XC_RenderNode*> RoundNumbers;
    for (const WidgetTest::DrawnText& Text : Texts) {
      if (!Text.NumberKind) {
        Words.push_back(Text);
        continue;
      }
      const auto Known = m_Blows.find(Text.pParent);
      const int nBlow = Known == m_Blows.end() ? m_nFrame : Known->second;
      Blows[Text.pParent] = nBlow;
      if (Known == m_Blows.end() && bRoundStarted) RoundNumbers.insert(Text.pParent);
      const D3DXVECTOR3 vUnit = Text.pParent->GetPosition();
      OneBlow[{nBlow, {vUnit.x, vUnit.y, vUnit.z}}].push_back(Text);
    }
    m_Blows = std::move(Blows);
    std::erase_if(m_RoundNumbers, [this](const XC_RenderNode* pNumber) { return !m_Blows.contains(pNumber); });
    m_RoundNumbers.insert(RoundNumbers.begin(), RoundNumbers.end());
    for (const auto& Blow : OneBlow) Tell(WidgetTest::NumberFaults(Blow.second, WidgetTest::ENumbersClearOf::Numbers));
    if (!IsFinishShowing()) return;
    for (const auto& Blow : OneBlow) {
      for (const WidgetTest::DrawnText& Number : Blow.second) {
        std::vector<WidgetTest::DrawnText> Over = Words;
        Over.push_back(Number);
        Tell(WidgetTest::NumberFaults(Over, WidgetTest::ENumbersClearOf::Texts));
      }
    }
  }
  void CheckTexts(const std::vector<WidgetTest::DrawnText>& Texts) {
    Tell(WidgetTest::TextFaults(Texts));
    const std::vector<XC_Painter*> Painters = WidgetTest::DrawnPainters(m_pGame->GetModuleManager(), m_pGame->GetPainter());
    Tell(WidgetTest::EdgeFaults(Texts, WidgetTest::DrawnPictures(Painters)));
  }
  // A fault of a moving number is told on the first frame of the frames in a row it lasts: its
  // boxes change every frame.
  void Tell(const std::vector<std::string>& Faults) {
    static const std::regex Boxes(R"(\(-?\d+, -?\d+\) - \(-?\d+, -?\d+\))");
    for (const std::string& strFault : Faults) {
      const std::string strKind = std::regex_replace(strFault, Boxes, "");
      const auto Last = m_LastFrames.find(strKind);
      const bool bLasting = Last != m_LastFrames.end() && Last->second == m_nFrame - 1;
      m_LastFrames[strKind] = m_nFrame;
      if (m_Faults.insert(strFault).second && !bLasting)
        ADD_FAILURE() << "frame " << m_nFrame << ", " << ScreenName() << ": " << strFault;
    }
  }

  // The held screen's texts are read as drawn, still or not; its picture is saved where a folder
  // is named.
  void Read() {
    CheckTexts(m_LastTexts);
    const char* szFolder = std::getenv("GAME_PICTURE_FOLDER");
    if (!szFolder) return;
    const std::string strPath =
        std::string(szFolder) + "/" + std::to_string(m_Taken.size()) + "-" + m_strScreen + ".bmp";
    EXPECT_EQ(XF_SaveBackBufferToFile(m_pGame->Device(), strPath.c_str(), D3DFMT_R8G8B8, -1, -1), S_OK) << strPath;
  }

  std::vector<WidgetTest::DrawnText> m_LastTexts;
  int m_nStill = 0;
  // The blow of each number drawn last frame, by the node its script stands at.
  std::map<const XC_RenderNode*, int> m_Blows;
  // The numbers of a round's start still drawn, and whether the next frame starts a round.
  std::set<const XC_RenderNode*> m_RoundNumbers;
  bool m_bRoundStartNext = false;
  // The pictures that carry words, and the ring the numbers' pictures draw round their strokes.
  const std::set<std::string> m_LabelNames =
      WidgetTest::LabelNames(TestSupport::ReadFile(TestSupport::FixturePath("../../tools/button_labels.txt")));
  std::optional<WidgetTest::NumberOutline> m_Outline;
  int m_nFrame = 0;
  std::set<std::string> m_Faults;
  // The last frame each fault was found on, its boxes left out.
  std::map<std::string, int> m_LastFrames;
  std::string m_strScreen;
  int m_nHeld = 0;
  bool m_bTaking = false;
  bool m_bWalkDraws = false;
  std::set<std::string> m_Taken;
};

}  // namespace

TEST_F(PicturesTest, EveryScreenOfTheWalkShowsItsTextsClearOfOneAnotherAndOnTheScreen) {
  m_EachFrame = [this] { EachFrame(); };
  Add(Campaign::NewGameLeg(&m_Walk, 0));
  Add(Campaign::PlayThrough(&m_Walk));
  HoldOnNewScreens();
  Run(60000);
  EXPECT_FALSE(m_Taken.empty());
}
