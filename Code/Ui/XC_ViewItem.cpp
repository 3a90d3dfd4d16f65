/*
 * Lists a warehouse for the item page in seven rows that never take clicks. Each frame it first
 * writes the list's help text, then, when a row is pointed at, overwrites it with that row's tip.
 */
#include "Code/Ui/XC_ViewItem.h"

#include "Code/Ui/XC_UIFrame.h"
#include "Code/XC_GameText.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

constexpr DWORD XD_TextListHelp = 115;
constexpr UINT XD_RowCount = 7;

}  // namespace

XC_ViewItem::XC_ViewItem() { m_bRowClickable = FALSE; }

HRESULT XC_ViewItem::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  XC_FAILED_RETURN(XC_ViewWarehouse::Initiate( pEnvironmentOfRender , "UI\\LogoMaterialsList.ant" , XD_RowCount ));
  return S_OK;
}

int XC_ViewItem::Update(float fElapsedTime) {
  const int r = m_ListControl.UpdateMouse(fElapsedTime);
  if (g_pUIFrame && g_pGameText) g_pUIFrame->SetExplainText(g_pGameText->GetText(XD_TextListHelp));
  if (r == XD_ListRowPointed) ShowFocusExplain();
  return r;
}
