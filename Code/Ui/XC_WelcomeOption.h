// The greeting box of the shops, the consulate and the favour talk: a message box at the bottom of
// the screen with the speaker's name on its rim and, inside, the greeting followed by the numbered
// option lines.  Asking pushes the box over the asker; the dialogue's option work lets the player
// click an option line, and the box takes itself off the stack in the frame after the work has
// ended.  The asker reads the choice once it is the top module again.
#pragma once

#include "GameProgram/Common/XC_Addressee.h"
#include "GameProgram/Module/XC_RenderModule.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"
#include "GameProgram/Sprite/XC_Sprite.h"

class XC_ModuleManager;
class XC_RenderAnimation;
class XC_RenderString;

class XC_WelcomeOption : public XC_RenderModule, public XC_Addressee {
public:
  XC_WelcomeOption();

  // Leaves the stack once the option work has ended.
  void Update(float fElapsedTime) override;

  // Binds the stack without pushing the box and builds it.
  virtual HRESULT Initiate(XC_ModuleManager* pModuleManager);
  virtual HRESULT Finish();
  // Shows the title (tags read) and the message, whose last nOptionCount lines are the options,
  // starts the choice and pushes the box.
  virtual HRESULT SetData(const char* szTitle, const char* szMessage, int nOptionCount);
  // The option chosen last, 0 for the first; kept until another is chosen.
  virtual int GetSelectOption() { return m_nSelectOption; }

  // The option work's report: the chosen line counted from 1; 0 keeps the last choice.
  HRESULT OnCallBackMsg(DWORD dwWord1, DWORD dwWord2, DWORD dwOption, DWORD dwParam) override;

  // The same operations under the names the procedures use.
  HRESULT Enable(const char* szTitle, const char* szMessage, int nOptionCount) {
    return SetData(szTitle, szMessage, nOptionCount);
  }
  int GetResult() { return GetSelectOption(); }

  XC_RenderString* GetTitleObj() { return m_pRS_Title; }
  XC_RenderString* GetMessageObj() { return m_pRS_Message; }
  XC_RenderAnimation* GetMessageBoxObj() { return m_pRA_MessageBox; }
  XC_Sprite* GetSprite() { return &m_Sprite; }

private:
  // The lines the message takes before its first option line, wraps included.
  int GreetingLineCount(int nOptionCount);

  XC_RenderString* m_pRS_Title;
  XC_RenderString* m_pRS_Message;
  XC_RenderAnimation* m_pRA_MessageBox;
  int m_nSelectOption;
  XC_RenderObjManager m_ObjManager;
  XC_Sprite m_Sprite;
};
