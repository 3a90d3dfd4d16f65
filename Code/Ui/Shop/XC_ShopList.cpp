/*
 * Shared shop helpers: the text of a priced row, the buy rows of a shop's stock warehouse, the
 * most a purchase may offer, the purchase itself and its count dialog. ShopList_FillBuyRows and
 * ShopList_AskBuyCount both measure against the party's gold through Gold() and the party's
 * holding through GetThingCount. A row is made clickable on the same terms the dialog's limit
 * uses, and ShopList_Buy then moves the gold and the things by whatever count it is given.
 */
#include "Code/Ui/Shop/XC_ShopList.h"

#include <algorithm>
#include <cstring>

#include "Code/Data/XC_DataContainerBase.h"
#include "Code/Data/XC_DataContainerThing.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataText.h"
#include "Code/Data/XC_DataThing.h"
#include "Code/Data/XC_DataWarehouseEmblem.h"
#include "Code/Data/XC_DataWarehouseThing.h"
#include "Code/Ui/XC_DialogAskCount.h"
#include "Code/Ui/XC_ListControl.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

constexpr uint32_t XD_ThingNameBytes = 18;

// Without the main data the gold reads as 0, so only rows that cost 0 stay clickable.
int32_t Gold() { return g_pDataMain ? g_pDataMain->nMoney : 0; }

}  // namespace

std::string ShopList_RowText(const char* szLabel, int32_t nCount, int32_t nPrice) {
  std::string strText = szLabel ? szLabel : "";
  // The label is cut on a character boundary first and only then padded by resize, because resize
  // alone could split a multi-byte character. A 6-byte name gains 12 blanks; then count 5 and
  // price 120 add "  5", seven blanks and "   120", 34 bytes in all.
  DataText_CutToBytes(strText, XD_ThingNameBytes);
  strText.resize(XD_ThingNameBytes, ' ');
  return strText + Com_FormatString("%3d       %6d", nCount, nPrice);
}

int32_t ShopList_BuyLimit(int32_t nGold, int32_t nPrice, int32_t nStock, int32_t nOwned) {
  // Example, with MaxCount 99: stock 5, owned 97, gold 100 and price 30 give min(5, 2) = 2, then
  // min(2, 100 / 30 = 3) = 2.
  int32_t nLimit = std::min(nStock, XC_DataContainerThing::MaxCount - nOwned);
  // A price of 0 skips the division, so it cannot divide by zero.
  if (nPrice > 0) nLimit = std::min(nLimit, nGold / nPrice);
  // Clamped, so owning more than MaxCount, or holding negative gold, yields 0 rather than a
  // negative count.
  return std::max(nLimit, 0);
}

void ShopList_FillBuyRows(XC_ListControl* pList, XC_DataWarehouseThing* pStock, XC_DataWarehouseBase* pPlayer,
                          const char* szGreyTag) {
  const int32_t nContainers = pStock->GetContainerCount();
  for (int32_t i = 0; i < nContainers; ++i) {
    XS_WarehouseListItem Item;
    if (FAILED(pStock->GetListItem(i, &Item))) continue;
    if (Item.pContainer->nID == XD_NoThing) {
      XC_REPORT(nullptr);
      continue;
    }
    const int32_t nOwned = pPlayer ? pPlayer->GetThingCount(Item.pContainer->nID) : 0;
    // These are the same two tests the buy limit applies, so a clickable row with stock left
    // offers a limit of at least 1.
    const BOOL bClickable = nOwned < XC_DataContainerThing::MaxCount && Item.pDataThing->nCost <= Gold();
    const int32_t nStock = static_cast<XC_DataContainerThing*>(Item.pContainer)->nCount;
    std::string strText = ShopList_RowText(Item.pDataThing->strName.GetString(), nStock, Item.pDataThing->nCost);
    // The tag is prepended after the padding, so it does not count toward the 18 bytes of the
    // name.
    if (!bClickable) strText = szGreyTag + strText;
    pList->AddItem(strText.c_str(), Item.strIconFile.c_str(), Item.pContainer, bClickable);
  }
}

void ShopList_Buy(const XC_DataContainerBase* pContainer, int32_t nCount, XC_DataWarehouseThing* pStock,
                  XC_DataWarehouseBase* pPlayer) {
  const XC_DataThing* pDataThing = pContainer ? pContainer->GetDataThing() : nullptr;
  if (!XC_ASSERT(pDataThing) || !XC_ASSERT(pStock) || !XC_ASSERT(pPlayer) || !XC_ASSERT(g_pDataMain)) return;
  const int32_t nID = pContainer->nID;
  // The gold drops by cost times count before the things move; the count is used as given.
  g_pDataMain->nMoney -= pDataThing->nCost * nCount;
  // An emblem warehouse takes AddEmblem; any other party warehouse is treated as a thing
  // warehouse.
  if (auto* pEmblems = dynamic_cast<XC_DataWarehouseEmblem*>(pPlayer)) {
    XC_FAILED_REPORT(pEmblems->AddEmblem( nID , nCount ));
  } else {
    XC_FAILED_REPORT(static_cast<XC_DataWarehouseThing*>(pPlayer)->AddThing( nID , nCount ));
  }
  XC_FAILED_REPORT(pStock->DelThing( nID , nCount ));
}

void ShopList_AskBuyCount(const XC_DataContainerBase* pContainer, XC_DataWarehouseBase* pPlayer) {
  const XC_DataThing* pDataThing = pContainer ? pContainer->GetDataThing() : nullptr;
  if (!XC_ASSERT(pDataThing) || !XC_ASSERT(g_pDialogAskCount)) return;
  const int32_t nOwned = pPlayer ? pPlayer->GetThingCount(pContainer->nID) : 0;
  const int32_t nStock = static_cast<const XC_DataContainerThing*>(pContainer)->nCount;
  const int32_t nLimit = ShopList_BuyLimit(Gold(), pDataThing->nCost, nStock, nOwned);
  g_pDialogAskCount->Enable(Com_FormatString("購買 %s ?", pDataThing->strName.GetString()),
                            static_cast<DWORD>(pDataThing->nCost), static_cast<DWORD>(nLimit));
}
