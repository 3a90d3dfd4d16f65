// A screen of the widgets' headless fixture that the tests drive by pointer: moves of any length
// (the mouse state takes relative motion from the window's middle, so a long move goes in steps),
// clicks and right clicks; with the cursor picture, the yes/no dialog for the screens' questions,
// and a game object whose window messages reach the test window.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Code/Data/XC_DataManager.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Ui/XC_Button.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/Ui/XC_ListControl.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameController.h"
#include "Code/XC_GameText.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/RenderingObject/XC_WordLineFeed.h"
#include "GameProgram/Resource/Font/XI_Word.h"
#include "GameProgram/Resource/XC_AnimationObject.h"
#include "GameProgram/Resource/XC_AnimationPage.h"
#include "GameProgram/Resource/XC_AnimationPic.h"
#include "GameProgram/Resource/XC_2DTexture.h"
#include "tests/Code/Data/SampleTables.h"
#include "tests/Code/Ui/WidgetFixture.h"

namespace WidgetTest {

// A point of the screen, centre-origin, y up.
struct Point {
  float fX, fY;
};

// Where a picture is drawn: the box of the first picture of its current page, centre-origin, y up.
struct Box {
  float fLeft, fTop, fRight, fBottom;
};

inline Box PictureBox(XC_RenderAnimation* pPicture) {
  XC_RenderNode::UpdateDirtyNodes();
  const D3DXVECTOR3 vWorld = *pPicture->GetWorldPositionPtr();
  Box Drawn{vWorld.x, vWorld.y, vWorld.x, vWorld.y};
  XC_AnimationObject* pAniObj = nullptr;
  if (FAILED(pPicture->GetAnimationObject(&pAniObj)) || !pAniObj) return Drawn;
  XC_AnimationPage* pPage = pAniObj->GetPageCount() > 0
                                ? pAniObj->GetPage(std::min(pPicture->GetCurrentPage(), pAniObj->GetPageCount() - 1))
                                : nullptr;
  if (pPage && pPage->GetPicCount() > 0) {
    XC_AnimationPic* pPic = pPage->GetPic(0);
    pPic->CheckTextureExist();
    const D3DXMATRIX& m = pPic->m_matTransform;
    const float fX = vWorld.x + m._41, fY = vWorld.y + m._42;
    const float fHalfWidth = pPic->m_p2DTextureObj ? std::fabs(pPic->m_p2DTextureObj->GetWidth() * m._11) / 2.0f : 0.0f;
    const float fHalfHeight = pPic->m_p2DTextureObj ? std::fabs(pPic->m_p2DTextureObj->GetHeight() * m._22) / 2.0f : 0.0f;
    Drawn = {fX - fHalfWidth, fY + fHalfHeight, fX + fHalfWidth, fY - fHalfHeight};
  }
  pAniObj->Release();
  return Drawn;
}

inline bool Overlap(const Box& A, const Box& B) {
  return A.fLeft < B.fRight && B.fLeft < A.fRight && A.fBottom < B.fTop && B.fBottom < A.fTop;
}

// Where a text is drawn: the box of its words, each standing on its place, centre-origin, y up.
inline Box TextBox(XC_RenderString* pText) {
  XC_RenderNode::UpdateDirtyNodes();
  const D3DXVECTOR3 vWorld = *pText->GetWorldPositionPtr();
  Box Drawn{vWorld.x, vWorld.y, vWorld.x, vWorld.y};
  bool bAny = false;
  for (DWORD i = 0; i < pText->GetWordCount(); ++i) {
    const XC_RenderString::XC_RenderWord* pWord = pText->GetRenderWord(i);
    // A line feed takes no room.
    if (dynamic_cast<const XC_WordLineFeed*>(pWord->m_pWord)) continue;
    const float fX = vWorld.x + pWord->m_vPosition.x, fY = vWorld.y + pWord->m_vPosition.y;
    if (!bAny) Drawn = {fX, fY, fX, fY};
    bAny = true;
    Drawn.fLeft = std::min(Drawn.fLeft, fX);
    Drawn.fRight = std::max(Drawn.fRight, fX + pWord->m_pWord->GetWidth());
    Drawn.fBottom = std::min(Drawn.fBottom, fY);
    Drawn.fTop = std::max(Drawn.fTop, fY + pWord->m_pWord->GetHeight());
  }
  return Drawn;
}

inline bool Inside(const Box& Inner, const Box& Outer) {
  return Inner.fLeft >= Outer.fLeft && Inner.fRight <= Outer.fRight && Inner.fBottom >= Outer.fBottom &&
         Inner.fTop <= Outer.fTop;
}

// A heading over what it names: on the screen, and wholly above the first row or button.
inline ::testing::AssertionResult StandsAbove(const Box& Heading, const Box& First) {
  const Box Screen{-400.0f, 300.0f, 400.0f, -300.0f};
  if (!Inside(Heading, Screen)) {
    return ::testing::AssertionFailure() << "the heading (" << Heading.fLeft << ", " << Heading.fTop << ") - ("
                                         << Heading.fRight << ", " << Heading.fBottom << ") passes the screen's edge";
  }
  if (Heading.fBottom < First.fTop) {
    return ::testing::AssertionFailure() << "the heading's bottom " << Heading.fBottom << " is below the top "
                                         << First.fTop << " of what it names";
  }
  return ::testing::AssertionSuccess();
}

// Where a picture stands: the centre of the first picture of its current page.
inline Point CentreOfPicture(XC_RenderAnimation* pPicture) {
  const Box Drawn = PictureBox(pPicture);
  return {(Drawn.fLeft + Drawn.fRight) / 2.0f, (Drawn.fTop + Drawn.fBottom) / 2.0f};
}

// Where a button's picture stands.
inline Point CentreOf(XC_Button* pButton) { return CentreOfPicture(pButton->GetButtonAnimation()); }

// The game object of a test: what it posts goes to the test window.
class TestGame : public XC_Game {
public:
  void SetWindow(HWND hWnd) { m_hWnd = hWnd; }
};

class PointerScreenTest : public WidgetScreenTest {
protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    m_pOldMouseObj = g_pMouseObj;
    g_pMouseObj = &m_Cursor;
    // Modules take the screen camera as they are made.
    m_pDialog = std::make_unique<XC_DialogAskYesNo>();
    ASSERT_EQ(m_pDialog->Initiate(&m_Modules), S_OK);
    g_pDialogAskYesNo = m_pDialog.get();
  }
  // The modules of the test are gone from the stack before the dialog goes.
  void TearDown() override {
    m_Modules.RemoveAllModules();
    m_pDialog->Finish();
    m_pDialog.reset();
    g_pDialogAskYesNo = nullptr;
    g_pMouseObj = m_pOldMouseObj;
    WidgetScreenTest::TearDown();
  }

