// The crystal shop, one of the game's lasting modules: created once at device set-up and opened over the
// town by its site.
#pragma once

#include <cstdint>

#include "Code/Ui/Shop/XC_UIFrameBuyCrystal.h"
#include "Code/Ui/Shop/XC_ShopModule.h"

class XC_CrystalShop : public XC_ShopModule {
public:
  XC_CrystalShop();
  ~XC_CrystalShop() override;

  // The shop of that ID opened; E_FAIL, nothing pushed, without a record.
  virtual HRESULT SetData(int32_t nShopID);

  XC_UIFrameBuyCrystal* GetFrame() const { return m_pBuyCrystal; }

protected:
  XC_UIFrame* NewFrame() override;
  void DeleteFrame() override;

private:
  XC_UIFrameBuyCrystal* m_pBuyCrystal;
};

// Set while the module set holds it.
extern XC_CrystalShop* g_pCrystalShop;
