// The cooking shop, one of the game's lasting modules: created once at device set-up and opened
// over the town by its site.
#pragma once

#include <cstdint>

#include "Code/Ui/Shop/FC_UIFrameCookFood.h"
#include "Code/Ui/Shop/XC_ShopModule.h"

class FC_CookShop : public XC_ShopModule {
public:
  FC_CookShop();
  ~FC_CookShop() override;

  // The shop of that ID opened; E_FAIL, nothing pushed, without a record.
  virtual HRESULT SetData(int32_t nShopID);

  FC_UIFrameCookFood* GetFrame() const { return m_pCookFood; }

protected:
  XC_UIFrame* NewFrame() override;
  void DeleteFrame() override;
  const char* GetFirstOption() const override { return "\\n1.製作料理"; }
  BOOL KeepBackdropUnderFrame() const override { return TRUE; }

private:
  FC_UIFrameCookFood* m_pCookFood;
};

// Set while the module set holds it.
extern FC_CookShop* g_pCookShop;
