// The cooking shop's frame: the recipe page and the sell page.
#pragma once

#include "Code/Ui/Shop/FC_UIPageCookFood.h"
#include "Code/Ui/Shop/XC_UIFrameThingShop.h"

class XC_DataShop;

class FC_UIFrameCookFood : public XC_UIFrameThingShop {
public:
  HRESULT Finish() override;
  // Built for one visit; the recipes are the game's, not the shop's.
  virtual HRESULT Initiate(XC_ModuleManager* pModuleManager, const char* szBaseMapAni, XC_DataShop* pDataShop);

  FC_UIPageCookFood* GetCookPage() { return &m_UIPageCookFood; }

private:
  FC_UIPageCookFood m_UIPageCookFood;
};
