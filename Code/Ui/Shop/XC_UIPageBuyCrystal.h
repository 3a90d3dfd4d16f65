// The crystal shop's buy page: the member's weapon and armour with their crystal slots; a click on
// a crystal slot lists the shop's crystals of that colour.  The stock is copied from the shop
// record at Initiate and written back at Finish.
#pragma once

#include "Code/Data/XC_DataWarehouseThing.h"
#include "Code/Ui/Shop/XC_BuyCrystal.h"
#include "Code/Ui/Shop/XC_UIPageBuyEquip.h"
#include "Code/Ui/XC_UIPageEquip.h"

class XC_DataCrystalShop;

class XC_UIPageBuyCrystal : public XC_UIPageBuyEquip {
public:
  XC_UIPageBuyCrystal();
  ~XC_UIPageBuyCrystal() override;

  virtual HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, XC_UIFrame* pUIFrame,
                           XC_DataCrystalShop* pDataShop);
  // Writes the stock back into the record this visit loaded it from.
  HRESULT Finish() override;

  XC_UIWeaponArmor* GetWeaponArmor() { return &m_UIWeaponArmor; }
  XC_BuyCrystal* GetBuyCrystal() { return &m_BuyCrystal; }
  XC_DataWarehouseThing* GetShopWarehouseRed() { return &m_ShopWarehouseRed; }
  XC_DataWarehouseThing* GetShopWarehouseBlue() { return &m_ShopWarehouseBlue; }

protected:
  HRESULT ShowSlot(int nSelectCode) override;
  void ShowPanel(BOOL bShow) override;
  HRESULT PanelSetPerson(XC_ControlPerson* pControlPerson) override;
  void PanelResetSelection() override;
  int PanelUpdate(float fElapsedTime) override;

private:
  XC_UIWeaponArmor m_UIWeaponArmor;
  XC_BuyCrystal m_BuyCrystal;
  XC_DataCrystalShop* m_pDataShop;
  XC_DataWarehouseThing m_ShopWarehouseRed{TK_CrystalRed};
  XC_DataWarehouseThing m_ShopWarehouseBlue{TK_CrystalBlue};
};
