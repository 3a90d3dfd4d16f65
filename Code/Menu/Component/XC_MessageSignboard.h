// A small framed text box: the dialogs' window picture with one block of white text that wraps by
// itself.  Hidden after Initiate; the owner shows it, places it and changes its text.
#pragma once

#include "GameProgram/RenderingObject/XC_RenderObjManager.h"

class XC_RenderAnimation;
class XC_RenderString;

class XC_MessageSignboard : public XC_RenderObjManager {
public:
  XC_MessageSignboard();

  // A second call rebuilds the window.
  virtual HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender);
  // White; a null message is reported and empties the text.
  virtual HRESULT SetMessage(const char* szMessage);

  XC_RenderString* GetMessageObj() { return m_pRS_Message; }
  XC_RenderAnimation* GetBoxObj() { return m_pRA_Box; }

private:
  XC_RenderAnimation* m_pRA_Box;
  XC_RenderString* m_pRS_Message;
};
