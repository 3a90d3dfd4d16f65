// The title screen: an animated picture with the version number, which a click or a key skips;
// then a column of main buttons (new game, load, exit) and, after the new-game command, a column
// of level buttons with an explanation box riding on the cursor.  All of it, and what each main
// button does, comes from "GameBeginConfig.txt".
#pragma once

#include <vector>

#include "Code/Begin/XS_BeginButton.h"
#include "Code/Menu/Component/XC_MessageSignboard.h"
#include "Code/XC_GameProcedure.h"
#include "GameProgram/Common/XC_String.h"
#include "GameProgram/Scene/XC_SceneElementManager.h"

class XC_RenderAnimation;
class XC_RenderString;
class XC_TextNode;

class XC_BeginProcedure : public XC_GameProcedure {
public:
  // The states of the title, in the order a player meets them.
  enum {
    BS_Intro = 0,
    BS_ShowButton,
    BS_MainMenu,
    BS_Confirm,
    BS_ShowLevelButton,
    BS_LevelMenu,
    BS_NewGame,
    BS_StartMission,
    BS_MissionStarted,
    BS_LoadGame,
    BS_LoadClosed,
    BS_ExitGame,
  };

  XC_BeginProcedure();
  // Also undoes a partial Initiate: the buttons, the picture and the decoration built so far.
  ~XC_BeginProcedure() override;

  HRESULT Initiate() override;
  HRESULT Finish() override;
  HRESULT OnEnter() override;
  void FrameMove(float fElapsedTime) override;

  virtual HRESULT InitBaseMap(XC_TextNode* pTNodeBackground);
  virtual HRESULT InitButton(XC_TextNode* pTNodeButtonSet);
  virtual HRESULT InitLevelButton(XC_TextNode* pTNodeLevelButtonSet);
  virtual HRESULT ClearBaseMap();
  virtual HRESULT ClearButton();
  virtual HRESULT ClearLevelButton();

  LONG GetState() const { return m_nState; }
  const XC_String& GetNewGameWord() const { return m_strNewGame; }
  const std::vector<XS_BeginButton*>& GetButtonList() const { return m_ButtonList; }
  const std::vector<XS_BeginLevelButton*>& GetLevelButtonList() const { return m_LevelButtonList; }
  XC_RenderAnimation* GetBeginAnimation() const { return m_pRA_Begin; }
  XC_RenderString* GetVersionString() const { return m_pRS_Version; }
  XC_MessageSignboard* GetMessageSignboard() { return &m_MessageSignboard; }
  XC_SceneElementManager* GetSceneElementManager() { return &m_SceneElementManager; }

  // "V %01d.%02d" of the version number: 101 reads "V 1.01".
  static XC_String FormatVersion(DWORD dwVersion);

private:
  HRESULT LoadConfig();
  // The new button animation of a button node, its z moved back by fDepth.
  XC_RenderAnimation* NewButtonAnimation(XC_TextNode* pTNodeButton, float fDepth);
  // One record a child node of the set, in file order, its animation built and the rest filled in.
  template <class T, class Fill>
  void BuildButtons(XC_TextNode* pTNodeButtonSet, float fDepth, std::vector<T*>* pList, Fill FillButton);

  void StepIntro();
  void StepShowButton();
  void StepMainMenu();
  void StepShowLevelButton();
  void StepLevelMenu();
  void StepNewGame();
  void StepStartMission();
  void StepLoadGame();
  void StepExitGame();
  // The state that the pressed button's command leads to; m_nState when the command is not read.
  LONG ReadCommand();
  void PickLevelButton();

  LONG m_nState;
  XC_String m_strNewGame;
  std::vector<XS_BeginButton*> m_ButtonList;
  std::vector<XS_BeginLevelButton*> m_LevelButtonList;
  XC_RenderAnimation* m_pRA_Begin;
  XS_BeginButton* m_pHitButton;
  XS_BeginLevelButton* m_pHitLevelButton;
  XC_RenderString* m_pRS_Version;
  XC_MessageSignboard m_MessageSignboard;
  XC_SceneElementManager m_SceneElementManager;
};
