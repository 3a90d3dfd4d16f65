// The summary panel of one person at the top of a tabbed frame: face, race icon, level,
// experience, name, title, HP, SP, morale and eight combat values between two window pictures,
// with a right and a left arrow for stepping through a team.  It reads the person's derived
// values each time it is given the person and keeps no game data.
#pragma once

#include "Code/Ui/XC_Button.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"

class XC_ControlPerson;
class XC_EnvironmentOfRender;
class XC_RenderAnimation;
class XC_RenderPic;
class XC_RenderString;

class XC_PersonOutline : public XC_RenderObjManager {
public:
  // The text lines, in the order the panel fills them.
  enum XE_Line {
    LINE_Level, LINE_Exp, LINE_Name, LINE_Title, LINE_HP, LINE_SP, LINE_Morale, LINE_Attack, LINE_Defense,
    LINE_MagicAttack, LINE_MagicDefense, LINE_Hit, LINE_Dodge, LINE_Reaction, LINE_Move, LINE_Count
  };
  // What GetArrowClick answers.
  enum { ARROW_None = 0, ARROW_Right = 1, ARROW_Left = 2 };

  XC_PersonOutline();
  ~XC_PersonOutline() override;

  HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender);
  HRESULT Finish();
  // E_FAIL, with a report, for a null person; the panel keeps what it showed.
  HRESULT SetPerson(XC_ControlPerson* pControlPerson);
  void Visible();
  void Hidden();
  void ShowArrows(BOOL bShow);
  // The right arrow is asked first and wins a frame in which both were clicked.
  int GetArrowClick(float fElapsedTime);

  XC_RenderString* GetLine(XE_Line eLine) { return m_apRS_Line[eLine]; }
  XC_RenderAnimation* GetPortrait() { return m_pRA_Portrait; }
  XC_RenderPic* GetRace() { return m_pRP_Race; }
  XC_Button* GetArrowRight() { return &m_ButtonArrowR; }
  XC_Button* GetArrowLeft() { return &m_ButtonArrowL; }

private:
  XC_RenderAnimation* NewAnimation(const char* szAniName, float fX, float fY, float fZ);
  void WriteLines(const XC_ControlPerson* pControlPerson);

  XC_Button m_ButtonArrowR;
  XC_Button m_ButtonArrowL;
  XC_RenderAnimation* m_pRA_Portrait;
  XC_RenderAnimation* m_pRA_Window1;
  XC_RenderAnimation* m_pRA_Window2;
  XC_RenderPic* m_pRP_Race;
  XC_RenderString* m_apRS_Line[LINE_Count];
};
