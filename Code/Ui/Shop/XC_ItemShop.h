// The item shop, one of the game's lasting modules: created once at device set-up and opened over
// whatever procedure runs.
#pragma once

#include "GameProgram/Module/XC_RenderModule.h"

class XC_DataShop;
class XC_ModuleManager;

class XC_ItemShop : public XC_RenderModule {
public:
  // A left click closes the screen.
  void Update(float fElapsedTime) override;

  // Binds the module to the stack without pushing it.
  virtual HRESULT Initiate(XC_ModuleManager* pModuleManager);
  virtual HRESULT Finish();
  // Opens the item shop (thing kind 10) or the bait shop (11) of that ID and pushes the screen; another
  // kind or a missing record is reported (E_FAIL).
  virtual HRESULT SetData(LONG nThingKind, LONG nShopID);

  LONG GetThingKind() const { return m_nThingKind; }

private:
  XC_DataShop* m_pDataShop = nullptr;
  LONG m_nThingKind = 0;
};

// Set while the module set holds it.
extern XC_ItemShop* g_pItemShop;
