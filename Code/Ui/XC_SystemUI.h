// The world map's menu: a picture in the top-right corner with four buttons that open the party
// status screen, the system options, the save/load screen and the current mission's description.
// Not a module: the world map holds it, shows it and steps it once a frame.
#pragma once

#include "Code/Ui/XC_Button.h"
#include "Platform/Win32/Windows.h"

class XC_EnvironmentOfRender;
class XC_RenderAnimation;

// What Update answers.
enum {
  XD_SystemUINone = 0,
  XD_SystemUIUsed = 1,
  XD_SystemUIPointed = 2,
};

class XC_SystemUI {
public:
  XC_SystemUI();
  ~XC_SystemUI();
  XC_SystemUI(const XC_SystemUI&) = delete;
  XC_SystemUI& operator=(const XC_SystemUI&) = delete;

  // Builds the menu hidden; a missing picture is reported and the menu goes on without it.
  HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender);
  // Deletes the picture.
  HRESULT Finish();
  HRESULT Visible();
  // 1 when a button was clicked this frame (its screen is open), 2 when the pointer is over the
  // menu, 0 otherwise.
  int Update(float fElapsedTime);

  XC_RenderAnimation* GetBaseMap() { return m_pRA_UIBaseMap; }
  XC_Button* GetButton(int nIndex) { return m_apButton[nIndex]; }

private:
  static constexpr int XD_ButtonCount = 4;

  // The screen of the button at that index.
  static void OpenScreen(int nIndex);
  BOOL IsPointerOverBaseMap();

  XC_RenderAnimation* m_pRA_UIBaseMap;
  XC_Button m_ButtonState;
  XC_Button m_ButtonSystem;
  XC_Button m_ButtonRecord;
  XC_Button m_ButtonMission;
  XC_Button* const m_apButton[XD_ButtonCount];
};
