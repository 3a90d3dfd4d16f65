#include "Code/Ui/Shop/XC_ItemShop.h"

#include "Code/Data/XC_DataCommon.h"
#include "Code/Data/XC_DataShopManager.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_ItemShop* g_pItemShop = nullptr;

XC_ItemShop::XC_ItemShop() : m_pBuyItem(nullptr), m_nThingKind(TK_Item) {}

XC_ItemShop::~XC_ItemShop() { DeleteFrame(); }

HRESULT XC_ItemShop::SetData(int32_t nThingKind, int32_t nShopID) {
  if (nThingKind != TK_Item && nThingKind != TK_Bait) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  if (!XC_ASSERT(g_pDataShopManager)) return E_FAIL;
  m_nThingKind = nThingKind;
  return Open(nThingKind == TK_Item ? g_pDataShopManager->GetItemShopUseID(nShopID)
                                    : g_pDataShopManager->GetBaitShopUseID(nShopID));
}

XC_UIFrame* XC_ItemShop::NewFrame() {
  m_pBuyItem = new XC_UIFrameBuyItem;
  XC_FAILED_REPORT(m_pBuyItem->Initiate( GetModuleManager() , "none.ant" , static_cast<XC_DataItemShop*>( GetDataShop() ) , m_nThingKind ));
  return m_pBuyItem;
}

void XC_ItemShop::DeleteFrame() {
  if (!m_pBuyItem) return;
  XC_FAILED_REPORT(m_pBuyItem->Finish());
  delete m_pBuyItem;
  m_pBuyItem = nullptr;
}
