// The emblem buy list: the red, blue or green emblems of the shop, for that emblem slot.  Bought
// emblems come at level 1; the outline is redrawn after a purchase, since a fitted emblem changes
// the member.
#pragma once

#include "Code/Ui/Shop/XC_BuyEquipList.h"

class XC_BuyEmblem : public XC_BuyEquipList {
public:
  // The stock of kind 5, 6 or 7.
  virtual HRESULT SetShopWarehouse(XC_DataWarehouseThing* pShopWarehouse);

protected:
  DWORD ListExplain() const override { return 140; }
  void TryOn(int32_t nID) override;
  void FitOne(int32_t nID) override;
  void AfterPurchase() override;
};
