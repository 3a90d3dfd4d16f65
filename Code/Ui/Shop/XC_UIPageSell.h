// The sell page of the crystal, emblem and item shops: the kind buttons down the left, and the
// sale list of the party's warehouse of the kind clicked.  A right click asks to leave the shop
// whether or not a list is open.
#pragma once

#include "Code/Ui/Shop/XC_SelSellKind.h"
#include "Code/Ui/Shop/XC_SellItem.h"
#include "Code/Ui/XC_UIPage.h"

class XC_UIPageSell : public XC_UIPage {
public:
  XC_UIPageSell();
  ~XC_UIPageSell() override;

  HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, XC_UIFrame* pUIFrame) override;
  HRESULT Finish() override;
  HRESULT Visible() override;
  HRESULT Hidden() override;
  HRESULT Update(float fElapsedTime) override;

  BOOL IsListShown() const { return m_bListShown; }
  XC_SelSellKind* GetSelSellKind() { return &m_SelSellKind; }
  XC_SellItem* GetSellItem() { return &m_SellItem; }

protected:
  // The kind buttons' input: a kind clicked opens its sale list (TRUE).
  BOOL UpdateKinds(float fElapsedTime);

  BOOL m_bListShown;
  XC_SelSellKind m_SelSellKind;
  XC_SellItem m_SellItem;
};
