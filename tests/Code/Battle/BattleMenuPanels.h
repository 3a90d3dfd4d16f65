// The battle's menu manager with all its panels under the screen's top-left corner, published
// through g_pBattleMenuMenager, as the battle sets it up, for the stand-in battle procedure.  The
// panels' own headers come with it, for the tests that drive them.
#pragma once

#include "Code/Battle/Menu/FC_BattlePersonOrder.h"
#include "Code/Battle/Menu/XC_BattleCoordinatedAttackMenu.h"
#include "Code/Battle/Menu/XC_BattleExplain.h"
#include "Code/Battle/Menu/XC_BattleMenuMenager.h"
#include "Code/Battle/Menu/XC_BattleSkillMenu.h"
#include "Code/Battle/Menu/XC_BattleToolsMenu.h"
#include "Code/Battle/Menu/XC_DisplayBattleCondition.h"
#include "Code/Battle/Menu/XC_DisplayBattleSceneInfo.h"
#include "Code/Battle/Menu/XC_DisplayHitDmg.h"
#include "Code/Battle/Menu/XC_DisplaySkillName.h"
#include "Code/Battle/Menu/XC_PersonCommandMenu.h"
#include "Code/Battle/Menu/XC_PersonState.h"
#include "GameProgram/Common/XC_ErrorReport.h"

class BattleMenuPanels {
public:
  ~BattleMenuPanels() { Fini(); }

  HRESULT Init(XC_EnvironmentOfRender* pEnvironmentOfRender) {
    g_pBattleMenuMenager = &m_Manager;
    XC_FAILED_RETURN(m_Manager.Init( pEnvironmentOfRender ));
    return S_OK;
  }
  void Fini() {
    m_Manager.Fini();
    if (g_pBattleMenuMenager == &m_Manager) g_pBattleMenuMenager = nullptr;
  }

  XC_BattleMenuMenager* Manager() { return &m_Manager; }

private:
  XC_BattleMenuMenager m_Manager;
};