  void Glide(const Point& To) {
    for (;;) {
      const float fDX = 400.0f + To.fX - m_Mouse.GetX();
      const float fDY = 300.0f - To.fY - m_Mouse.GetY();
      if (std::abs(fDX) < 1.0f && std::abs(fDY) < 1.0f) return;
      MoveTo(m_Mouse.GetX() + std::clamp(fDX, -200.0f, 200.0f), m_Mouse.GetY() + std::clamp(fDY, -150.0f, 150.0f));
      WindowTestSupport::PumpMessages();
    }
  }
  // Move, press in one frame of the module stack, release in the next.
  void Click(const Point& At) {
    Glide(At);
    PressAndRelease();
  }
  void ClickButton(XC_Button* pButton) { Click(CentreOf(pButton)); }
  // A row of a list, by its place on the page.
  static Point RowOf(XC_ListControl* pList, UINT nRow) { return CentreOf(pList->GetRowButton(nRow)); }
  // The open question answered by the dialog's own buttons; the asker reads it in its next frame.
  void AnswerYes() { ClickButton(m_pDialog->GetYesButton()); }
  void AnswerNo() { ClickButton(m_pDialog->GetNoButton()); }
  // The module stack from the bottom up.
  std::vector<XC_ModuleBase*> Stack() const {
    return std::vector<XC_ModuleBase*>(m_Modules.GetModules().rbegin(), m_Modules.GetModules().rend());
  }

