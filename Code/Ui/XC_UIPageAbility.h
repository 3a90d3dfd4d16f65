// The attribute page of the party status screen: the shown member's seven attributes with bars,
// the points left to spend with an add button per raisable attribute, the resistances against six
// elements, up to sixteen current states as icons and the known skills with their mastery.  It
// writes a context explanation into the frame's line every frame.  A point spent goes into the
// member's record at once.
#pragma once

#include "Code/Ui/XC_Button.h"
#include "Code/Ui/XC_ListControl.h"
#include "Code/Ui/XC_UIPage.h"
#include "GameProgram/Common/XC_String.h"

class XC_DataSkill;
class XC_RenderAnimation;
class XC_RenderPercentageBar;
class XC_RenderPic;
class XC_RenderString;

class XC_UIPageAbility : public XC_UIPage {
public:
  enum { AbilityCount = 7, RaisableCount = 6, ResistCount = 6, StateIconCount = 16, SkillRowCount = 7 };

  XC_UIPageAbility();
  ~XC_UIPageAbility() override;

  // Stops at the first heading or field that does not load.
  HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, XC_UIFrame* pUIFrame) override;
  HRESULT Finish() override;
  HRESULT Visible() override;
  HRESULT Hidden() override;
  // Redraws everything for the member.
  HRESULT SetPerson(XC_ControlPerson* pControlPerson) override;
  // A right click asks the frame to close and ends the frame's input here.
  HRESULT Update(float fElapsedTime) override;
  // A button for each attribute whose base value is below 99, while points are left.
  virtual HRESULT RefreshAddButtons();

  XC_Button* GetAddButton(int nIndex) { return &m_ButtonAdd[nIndex]; }
  XC_RenderPercentageBar* GetBar(int nIndex) { return m_pRPB_Ability[nIndex]; }
  XC_RenderString* GetAbilityText(int nIndex) { return m_pRS_Ability[nIndex]; }
  XC_RenderString* GetPowerPointText() { return m_pRS_PowerPoint; }
  XC_RenderString* GetResistText(int nIndex) { return m_pRS_Resist[nIndex]; }
  XC_RenderPic* GetStateIcon(int nIndex) { return m_pRP_State[nIndex]; }
  XC_ListControl* GetSkillList() { return &m_ListSkill; }
  XC_RenderAnimation* GetSkillHeading() { return m_pRA_LogoSkillList; }
  // Kept for the tests that measure the page's layout; the game never calls it.
  XC_RenderAnimation* GetAbilityHeading() { return m_pRA_LogoAbilityList; }

private:
  XC_RenderAnimation* NewAnimation(const char* szAniName, float fX, float fY);
  XC_RenderString* NewText(float fX, float fY);
  void BuildTexts();
  void ShowAbilities();
  void ShowStates();
  void ShowSkills();
  // Raises the attribute's base value by one point.
  void SpendPoint(int nIndex);
  // The explanation of the pointed-at state icon, or null.
  const XC_String* PointedStateExplain();
  // The pointed-at skill's texts with the member's own SP cost, or empty.
  XC_String PointedSkillExplain(float fElapsedTime);

  XC_Button m_ButtonAdd[RaisableCount];
  XC_RenderAnimation* m_pRA_LogoAbilityList;
  XC_RenderAnimation* m_pRA_LogoSkillList;
  XC_RenderAnimation* m_pRA_AbilityField;
  XC_RenderAnimation* m_pRA_EleResistField;
  XC_RenderAnimation* m_pRA_StateField;
  XC_RenderPercentageBar* m_pRPB_Ability[AbilityCount];
  XC_RenderString* m_pRS_Ability[AbilityCount];
  XC_RenderString* m_pRS_PowerPoint;
  XC_RenderString* m_pRS_Resist[ResistCount];
  XC_RenderPic* m_pRP_State[StateIconCount];
  XC_ListControl m_ListSkill;
  XC_String m_strExplain;
  XC_String m_strStateExplain[StateIconCount];
};
