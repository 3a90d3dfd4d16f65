// The tabbed screen on which the party status screen and the shop screens stand: a module that
// shows one member of a team at a time (base map, tab strip, person outline with its arrows, an
// explanation line, gold and play time) and one page at a time below the tabs.  A concrete screen
// derives from it, embeds its pages, registers them with their tab texts and opens itself with
// Enable; the frame then runs the member arrows, the tabs and the close question until the player
// leaves.
#pragma once

#include <vector>

#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/Ui/XC_PersonOutline.h"
#include "Code/Ui/XC_TabControl.h"
#include "GameProgram/Common/XC_String.h"
#include "GameProgram/Module/XC_RenderModule.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"

class XC_DataPerson;
class XC_DataPersonTeam;
class XC_ModuleManager;
class XC_RenderAnimation;
class XC_RenderString;
class XC_UIPage;

class XC_UIFrame : public XC_RenderModule {
public:
  // Becomes the current frame.
  XC_UIFrame();
  // No longer the current frame when it was.
  ~XC_UIFrame() override;

  // Runs only while the frame is the top module: at most one of the close answer, a member
  // change, a tab change or the page's own input a frame, in that order.
  void Update(float fElapsedTime) override;

  // Builds the frame once, at the game's module set-up.
  virtual HRESULT Initiate(XC_ModuleManager* pModuleManager, const char* szBaseMapAni);
  virtual HRESULT Finish();
  // Opens on a member of a team: nTeamNumber -1 keeps the member shown last.  Only members sharing
  // a work-state bit with the mask can be stepped to; a mask of 0 takes the first member's bits.
  virtual HRESULT Enable(int32_t nTeamID, int32_t nTeamNumber, DWORD dwWorkStateMask);
  virtual HRESULT Enable(int32_t nTeamID, int32_t nTeamNumber);
  // Pages are added after Initiate, in the order of their tabs.
  virtual HRESULT AddPage(XC_UIPage* pUIPage, const char* szTabText);
  // Inline colour tags are read.
  virtual HRESULT SetExplainText(const char* szText);
  // Asks the close question first unless asking is switched off.
  virtual HRESULT RequestClose();
  virtual HRESULT UpdateGold();
  // The outline again, after a page changed the person.
  virtual HRESULT UpdateOutline();
  virtual HRESULT SetCurPage(int nPageIndex);
  // Rebinds the shown member's values and redraws the outline and the current page.
  virtual HRESULT UpdateUI();
  // E_FAIL, changing nothing, for an index that is not a page.
  virtual HRESULT ChangePage(int nIndex);

  XC_DataPersonTeam* GetTeam() const { return m_pTeamObj; }
  XC_DataPerson* GetPersonData() const { return m_pPersonData; }
  XC_ControlPerson* GetControlPerson() { return &m_ControlPerson; }
  int GetCurPageIndex() const { return m_nCurPageIndex; }
  XC_UIPage* GetCurrentPage() const { return m_pCurrentPageObj; }
  DWORD GetWorkStateMask() const { return m_dwWorkStateMask; }
  void SetAskBeforeLeave(BOOL bAsk) { m_bAskBeforeLeave = bAsk; }
  XC_PersonOutline* GetPersonOutline() { return &m_PersonOutline; }
  XC_TabControl* GetTabControl() { return &m_TabControlCurrentPage; }
  XC_RenderAnimation* GetBaseMap() { return m_pRA_BaseMap; }
  XC_RenderString* GetExplainObj() { return m_pRS_Explain; }
  XC_RenderString* GetGoldObj() { return m_pRS_Gold; }
  XC_RenderString* GetPlayTimeObj() { return m_pRS_PlayTime; }

protected:
  BOOL m_bWaitLeaveAnswer;
  BOOL m_bAskBeforeLeave;
  XC_String m_strLeaveQuestion;
  DWORD m_dwWorkStateMask;
  XC_DataPersonTeam* m_pTeamObj;
  XC_DataPerson* m_pPersonData;
  XC_ControlPerson m_ControlPerson;
  XC_RenderAnimation* m_pRA_BaseMap;
  XC_PersonOutline m_PersonOutline;
  XC_RenderAnimation* m_pRA_StateMessage;
  XC_RenderString* m_pRS_Explain;
  XC_RenderAnimation* m_pRA_GoldField;
  XC_RenderString* m_pRS_Gold;
  XC_RenderString* m_pRS_PlayTime;
  XC_RenderObjManager m_ObjManager;
  int m_nCurPageIndex;
  XC_UIPage* m_pCurrentPageObj;
  XC_TabControl m_TabControlCurrentPage;
  std::vector<XC_UIPage*> m_PageList;

  // The next member (nDirection 1) or the previous one (-1) sharing a bit with the mask, within
  // one lap of the team; the shown member when none does.
  XC_DataPerson* StepMember(int nDirection) const;

private:
  XC_RenderAnimation* NewAnimation(const char* szAniName, float fX, float fY, float fZ);
  // A font-1 text under a parent object.
  XC_RenderString* NewText(XC_RenderNode* pParent, float fX, float fY, BOOL bFontFrame);
  void BuildObjects(const char* szBaseMapAni);
  // The shown member, or the first at work, or (reported) the first of all.
  XC_DataPerson* ChooseMember(int32_t nTeamNumber);
  void UpdatePlayTime();
  // Yes closes the frame.
  void ReadLeaveAnswer();
};

// The frame most recently constructed or opened; pages and lists write through it.  Null once that
// frame is gone.
extern XC_UIFrame* g_pUIFrame;