  XC_Mouse m_Cursor;
  std::unique_ptr<XC_DialogAskYesNo> m_pDialog;

private:
  XC_Mouse* m_pOldMouseObj = nullptr;
};

// The pointer screen with the game's data: the data manager on one copy of the sample's data per
// test program, a new game of the first difficulty started, the sample's game texts, and the game
// object whose folder the data manager reads.
class DataScreenTest : public PointerScreenTest {
protected:
  void SetUp() override {
    PointerScreenTest::SetUp();
    // Every report is written, so that a test can look for one after a mark.
    g_pErrorReport->SetShowOnce(0);
    setenv("GAME_FOLDER", SampleFolder().Path().c_str(), 1);
    m_pGame = std::make_unique<TestGame>();
    m_pGame->SetWindow(m_hWnd);
    const std::string strTexts = SampleTables::ReadSample("GameData/GameText.txt");
    std::vector<char> Texts(strTexts.begin(), strTexts.end());
    ASSERT_EQ(m_Texts.Load(Texts.data(), static_cast<DWORD>(Texts.size())), S_OK);
    m_pOldGameText = g_pGameText;
    g_pGameText = &m_Texts;
    g_pGameController = &m_Controller;
    ASSERT_EQ(m_Controller.Initiate(), S_OK);
    m_pData = std::make_unique<XC_DataManager>();
    g_pDataManager = m_pData.get();
    ASSERT_EQ(m_pData->Initiate(), S_OK) << m_Log.Text();
    ASSERT_EQ(m_pData->NewGame(0), S_OK) << m_Log.Text();
  }
  void TearDown() override {
    m_Modules.RemoveAllModules();
    m_pData->Finish();
    g_pDataManager = nullptr;
    m_pData.reset();
    m_Controller.Finish();
    g_pGameController = nullptr;
    g_pGameText = m_pOldGameText;
    m_pGame.reset();
    unsetenv("GAME_FOLDER");
    g_pErrorReport->SetShowOnce(1);
    PointerScreenTest::TearDown();
  }

  // The persons of a team, numbered from 0, copies of the sample's first member with the given
  // work states; the team's earlier persons are gone.
  XC_DataPersonTeam* MakeTeam(int32_t nTeamID, std::initializer_list<int32_t> WorkStates) {
    XC_DataPersonTeam* pTeam = g_pDataPersonManager->GetTeam(nTeamID);
    const XC_DataPerson Source = *g_pDataPersonManager->GetDataPerson(Team_Player, 1);
    while (pTeam->GetPersonCount() > 0) g_pDataPersonManager->DelPerson(nTeamID, pTeam->GetPerson(0)->nTeamNumber);
    int32_t nNumber = 0;
    for (int32_t nWorkState : WorkStates) pTeam->CopyPersonIn(Source, nNumber++)->nWorkState = nWorkState;
    return pTeam;
  }

  std::unique_ptr<TestGame> m_pGame;
  XC_GameController m_Controller;
  std::unique_ptr<XC_DataManager> m_pData;
  XC_GameText m_Texts;

private:
  // Made on first use; the data manager writes its settings and flags there.
  static TestSupport::TempFolder& SampleFolder() {
    static TestSupport::TempFolder s_Folder;
    static const bool s_bCopied = [] {
      std::filesystem::copy(TestSupport::FixturePath("../../sample/Data"), s_Folder / "Data",
                            std::filesystem::copy_options::recursive);
      return true;
    }();
    (void)s_bCopied;
    return s_Folder;
  }

  XC_GameText* m_pOldGameText = nullptr;
};

}  // namespace WidgetTest
