// The fusion screen of the monster shop: two monsters of the party side by side in a small 3-D
// room, each side cycled through the party's monsters by its arrows, a preview of what the pair
// would become, and on confirmation the fusion show, after which the pair is replaced by one new
// monster from the static persons at the mean of their levels.  The player may first hand skills
// of the pair to the new monster (XC_MonsterInheritSkill).  A party member is a monster when its
// team number is 1000 or more.
#pragma once

#include <set>

#include "Code/Battle/Menu/XC_PersonState.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/Data/XC_DataPerson.h"
#include "Code/Ui/XC_Button.h"
#include "Code/Ui/XC_TextButton.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/LightMan/XC_LightMan.h"
#include "GameProgram/Module/XC_RenderModule.h"
#include "GameProgram/RenderingObject/XC_Person.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"
#include "GameProgram/Scene/XC_Scene.h"
#include "GameProgram/Script/XC_ScriptSet.h"

class XC_ModuleManager;
class XC_MonsterInheritSkill;
class XC_RenderAnimation;
class XC_RenderString;

// The yes/no answers of the screen's two questions.
#define XM_MONSTERCOMPOSE_LEAVE ((0x0400 + 0x0700) + 1)
#define XM_MONSTERCOMPOSE_FUSE ((0x0400 + 0x0700) + 2)
// The game text that tells the party it has too few monsters to fuse.
constexpr DWORD XD_TooFewText = 50;

// One figure of the screen: the party member's record as it was when placed, its statistics bound
// to the member's own record, and its 3-D figure.
struct XS_Monster {
  XC_Person RenderPerson;
  XC_DataPerson DataPerson;
  XC_ControlPerson ControlPerson;
};

class XC_MonsterCompose : public XC_RenderModule {
public:
  enum XE_Button { BTN_LeftPrev, BTN_LeftNext, BTN_RightPrev, BTN_RightNext, BTN_ArrowCount };
  enum XE_TextButton { TB_Status, TB_Fuse, TB_Leave, TB_Inherit, TB_Count };

  XC_MonsterCompose();
  ~XC_MonsterCompose() override;

  // Starts over at state 0 and pushes the screen.
  virtual HRESULT Enable();
  HRESULT OnPush() override;
  HRESULT OnPop() override;
  void Update(float fElapsedTime) override;
  LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  virtual HRESULT Initiate(XC_ModuleManager* pModuleManager);
  virtual HRESULT Finish();

  // Party member nTeamNumber of the player's team in figure pMonster, placed by nMonsterID (0 left,
  // 1 right, other the middle).
  HRESULT InitMonster(XS_Monster* pMonster, LONG nTeamNumber, LONG nMonsterID);
  // The preview line: what the two sides would become.
  HRESULT BeforehandResult();
  HRESULT ChangeMonster(BOOL bLeftSide, BOOL bNext);
  // The pool's next number above n (or its smallest), n going back into the pool.
  LONG GetNextCandidate(LONG nTeamNumber);
  // The pool's next number below n (or its largest), n going back into the pool.
  LONG GetPrevCandidate(LONG nTeamNumber);

  DWORD GetState() const { return m_dwState; }
  const std::set<LONG>& GetCandidates() const { return m_setCandidate; }
  XS_Monster* GetMonster(int nIndex) { return &m_Monster[nIndex]; }
  XC_Button* GetArrowButton(int nIndex) { return &m_ButtonArrow[nIndex]; }
  XC_TextButton* GetTextButton(int nIndex) { return &m_TextButton[nIndex]; }
  XC_RenderString* GetHelpText() { return m_pRS_Help; }
  XC_PersonState* GetPersonState(int nIndex) { return nIndex == 0 ? &m_PersonState0 : &m_PersonState1; }
  XC_MonsterInheritSkill* GetInheritSkill() { return m_pMonsterInheritSkill; }
  XC_Scene* GetScene() { return &m_Scene; }
  XC_ScriptSet* GetScriptSet() { return &m_ScriptSet; }
  XC_CameraMan* GetOwnWorldCamera() { return &m_WorldCameraMan; }
  XC_LightMan* GetOwnWorldLight() { return &m_WorldLightMan; }
  DWORD GetOldClearColor() const { return m_dwOldClearColor; }

private:
  void InitCameras();
  HRESULT InitButtons();
  void InitHelp();
  HRESULT PreloadMixScript();

  // The states of the screen, by number.
  void StateStart();
  void StateTooFew(float fElapsedTime);
  void StatePickSides();
  void StateChoose(float fElapsedTime);
  void StateRefresh();
  void StateFuse();
  void StateFused();
  void StateAfterFusion(float fElapsedTime);
  void StateOpenInheritance();
  void StateCloseInheritance();
  void StateRemoveSources();

  // The party's monsters that stand on neither side.
  void FillCandidates();
  void ShowButtons(std::initializer_list<int> TextButtons, BOOL bArrows);
  void HideButtons();
  void ShowHelp(const char* szText);
  void ShowPanels();
  // The static person the two records fuse into, reported when the table names a missing one.
  XC_DataPerson* FindResult(int32_t nLeftStaticID, int32_t nRightStaticID);
  // Creates the new member; null when it could not be made.
  XC_DataPerson* CreateNewMonster();
  HRESULT RunMixShow(XC_DataPerson* pNewPerson);
  // Puts the source's crystals and emblems back; false when one of them could not go back.
  static bool ReturnFittings(XC_DataPerson* pDataPerson);
  void RemoveSource(LONG nTeamNumber);
  void AskYesNo(DWORD dwTextID, DWORD dwMessage);
  bool RightButtonPressed() const;

  DWORD m_dwState;
  XC_RenderObjManager m_RM;
  XC_RenderObjManager m_RM_BeforehandLoad;
  XC_Scene m_Scene;
  XC_CameraMan m_WorldCameraMan;
  XC_LightMan m_WorldLightMan;
  XC_CameraMan m_ScreenCameraMan;
  XC_LightMan m_ScreenLightMan;
  XC_Button m_ButtonArrow[BTN_ArrowCount];
  XC_TextButton m_TextButton[TB_Count];
  XS_Monster m_Monster[3];
  std::set<LONG> m_setCandidate;
  XC_ScriptSet m_ScriptSet;
  XC_PersonState m_PersonState0;
  XC_PersonState m_PersonState1;
  XC_RenderAnimation* m_pRA_Help;
  XC_RenderString* m_pRS_Help;
  XC_MonsterInheritSkill* m_pMonsterInheritSkill;
  DWORD m_dwOldClearColor;
};
