// The battle's list menus and small displays under the menu manager's node at the screen's
// top-left corner, published through g_pBattleMenuMenager, as the battle sets them up, for the
// stand-in battle procedure.  The manager completes this in place once it builds its own panels.
#pragma once

#include "Code/Battle/Menu/XC_BattleCoordinatedAttackMenu.h"
#include "Code/Battle/Menu/XC_BattleExplain.h"
#include "Code/Battle/Menu/XC_BattleMenuMenager.h"
#include "Code/Battle/Menu/XC_BattleSkillMenu.h"
#include "Code/Battle/Menu/XC_BattleToolsMenu.h"
#include "Code/Battle/Menu/XC_DisplayBattleCondition.h"
#include "Code/Battle/Menu/XC_DisplayBattleSceneInfo.h"
#include "Code/Battle/Menu/XC_DisplayHitDmg.h"
#include "Code/Battle/Menu/XC_DisplaySkillName.h"
#include "GameProgram/Common/XC_ErrorReport.h"

class BattleMenuPanels {
public:
  ~BattleMenuPanels() { Fini(); }

  HRESULT Init(XC_EnvironmentOfRender* pEnvironmentOfRender) {
    m_Manager.SetPosition(-400.0f, 300.0f, 0.0f);
    m_Manager.m_pDisplayBattleSceneInfo = &m_SceneInfo;
    m_Manager.m_pDisplaySkillName = &m_SkillName;
    m_Manager.m_pDisplayBattleCondition = &m_Condition;
    m_Manager.m_pBattleToolsMenu = &m_ToolsMenu;
    m_Manager.m_pBattleSkillMenu = &m_SkillMenu;
    m_Manager.m_pBattleCoordinatedAttackMenu = &m_CoordinatedAttackMenu;
    m_Manager.m_pBattleExplain = &m_Explain;
    m_Manager.m_pDisplayHitDmg = &m_HitDmg;
    for (XC_RenderNode* pPanel : std::initializer_list<XC_RenderNode*>{
             &m_SceneInfo, &m_SkillName, &m_Condition, &m_ToolsMenu, &m_SkillMenu, &m_CoordinatedAttackMenu, &m_Explain, &m_HitDmg}) {
      m_Manager.AddChild(pPanel);
    }
    g_pBattleMenuMenager = &m_Manager;
    XC_FAILED_RETURN(m_SceneInfo.Init( pEnvironmentOfRender ));
    XC_FAILED_RETURN(m_SkillName.Init( pEnvironmentOfRender ));
    XC_FAILED_RETURN(m_ToolsMenu.Init( pEnvironmentOfRender ));
    XC_FAILED_RETURN(m_SkillMenu.Init( pEnvironmentOfRender ));
    XC_FAILED_RETURN(m_CoordinatedAttackMenu.Init( pEnvironmentOfRender ));
    XC_FAILED_RETURN(m_Condition.Init( pEnvironmentOfRender ));
    XC_FAILED_RETURN(m_Explain.Init( pEnvironmentOfRender ));
    XC_FAILED_RETURN(m_HitDmg.Init( pEnvironmentOfRender ));
    return S_OK;
  }
  void Fini() {
    m_SceneInfo.Fini();
    m_SkillName.Fini();
    m_ToolsMenu.Fini();
    m_SkillMenu.Fini();
    m_CoordinatedAttackMenu.Fini();
    m_Condition.Fini();
    m_Explain.Fini();
    m_HitDmg.Fini();
    if (g_pBattleMenuMenager == &m_Manager) g_pBattleMenuMenager = nullptr;
  }

  XC_BattleMenuMenager* Manager() { return &m_Manager; }

private:
  XC_BattleMenuMenager m_Manager;
  XC_DisplayBattleSceneInfo m_SceneInfo;
  XC_DisplaySkillName m_SkillName;
  XC_DisplayBattleCondition m_Condition;
  XC_BattleToolsMenu m_ToolsMenu;
  XC_BattleSkillMenu m_SkillMenu;
  XC_BattleCoordinatedAttackMenu m_CoordinatedAttackMenu;
  XC_BattleExplain m_Explain;
  XC_DisplayHitDmg m_HitDmg;
};
