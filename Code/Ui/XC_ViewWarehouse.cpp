/*
 * Fills a list control from one warehouse and keeps the frame's explanation line in step with the
 * focused row. Initiate builds the list and the logo; SetWarehouseKind or SetWarehouse picks the
 * source, which RefreshList reads when Visible runs. Update forwards the mouse to the list and
 * rewrites the explanation when a row is pointed at.
 */
#include "Code/Ui/XC_ViewWarehouse.h"

#include "Code/Data/XC_DataContainerBase.h"
#include "Code/Data/XC_DataWarehouseBase.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/Ui/XC_UIFrame.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"

namespace {

// The row and the explanation of a container of ID -1 in an equipment chooser.
constexpr char XD_UnequipText[] = "卸下裝備";

}  // namespace

XC_ViewWarehouse::XC_ViewWarehouse()
    : m_bRowClickable(TRUE), m_bShowUnequipRow(FALSE), m_bShowStockCount(FALSE), m_pWarehouse(nullptr), m_RA_Logo(nullptr) {}

XC_ViewWarehouse::~XC_ViewWarehouse() { delete m_RA_Logo; }

HRESULT XC_ViewWarehouse::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, const char* szLogoAni, UINT nRowCount) {
  XC_FAILED_REPORT(m_ListControl.Initiate( pEnvironmentOfRender , nRowCount , "UI\\ItemBar03.ant" ));
  m_ListControl.SetPosition(-90.0f, 100.0f, 0.0f);
  AddChild(&m_ListControl);
  // Drops any logo left from an earlier Initiate before making the new one.
  delete m_RA_Logo;
  m_RA_Logo = new XC_RenderAnimation;
  XC_FAILED_REPORT(m_RA_Logo->SetEnvironmentOfRender( pEnvironmentOfRender ));
  XC_FAILED_REPORT(m_RA_Logo->LoadAnimation( szLogoAni ));
  m_RA_Logo->SetPosition(88.0f, 80.0f, -5.0f);
  m_RA_Logo->SetCoordinateSystem(CS_Screen);
  AddChild(m_RA_Logo);
  return S_OK;
}

HRESULT XC_ViewWarehouse::Finish() {
  delete m_RA_Logo;
  m_RA_Logo = nullptr;
  XC_FAILED_REPORT(m_ListControl.Finish());
  return S_OK;
}

HRESULT XC_ViewWarehouse::SetWarehouseKind(int32_t nThingKind) {
  m_pWarehouse = g_pDataWarehouseManager ? g_pDataWarehouseManager->GetWarehouse(nThingKind) : nullptr;
  // With no manager, or no warehouse for the kind, the pointer stays null and the call still
  // returns S_OK, so RefreshList later shows no rows.
  XC_ASSERT(m_pWarehouse);
  return S_OK;
}

HRESULT XC_ViewWarehouse::SetWarehouse(XC_DataWarehouseBase* pWarehouse) {
  m_pWarehouse = pWarehouse;
  return S_OK;
}

HRESULT XC_ViewWarehouse::Visible() {
  RefreshList();
  m_ListControl.Visible();
  if (m_RA_Logo) m_RA_Logo->SetShow(TRUE);
  return ShowFocusExplain();
}

HRESULT XC_ViewWarehouse::Hidden() {
  m_ListControl.Hidden();
  if (m_RA_Logo) m_RA_Logo->SetShow(FALSE);
  return S_OK;
}

int XC_ViewWarehouse::Update(float fElapsedTime) {
  const int nResult = m_ListControl.UpdateMouse(fElapsedTime);
  if (nResult == XD_ListRowPointed) ShowFocusExplain();
  return nResult;
}

HRESULT XC_ViewWarehouse::RefreshList() {
  // Cleared before the check, so a null warehouse leaves an empty list rather than the previous
  // rows.
  m_ListControl.ClearItem();
  if (!XC_ASSERT(m_pWarehouse)) return S_OK;
  const int32_t nCount = m_pWarehouse->GetContainerCount();
  for (int32_t i = 0; i < nCount; ++i) {
    XS_WarehouseListItem Item;
    if (FAILED(m_pWarehouse->GetListItem(i, &Item))) continue;
    // A container with ID XD_NoThing stands for the empty slot: it is dropped unless the unequip
    // row is wanted, and otherwise shown with the unequip text instead of its label. Items whose
    // GetListItem fails are skipped, so row positions need not match container indices.
    const BOOL bNothing = Item.pContainer->nID == XD_NoThing;
    if (bNothing && !m_bShowUnequipRow) continue;
    const char* szText = bNothing ? XD_UnequipText : Item.strLabel.c_str();
    m_ListControl.AddItem(szText, Item.strIconFile.c_str(), Item.pContainer, m_bRowClickable);
  }
  return S_OK;
}

HRESULT XC_ViewWarehouse::ShowFocusExplain() {
  const XC_DataContainerBase* pContainer = nullptr;
  // Focus data is read only when a row has focus (index not -1); with none, the default
  // explanation is written.
  if (m_ListControl.GetFocusIndex() != -1) pContainer = static_cast<const XC_DataContainerBase*>(m_ListControl.GetFocusData());
  const char* szText = m_strDefaultExplain.c_str();
  if (pContainer && pContainer->nID == XD_NoThing) szText = XD_UnequipText;
  if (pContainer && pContainer->nID != XD_NoThing && g_pDataWarehouseManager)
    szText = g_pDataWarehouseManager->GetTipText(pContainer, m_bShowStockCount);
  // No frame is current while a screen's frame is being replaced: nothing to write into then.
  if (g_pUIFrame) g_pUIFrame->SetExplainText(szText);
  return S_OK;
}

HRESULT XC_ViewWarehouse::SetDefaultExplain(const char* szText) {
  m_strDefaultExplain = szText ? szText : "";
  return S_OK;
}
