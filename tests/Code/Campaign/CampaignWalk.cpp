/*
 * Runs the sample game for campaign walks and turns widget positions into mouse clicks. Game swaps
 * in flat battles when asked, keeps a description of the game after each record load, and checks
 * each loading picture against the first picture of its page. Walk builds steps whose actions
 * record the frame they ran in. FramesLater and InProcedure compare against that frame, so each
 * wait counts from the last action.
 */
#include "tests/Code/Campaign/CampaignWalk.h"

#include "Code/Begin/XC_BeginProcedure.h"
#include "Code/RecordModule/XC_RecordModule.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/Ui/XC_WelcomeOption.h"
#include "GameProgram/Common/Com_Function.h"
#include "tests/Code/Ui/DrawnTexts.h"
#include "tests/Code/Ui/PointerFixture.h"

namespace Campaign {

// Only battle and dialogue-battle procedures are replaced, and only while bFlatBattles is set.
// Each replaced ID is recorded in Asked, and the device is handed to the flat procedure before it
// is built.
HRESULT Game::NewProcedure(LONG nID, XC_GameProcedure** ppProcedure) {
  if (!bFlatBattles || (nID != GP_Battle && nID != GP_DialogueBattle)) return SampleGame::Game::NewProcedure(nID, ppProcedure);
  Asked.push_back(nID);
  GameFixture::FlatProcedure::s_pDevice = Device();
  *ppProcedure = new GameFixture::FlatProcedure(nID);
  return S_OK;
}

LRESULT Game::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  const LRESULT lResult = SampleGame::Game::MsgProc(hWnd, uMsg, wParam, lParam);
  // Read after the base handler has run, so the description shows the loaded record's state.
  if (uMsg == XM_LOAD_RECORD) strLoaded = DescribeGame();
  return lResult;
}

namespace {

constexpr LONG kScreenWidth = 800, kScreenHeight = 600;

// The pixels that differ between two pictures of the screen: how many, and the first; empty when
// none.
std::string Changes(const std::vector<DWORD>& Before, const std::vector<DWORD>& After) {
  // Both pictures must hold at least 800×600 pixels, row by row; pixel (5, 2) is at index 2×800+5
  // = 1605.
  int nChanged = 0;
  std::string strFirst;
  for (LONG y = 0; y < kScreenHeight; ++y) {
    for (LONG x = 0; x < kScreenWidth; ++x) {
      if (Before[y * kScreenWidth + x] == After[y * kScreenWidth + x]) continue;
      // The post-increment is zero only on the first change, so only the first position is kept.
      if (nChanged++ == 0) strFirst = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  }
  return nChanged == 0 ? "" : std::to_string(nChanged) + " pixels, the first at " + strFirst;
}

}  // namespace

HRESULT Game::RenderNowLonging() {
  if (!bReadLoadings) return SampleGame::Game::RenderNowLonging();
  const HRESULT hr = SampleGame::Game::RenderNowLonging();
  const RECT Screen{0, 0, kScreenWidth, kScreenHeight};
  std::vector<DWORD> Drawn(kScreenWidth * kScreenHeight);
  // If the read-back fails, the base result is returned with no checks.
  if (!D3D9TestHooks::ReadBackBuffer(Device(), Screen, Drawn.data())) return hr;
  // Whatever the frame before showed is gone behind it.
  const WidgetTest::Box Picture = WidgetTest::PictureBox(GetNowLoadingObj());
  // The box is in centre-origin screen units, so covering the 800×600 frame means spanning
  // −400..400 across and −300..300 up and down.
  if (Picture.fLeft > -400.0f || Picture.fRight < 400.0f || Picture.fTop < 300.0f || Picture.fBottom > -300.0f)
    LoadingStrays.push_back("the loading picture " + WidgetTest::Describe(Picture) + " leaves the frame before it showing");
  // A full-screen page shows the same each time, whatever stood before it: anything else the
  // game's painter draws with it (a talk begun as the procedure changes) shows as a change.  The
  // pages are told apart by their flat colours, read left of their label.
  const auto [itPage, bFirst] = m_LoadingPages.emplace(Drawn[kScreenWidth * 300 + 260], Drawn);
  const std::string strChanges = bFirst ? "" : Changes(itPage->second, Drawn);
  if (!strChanges.empty()) LoadingStrays.push_back(strChanges + Com_FormatString(" drawn over the page of colour %08X", itPage->first));
  return hr;
}

void Game::ClickOn(XC_Button* pButton) {
  const WidgetTest::Point At = WidgetTest::CentreOf(pButton);
  ClickAt(At.fX, At.fY);
}

void Game::AnswerYes() { ClickOn(g_pDialogAskYesNo->GetYesButton()); }

void Game::ChooseOption(XC_WelcomeOption* pGreeting, int nOption) {
  XC_RenderString* pMessage = pGreeting->GetMessageObj();
  const float fInterval = pMessage->GetLineInterval();
  const D3DXVECTOR3 vTop = *pMessage->GetWorldPositionPtr();
  // The middle of option n lies (n + 0.5) line intervals below the message's top. With an interval
  // of 20, option 1 is 30 below it, and 40 to the right of its left edge.
  ClickAt(vTop.x + 40.0f, vTop.y - fInterval * (static_cast<float>(nOption) + 0.5f));
}

void Game::ClickSlot(int nSlot) {
  // Slot n is on page n / XD_ItemsPerPage, at button n % XD_ItemsPerPage of that page.
  EXPECT_EQ(g_pRecordModule->GetCurPage(), nSlot / XC_RecordModule::XD_ItemsPerPage) << "the page of slot " << nSlot;
  ClickOn(g_pRecordModule->GetItemButton(nSlot % XC_RecordModule::XD_ItemsPerPage));
}

void Walk::Then(Leg* pLeg, const char* szName, std::function<bool()> Ready, std::function<void()> Act) {
  pLeg->push_back({szName, std::move(Ready), [this, Act = std::move(Act)] {
                     Act();
                     // The mark is set after Act, so FramesLater counts from the frame the action
                     // ran in.
                     m_nMark = m_pGame->nFrames;
                   }});
}

void Walk::Look(Leg* pLeg, const char* szName, std::function<bool()> Ready, std::function<void()> Check) {
  // Drawing is turned on in one step and the check comes one frame later, so Check reads the frame
  // drawn after Ready held.
  Then(pLeg, szName, std::move(Ready), [this] { m_pGame->bDraw = true; });
  Then(pLeg, szName, FramesLater(1), [this, szName, Check = std::move(Check)] {
    SCOPED_TRACE(szName);
    m_pGame->bDraw = false;
    Check();
  });
}

std::function<bool()> Walk::FramesLater(int nFrames) const {
  // With the mark at 100 and nFrames 2, this holds from frame 102 on.
  return [this, nFrames] { return m_pGame->nFrames >= m_nMark + nFrames; };
}

std::function<bool()> Walk::InProcedure(LONG nID) const {
  // Requiring more than mark + 1 ensures the new procedure has had a frame of its own after the
  // step that led to it.
  return [this, nID] { return m_pGame->GetCurProcedureID() == nID && m_pGame->nFrames > m_nMark + 1; };
}

std::string Question() { return WidgetTest::TextOf(g_pDialogAskYesNo->GetMessageObj()); }

std::function<bool()> TitleIn(Walk* pWalk, LONG nState) {
  return [pWalk, nState] {
    const XC_BeginProcedure* pTitle = pWalk->GetGame()->Procedure<XC_BeginProcedure>();
    // This is false while any other procedure is in front.
    return pTitle && pTitle->GetState() == nState;
  };
}

}  // namespace Campaign
