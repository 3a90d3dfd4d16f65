/*
 * Lists the missions now offered in g_pDataMain->BranchMissionList as a column of buttons, with
 * the details and picture of the one pointed at, and lets the player accept one. Initiate builds
 * the window, texts, picture and one button per offered entry; Enable labels the buttons with
 * mission names and pushes the frame. Update alternates between browsing and reading the answer to
 * an accept question, and a leave question works as in the base menu. Accepting removes the entry
 * from the offer list and pops the frame.
 */
#include "Code/Ui/Shop/XC_MissionFrame.h"

#include <string>

#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataMission.h"
#include "Code/Data/XC_DataMissionManager.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/Ui/XC_IconButton.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameController.h"
#include "Code/XD_PlainColors.h"
#include "Code/XD_SystemFonts.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderPic.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Resource/XC_Texture.h"
#include "GameProgram/Resource/XC_TextureManager.h"

namespace {

constexpr float XD_MissionButtonX = -365.0f;
constexpr float XD_FirstButtonY = 199.0f;
// Button i stands at y 199 - 19 * i; the third button (i 2) sits at 161.
constexpr float XD_ButtonStep = 19.0f;
// The mission picture's place.
constexpr float XD_PictureLeft = -354.0f;
constexpr float XD_PictureTop = -2.0f;

// Content texts of any length: joined, never formatted into a bounded buffer.
std::string Line(const char* szLabel, const EasyString& strValue) { return std::string(szLabel) + " " + strValue.GetString(); }

}  // namespace

XC_MissionFrame::XC_MissionFrame()
    : m_pRA_Window(nullptr),
      m_pButtons(nullptr),
      m_pRP_Picture(nullptr),
      m_pRS_Name(nullptr),
      m_pRS_Level(nullptr),
      m_pRS_Client(nullptr),
      m_pRS_Reward(nullptr),
      m_pRS_Explain(nullptr),
      m_nState(MS_Browse),
      m_nButtonCount(0),
      m_nSelectButton(-1),
      m_bAskLeave(FALSE),
      m_nPictureIndex(-1) {
  SetSeeThrough(TRUE);
}

XC_MissionFrame::~XC_MissionFrame() { Finish(); }

// Out of range gives null, including before BuildButtons and after Finish, when the count is 0.
XC_IconButton* XC_MissionFrame::GetButton(int nIndex) {
  return nIndex >= 0 && nIndex < m_nButtonCount ? &m_pButtons[nIndex] : nullptr;
}

// Unlike the base menu's NewText, no parent is set: the text keeps the manager's screen
// coordinates.
XC_RenderString* XC_MissionFrame::NewText(float fX, float fY) {
  XC_RenderString* pText = new XC_RenderString(XD_MiddleFont);
  m_ObjManager.AddRenderingObject(pText);
  pText->SetPosition(fX, fY, -10.0f);
  return pText;
}

HRESULT XC_MissionFrame::Initiate(XC_ModuleManager* pModuleManager) {
  XC_FAILED_RETURN(XC_RenderModule::SetModuleManager( pModuleManager ));
  // Finish drops anything built by an earlier Initiate, so the frame can be initiated again.
  Finish();
  m_ObjManager.SetEnvironmentOfRender(GetEnvironmentOfRender());
  m_pRA_Window = new XC_RenderAnimation;
  m_ObjManager.AddRenderingObject(m_pRA_Window);
  XC_FAILED_REPORT(m_pRA_Window->LoadAnimation( "UI\\MissionWin.ant" ));
  m_pRA_Window->SetPosition(-380.0f, 300.0f, 0.0f);
  m_pRS_Explain = NewText(-357.0f, -122.0f);
  m_pRS_Explain->SetAutoLineFeed(TRUE);
  m_pRS_Explain->SetLineMaxLength(308.0f);
  // The mission's picture is a bitmap of the game folder; nothing shows until a mission is pointed at.
  m_pRP_Picture = new XC_RenderPic;
  m_ObjManager.AddRenderingObject(m_pRP_Picture);
  m_pRS_Name = NewText(-210.0f, -8.0f);
  m_pRS_Level = NewText(-210.0f, -27.0f);
  m_pRS_Client = NewText(-210.0f, -46.0f);
  m_pRS_Reward = NewText(-210.0f, -65.0f);
  m_ObjManager.SetCoordinateSystem(CS_Screen);
  m_ObjManager.SetShow(TRUE);
  // The picture is hidden again after the manager's SetShow(TRUE) turned everything on.
  m_pRP_Picture->SetShow(FALSE);
  BuildButtons();
  // Writes the empty labels while no button is selected.
  WriteDescription();
  return S_OK;
}

