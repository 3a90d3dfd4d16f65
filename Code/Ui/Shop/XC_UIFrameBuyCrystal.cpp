/*
 * Builds the crystal frame in order: first the frame base, whose failure stops the build, then the
 * crystal buy page, whose failure is only reported, then the shared pages. Finish undoes them in
 * reverse.
 */
#include "Code/Ui/Shop/XC_UIFrameBuyCrystal.h"

#include "GameProgram/Common/XC_ErrorReport.h"

HRESULT XC_UIFrameBuyCrystal::Initiate(XC_ModuleManager* pModuleManager, const char* szBaseMapAni,
                                    XC_DataCrystalShop* pDataShop) {
  XC_FAILED_RETURN(InitiateFrame( pModuleManager , szBaseMapAni ));
  XC_FAILED_REPORT(m_UIPageBuyCrystal.Initiate( GetEnvironmentOfRender() , this , pDataShop ));
  return AddShopPages(&m_UIPageBuyCrystal);
}

HRESULT XC_UIFrameBuyCrystal::Finish() {
  XC_FAILED_REPORT(m_UIPageBuyCrystal.Finish());
  return XC_UIFrameEquipShop::Finish();
}
