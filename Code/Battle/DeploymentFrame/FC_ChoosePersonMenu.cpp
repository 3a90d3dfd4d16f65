/*
 * A screen panel that slides in from the left and shows portraits of a list of units a page at a
 * time, with two arrows for paging and a mark on the portrait under the mouse. Items are added
 * first. SetShow(TRUE) then resets the page and focus, loads the portraits and starts the timer,
 * and OnTimer moves the panel until the slide ends. UpdateMenu, called each frame while the panel
 * shows, handles the arrows and picking, and GetFocusItem gives the list index under the cursor.
 * When the slide out ends, the items are cleared.
 */
#include "Code/Battle/DeploymentFrame/FC_ChoosePersonMenu.h"

#include "Code/Battle/Menu/XC_PanelSlide.h"
#include "Code/Battle/XC_BattleSceneController.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_MouseState.h"

namespace {

constexpr DWORD XD_MenuQueueGroup = 71;
constexpr DWORD XD_ArrowNormalPage = 0;
constexpr DWORD XD_ArrowPressedPage = 1;

// Slots are 40 apart starting at x 15, so slot 0 is at 15 and slot 1 at 55, all at y -40 and z
// -150.
D3DXVECTOR3 PortraitPosition(int nSlot) { return D3DXVECTOR3(40.0f * static_cast<float>(nSlot + 1) - 25.0f, -40.0f, -150.0f); }

}  // namespace

FC_ChoosePersonMenu::FC_ChoosePersonMenu()
    : XC_Timer(TR_02),
      m_iFocusItem(-1),
      m_nTopItem(0),
      m_bArrowLeftDown(FALSE),
      m_bArrowRightDown(FALSE),
      m_xyzCurrentPosition(-400.0f, -330.0f, 0.0f),
      m_xyzHidePosition(-400.0f, -330.0f, 0.0f),
      m_xyzShowPosition(20.0f, -330.0f, 0.0f),
      m_fSlideProgress(0.0f),
      m_bShow(FALSE) {}

FC_ChoosePersonMenu::~FC_ChoosePersonMenu() { Fini(); }

HRESULT FC_ChoosePersonMenu::Init(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  SetEnvironmentOfRender(pEnvironmentOfRender);
  XC_RenderObjManager::SetShow(FALSE);
  const std::pair<XC_RenderAnimation*, const char*> Pictures[] = {{&m_RA_Frame, "Menu\\go\\CombatForces.ant"},
                                                                 {&m_RA_ArrowLeft, "Menu\\go\\Arrow_L.ant"},
                                                                 {&m_RA_ArrowRight, "Menu\\go\\Arrow_R.ant"},
                                                                 {&m_RA_FocusMark, "Menu\\OrderTarget.ant"}};
  for (const auto& [pPicture, szName] : Pictures) {
    XC_FAILED_REPORT(AddRenderingObject( pPicture ));
    XC_FAILED_REPORT(pPicture->LoadAnimation( szName ));
  }
  m_RA_Frame.SetPosition(0.0f, 0.0f, 0.0f);
  m_RA_ArrowLeft.SetPosition(-10.0f, -40.0f, -50.0f);
  m_RA_ArrowRight.SetPosition(370.0f, -40.0f, -50.0f);
  // The arrows do not animate: UpdateUpDwonButton picks their normal or pressed page each frame.
  for (XC_RenderAnimation* pArrow : {&m_RA_ArrowLeft, &m_RA_ArrowRight}) {
    pArrow->SetPlay(FALSE);
    pArrow->SetRePlay(FALSE);
  }
  m_RA_FocusMark.SetPosition(0.0f, 0.0f, -100.0f);
  m_RA_FocusMark.StopPlay();
  m_RA_FocusMark.SetRePlay(FALSE);
  for (int i = 0; i < kPortraitCount; ++i) {
    m_RA_Portrait[i].SetEnvironmentOfRender(pEnvironmentOfRender);
    m_RA_Portrait[i].SetPositionFromVector(PortraitPosition(i));
    XC_FAILED_REPORT(AddRenderingObject( &m_RA_Portrait[i] ));
  }
  m_xyzHidePosition = D3DXVECTOR3(-400.0f, -330.0f, 0.0f);
  m_xyzShowPosition = D3DXVECTOR3(20.0f, -330.0f, 0.0f);
  // The panel starts at the hidden position, 420 to the left of where it shows.
  m_xyzCurrentPosition = m_xyzHidePosition;
  SetPosition(20.0f, -330.0f, 0.0f);
  SetCoordinateSystem(CS_Screen);
  SetRenderQueueGroup(XD_MenuQueueGroup);
  return S_OK;
}