void XC_MissionFrame::BuildButtons() {
  // The count is fixed from the offer list's size now; an empty list gives a zero-length array and
  // no buttons. Labels come later, in Enable.
  m_nButtonCount = g_pDataMain ? static_cast<int>(g_pDataMain->BranchMissionList.size()) : 0;
  m_pButtons = new XC_IconButton[static_cast<size_t>(m_nButtonCount)];
  for (int i = 0; i < m_nButtonCount; ++i) {
    XC_IconButton* pButton = &m_pButtons[i];
    XC_FAILED_REPORT(pButton->Initiate( GetEnvironmentOfRender() , "UI\\MissionBar.ant" ));
    XC_FAILED_REPORT(pButton->SetIcon( "icon\\other\\consulate_01.bmp" ));
    pButton->SetPosition(XD_MissionButtonX, XD_FirstButtonY - XD_ButtonStep * static_cast<float>(i), -10.0f);
    pButton->SetTextPosition(-10.0f, 0.0f, 0.0f);
    pButton->SetIconPosition(5.0f, 0.0f, 0.0f);
    pButton->SetTextOption(FALSE);
    pButton->SetParent(&m_ObjManager);
    pButton->Visible();
  }
}

HRESULT XC_MissionFrame::Finish() {
  // Buttons are detached before the array is deleted; m_nPictureIndex goes back to -1, so the next
  // ShowPicture sets the picture again.
  for (int i = 0; i < m_nButtonCount; ++i) m_pButtons[i].SetParent(nullptr);
  delete[] m_pButtons;
  m_pButtons = nullptr;
  m_nButtonCount = 0;
  m_ObjManager.ClearAll();
  m_pRA_Window = nullptr;
  m_pRP_Picture = nullptr;
  m_pRS_Name = m_pRS_Level = m_pRS_Client = m_pRS_Reward = m_pRS_Explain = nullptr;
  m_nPictureIndex = -1;
  return S_OK;
}

// Maps a button index to its mission record through the offer list; null without data, for an
// index outside the list, without a mission manager, or when the ID has no record.
XC_DataMission* XC_MissionFrame::OfferedMission(int nIndex) {
  if (!g_pDataMain || nIndex < 0 || nIndex >= static_cast<int>(g_pDataMain->BranchMissionList.size())) return nullptr;
  if (!g_pDataMissionManager) return nullptr;
  return g_pDataMissionManager->GetMissionUseID(g_pDataMain->BranchMissionList[static_cast<size_t>(nIndex)]);
}

// A button whose record is missing is asserted and left without a label; each push starts browsing
// with no selection.
HRESULT XC_MissionFrame::Enable() {
  for (int i = 0; i < m_nButtonCount; ++i) {
    const XC_DataMission* pDataMission = OfferedMission(i);
    if (XC_ASSERT(pDataMission)) XC_FAILED_REPORT(m_pButtons[i].SetText( pDataMission->strName.GetString() , XD_Black ));
  }
  m_nState = MS_Browse;
  m_nSelectButton = -1;
  return XC_FAILED_REPORT(XC_RenderModule::PushModule());
}

void XC_MissionFrame::Update(float fElapsedTime) {
  if (m_bAskLeave) {
    m_bAskLeave = FALSE;
    if (g_pDialogAskYesNo && g_pDialogAskYesNo->GetResult()) {
      XC_FAILED_REPORT(PopModule());
      return;
    }
  }
  // A TRUE from Browse means a question was just asked, so the right-click check is skipped that
  // frame; after Accept, a frame that popped itself does nothing more.
  if (m_nState == MS_Browse) {
    if (Browse(fElapsedTime)) return;
  } else {
    Accept();
    if (!IsInStack()) return;
  }
  if (g_pMouseStateObj && g_pMouseStateObj->IsRButtonPressed() && XC_ASSERT(g_pDialogAskYesNo)) {
    m_bAskLeave = TRUE;
    g_pDialogAskYesNo->Enable("是否要離開");
  }
}

// The selection is recomputed each frame: -1 unless a button is pointed at, the last pointed one
// winning. A click asks for confirmation, remembers its index and switches to MS_Accept, returning
// before later buttons and the description are updated.
BOOL XC_MissionFrame::Browse(float fElapsedTime) {
  m_nSelectButton = -1;
  for (int i = 0; i < m_nButtonCount; ++i) {
    const int nAnswer = m_pButtons[i].UpdateMouse(fElapsedTime);
    if (nAnswer == XD_ButtonClicked && XC_ASSERT(g_pDialogAskYesNo)) {
      g_pDialogAskYesNo->Enable("確定要接下任務?");
      m_nSelectButton = i;
      m_nState = MS_Accept;
      return TRUE;
    }
    if (nAnswer == XD_ButtonPointed) m_nSelectButton = i;
  }
  WriteDescription();
  return FALSE;
}

