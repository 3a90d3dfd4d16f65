// The emblem shop, one of the game's lasting modules: created once at device set-up and opened over the
// town by its site.
#pragma once

#include <cstdint>

#include "Code/Ui/Shop/XC_UIFrameBuyEmblem.h"
#include "Code/Ui/Shop/XC_ShopModule.h"

class XC_EmblemShop : public XC_ShopModule {
public:
  XC_EmblemShop();
  ~XC_EmblemShop() override;

  // The shop of that ID opened; E_FAIL, nothing pushed, without a record.
  virtual HRESULT SetData(int32_t nShopID);

  XC_UIFrameBuyEmblem* GetFrame() const { return m_pBuyEmblem; }

protected:
  XC_UIFrame* NewFrame() override;
  void DeleteFrame() override;

private:
  XC_UIFrameBuyEmblem* m_pBuyEmblem;
};

// Set while the module set holds it.
extern XC_EmblemShop* g_pEmblemShop;
