// The buy page of the item and bait shops, page and list in one: the shop's stock of one thing kind
// as a priced list; a click asks how many and moves them from the stock to the party for gold.
// The stock is copied from the shop record at Initiate and written back at Finish, so what is
// bought stays bought from visit to visit.
#pragma once

#include <memory>

#include "Code/Ui/XC_UIPage.h"
#include "Code/Ui/XC_ViewWarehouse.h"

class XC_DataItemShop;
class XC_DataWarehouseThing;

class XC_UIPageBuyItem : public XC_UIPage, public XC_ViewWarehouse {
public:
  XC_UIPageBuyItem();
  ~XC_UIPageBuyItem() override;

  // nThingKind 10 (items) or 11 (bait).
  virtual HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, XC_UIFrame* pUIFrame, XC_DataItemShop* pDataShop,
                           int32_t nThingKind);
  // Writes the stock back into the record it came from, then lets the stock go.
  HRESULT Finish() override;
  HRESULT Visible() override;
  HRESULT Hidden() override;
  // The page's input: browsing, or the answer of the count dialog it opened.
  HRESULT Update(float fElapsedTime) override;
  HRESULT RefreshList() override;

  XC_DataWarehouseThing* GetShopWarehouse() { return m_pShopWarehouse.get(); }
  int GetState() const { return m_nState; }

private:
  enum { BS_Browse = 0, BS_AskCount = 1 };

  void ReadCount();

  int m_nState;
  XC_DataItemShop* m_pDataShop;
  std::unique_ptr<XC_DataWarehouseThing> m_pShopWarehouse;
  XC_DataWarehouseThing* m_pPlayerWarehouse;
};
