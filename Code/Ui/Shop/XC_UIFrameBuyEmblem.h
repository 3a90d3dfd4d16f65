// The emblem shop's frame: the emblem buy page, the sell page and the equipment page.
#pragma once

#include "Code/Ui/Shop/XC_UIFrameEquipShop.h"
#include "Code/Ui/Shop/XC_UIPageBuyEmblem.h"

class XC_DataEmblemShop;

class XC_UIFrameBuyEmblem : public XC_UIFrameEquipShop {
public:
  HRESULT Finish() override;
  // Built for one visit of the shop whose record is given.
  virtual HRESULT Initiate(XC_ModuleManager* pModuleManager, const char* szBaseMapAni, XC_DataEmblemShop* pDataShop);

  XC_UIPageBuyEmblem* GetBuyPage() { return &m_UIPageBuyEmblem; }

private:
  XC_UIPageBuyEmblem m_UIPageBuyEmblem;
};
