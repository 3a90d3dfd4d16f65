// The item and bait shops' frame: the buy page of the shop's stock of one kind and the sell page.
#pragma once

#include "Code/Ui/Shop/XC_UIFrameThingShop.h"
#include "Code/Ui/Shop/XC_UIPageBuyItem.h"

class XC_DataItemShop;

class XC_UIFrameBuyItem : public XC_UIFrameThingShop {
public:
  HRESULT Finish() override;
  // Built for one visit; nThingKind 10 (items) or 11 (bait).
  virtual HRESULT Initiate(XC_ModuleManager* pModuleManager, const char* szBaseMapAni, XC_DataItemShop* pDataShop,
                           int32_t nThingKind);

  XC_UIPageBuyItem* GetBuyPage() { return &m_UIPageBuyItem; }

private:
  XC_UIPageBuyItem m_UIPageBuyItem;
};
