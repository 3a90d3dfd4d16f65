// The crystal shop's frame: the crystal buy page, the sell page and the equipment page.
#pragma once

#include "Code/Ui/Shop/XC_UIFrameEquipShop.h"
#include "Code/Ui/Shop/XC_UIPageBuyCrystal.h"

class XC_DataCrystalShop;

class XC_UIFrameBuyCrystal : public XC_UIFrameEquipShop {
public:
  HRESULT Finish() override;
  // Built for one visit of the shop whose record is given.
  virtual HRESULT Initiate(XC_ModuleManager* pModuleManager, const char* szBaseMapAni, XC_DataCrystalShop* pDataShop);

  XC_UIPageBuyCrystal* GetBuyPage() { return &m_UIPageBuyCrystal; }

private:
  XC_UIPageBuyCrystal m_UIPageBuyCrystal;
};
