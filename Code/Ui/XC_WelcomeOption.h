// The greeting box of the shops, the consulate and the favour talk: a message box at the bottom of
// the screen with the speaker's name on its rim and a message whose last lines are the numbered
// options.  Asking pushes the box over the asker; a left click on an option line records it and
// takes the box off the stack, and the asker reads the choice once it is the top module again.
#pragma once

#include "GameProgram/Module/XC_RenderModule.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"

class XC_ModuleManager;
class XC_RenderAnimation;
class XC_RenderString;

class XC_WelcomeOption : public XC_RenderModule {
public:
  XC_WelcomeOption();

  void Update(float fElapsedTime) override;

  // Binds the stack without pushing the box and builds it.
  virtual HRESULT Initiate(XC_ModuleManager* pModuleManager);
  virtual HRESULT Finish();
  // Shows the title (tags read) and the message, whose last nOptionCount lines are the options,
  // and pushes the box.
  virtual HRESULT SetData(const char* szTitle, const char* szMessage, int nOptionCount);
  // The option chosen last, 0 for the first; kept until another is chosen.
  virtual int GetSelectOption() { return m_nSelectOption; }

  // The same operations under the names the procedures use.
  HRESULT Enable(const char* szTitle, const char* szMessage, int nOptionCount) {
    return SetData(szTitle, szMessage, nOptionCount);
  }
  int GetResult() { return GetSelectOption(); }

  XC_RenderString* GetTitleObj() { return m_pRS_Title; }
  XC_RenderString* GetMessageObj() { return m_pRS_Message; }

private:
  // The line of the message under the cursor, counted from its first line; -1 above it.
  int LineUnderCursor();
  // The number of lines the message is laid out on.
  int MessageLineCount();

  XC_RenderString* m_pRS_Title;
  XC_RenderString* m_pRS_Message;
  XC_RenderAnimation* m_pRA_MessageBox;
  int m_nSelectOption;
  int m_nOptionCount;
  XC_RenderObjManager m_ObjManager;
};
