/*
 * Runs the favour talk screen as a two-state loop driven by FrameMove. Initiate builds the
 * background, portrait and message box animations, two texts parented to the box, the option box
 * and one button per member. In the choose state every button is polled: pointing at a member
 * swaps the portrait, and a click opens the option box with a yes/no question and switches to the
 * answer state. UpdateAnswer reads the option box's result: on yes it queues the member's talk
 * script, and on no it restores the talk's own portrait. Either way it returns to choose.
 * m_pShownMember links pointing and ShowPortrait so that a portrait reloads only when the member
 * changes.
 */
#include "Code/FavorTalk/FC_FavorTalkProcedure.h"

#include <algorithm>
#include <string>

#include "Code/Data/FC_DataFavorTalk.h"
#include "Code/Ui/XC_WelcomeOption.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameController.h"
#include "Code/XD_PlainColors.h"
#include "Code/XD_SystemFonts.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"

namespace {

constexpr DWORD XD_NameColor = 0xFF8DCEF3;
// GetResult is compared against these zero-based indices, while the question text numbers the same
// two choices 1 and 2.
constexpr int XD_OptionCount = 2;
constexpr int XD_OptionYes = 0;
constexpr int XD_OptionNo = 1;

}  // namespace

FC_FavorTalkProcedure::FC_FavorTalkProcedure()
    : m_nState(FS_Choose),
      m_pMemberList(nullptr),
      m_nMemberCount(0),
      m_pRA_BaseMap(nullptr),
      m_pRA_Portrait(nullptr),
      m_pRA_MessageBox(nullptr),
      m_pRS_Name(nullptr),
      m_pRS_Explain(nullptr),
      m_nCurMemberIndex(0),
      m_pWelcomeOption(nullptr),
      m_pShownMember(nullptr) {}

// Every pointer starts null, so this also releases whatever a failed Initiate had built before
// returning early.
FC_FavorTalkProcedure::~FC_FavorTalkProcedure() { DeleteObjects(); }

// Each pointer is nulled after deletion. A call after Finish therefore skips the option box that
// Finish already deleted, and a second call deletes nothing twice.
void FC_FavorTalkProcedure::DeleteObjects() {
  if (m_pWelcomeOption) m_pWelcomeOption->Finish();
  delete m_pWelcomeOption;
  m_pWelcomeOption = nullptr;
  delete[] m_pMemberList;
  m_pMemberList = nullptr;
  m_nMemberCount = 0;
  delete m_pRS_Name;
  m_pRS_Name = nullptr;
  delete m_pRS_Explain;
  m_pRS_Explain = nullptr;
  delete m_pRA_MessageBox;
  m_pRA_MessageBox = nullptr;
  delete m_pRA_Portrait;
  m_pRA_Portrait = nullptr;
  delete m_pRA_BaseMap;
  m_pRA_BaseMap = nullptr;
}

// Screen-space text that wraps at 620 units and moves with the message box; the caller owns the
// result.
XC_RenderString* FC_FavorTalkProcedure::NewBoxText(float fX, float fY) {
  XC_RenderString* pRS = new XC_RenderString(XD_LargeFont);
  pRS->SetEnvironmentOfRender(GetEnvironmentOfRender());
  pRS->SetRenderFontFrame(TRUE);
  pRS->SetAutoLineFeed(TRUE);
  pRS->SetLineMaxLength(620.0f);
  pRS->SetCoordinateSystem(CS_Screen);
  pRS->SetPosition(fX, fY, -50.0f);
  pRS->SetParent(m_pRA_MessageBox);
  pRS->SetShow(TRUE);
  return pRS;
}

// The message box must exist before NewBoxText parents the texts to it. The portrait and
// explanation text must exist before ShowPortrait(nullptr) fills them.
HRESULT FC_FavorTalkProcedure::Initiate() {
  if (!XC_ASSERT(g_pDataFavorTalk) || !XC_ASSERT(g_pGame)) return E_FAIL;
  m_nState = FS_Choose;
  m_pRA_BaseMap = NewScreenAnimation(g_pDataFavorTalk->strBaseMapAni.GetString(), -400.0f, 300.0f, 0.0f);
  m_pRA_Portrait = NewScreenAnimation(g_pDataFavorTalk->strPortraitAni.GetString(), 180.0f, -300.0f, -10.0f);
  m_pRA_MessageBox = NewScreenAnimation("Menu\\MessageBox.ant", 0.0f, -145.0f, -20.0f);
  m_pRS_Name = NewBoxText(-363.0f, -20.0f);
  m_pRS_Explain = NewBoxText(-345.0f, -45.0f);
  m_pRS_Name->SetString(g_pDataFavorTalk->strName.GetString(), XD_NameColor);
  ShowPortrait(nullptr);

  m_pWelcomeOption = new XC_WelcomeOption;
  XC_FAILED_RETURN(m_pWelcomeOption->Initiate( g_pGame->GetModuleManager() ));
  XC_FAILED_RETURN(InitMemberList());
  XC_FAILED_REPORT(PlayBackgroundMusic( g_pGame->GetBackgroundMusicObj() , g_pDataFavorTalk->strMusicFile.GetString() ));
  return S_OK;
}

