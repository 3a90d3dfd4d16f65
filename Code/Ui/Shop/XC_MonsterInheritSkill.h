// The window in which the player hands skills of two fused monsters to the monster they made: the
// sources' inheritable skills on the left, the new monster's (at most four by the player's moves)
// on the right; a click moves a skill across, "確認" writes the right list into the new monster's
// skills and closes the window.  The fusion screen stays drawn beneath it.
#pragma once

#include "Code/Data/XC_AccessIdArgList.h"
#include "Code/Ui/XC_ListControl.h"
#include "Code/Ui/XC_PersonOutline.h"
#include "Code/Ui/XC_TextButton.h"
#include "GameProgram/Module/XC_RenderModule.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"

class XC_DataPerson;
class XC_ModuleManager;
class XC_RenderAnimation;
class XC_RenderString;

class XC_MonsterInheritSkill : public XC_RenderModule {
public:
  // The most skills the player may choose for the new monster.
  static constexpr int kMaxChosen = 4;

  XC_MonsterInheritSkill();
  ~XC_MonsterInheritSkill() override;

  void Update(float fElapsedTime) override;

  virtual HRESULT Initiate(XC_ModuleManager* pModuleManager);
  virtual HRESULT Finish();
  // The two sources and the new monster, by their numbers in the player's team; pushes the window.
  virtual HRESULT SetData(LONG nTeamNumber01, LONG nTeamNumber02, LONG nTeamNumberNew);

  const XC_IdArgList& GetSourceSkills() const { return m_SkillSource; }
  const XC_IdArgList& GetChosenSkills() const { return m_SkillMonster; }
  XC_ListControl* GetSourceList() { return &m_ListSource; }
  XC_ListControl* GetMonsterList() { return &m_ListMonster; }
  XC_RenderAnimation* GetSourceHeading() { return m_pRA_SourceLogo; }
  XC_RenderAnimation* GetMonsterHeading() { return m_pRA_MonsterLogo; }
  XC_TextButton* GetConfirmButton() { return &m_ButtonConfirm; }
  XC_RenderString* GetMessageObj() { return m_pRS_Message; }
  XC_RenderString* GetCountObj() { return m_pRS_Count; }
  XC_PersonOutline* GetPersonOutline() { return &m_PersonOutline; }

private:
  // Appends the person's skills that may be handed on: argument not 0 and the skill inheritable.
  static void AddInheritableSkill(XC_IdArgList& List, const XC_DataPerson* pDataPerson);
  HRESULT RefreshList();
  void ShowSkillExplain(XC_ListControl* pListControl);
  // The new monster keeps its skills that cannot be inherited, followed by the chosen ones.
  void WriteChosenSkills();
  // The entry at nIndex leaves From for the end of To.
  void MoveSkill(XC_IdArgList& From, XC_IdArgList& To, int nIndex);
  XC_RenderAnimation* NewAnimation(const char* szAniName, float fX, float fY, float fZ);
  XC_RenderString* NewString(XC_RenderAnimation* pParent, float fX, float fY, float fZ);

  XC_ListControl m_ListSource;
  XC_ListControl m_ListMonster;
  XC_IdArgList m_SkillSource;
  XC_IdArgList m_SkillMonster;
  XC_PersonOutline m_PersonOutline;
  XC_RenderAnimation* m_pRA_SourceWin;
  XC_RenderAnimation* m_pRA_MonsterWin;
  XC_RenderAnimation* m_pRA_SourceLogo;
  XC_RenderAnimation* m_pRA_MonsterLogo;
  XC_RenderAnimation* m_pRA_MessageWin;
  XC_RenderString* m_pRS_Message;
  XC_RenderString* m_pRS_Count;
  XC_TextButton m_ButtonConfirm;
  XC_RenderObjManager m_RM;
  XC_DataPerson* m_pDataPerson;
};
