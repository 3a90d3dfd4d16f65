/*
 * Fills the pick list from a warehouse and keeps the battle's explanation bar in step with it.
 * Showing the menu slides the bar the same way. Each focus change puts the focused entry's
 * explanation into the bar, or the menu's hint text when nothing is focused. The skill menu reuses
 * both by passing its own hint text.
 */
#include "Code/Battle/Menu/XC_BattleToolsMenu.h"

#include "Code/Battle/Menu/XC_BattleExplain.h"
#include "Code/Battle/Menu/XC_BattleMenuMenager.h"
#include "Code/Data/XC_DataContainerThing.h"
#include "Code/Data/XC_DataItem.h"
#include "Code/Data/XC_DataText.h"
#include "Code/Data/XC_DataThingManager.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/Data/XC_DataWarehouseThing.h"
#include "Code/XC_GameText.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

constexpr DWORD XD_ToolsHintText = 10;
// The name column of a row, in bytes, before the count.
constexpr uint32_t XD_ToolNameBytes = 20;

// Gives null, after asserting, when the battle manager or its bar is missing, so the menu still
// works with no bar to update.
XC_BattleExplain* Explain() {
  return XC_ASSERT(g_pBattleMenuMenager) && XC_ASSERT(g_pBattleMenuMenager->m_pBattleExplain)
             ? g_pBattleMenuMenager->m_pBattleExplain
             : nullptr;
}

}  // namespace

XC_BattleToolsMenu::XC_BattleToolsMenu() : XC_BattleToolsMenu(XD_ToolsHintText) {}

XC_BattleToolsMenu::XC_BattleToolsMenu(DWORD dwHintTextID) : m_dwHintTextID(dwHintTextID) {}

void XC_BattleToolsMenu::SetShow(BOOL bShow) {
  // The bar moves before the menu's own show.
  if (XC_BattleExplain* pExplain = Explain()) pExplain->SetShow(bShow);
  XC_ListMenu::SetShow(bShow);
}

HRESULT XC_BattleToolsMenu::SetFocusItem(int iItemIndex) {
  // The base's failure is reported, but the bar is still updated from whatever focus the base
  // left.
  if (FAILED(XC_ListMenu::SetFocusItem(iItemIndex))) XC_REPORT("XC_ListMenu::SetFocusItem( iItemIndex )");
  XC_BattleExplain* pExplain = Explain();
  if (!pExplain) return S_OK;
  // A negative focus means no entry, so the hint text is shown, or an empty text when there are no
  // game texts.
  if (m_iFocusItem < 0) {
    const char* szText = XC_ASSERT(g_pGameText) ? g_pGameText->GetText(m_dwHintTextID) : "";
    XC_FAILED_REPORT(g_pBattleMenuMenager->m_pBattleExplain->SetMessage( szText ));
  } else {
    XC_FAILED_REPORT(g_pBattleMenuMenager->m_pBattleExplain->SetMessage( m_vecListItem[m_iFocusItem].strMessage.c_str() ));
  }
  return S_OK;
}

HRESULT XC_BattleToolsMenu::LoadTools(int eToolKind) {
  // A bad kind or a missing warehouse manager returns before ClearItem, so the menu keeps its old
  // entries.
  if ((eToolKind != XD_ToolKindItem && eToolKind != XD_ToolKindBait) || !XC_ASSERT(g_pDataWarehouseManager)) {
    XC_REPORT(nullptr);
    return 0x80004005;
  }
  XC_DataWarehouseThing* pWarehouse = eToolKind == XD_ToolKindItem ? g_pDataWarehouseManager->GetItemWarehouse()
                                                                   : g_pDataWarehouseManager->GetBaitWarehouse();
  XC_FAILED_REPORT(ClearItem( ));
  for (int32_t i = 0; i < pWarehouse->GetContainerCount(); ++i) {
    auto* pContainer = static_cast<XC_DataContainerThing*>(pWarehouse->GetContainer(i));
    XC_DataThing* pDataThing = pContainer ? pContainer->GetDataThing() : nullptr;
    // A container without its thing is reported and skipped, so an entry's index need not equal
    // its container's index.
    if (!XC_ASSERT(pDataThing)) continue;
    XS_ListItem sListItem;
    // Cut on a character boundary: a split Big5 character would garble the count after it.
    sListItem.strText = pDataThing->strName.GetString();
    DataText_FitToBytes(sListItem.strText, XD_ToolNameBytes);
    // A held count of 3 appends " x3" after the fitted name.
    sListItem.strText += Com_FormatString(" x%d", pContainer->nCount);
    // The chooser identifies the tool by the thing id in the first data field.
    sListItem.dwData1 = static_cast<DWORD>(pDataThing->nID);
    sListItem.strMessage = pDataThing->strExplain.GetString();
    // An item or bait record has no icon id of its own: its icon in "Icon\Item\" or "Icon\Bait\" is named by its id.
    sListItem.strIcon = XC_DataThingManager::GetIconFileName(eToolKind, pDataThing->nID);
    XC_FAILED_REPORT(AddItem( sListItem ));
  }
  return S_OK;
}