// The manager holds only the member pictures: letting go of all of them leaves nothing for its
// destructor to delete.
HRESULT FC_ChoosePersonMenu::Fini() {
  Stop();
  return RemoveAllRenderingObject();
}

HRESULT FC_ChoosePersonMenu::AddItem(const XS_ChoosePersonItem& sListItem) {
  m_vecListItem.push_back(sListItem);
  return S_OK;
}

HRESULT FC_ChoosePersonMenu::ClearItem() {
  m_vecListItem.clear();
  return S_OK;
}

void FC_ChoosePersonMenu::SetShow(BOOL bShow) {
  // Both showing and hiding restart the slide from its beginning, at the panel's current position.
  m_fSlideProgress = 0.0f;
  Start();
  m_bShow = bShow;
  if (bShow) {
    m_iFocusItem = -1;
    m_nTopItem = 0;
    XC_FAILED_REPORT(UpdatePage( ));
    // The next UpdateMenu picks at once, wherever the cursor rests.
    if (g_pMouseStateObj) g_pMouseStateObj->SetMoved(TRUE);
    m_bArrowLeftDown = m_bArrowRightDown = FALSE;
    // The manager is shown before the slide in starts; when hiding, it stays shown until OnTimer
    // ends the slide out.
    XC_RenderObjManager::SetShow(TRUE);
  }
  XC_FAILED_REPORT(SetFocusItem( -1 ));
}

// The last hundredth of the way is not travelled: the next slide starts where this one stopped.
void FC_ChoosePersonMenu::OnTimer(float fElapsedTime) {
  const D3DXVECTOR3 vGoal = m_bShow ? m_xyzShowPosition : m_xyzHidePosition;
  const bool bEnded = XC_PanelSlide::Step(fElapsedTime, vGoal, m_xyzCurrentPosition, m_fSlideProgress);
  SetPositionFromVector(m_xyzCurrentPosition);
  if (!bEnded) return;
  Stop();
  if (m_bShow) return;
  XC_RenderObjManager::SetShow(FALSE);
  // Items last only until the panel is hidden, so they must be added again before the next show.
  ClearItem();
}

HRESULT FC_ChoosePersonMenu::UpdatePage() {
  for (int i = 0; i < kPortraitCount; ++i) {
    XC_RenderAnimation& rPortrait = m_RA_Portrait[i];
    // Cleared first: a portrait that cannot be loaded leaves the slot empty, not showing the last one.
    XC_FAILED_REPORT(rPortrait.SetAnimationObject( nullptr ));
    // Example: with the top at 2, slot 0 shows item 2 and slot 1 shows item 3; slots past the last
    // item stay cleared.
    const size_t nItem = static_cast<size_t>(m_nTopItem + i);
    if (nItem >= m_vecListItem.size()) continue;
    // The file is named by the surface ID in four digits: ID 12 gives face\of0012.ant.
    XC_FAILED_REPORT(rPortrait.LoadAnimation( Com_FormatString( "face\\of%04d.ant" , m_vecListItem[nItem].nSurfaceID ) ));
    rPortrait.SetShow(TRUE);
  }
  return S_OK;
}

BOOL FC_ChoosePersonMenu::CursorOn(XC_RenderAnimation* pPicture) {
  if (!XC_ASSERT(g_pBattleSceneController) || FAILED(XC_FAILED_REPORT(g_pBattleSceneController->UpdateScreenPickRay( ))))
    return FALSE;
  float fDistance = 0.0f;
  return pPicture->Pick(g_pBattleSceneController->GetPickRayOrigin(), g_pBattleSceneController->GetPickRayDirection(),
                        &fDistance);
}

