/*
 * Builds the cooking shop's frame: the base frame first, then the recipe page bound to this frame
 * and added as a shop page. Finish takes the page down before the base frame.
 */
#include "Code/Ui/Shop/FC_UIFrameCookFood.h"

#include "GameProgram/Common/XC_ErrorReport.h"

HRESULT FC_UIFrameCookFood::Initiate(XC_ModuleManager* pModuleManager, const char* szBaseMapAni, XC_DataShop*) {
  XC_FAILED_RETURN(InitiateFrame( pModuleManager , szBaseMapAni ));
  XC_FAILED_REPORT(m_UIPageCookFood.Initiate( GetEnvironmentOfRender() , this ));
  return AddShopPages(&m_UIPageCookFood, "製作料理");
}

HRESULT FC_UIFrameCookFood::Finish() {
  XC_FAILED_REPORT(m_UIPageCookFood .Finish());
  return XC_UIFrameThingShop::Finish();
}
