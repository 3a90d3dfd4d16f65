// The crystal shop, one of the game's lasting modules: created once at device set-up and opened over
// whatever procedure runs.
#pragma once

#include "GameProgram/Module/XC_RenderModule.h"

class XC_DataShop;
class XC_ModuleManager;

class XC_CrystalShop : public XC_RenderModule {
public:
  // A left click closes the screen.
  void Update(float fElapsedTime) override;

  // Binds the module to the stack without pushing it.
  virtual HRESULT Initiate(XC_ModuleManager* pModuleManager);
  virtual HRESULT Finish();
  // Opens the shop of that number and pushes the screen; a missing record is reported (E_FAIL).
  virtual HRESULT SetData(LONG nShopID);

private:
  XC_DataShop* m_pDataShop = nullptr;
};

// Set while the module set holds it.
extern XC_CrystalShop* g_pCrystalShop;
