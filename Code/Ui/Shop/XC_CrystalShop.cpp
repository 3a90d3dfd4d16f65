#include "Code/Ui/Shop/XC_CrystalShop.h"

#include "Code/Data/XC_DataShopManager.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_CrystalShop* g_pCrystalShop = nullptr;

XC_CrystalShop::XC_CrystalShop() : m_pBuyCrystal(nullptr) {}

XC_CrystalShop::~XC_CrystalShop() { DeleteFrame(); }

HRESULT XC_CrystalShop::SetData(int32_t nShopID) {
  if (!XC_ASSERT(g_pDataShopManager)) return E_FAIL;
  return Open(g_pDataShopManager->GetCrystalShopUseID(nShopID));
}

XC_UIFrame* XC_CrystalShop::NewFrame() {
  m_pBuyCrystal = new XC_UIFrameBuyCrystal;
  XC_FAILED_REPORT(m_pBuyCrystal->Initiate( GetModuleManager() , GetDataShop()->strBaseMapAni.GetString() , static_cast<XC_DataCrystalShop*>( GetDataShop() ) ));
  return m_pBuyCrystal;
}

void XC_CrystalShop::DeleteFrame() {
  if (!m_pBuyCrystal) return;
  XC_FAILED_REPORT(m_pBuyCrystal->Finish());
  delete m_pBuyCrystal;
  m_pBuyCrystal = nullptr;
}
