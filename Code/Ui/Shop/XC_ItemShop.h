// The item shop, which serves as the bait shop too: one of the game's lasting modules, created once
// at device set-up and opened over the town by its site.
#pragma once

#include <cstdint>

#include "Code/Ui/Shop/XC_ShopModule.h"
#include "Code/Ui/Shop/XC_UIFrameBuyItem.h"

class XC_ItemShop : public XC_ShopModule {
public:
  XC_ItemShop();
  ~XC_ItemShop() override;

  // Kind 10 opens an item shop of the first table, kind 11 a bait shop of the second; E_FAIL,
  // nothing pushed, for another kind or without a record.
  virtual HRESULT SetData(int32_t nThingKind, int32_t nShopID);

  int32_t GetThingKind() const { return m_nThingKind; }
  XC_UIFrameBuyItem* GetFrame() const { return m_pBuyItem; }

protected:
  XC_UIFrame* NewFrame() override;
  void DeleteFrame() override;
  BOOL KeepBackdropUnderFrame() const override { return TRUE; }

private:
  XC_UIFrameBuyItem* m_pBuyItem;
  int32_t m_nThingKind;
};

// Set while the module set holds it.
extern XC_ItemShop* g_pItemShop;
