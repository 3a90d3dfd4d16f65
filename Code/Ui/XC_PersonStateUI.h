// The party status screen: a tabbed frame with the attribute, equipment and item pages, and a
// release button that dismisses a caught or fused monster from the party.  One instance lives for
// the whole game; the city, the consulate, the world-map menu, the battle, the deployment before
// battle and monster fusion open it, each in its own mode.
#pragma once

#include "Code/Data/XC_DataPerson.h"
#include "Code/Data/XC_DataPersonTeam.h"
#include "Code/Ui/XC_Button.h"
#include "Code/Ui/XC_UIFrame.h"
#include "Code/Ui/XC_UIPageAbility.h"
#include "Code/Ui/XC_UIPageEquip.h"
#include "Code/Ui/XC_UIPageItem.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"

class XC_ModuleManager;

// The openers' modes.
enum {
  PSM_Town = 0,
  PSM_Battle = 1,
  PSM_Deployment = 2,
  PSM_Fusion = 3,
};

// The yes/no answer to the release question comes back as this window message.
constexpr UINT XD_MsgReleasePerson = 2897;

class XC_PersonStateUI : public XC_UIFrame {
public:
  XC_PersonStateUI();
  ~XC_PersonStateUI() override;

  void Update(float fElapsedTime) override;
  // The answer to the release question; every other message goes to the module.
  LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  HRESULT Finish() override;
  // The frame's redraw, then whether the shown member may be released.
  HRESULT UpdateUI() override;

  using XC_UIFrame::Initiate;
  using XC_UIFrame::Enable;
  virtual HRESULT Initiate(XC_ModuleManager* pModuleManager);
  // Opens on member nTeamNumber of team nTeamID, always on the attribute page.
  virtual HRESULT Enable(LONG nTeamID, LONG nTeamNumber, LONG nMode);

  // The same as Enable, under the name some openers use.
  HRESULT ShowPerson(LONG nTeamID, LONG nTeamNumber, LONG nMode) { return Enable(nTeamID, nTeamNumber, nMode); }

  LONG GetMode() const { return m_nMode; }
  // The shown member's team and number.
  LONG GetTeamID() const { return m_pTeamObj ? m_pTeamObj->GetTeamID() : 0; }
  LONG GetTeamNumber() const { return m_pPersonData ? m_pPersonData->nTeamNumber : -1; }
  BOOL CanRelease() const { return m_bCanRelease; }
  XC_Button* GetReleaseButton() { return &m_ButtonRelease; }
  XC_UIPageAbility* GetPageAbility() { return &m_UIPageAbility; }
  XC_RenderAnimation* GetLeftWindow() { return &m_RA_Window3; }
  XC_RenderAnimation* GetRightWindow() { return &m_RA_Window4; }
  XC_UIPageEquip* GetPageEquip() { return &m_UIPageEquip; }
  XC_UIPageItem* GetPageItem() { return &m_UIPageItem; }

private:
  // The pointed-at explanation, or the question on a click.
  void UpdateReleaseButton(float fElapsedTime);
  // The shown member leaves the party with nothing of the party's on it; the next one is shown.
  void ReleasePerson();
  // Crystals and emblems back into the warehouses; false, reported, at the first that fails.
  static bool TakeOffForRelease(XC_ControlPerson& ControlPerson);

  XC_UIPageAbility m_UIPageAbility;
  XC_UIPageEquip m_UIPageEquip;
  XC_UIPageItem m_UIPageItem;
  XC_Button m_ButtonRelease;
  BOOL m_bCanRelease;
  LONG m_nMode;
  XC_RenderAnimation m_RA_Window3;
  XC_RenderAnimation m_RA_Window4;
  // 1 from the release question until the screen's first frame after it.
  BOOL m_bWaitReleaseAnswer;
};

// Set while the module set holds it.
extern XC_PersonStateUI* g_pPersonStateUI;