void XC_MissionFrame::Accept() {
  // Back to browsing first, so a no or a missing dialog simply resumes the list.
  m_nState = MS_Browse;
  if (!g_pDialogAskYesNo || !g_pDialogAskYesNo->GetResult()) return;
  // The offer may have changed while the question was open: the entry is checked again.
  XC_LongList* pOffer = g_pDataMain ? &g_pDataMain->BranchMissionList : nullptr;
  if (!pOffer || m_nSelectButton < 0 || m_nSelectButton >= static_cast<int>(pOffer->size())) {
    XC_REPORT(Com_FormatString("mission entry %d is no longer offered", m_nSelectButton));
    return;
  }
  const LONG nMissionID = (*pOffer)[static_cast<size_t>(m_nSelectButton)];
  // A mission that could not start stays on offer.
  if (!XC_ASSERT(g_pGameController) || FAILED(XC_FAILED_REPORT(g_pGameController->AcceptMission( nMissionID )))) return;
  // The accepted entry leaves the offer list only after the game controller took it; the frame
  // pops, since its buttons no longer match the list.
  pOffer->erase(pOffer->begin() + m_nSelectButton);
  XC_FAILED_REPORT(PopModule());
}

// With no selection the labels stand empty; otherwise each gets its value, and the explanation
// starts on a new line below its label.
void XC_MissionFrame::WriteDescription() {
  const XC_DataMission* pMission = m_nSelectButton == -1 ? nullptr : OfferedMission(m_nSelectButton);
  if (!pMission) {
    XC_FAILED_REPORT(m_pRS_Name->SetString( "名  稱 :" , XD_Black ));
    XC_FAILED_REPORT(m_pRS_Level->SetString( "難  度 :" , XD_Black ));
    XC_FAILED_REPORT(m_pRS_Client->SetString( "委託人 :" , XD_Black ));
    XC_FAILED_REPORT(m_pRS_Reward->SetString( "報  酬 :" , XD_Black ));
    XC_FAILED_REPORT(m_pRS_Explain->SetString( "任務說明 :" , XD_Black ));
  } else {
    XC_FAILED_REPORT(m_pRS_Name->SetString( Line( "名  稱 :" , pMission->strName ).c_str() , XD_Black ));
    XC_FAILED_REPORT(m_pRS_Level->SetString( Line( "難  度 :" , pMission->strLevel ).c_str() , XD_Black ));
    XC_FAILED_REPORT(m_pRS_Client->SetString( Line( "委託人 :" , pMission->strClient ).c_str() , XD_Black ));
    XC_FAILED_REPORT(m_pRS_Reward->SetString( Line( "報  酬 :" , pMission->strReward ).c_str() , XD_Black ));
    const std::string strExplain = std::string("任務說明 : \n") + pMission->strExplain.GetString();
    XC_FAILED_REPORT(m_pRS_Explain->SetString( strExplain.c_str() , XD_Black ));
  }
  ShowPicture(pMission);
}

// The picture changes only when the shown index changes: pointing at button 2 on many frames sets
// it once, and moving off to nothing gives -1, which hides it.
void XC_MissionFrame::ShowPicture(const XC_DataMission* pMission) {
  const int nIndex = pMission ? m_nSelectButton : -1;
  if (nIndex == m_nPictureIndex) return;
  m_nPictureIndex = nIndex;
  // A mission whose texture cannot be found is reported and its picture hidden.
  XC_Texture* pTexture = pMission && g_pGameTextureManager ? g_pGameTextureManager->GetTexture(pMission->strPic.GetString()) : nullptr;
  if (pMission && !pTexture) XC_REPORT((std::string("mission picture \"") + pMission->strPic.GetString() + "\" is missing").c_str());
  // The picture holds a reference of its own.
  m_pRP_Picture->SetTextureObj(pTexture);
  m_pRP_Picture->SetShow(pTexture != nullptr);
  // Placement needs the image size, so it runs only with a texture: a 128 by 96 image gets its
  // centre at (-354 + 64, -2 - 48) = (-290, -50).
  if (!pTexture) return;
  // A bitmap is drawn centred on its place, an animation's picture hangs from its origin: the
  // picture's top-left corner is put on the place, inside the window and left of the lines.
  m_pRP_Picture->SetPosition(XD_PictureLeft + pTexture->GetImageWidth() / 2.0f, XD_PictureTop - pTexture->GetImageHeight() / 2.0f,
                             -10.0f);
  // Gives back the reference GetTexture returned; without a texture the function returned above
  // and nothing is released.
  pTexture->Release();
}
