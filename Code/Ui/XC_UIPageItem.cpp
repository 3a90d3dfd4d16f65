/*
 * Runs the item page with a kind selector and a warehouse list, both registered as children of the
 * page's object manager. Visible resets the page to the selector alone. Update turns a kind click
 * into that kind's list, and otherwise feeds the shown list and watches for a right click.
 */
#include "Code/Ui/XC_UIPageItem.h"

#include "Code/Ui/XC_UIFrame.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_MouseState.h"

XC_UIPageItem::XC_UIPageItem() : m_bShowList(FALSE) {}

HRESULT XC_UIPageItem::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, XC_UIFrame* pUIFrame) {
  XC_FAILED_RETURN(XC_UIPage::Initiate( pEnvironmentOfRender , pUIFrame ));
  XC_FAILED_RETURN(m_SelItemKind.Initiate( pEnvironmentOfRender ));
  XC_FAILED_RETURN(m_ViewItem.Initiate( pEnvironmentOfRender ));
  m_ObjManager.AddChild(&m_SelItemKind);
  m_ObjManager.AddChild(&m_ViewItem);
  return S_OK;
}

HRESULT XC_UIPageItem::Finish() {
  XC_FAILED_REPORT(m_SelItemKind.Finish());
  XC_FAILED_REPORT(m_ViewItem.Finish());
  XC_FAILED_REPORT(XC_UIPage::Finish());
  return S_OK;
}

HRESULT XC_UIPageItem::Visible() {
  m_bShowList = FALSE;
  m_SelItemKind.Visible();
  m_ViewItem.Hidden();
  return S_OK;
}

HRESULT XC_UIPageItem::Hidden() {
  m_SelItemKind.Hidden();
  m_ViewItem.Hidden();
  return S_OK;
}

HRESULT XC_UIPageItem::Update(float fElapsedTime) {
  // A kind click (1) swaps the list: hide it, point it at the new kind's warehouse, then call
  // Visible, whose RefreshList reads that warehouse. Returning here skips the list's update and
  // the right-click check for this frame.
  if (m_SelItemKind.Update(fElapsedTime) == 1) {
    m_bShowList = TRUE;
    m_ViewItem.Hidden();
    m_ViewItem.SetWarehouseKind(m_SelItemKind.GetSelectedKind());
    m_ViewItem.Visible();
    return S_OK;
  }
  if (m_bShowList) m_ViewItem.Update(fElapsedTime);
  if (g_pMouseStateObj && g_pMouseStateObj->IsRButtonPressed() && m_pUIFrame) m_pUIFrame->RequestClose();
  return S_OK;
}
