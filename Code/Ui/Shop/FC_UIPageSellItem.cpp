/*
 * Drives the sell page in two modes chosen by m_bListShown. While it is FALSE, the kind buttons
 * are updated, and when UpdateKinds reports true they are hidden so the list can show. While it is
 * TRUE, the sale list is updated, and a right click brings the kinds back. Any other value is
 * reported.
 */
#include "Code/Ui/Shop/FC_UIPageSellItem.h"

#include "Code/Ui/XC_UIFrame.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_MouseState.h"

namespace {

bool RightClicked() { return g_pMouseStateObj && g_pMouseStateObj->IsRButtonPressed(); }

}  // namespace

HRESULT FC_UIPageSellItem::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, XC_UIFrame* pUIFrame) {
  XC_UIPage::Initiate(pEnvironmentOfRender, pUIFrame);
  XC_FAILED_RETURN(m_SelSellKind.Initiate( pEnvironmentOfRender ));
  // The sale list shows 12 rows and sits where the kind buttons do.
  XC_FAILED_RETURN(m_SellItem.Initiate( pEnvironmentOfRender , 12 ));
  m_ObjManager.AddChild(&m_SelSellKind);
  m_ObjManager.AddChild(&m_SellItem);
  m_SelSellKind.SetPosition(-74.0f, 140.0f, 0.0f);
  m_SellItem.SetPosition(-290.0f, 150.0f, 0.0f);
  return S_OK;
}

HRESULT FC_UIPageSellItem::Update(float fElapsedTime) {
  if (m_bListShown == FALSE) {
    UpdateKindsOrLeave(fElapsedTime);
  } else if (m_bListShown == TRUE) {
    UpdateList(fElapsedTime);
  } else {
    XC_REPORT(nullptr);
  }
  return S_OK;
}

void FC_UIPageSellItem::UpdateKindsOrLeave(float fElapsedTime) {
  if (UpdateKinds(fElapsedTime)) {
    m_SelSellKind.Hidden();
    return;
  }
  if (RightClicked() && m_pUIFrame) m_pUIFrame->RequestClose();
}

void FC_UIPageSellItem::UpdateList(float fElapsedTime) {
  m_SellItem.Update(fElapsedTime);
  if (!RightClicked()) return;
  // Returning to the kinds consumes this right click, so leaving the shop takes a second right
  // click, made on the kinds.
  m_bListShown = FALSE;
  m_SelSellKind.Visible();
  m_SellItem.Hidden();
}
