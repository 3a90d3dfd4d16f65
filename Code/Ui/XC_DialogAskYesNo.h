// The yes/no question dialog of the whole game (one instance, g_pDialogAskYesNo).  The asker
// either polls GetResult once it is the top module again, or names a window message that the
// dialog posts on closing with wParam 1 for yes and 0 for no.
#pragma once

#include "Code/Ui/XC_DialogAskBase.h"

class XC_ModuleManager;

class XC_DialogAskYesNo : public XC_DialogAskBase {
public:
  XC_DialogAskYesNo();

  void Update(float fElapsedTime) override;

  // Binds the module to the stack without pushing it and builds the window.
  virtual HRESULT Initiate(XC_ModuleManager* pModuleManager);
  virtual HRESULT Finish();
  // The answer goes out as dwMessage when the dialog closes.
  virtual void Enable(const char* szMessage, DWORD dwMessage);
  // The answer is polled; a null message is reported and empties the text.
  virtual void Enable(const char* szMessage);

  // The last answer: 1 yes, 0 no (0 before the first question).
  BOOL GetResult() const { return m_bResult; }

private:
  BOOL m_bResult;
};

// Set while the module set holds it.
extern XC_DialogAskYesNo* g_pDialogAskYesNo;
