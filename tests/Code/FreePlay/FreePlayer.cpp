#include "tests/Code/FreePlay/FreePlayer.h"

#include <algorithm>

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Data/XC_DataMap.h"
#include "Code/DialogueScript/XC_DialogueController.h"
#include "Code/Map/XC_MapProcedure.h"
#include "GameProgram/Module/XC_ModuleManager.h"
#include "GameProgram/Module/XC_RenderModule.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "Platform/DirectInput/DirectInput.h"
#include "tests/Code/Battle/BattleTestProcedure.h"
#include "tests/Code/Ui/PointerFixture.h"

namespace FreePlay {

namespace {

// Where a figure is clicked, above its feet.
constexpr float kUnitHeight = 0.3f;
// A text is clicked a little right of and below its first character's corner.
constexpr float kTextInsetX = 16.0f, kTextInsetY = 8.0f;
// The keys a player may press anywhere; the ship's keys among them.
constexpr DWORD kKeys[] = {DIK_ESCAPE, DIK_RETURN, DIK_TAB, DIK_F1, DIK_SPACE, DIK_1, DIK_2, DIK_3, DIK_4,
                           DIK_5,      DIK_9,      DIK_W,   DIK_A,  DIK_S,     DIK_D, DIK_R, DIK_F};

// What the player may do next, by its weight: moving on comes first, every kind comes often.
enum XE_Action {
  AC_Click,
  AC_QuickClick,
  AC_RightClick,
  AC_DoubleClick,
  AC_ClickNowhere,
  AC_ClickAgain,
  AC_Key,
  AC_Hurry,
  AC_Pause,
  AC_Wheel,
  AC_Steer,
  AC_Count
};
constexpr double kWeights[AC_Count] = {34, 12, 8, 4, 4, 8, 12, 3, 8, 2, 0};
// Steering toward a place, while the map is in front.
constexpr double kSteerWeight = 25;

// In ten looks, how many go to what has just opened.
constexpr int kNewFirst = 6;
// In a hundred choices of the purposeful hand, how many are followed by a stretch of the erratic one.
constexpr int kErraticShare = 8;

// A talk is drawn by the game over every screen and takes the input while it plays.
bool Talking() { return g_pDialogueController && g_pDialogueController->IsRunning(); }

// The world map in front and listening: under a talk it hears no helm, and a ship steered there
// would hold the hand for its whole voyage while the talk waits for a click.
bool MapAtTheHelm(XC_MapProcedure* pMap) { return pMap && pMap->IsTop() && !Talking(); }

bool OnScreen(float fX, float fY) { return std::fabs(fX) < 400.0f && std::fabs(fY) < 300.0f; }

// Each row of a text, by its first word: a greeting's options are rows of one text.
void AddRows(XC_RenderString* pText, std::vector<FreePlayer::XS_Point>* pPoints) {
  const D3DXVECTOR3 vOrigin = *pText->GetWorldPositionPtr();
  float fLastRow = 1e9f;
  for (DWORD i = 0; i < pText->GetWordCount(); ++i) {
    const XC_RenderString::XC_RenderWord* pWord = pText->GetRenderWord(i);
    if (!pWord || std::fabs(pWord->m_vPosition.y - fLastRow) < 1.0f) continue;
    fLastRow = pWord->m_vPosition.y;
    const D3DXVECTOR3 vAt = vOrigin + pWord->m_vPosition + D3DXVECTOR3(kTextInsetX, -kTextInsetY, 0.0f);
    if (OnScreen(vAt.x, vAt.y)) pPoints->push_back({vAt.x, vAt.y});
  }
}

}  // namespace

void FreePlayer::Play() {
  ++m_nFrame;
  m_Errands.Watch();
  if (m_nSteerTo >= 0 && Steering()) return;
  while (!m_Due.empty() && m_Due.begin()->first <= m_nFrame) {
    const std::function<void()> Act = m_Due.begin()->second;
    m_Due.erase(m_Due.begin());
    Act();
  }
  if (!m_Due.empty()) return;
  if (m_nFrame >= m_nErraticUntil) {
    const size_t nSteps = m_pGame->Steps.size();
    if (m_Hand.Play() || m_Errands.Play()) {
      if (m_pGame->Steps.size() > nSteps && Between(0, 99) < kErraticShare) m_nErraticUntil = m_nFrame + Between(20, 200);
      return;
    }
  }
  Choose();
}

std::map<std::string, int> FreePlayer::Choices() const {
  std::map<std::string, int> All = m_Hand.Choices();
  for (const auto& [strKind, nCount] : m_Errands.Choices()) All["errand, " + strKind] += nCount;
  return All;
}

void FreePlayer::LetGo() {
  for (const DWORD dwKey : m_HeldKeys) WindowTestSupport::DirectInputKey(dwKey, false);
  for (const int nButton : m_HeldButtons) Button(nButton, false);
  m_HeldKeys.clear();
  m_HeldButtons.clear();
  m_Helm.LetGo();
  m_Due.clear();
  m_nSteerTo = -1;
}

void FreePlayer::Choose() {
  double Weights[AC_Count];
  std::copy(std::begin(kWeights), std::end(kWeights), Weights);
  XC_MapProcedure* pMap = m_pGame->Procedure<XC_MapProcedure>();
  if (MapAtTheHelm(pMap) && g_pDataMap && g_pDataMap->GetPlaceCount() > 0) Weights[AC_Steer] = kSteerWeight;
  std::discrete_distribution<int> Kind(std::begin(Weights), std::end(Weights));
  switch (Kind(m_Random)) {
    case AC_Click:
      Count("click");
      ClickSoon(AnyTarget(), WindowTestSupport::kLeftButton, Between(1, 3));
      break;
    case AC_QuickClick:
      Count("one-frame click");
      ClickInOneFrame(AnyTarget(), WindowTestSupport::kLeftButton);
      break;
    case AC_RightClick:
      Count("right click");
      if (Between(0, 1)) {
        ClickInOneFrame(AnyTarget(), WindowTestSupport::kRightButton);
      } else {
        ClickSoon(AnyTarget(), WindowTestSupport::kRightButton, 1);
      }
      break;
    case AC_DoubleClick: {
      Count("double click");
      const XS_Point At = AnyTarget();
      ClickInOneFrame(At, WindowTestSupport::kLeftButton);
      Later(Between(2, 4), [this] {
        Button(WindowTestSupport::kLeftButton, true, 2);
        Button(WindowTestSupport::kLeftButton, false, 2);
      });
      break;
    }
    case AC_ClickNowhere:
      Count("click on nothing");
      ClickSoon(Nowhere(), WindowTestSupport::kLeftButton, 1);
      break;
    case AC_ClickAgain:
      // Where the pointer already is, as a hand clicks again without moving, at once or after a look.
      Count("click in place");
      Later(Between(0, 1) ? Between(0, 1) : Between(2, 40), [this] {
        Button(WindowTestSupport::kLeftButton, true);
        Button(WindowTestSupport::kLeftButton, false);
      });
      break;
    case AC_Key:
      Count("key");
      PressKey(kKeys[Between(0, static_cast<int>(std::size(kKeys)) - 1)], Between(1, 4));
      break;
    case AC_Hurry:
      Count("ctrl held");
      PressKey(DIK_LCONTROL, Between(20, 80));
      break;
    case AC_Pause:
      Count("pause");
      Later(Between(1, 40), [] {});
      break;
    case AC_Wheel:
      Count("wheel");
      WindowTestSupport::Wheel(Between(0, 1) ? 1 : -1);
      Later(1, [] {});
      break;
    case AC_Steer:
      Count("helm");
      m_nSteerTo = g_pDataMap->GetPlace(Between(0, g_pDataMap->GetPlaceCount() - 1))->nID;
      m_nSteerUntil = m_nFrame + Between(200, 1500);
      break;
  }
}

std::vector<FreePlayer::XS_Point> FreePlayer::Targets() {
  std::vector<XS_Point> Points;
  XC_RenderNode::UpdateDirtyNodes();
  XC_ModuleBase* pTop = g_pGame->GetModuleManager()->GetTopModule();
  auto* pScreen = dynamic_cast<XC_RenderModule*>(pTop);
  if (!pScreen) pScreen = m_pGame->GetProcedure();
  if (!pScreen) return Points;
  // While a talk plays its rows (a question's options among them) are what there is to click.
  XC_Painter* pPainter = Talking() ? m_pGame->GetPainter() : pScreen->GetPainter();
  pPainter->ForEachRenderObj([&Points](XC_RenderingObject* pObject) {
    if (!pObject->IsShow()) return;
    D3DXVECTOR3 vAt = *pObject->GetWorldPositionPtr();
    if (pObject->GetCoordinateSystem() == CS_World) {
      if (!g_pGame->GetProcedure()) return;
      if (dynamic_cast<XC_GamePerson*>(pObject)) vAt.y += kUnitHeight;
      const POINT Pixel = ScreenOf(vAt);
      vAt = D3DXVECTOR3(static_cast<float>(Pixel.x) - 400.0f, 300.0f - static_cast<float>(Pixel.y), 0.0f);
    } else if (auto* pPicture = dynamic_cast<XC_RenderAnimation*>(pObject)) {
      const WidgetTest::Point Centre = WidgetTest::CentreOfPicture(pPicture);
      vAt = D3DXVECTOR3(Centre.fX, Centre.fY, 0.0f);
    } else if (auto* pText = dynamic_cast<XC_RenderString*>(pObject)) {
      AddRows(pText, &Points);
      return;
    }
    if (OnScreen(vAt.x, vAt.y)) Points.push_back({vAt.x, vAt.y});
  });
  // The battle's floors, which the scene draws as one.
  XC_Floorer* pFloorer = g_pPersonManager ? g_pPersonManager->GetFloorer() : nullptr;
  if (pFloorer && g_pSceneFunctionObj && pFloorer->GetFloorsCount() > 0 && pTop == m_pGame->GetProcedure()) {
    for (int i = 0; i < 8; ++i) {
      D3DXVECTOR3 vCell;
      g_pSceneFunctionObj->GetFloorPosition(&vCell, static_cast<LONG>(m_Random() % pFloorer->GetFloorsCount()));
      const POINT Pixel = ScreenOf(vCell);
      const XS_Point At{static_cast<float>(Pixel.x) - 400.0f, 300.0f - static_cast<float>(Pixel.y)};
      if (OnScreen(At.fX, At.fY)) Points.push_back(At);
    }
  }
  return Points;
}

// What has just opened (a menu, a list, a question) draws the eye first: moving on goes through it.
FreePlayer::XS_Point FreePlayer::AnyTarget() {
  const std::vector<XS_Point> Points = Targets();
  std::vector<XS_Point> New;
  for (const XS_Point& Point : Points) {
    const bool bSeen = std::any_of(m_Seen.begin(), m_Seen.end(), [&Point](const XS_Point& Old) {
      return std::fabs(Old.fX - Point.fX) < 1.0f && std::fabs(Old.fY - Point.fY) < 1.0f;
    });
    if (!bSeen) New.push_back(Point);
  }
  m_Seen = Points;
  const std::vector<XS_Point>& From = !New.empty() && Between(0, 9) < kNewFirst ? New : Points;
  if (From.empty()) return Nowhere();
  // A few pixels either way: a hand never lands on the middle twice.
  const XS_Point At = From[static_cast<size_t>(Between(0, static_cast<int>(From.size()) - 1))];
  return {At.fX + static_cast<float>(Between(-6, 6)), At.fY + static_cast<float>(Between(-4, 4))};
}

FreePlayer::XS_Point FreePlayer::Nowhere() {
  return {static_cast<float>(Between(-390, 390)), static_cast<float>(Between(-290, 290))};
}

int FreePlayer::Between(int nLow, int nHigh) { return std::uniform_int_distribution<int>(nLow, nHigh)(m_Random); }

void FreePlayer::Later(int nFrames, std::function<void()> Act) { m_Due.emplace(m_nFrame + nFrames, std::move(Act)); }

void FreePlayer::ClickSoon(XS_Point At, int nButton, int nFramesHeld) {
  PointAt(At);
  Later(1, [this, nButton] {
    Button(nButton, true);
    m_HeldButtons.push_back(nButton);
  });
  Later(1 + nFramesHeld, [this, nButton] {
    Button(nButton, false);
    m_HeldButtons.erase(std::find(m_HeldButtons.begin(), m_HeldButtons.end(), nButton));
  });
}

void FreePlayer::ClickInOneFrame(XS_Point At, int nButton) {
  PointAt(At);
  Later(1, [this, nButton] {
    Button(nButton, true);
    Button(nButton, false);
  });
}

void FreePlayer::Button(int nButton, bool bDown, int nClicks) {
  const POINT At = m_pGame->PointerAt();
  WindowTestSupport::Button(nButton, bDown, At.x, At.y, nClicks);
}

void FreePlayer::PressKey(DWORD dwKey, int nFramesHeld) {
  WindowTestSupport::DirectInputKey(dwKey, true);
  m_HeldKeys.push_back(dwKey);
  Later(nFramesHeld, [this, dwKey] {
    WindowTestSupport::DirectInputKey(dwKey, false);
    m_HeldKeys.erase(std::find(m_HeldKeys.begin(), m_HeldKeys.end(), dwKey));
  });
}

bool FreePlayer::Steering() {
  const bool bThere = m_Helm.SteerTo(m_nSteerTo);
  XC_MapProcedure* pMap = m_pGame->Procedure<XC_MapProcedure>();
  if (!bThere && m_nFrame < m_nSteerUntil && MapAtTheHelm(pMap)) return true;
  m_Helm.LetGo();
  m_nSteerTo = -1;
  return false;
}

}  // namespace FreePlay
