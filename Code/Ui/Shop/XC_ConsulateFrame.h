// The consulate's base menu: the game-information panel (play time, difficulty, money, the leader's
// level) and five buttons for the mission progress, the party screen, saving and loading, the
// system settings and resting, which starts the next mission step while none is current.  A help
// line explains the button pointed at; the right button asks to leave.
#pragma once

#include "Code/Ui/XC_IconButton.h"
#include "GameProgram/Module/XC_RenderModule.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"

class XC_ModuleManager;
class XC_RenderAnimation;
class XC_RenderString;

class XC_ConsulateFrame : public XC_RenderModule {
public:
  // The buttons in the order they stand and are checked.
  enum {
    BT_Mission,
    BT_Army,
    BT_Record,
    BT_System,
    BT_Rest,
    BT_Count,
  };

  XC_ConsulateFrame();
  ~XC_ConsulateFrame() override;

  void Update(float fElapsedTime) override;

  // Shows the rest button only while no mission is current, then pushes the menu.
  virtual HRESULT Enable();
  // Stores the manager and builds the menu.
  virtual HRESULT Initiate(XC_ModuleManager* pModuleManager);
  virtual HRESULT Finish();

  XC_IconButton* GetButton(int nButton) { return m_apButton[nButton]; }
  XC_RenderString* GetHelpObj() { return m_pRS_Help; }
  XC_RenderString* GetPlayTimeObj() { return m_pRS_PlayTime; }
  XC_RenderString* GetGameLevelObj() { return m_pRS_GameLevel; }
  XC_RenderString* GetMoneyObj() { return m_pRS_Money; }
  XC_RenderString* GetLeaderLevelObj() { return m_pRS_LeaderLevel; }
  XC_RenderAnimation* GetWindowObj() { return m_pRA_Window; }

private:
  XC_RenderAnimation* NewAnimation(const char* szAniName, XC_RenderNode* pParent, float fX, float fY, float fZ);
  XC_RenderString* NewText(XC_RenderNode* pParent, float fX, float fY);
  void BuildButtons();
  void WriteInformation();
  void WritePlayTime();
  // The screen of a button.
  static void Act(int nButton);

  XC_RenderAnimation* m_pRA_Window;
  XC_RenderAnimation* m_pRA_Message;
  XC_RenderString* m_pRS_Help;
  XC_RenderAnimation* m_pRA_ListBack;
  XC_RenderAnimation* m_pRA_Information;
  XC_RenderString* m_pRS_PlayTime;
  XC_RenderString* m_pRS_GameLevel;
  XC_RenderString* m_pRS_Money;
  XC_RenderString* m_pRS_LeaderLevel;
  XC_IconButton m_ButtonArmy;
  XC_IconButton m_ButtonSystem;
  XC_IconButton m_ButtonRecord;
  XC_IconButton m_ButtonMission;
  XC_IconButton m_ButtonRest;
  XC_IconButton* const m_apButton[BT_Count];
  XC_RenderObjManager m_ObjManager;
  BOOL m_bAskLeave;
};
