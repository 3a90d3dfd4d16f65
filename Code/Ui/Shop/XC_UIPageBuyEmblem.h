// The emblem shop's buy page: the member's red, blue and green emblems; a click on one lists the
// shop's emblems of that colour.  The stock is copied from the shop record at Initiate and written
// back at Finish.
#pragma once

#include "Code/Data/XC_DataWarehouseThing.h"
#include "Code/Ui/Shop/XC_BuyEmblem.h"
#include "Code/Ui/Shop/XC_UIPageBuyEquip.h"
#include "Code/Ui/XC_UIPageEquip.h"

class XC_DataEmblemShop;

class XC_UIPageBuyEmblem : public XC_UIPageBuyEquip {
public:
  XC_UIPageBuyEmblem();
  ~XC_UIPageBuyEmblem() override;

  virtual HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, XC_UIFrame* pUIFrame,
                           XC_DataEmblemShop* pDataShop);
  // Writes the stock back into the record this visit loaded it from.
  HRESULT Finish() override;

  XC_UIEmblem* GetEmblemKind() { return &m_UIEmblemKind; }
  XC_BuyEmblem* GetBuyEmblem() { return &m_BuyEmblem; }
  XC_DataWarehouseThing* GetShopWarehouseRed() { return &m_ShopWarehouseRed; }
  XC_DataWarehouseThing* GetShopWarehouseBlue() { return &m_ShopWarehouseBlue; }
  XC_DataWarehouseThing* GetShopWarehouseGreen() { return &m_ShopWarehouseGreen; }

protected:
  HRESULT ShowSlot(int nSelectCode) override;
  void ShowPanel(BOOL bShow) override;
  HRESULT PanelSetPerson(XC_ControlPerson* pControlPerson) override;
  void PanelResetSelection() override;
  int PanelUpdate(float fElapsedTime) override;

private:
  XC_UIEmblem m_UIEmblemKind;
  XC_BuyEmblem m_BuyEmblem;
  XC_DataEmblemShop* m_pDataShop;
  XC_DataWarehouseThing m_ShopWarehouseRed{TK_EmblemRed};
  XC_DataWarehouseThing m_ShopWarehouseBlue{TK_EmblemBlue};
  XC_DataWarehouseThing m_ShopWarehouseGreen{TK_EmblemGreen};
};
