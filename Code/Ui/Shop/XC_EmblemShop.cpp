#include "Code/Ui/Shop/XC_EmblemShop.h"

#include "Code/Data/XC_DataShopManager.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_EmblemShop* g_pEmblemShop = nullptr;

XC_EmblemShop::XC_EmblemShop() : m_pBuyEmblem(nullptr) {}

XC_EmblemShop::~XC_EmblemShop() { DeleteFrame(); }

HRESULT XC_EmblemShop::SetData(int32_t nShopID) {
  if (!XC_ASSERT(g_pDataShopManager)) return E_FAIL;
  return Open(g_pDataShopManager->GetEmblemShopUseID(nShopID));
}

XC_UIFrame* XC_EmblemShop::NewFrame() {
  m_pBuyEmblem = new XC_UIFrameBuyEmblem;
  XC_FAILED_REPORT(m_pBuyEmblem->Initiate( GetModuleManager() , GetDataShop()->strBaseMapAni.GetString() , static_cast<XC_DataEmblemShop*>( GetDataShop() ) ));
  return m_pBuyEmblem;
}

void XC_EmblemShop::DeleteFrame() {
  if (!m_pBuyEmblem) return;
  XC_FAILED_REPORT(m_pBuyEmblem->Finish());
  delete m_pBuyEmblem;
  m_pBuyEmblem = nullptr;
}