HRESULT FC_ChoosePersonMenu::UpdateUpDwonButton() {
  // The pages show the pressed state left from earlier frames, before this frame's input is read.
  m_RA_ArrowLeft.SetCurrentPage(m_bArrowLeftDown ? XD_ArrowPressedPage : XD_ArrowNormalPage);
  m_RA_ArrowRight.SetCurrentPage(m_bArrowRightDown ? XD_ArrowPressedPage : XD_ArrowNormalPage);
  if (!XC_ASSERT(g_pMouseStateObj)) return S_OK;
  // A press over an arrow arms it; only a release over the same arrow turns the page, and any
  // release disarms both.
  if (g_pMouseStateObj->IsLButtonPressed()) {
    if (CursorOn(&m_RA_ArrowLeft)) m_bArrowLeftDown = TRUE;
    if (CursorOn(&m_RA_ArrowRight)) m_bArrowRightDown = TRUE;
  }
  if (!g_pMouseStateObj->IsLButtonReleased()) return S_OK;
  if (m_bArrowLeftDown && CursorOn(&m_RA_ArrowLeft)) {
    if (m_nTopItem > 0) --m_nTopItem;
    XC_FAILED_REPORT(UpdatePage( ));
  }
  if (m_bArrowRightDown && CursorOn(&m_RA_ArrowRight)) {
    // With N slots and the top at T, the page moves on only while item T + N exists, so the last
    // page is full once there are at least N items.
    if (GetItemCount() >= m_nTopItem + 1 + kPortraitCount) ++m_nTopItem;
    XC_FAILED_REPORT(UpdatePage( ));
  }
  m_bArrowLeftDown = m_bArrowRightDown = FALSE;
  return S_OK;
}

HRESULT FC_ChoosePersonMenu::UpdateMenu() {
  XC_FAILED_REPORT(UpdateUpDwonButton());
  // The focus is picked only on frames when the mouse moved; a still cursor keeps the focus.
  if (!g_pMouseStateObj || !g_pMouseStateObj->IsMoved()) return S_OK;
  if (!XC_ASSERT(g_pBattleSceneController) || FAILED(XC_FAILED_REPORT(g_pBattleSceneController->UpdateScreenPickRay( ))))
    return S_OK;
  int32_t iItemIndex = -1;
  if (PickItem(g_pBattleSceneController->GetPickRayOrigin(), g_pBattleSceneController->GetPickRayDirection(), &iItemIndex)) {
    XC_FAILED_REPORT(SetFocusItem( iItemIndex ));
  } else {
    XC_FAILED_REPORT(SetFocusItem( -1 ));
  }
  return S_OK;
}

HRESULT FC_ChoosePersonMenu::GetItem(int32_t iItemIndex, XS_ChoosePersonItem& sListItem) {
  // An index outside the list fails and leaves sListItem untouched.
  if (iItemIndex < 0 || iItemIndex >= GetItemCount()) return E_FAIL;
  sListItem = m_vecListItem[static_cast<size_t>(iItemIndex)];
  return S_OK;
}

HRESULT FC_ChoosePersonMenu::SetFocusItem(int32_t iItemIndex) {
  XC_ASSERT(iItemIndex < (INT)m_vecListItem.size());
  m_iFocusItem = iItemIndex;
  const int32_t nSlot = iItemIndex - m_nTopItem;
  // The mark shows only for an item inside the visible page; otherwise it is hidden, but the index
  // is still kept.
  if (iItemIndex < 0 || nSlot < 0 || nSlot >= kPortraitCount) {
    m_RA_FocusMark.SetShow(FALSE);
    return S_OK;
  }
  m_RA_FocusMark.SetShow(TRUE);
  // Parented to its portrait, the mark follows that slot's position.
  m_RA_FocusMark.SetParent(&m_RA_Portrait[static_cast<size_t>(nSlot)]);
  return S_OK;
}

int32_t FC_ChoosePersonMenu::GetFocusItem() { return m_iFocusItem; }

BOOL FC_ChoosePersonMenu::PickItem(const D3DXVECTOR3* pRayOrigin, const D3DXVECTOR3* pRayDirection, int32_t* piItemIndex) {
  if (!XC_ASSERT(piItemIndex)) return FALSE;
  for (int i = 0; i < kPortraitCount; ++i) {
    float fDistance = 0.0f;
    if (!m_RA_Portrait[i].Pick(pRayOrigin, pRayDirection, &fDistance)) continue;
    *piItemIndex = m_nTopItem + i;
    return TRUE;
  }
  return FALSE;
}
