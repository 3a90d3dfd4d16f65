/*
 * Pairs the kind buttons with the sale list. Each frame the kind buttons go first, and a kind
 * click points the list at that warehouse kind, shows it and ends the frame. Otherwise an open
 * list gets the frame, and a right click then asks the frame to close the shop. Visible starts
 * with only the kind buttons showing.
 */
#include "Code/Ui/Shop/XC_UIPageSell.h"

#include "Code/Ui/XC_UIFrame.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_MouseState.h"

XC_UIPageSell::XC_UIPageSell() : m_bListShown(FALSE) {}

XC_UIPageSell::~XC_UIPageSell() = default;

HRESULT XC_UIPageSell::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, XC_UIFrame* pUIFrame) {
  XC_UIPage::Initiate(pEnvironmentOfRender, pUIFrame);
  XC_FAILED_RETURN(m_SelSellKind.Initiate( pEnvironmentOfRender ));
  XC_FAILED_RETURN(m_SellItem.Initiate( pEnvironmentOfRender , 7 ));
  m_ObjManager.AddChild(&m_SelSellKind);
  m_ObjManager.AddChild(&m_SellItem);
  m_SellItem.MoveX(110.0f);
  return S_OK;
}

HRESULT XC_UIPageSell::Finish() {
  XC_FAILED_REPORT(m_SelSellKind.Finish());
  XC_FAILED_REPORT(m_SellItem.Finish());
  XC_FAILED_REPORT(XC_UIPage::Finish());
  return S_OK;
}

HRESULT XC_UIPageSell::Visible() {
  // Each showing starts with the list closed, whatever kind was open before.
  m_bListShown = FALSE;
  XC_UIPage::Visible();
  m_SelSellKind.Visible();
  m_SellItem.Hidden();
  return S_OK;
}

HRESULT XC_UIPageSell::Hidden() {
  XC_UIPage::Hidden();
  m_SelSellKind.Hidden();
  m_SellItem.Hidden();
  return S_OK;
}

BOOL XC_UIPageSell::UpdateKinds(float fElapsedTime) {
  // A click on another kind while a list is open switches the same list to the new kind.
  if (m_SelSellKind.Update(fElapsedTime) != 1) return FALSE;
  m_bListShown = TRUE;
  m_SellItem.SetWarehouseKind(m_SelSellKind.GetCurKind());
  m_SellItem.Visible();
  return TRUE;
}

HRESULT XC_UIPageSell::Update(float fElapsedTime) {
  // Ending the frame on a kind click keeps that click from reaching the list.
  if (UpdateKinds(fElapsedTime)) return S_OK;
  if (m_bListShown) m_SellItem.Update(fElapsedTime);
  if (g_pMouseStateObj && g_pMouseStateObj->IsRButtonPressed() && m_pUIFrame) m_pUIFrame->RequestClose();
  return S_OK;
}
