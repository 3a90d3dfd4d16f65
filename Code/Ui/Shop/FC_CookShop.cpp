#include "Code/Ui/Shop/FC_CookShop.h"

#include "Code/Data/XC_DataShopManager.h"
#include "GameProgram/Common/XC_ErrorReport.h"

FC_CookShop* g_pCookShop = nullptr;

FC_CookShop::FC_CookShop() : m_pCookFood(nullptr) {}

FC_CookShop::~FC_CookShop() { DeleteFrame(); }

HRESULT FC_CookShop::SetData(int32_t nShopID) {
  if (!XC_ASSERT(g_pDataShopManager)) return E_FAIL;
  return Open(g_pDataShopManager->GetCookShopUseID(nShopID));
}

XC_UIFrame* FC_CookShop::NewFrame() {
  m_pCookFood = new FC_UIFrameCookFood;
  XC_FAILED_REPORT(m_pCookFood->Initiate( GetModuleManager() , "none.ant" , GetDataShop() ));
  return m_pCookFood;
}

void FC_CookShop::DeleteFrame() {
  if (!m_pCookFood) return;
  XC_FAILED_REPORT(m_pCookFood->Finish());
  delete m_pCookFood;
  m_pCookFood = nullptr;
}
