// The consulate screen, one of the game's lasting modules: created once at device set-up and opened over
// whatever procedure runs.
#pragma once

#include "GameProgram/Module/XC_RenderModule.h"

class XC_DataConsulate;
class XC_ModuleManager;

class XC_ConsulateUI : public XC_RenderModule {
public:
  XC_ConsulateUI();

  // A left click closes the screen.
  void Update(float fElapsedTime) override;

  // Binds the module to the stack without pushing it.
  virtual HRESULT Initiate(XC_ModuleManager* pModuleManager);
  virtual HRESULT Finish();
  // Opens the consulate of the shop data with that ID; an ID it does not hold is reported and the
  // screen stays closed (E_FAIL).
  virtual HRESULT SetData(LONG nConsulateID);

  // The same as SetData, under the name some openers use.
  HRESULT Enable(LONG nConsulateID) { return SetData(nConsulateID); }

  XC_DataConsulate* GetDataConsulate() const { return m_pDataConsulate; }

private:
  XC_DataConsulate* m_pDataConsulate;
};

// Set while the module set holds it.
extern XC_ConsulateUI* g_pConsulateUI;
