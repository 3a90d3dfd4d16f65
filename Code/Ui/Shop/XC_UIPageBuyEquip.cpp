/*
 * Drives the shared buy-page flow. Each frame Update asks the derived panel for a clicked slot
 * code and passes a nonzero code to ShowSlot; on S_OK it shows the list for the current member and
 * sets m_bListShown. While that flag is set, the list gets the frame's input, and a list result of
 * 1 or a right click calls CloseList, which hides the list and hands the panel back to the member.
 * Until PlaceObjects stores the list, every list step is skipped.
 */
#include "Code/Ui/Shop/XC_UIPageBuyEquip.h"

#include "Code/Ui/Shop/XC_BuyEquipList.h"
#include "Code/Ui/XC_UIFrame.h"
#include "Code/XC_GameText.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_MouseState.h"

XC_UIPageBuyEquip::XC_UIPageBuyEquip(DWORD dwPageExplain)
    : m_bListShown(FALSE), m_dwPageExplain(dwPageExplain), m_pList(nullptr) {}

void XC_UIPageBuyEquip::PlaceObjects(XC_EnvironmentOfRender* pEnvironmentOfRender, XC_RenderNode* pPanel,
                                     XC_BuyEquipList* pList) {
  m_RA_PageLogo.SetEnvironmentOfRender(pEnvironmentOfRender);
  XC_FAILED_REPORT(m_RA_PageLogo.LoadAnimation( "UI\\LogoEquipList.ant" ));
  m_RA_PageLogo.SetPosition(-128.0f, 90.0f, -50.0f);
  m_RA_PageLogo.SetCoordinateSystem(CS_Screen);
  m_ObjManager.AddChild(&m_RA_PageLogo);
  m_ObjManager.AddChild(pPanel);
  m_ObjManager.AddChild(pList);
  pPanel->SetPosition(-250.0f, 70.0f, 0.0f);
  pList->MoveX(110.0f);
  m_pList = pList;
}

HRESULT XC_UIPageBuyEquip::Visible() {
  // Cleared before the base is shown, so reopening the page always starts at the slot choice.
  m_bListShown = FALSE;
  XC_UIPage::Visible();
  m_RA_PageLogo.SetShow(TRUE);
  ShowPanel(TRUE);
  if (m_pList) m_pList->Hidden();
  return S_OK;
}

HRESULT XC_UIPageBuyEquip::Hidden() {
  XC_UIPage::Hidden();
  m_RA_PageLogo.SetShow(FALSE);
  ShowPanel(FALSE);
  if (m_pList) m_pList->Hidden();
  return S_OK;
}

HRESULT XC_UIPageBuyEquip::SetPerson(XC_ControlPerson* pControlPerson) {
  XC_UIPage::SetPerson(pControlPerson);
  // The list was for the member before: it closes with its flag, or it would keep the input.
  CloseList();
  return S_OK;
}

void XC_UIPageBuyEquip::CloseList() {
  m_bListShown = FALSE;
  if (m_pList) m_pList->Hidden();
  PanelSetPerson(m_pControlPerson);
  PanelResetSelection();
}

HRESULT XC_UIPageBuyEquip::Update(float fElapsedTime) {
  if (g_pUIFrame && g_pGameText) g_pUIFrame->SetExplainText(g_pGameText->GetText(m_dwPageExplain));
  const int nSelectCode = PanelUpdate(fElapsedTime);
  // A code ShowSlot answers with S_FALSE for falls through to the slot input below, as if nothing
  // had been clicked.
  if (nSelectCode != 0 && m_pList) {
    const HRESULT hr = ShowSlot(nSelectCode);
    if (FAILED(hr)) return hr;
    // The frame ends here, so the click that opened the list is not also handed to the list's
    // Update.
    if (hr == S_OK) {
      m_pList->Visible();
      m_pList->SetPerson(m_pControlPerson);
      m_bListShown = TRUE;
      return S_OK;
    }
  }
  const BOOL bRightPressed = g_pMouseStateObj && g_pMouseStateObj->IsRButtonPressed();
  if (m_bListShown && m_pList) {
    if (m_pList->Update(fElapsedTime) == 1) {
      if (g_pUIFrame) g_pUIFrame->UpdateOutline();
      // A list result of 1 refreshes the frame's outline before going back to the slots.
      CloseList();
    }
    // This right click only closes the list: the return below keeps it from also asking to leave
    // the shop.
    if (bRightPressed) CloseList();
    return S_OK;
  }
  if (bRightPressed && m_pUIFrame) m_pUIFrame->RequestClose();
  return S_OK;
}
