// The options screen, one of the game's lasting modules: created once at device set-up and opened
// over whatever procedure runs, which stays drawn beneath it.  Music and sound switches, three
// sliders (music volume, sound volume, game speed) dragged by their marks, and a button back to
// the title screen after a yes/no question.  The values live in the system settings record and
// take effect at once.
#pragma once

#include "Code/Ui/XC_Button.h"
#include "GameProgram/Module/XC_RenderModule.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"

class XC_ModuleManager;
class XC_RenderAnimation;

class XC_SystemModule : public XC_RenderModule {
public:
  // What the menu is doing.
  enum XE_State { ST_Idle = 0, ST_DragMusic, ST_DragSound, ST_DragSpeed, ST_AskTitle };

  XC_SystemModule();
  ~XC_SystemModule() override;

  HRESULT OnPush() override;
  void Update(float fElapsedTime) override;

  // Binds the module to the stack without pushing it and builds the window.
  virtual HRESULT Initiate(XC_ModuleManager* pModuleManager);
  virtual HRESULT Finish();
  // Opens the menu over the current screen.
  virtual HRESULT Enable();
  // Applies the settings and brings the switches and marks up to date with them.
  virtual HRESULT SetData();

  int GetState() const { return m_nState; }
  XC_Button* GetMusicButton() { return &m_ButtonMusic; }
  XC_Button* GetSoundButton() { return &m_ButtonSound; }
  XC_Button* GetTitleButton() { return &m_ButtonTitle; }
  XC_RenderAnimation* GetMusicMark() { return m_pRA_MarkMusic; }
  XC_RenderAnimation* GetSoundMark() { return m_pRA_MarkSound; }
  XC_RenderAnimation* GetSpeedMark() { return m_pRA_MarkSpeed; }

private:
  XC_RenderAnimation* NewAnimation(const char* szAnimation, float fX, float fY, float fZ);
  void PlaceButton(XC_Button* pButton, const char* szButtonAni, float fX, float fY);
  void UpdateIdle(float fElapsedTime);
  // The mark under the cursor starts its drag.
  void PickMark();
  void UpdateDrag();
  // The setting a drag state moves and the mark that shows it.
  float* DraggedValue();
  XC_RenderAnimation* DraggedMark();
  void UpdateAskTitle();

  int m_nState;
  XC_Button m_ButtonMusic;
  XC_Button m_ButtonSound;
  XC_Button m_ButtonTitle;
  XC_RenderAnimation* m_pRA_Menu;
  XC_RenderAnimation* m_pRA_MarkMusic;
  XC_RenderAnimation* m_pRA_MarkSound;
  XC_RenderAnimation* m_pRA_MarkSpeed;
  XC_RenderObjManager m_RenderObjManager;
};

// Set while the module set holds it.
extern XC_SystemModule* g_pSystemModule;
