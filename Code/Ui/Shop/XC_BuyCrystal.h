// The crystal buy list: the red or the blue crystals of the shop, for a crystal slot of the weapon
// or of the armour.
#pragma once

#include "Code/Ui/Shop/XC_BuyEquipList.h"

class XC_BuyCrystal : public XC_BuyEquipList {
public:
  // The stock of kind 3 or 4, for a slot of the weapon (bWeaponCrystal 1) or of the armour.
  virtual HRESULT SetShopWarehouse(XC_DataWarehouseThing* pShopWarehouse, BOOL bWeaponCrystal);

protected:
  DWORD ListExplain() const override { return 135; }
  void TryOn(int32_t nID) override;
  void FitOne(int32_t nID) override;
};
