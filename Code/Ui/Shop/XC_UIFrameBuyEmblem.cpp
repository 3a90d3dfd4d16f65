/*
 * Builds the emblem frame in order: first the frame base, whose failure stops the build, then the
 * emblem buy page, whose failure is only reported, then the shared pages. Finish undoes them in
 * reverse.
 */
#include "Code/Ui/Shop/XC_UIFrameBuyEmblem.h"

#include "GameProgram/Common/XC_ErrorReport.h"

HRESULT XC_UIFrameBuyEmblem::Initiate(XC_ModuleManager* pModuleManager, const char* szBaseMapAni,
                                    XC_DataEmblemShop* pDataShop) {
  XC_FAILED_RETURN(InitiateFrame( pModuleManager , szBaseMapAni ));
  XC_FAILED_REPORT(m_UIPageBuyEmblem.Initiate( GetEnvironmentOfRender() , this , pDataShop ));
  return AddShopPages(&m_UIPageBuyEmblem);
}

HRESULT XC_UIFrameBuyEmblem::Finish() {
  XC_FAILED_REPORT(m_UIPageBuyEmblem.Finish());
  return XC_UIFrameEquipShop::Finish();
}