HRESULT FC_FavorTalkProcedure::InitMemberList() {
  // A negative count from the data clamps to 0 and then fails the assert below rather than
  // wrapping to a huge DWORD.
  m_nMemberCount = static_cast<DWORD>(std::max(g_pDataFavorTalk->GetMemberCount(), 0));
  if (!XC_ASSERT(m_nMemberCount > 0)) return E_FAIL;
  m_pMemberList = new XS_FavorMemberItem[m_nMemberCount];
  for (DWORD i = 0; i < m_nMemberCount; ++i) {
    XS_FavorMemberItem* pItem = &m_pMemberList[i];
    pItem->pDataMember = g_pDataFavorTalk->GetMember(static_cast<int32_t>(i));
    if (!XC_ASSERT(pItem->pDataMember)) return E_FAIL;
    XC_FAILED_RETURN(pItem->Button.Initiate( GetEnvironmentOfRender() , "UI\\NightTalkBar.ant" , XD_LargeFont ));
    pItem->Button.Visible();
    // A closed member leaves its row empty.
    pItem->Button.SetPosition(-300.0f, 200.0f - 40.0f * static_cast<float>(i), -10.0f);
    pItem->Button.SetText(pItem->pDataMember->strName.GetString());
    // The row keeps its slot when hidden. With four members, member 2 sits at y = 200 - 80 = 120
    // whether or not member 1 is open.
    if (!pItem->pDataMember->bOpen) pItem->Button.Hidden();
  }
  return S_OK;
}

// Only the music and the option box are released here; the animations, texts and member list live
// until destruction.
HRESULT FC_FavorTalkProcedure::Finish() {
  StopBackgroundMusic();
  if (m_pWelcomeOption && FAILED(m_pWelcomeOption->Finish())) XC_REPORT("m_pWelcomeOption->Finish()");
  delete m_pWelcomeOption;
  m_pWelcomeOption = nullptr;
  return S_OK;
}

HRESULT FC_FavorTalkProcedure::OnBecomeTop() {
  // Runs each time this procedure comes back on top, so a cursor hidden by a screen above is shown
  // again.
  if (g_pMouseObj) g_pMouseObj->SetShow(TRUE);
  return S_OK;
}

void FC_FavorTalkProcedure::FrameMove(float fElapsedTime) {
  switch (m_nState) {
    case FS_Choose:
      UpdateChoose(fElapsedTime);
      break;
    case FS_Answer:
      UpdateAnswer();
      break;
    default:
      XC_REPORT(Com_FormatString("FC_FavorTalkProcedure::FrameMove , m_nState = %d", m_nState));
      break;
  }
}

void FC_FavorTalkProcedure::UpdateChoose(float fElapsedTime) {
  // The first clicked button wins and the method returns at once, so later buttons are not polled
  // in that frame.
  for (DWORD i = 0; i < m_nMemberCount; ++i) {
    const int nResult = m_pMemberList[i].Button.UpdateMouse(fElapsedTime);
    if (nResult == XD_ButtonClicked) {
      AskMember(i);
      return;
    }
    if (nResult == XD_ButtonPointed && m_pMemberList[i].pDataMember != m_pShownMember) ShowPortrait(m_pMemberList[i].pDataMember);
  }
}

void FC_FavorTalkProcedure::AskMember(DWORD dwIndex) {
  m_nCurMemberIndex = dwIndex;
  // Joined, not formatted: names of any length from the content fit.
  const std::string strTitle = std::string("#Color 0xff8dcef3#") + g_pDataFavorTalk->strName.GetString();
  // Each "\n" is the text object's two-character line break.
  const std::string strQuestion = std::string("確定要選擇  ") + m_pMemberList[dwIndex].pDataMember->strName.GetString() +
                                  "  嗎?" + "\\n1.是的!" + "\\n2.再考慮一下吧...";
  if (XC_ASSERT(m_pWelcomeOption)) m_pWelcomeOption->Enable(strTitle.c_str(), strQuestion.c_str(), XD_OptionCount);
  m_nState = FS_Answer;
}

// A missing option box counts as no. A result that is neither yes nor no leaves the portrait as it
// was, yet still returns to choose.
void FC_FavorTalkProcedure::UpdateAnswer() {
  const int nOption = m_pWelcomeOption ? m_pWelcomeOption->GetResult() : XD_OptionNo;
  if (nOption == XD_OptionYes && XC_ASSERT(g_pGameController)) {
    // m_nCurMemberIndex was stored by AskMember, which only passes indices below m_nMemberCount.
    XC_FAILED_REPORT(g_pGameController->AddScriptFileToStack( m_pMemberList[m_nCurMemberIndex].pDataMember->strTalkScript ));
  }
  if (nOption == XD_OptionNo) ShowPortrait(nullptr);
  m_nState = FS_Choose;
}

void FC_FavorTalkProcedure::ShowPortrait(const FC_DataMember* pDataMember) {
  m_pShownMember = pDataMember;
  // A null member selects the talk's own portrait and explanation, as shown when the screen opens
  // and after a no.
  const char* szPortrait = pDataMember ? pDataMember->strPortraitAni.GetString() : g_pDataFavorTalk->strPortraitAni.GetString();
  const char* szExplain = pDataMember ? pDataMember->strExplain.GetString() : g_pDataFavorTalk->strExplain.GetString();
  XC_FAILED_REPORT(m_pRA_Portrait->LoadAnimation( szPortrait ));
  m_pRS_Explain->SetString(szExplain, XD_White);
}
