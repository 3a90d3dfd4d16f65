// What the two question dialogs share: a see-through module with the window picture "ui\askWindow.ant",
// a question text and the yes and no buttons.  Asking pushes the dialog over the asking screen;
// the first answer of a frame (yes, no, or the right mouse button anywhere) closes it and, when
// the asker chose a window message, posts it to the game window with the answer in wParam.  While
// open, the cursor picture shows; its show flag is put back when the dialog closes.
#pragma once

#include "Code/Ui/XC_Button.h"
#include "GameProgram/D3DCommon/XC_RenderNode.h"
#include "GameProgram/Module/XC_RenderModule.h"

class XC_ModuleManager;
class XC_RenderAnimation;
class XC_RenderString;

class XC_DialogAskBase : public XC_RenderModule {
public:
  XC_DialogAskBase();
  ~XC_DialogAskBase() override;

  HRESULT OnPush() override;
  HRESULT OnPop() override;

  XC_RenderString* GetMessageObj() { return m_pRS_Message; }
  XC_RenderAnimation* GetBoxObj() { return m_pRA_Box; }
  XC_Button* GetYesButton() { return &m_ButtonYes; }
  XC_Button* GetNoButton() { return &m_ButtonNo; }

protected:
  // The answer a frame gave.
  enum XE_Answer { AN_None, AN_Yes, AN_No };

  // Binds the stack (its failure is returned), then builds the window, the question text and the
  // yes and no buttons.
  HRESULT InitiateWindow(XC_ModuleManager* pModuleManager);
  // Deletes the window picture and the question text.
  void FinishWindow();
  // A text of the middle font under the window picture, at a place relative to it.
  XC_RenderString* NewWindowText(float fX, float fY);
  // Sets the question and how the answer goes out, then pushes the dialog.
  void Ask(const char* szMessage, BOOL bPostMessage, DWORD dwMessage);
  // Steps both buttons; the first of yes, no and a right-button press wins the frame.
  XE_Answer UpdateAnswer(float fElapsedTime);
  // Closes the dialog and posts the answer when the asker chose a message.
  void Close(WPARAM wParam);

  BOOL m_bMouseShow;
  XC_RenderNode m_RenderNode;
  XC_RenderString* m_pRS_Message;
  XC_RenderAnimation* m_pRA_Box;
  BOOL m_bPostMessage;
  DWORD m_dwMessage;
  XC_Button m_ButtonYes;
  XC_Button m_ButtonNo;

private:
  void BuildBox();
  void PlaceButton(XC_Button* pButton, const char* szButtonAni, float fX);
};
