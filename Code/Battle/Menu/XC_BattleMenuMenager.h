// The node of the battle screen's panels and menus, at the screen's top-left corner so that each
// panel places itself in screen units right and down from it.  The battle procedure, the player's
// turn and the attack work reach every panel through g_pBattleMenuMenager.
#pragma once

#include "GameProgram/D3DCommon/XC_RenderNode.h"
#include "Platform/Win32/Windows.h"

class XC_EnvironmentOfRender;
class XC_PersonState;
class XC_PersonCommandMenu;
class XC_DisplayBattleSceneInfo;
class XC_DisplaySkillName;
class XC_DisplayBattleCondition;
class XC_BattleToolsMenu;
class XC_BattleSkillMenu;
class XC_BattleCoordinatedAttackMenu;
class XC_BattleExplain;
class XC_DisplayHitDmg;
class FC_BattlePersonOrder;

class XC_BattleMenuMenager : public XC_RenderNode {
public:
  XC_BattleMenuMenager() = default;
  ~XC_BattleMenuMenager() override;

  // Releases the panels of an earlier call, then makes, attaches and sets up all twelve; the first
  // set-up that fails is reported and returned, the panels after it left unset.
  virtual HRESULT Init(XC_EnvironmentOfRender* pEnvironmentOfRender);
  // Every panel's own release, then the panel deleted; harmless on an empty manager.
  virtual HRESULT Fini();

  XC_PersonState* m_pActivePersonState = nullptr;
  XC_PersonState* m_pPassivePersonState = nullptr;
  XC_PersonCommandMenu* m_pPersonCommandMenu = nullptr;
  XC_DisplayBattleSceneInfo* m_pDisplayBattleSceneInfo = nullptr;
  XC_DisplaySkillName* m_pDisplaySkillName = nullptr;
  XC_DisplayBattleCondition* m_pDisplayBattleCondition = nullptr;
  XC_BattleToolsMenu* m_pBattleToolsMenu = nullptr;
  XC_BattleSkillMenu* m_pBattleSkillMenu = nullptr;
  XC_BattleCoordinatedAttackMenu* m_pBattleCoordinatedAttackMenu = nullptr;
  XC_BattleExplain* m_pBattleExplain = nullptr;
  XC_DisplayHitDmg* m_pDisplayHitDmg = nullptr;
  FC_BattlePersonOrder* m_pBattlePersonOrder = nullptr;
};

// The battle procedure's manager from its set-up to its end; null outside a battle.
extern XC_BattleMenuMenager* g_pBattleMenuMenager;
