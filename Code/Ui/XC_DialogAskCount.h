// The count and price question dialog of the whole game (one instance, g_pDialogAskCount): the
// player picks a count of 0 to 99, digit by digit with arrows, and sees count x price.  It answers
// as the yes/no dialog does, with the count (0 for no) in place of yes.
#pragma once

#include "Code/Ui/XC_DialogAskBase.h"

class XC_ModuleManager;

class XC_DialogAskCount : public XC_DialogAskBase {
public:
  XC_DialogAskCount();
  ~XC_DialogAskCount() override;

  void Update(float fElapsedTime) override;

  // Binds the module to the stack without pushing it and builds the window.
  virtual HRESULT Initiate(XC_ModuleManager* pModuleManager);
  virtual HRESULT Finish();
  // The count goes out as wParam of dwMessage when the dialog closes.
  virtual void Enable(const char* szMessage, DWORD dwPrice, DWORD dwMaxCount, DWORD dwMessage);
  // The count is polled; a null message is reported and empties the text.
  virtual void Enable(const char* szMessage, DWORD dwPrice, DWORD dwMaxCount);

  // The chosen count after yes, 0 after no or the right button.
  DWORD GetCount() const { return m_dwCount; }
  DWORD GetTen() const { return m_dwTen; }
  DWORD GetOne() const { return m_dwOne; }
  DWORD GetMaxCount() const { return m_dwMaxCount; }
  XC_RenderString* GetMoneyObj() { return m_pRS_Money; }
  XC_RenderString* GetTenObj() { return m_pRS_Ten; }
  XC_RenderString* GetOneObj() { return m_pRS_One; }
  XC_Button* GetTenUpButton() { return &m_ButtonTenUp; }
  XC_Button* GetTenDownButton() { return &m_ButtonTenDown; }
  XC_Button* GetOneUpButton() { return &m_ButtonOneUp; }
  XC_Button* GetOneDownButton() { return &m_ButtonOneDown; }

private:
  void Setup(DWORD dwPrice, DWORD dwMaxCount);
  // Wraps the digits, caps the count and writes the texts.
  void UpdateCount();
  void PlaceArrow(XC_Button* pButton, const char* szButtonAni, XC_RenderString* pDigit, float fY);
  void DeleteTexts();

  XC_RenderString* m_pRS_Money;
  XC_RenderString* m_pRS_Ten;
  XC_RenderString* m_pRS_One;
  DWORD m_dwCount;
  DWORD m_dwPrice;
  DWORD m_dwMaxCount;
  DWORD m_dwTen;
  DWORD m_dwOne;
  XC_Button m_ButtonTenUp, m_ButtonTenDown;
  XC_Button m_ButtonOneUp, m_ButtonOneDown;
};

// Set while the module set holds it.
extern XC_DialogAskCount* g_pDialogAskCount;
