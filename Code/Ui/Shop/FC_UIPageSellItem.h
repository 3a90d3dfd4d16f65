// The sell page of the item, bait and cooking shops: the kind buttons and the sale list take turns
// in one place on the screen.  A right click on the list goes back to the kinds; only a right click
// on the kinds asks to leave the shop.
#pragma once

#include "Code/Ui/Shop/XC_UIPageSell.h"

class FC_UIPageSellItem : public XC_UIPageSell {
public:
  HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, XC_UIFrame* pUIFrame) override;
  HRESULT Update(float fElapsedTime) override;

private:
  void UpdateKindsOrLeave(float fElapsedTime);
  void UpdateList(float fElapsedTime);
};
