/*
 * Builds the item or bait frame: first the frame base, whose failure stops the build, then the buy
 * page for the given thing kind, whose failure is only reported, then the sell tab. Finish undoes
 * them in reverse.
 */
#include "Code/Ui/Shop/XC_UIFrameBuyItem.h"

#include "GameProgram/Common/XC_ErrorReport.h"

HRESULT XC_UIFrameBuyItem::Initiate(XC_ModuleManager* pModuleManager, const char* szBaseMapAni,
                                    XC_DataItemShop* pDataShop, int32_t nThingKind) {
  XC_FAILED_RETURN(InitiateFrame( pModuleManager , szBaseMapAni ));
  XC_FAILED_REPORT(m_UIPageBuyItem.Initiate( GetEnvironmentOfRender() , this , pDataShop , nThingKind ));
  return AddShopPages(&m_UIPageBuyItem, "購買");
}

HRESULT XC_UIFrameBuyItem::Finish() {
  XC_FAILED_REPORT(m_UIPageBuyItem .Finish());
  return XC_UIFrameThingShop::Finish();
}
