/*
 * Owns the battle screen's twelve panels. Init allocates each panel, attaches all of them under
 * this node, then runs each panel's own set-up. Fini runs each panel's own release and deletes the
 * panel. Allocation stops at the first failure: the later members stay null, and the panels
 * already made stay in their members until the next Fini or the destructor releases them. The
 * release macro nulls each member, so a second Fini does nothing.
 */
#include "Code/Battle/Menu/XC_BattleMenuMenager.h"

#include <new>

#include "Code/Battle/Menu/FC_BattlePersonOrder.h"
#include "Code/Battle/Menu/XC_BattleCoordinatedAttackMenu.h"
#include "Code/Battle/Menu/XC_BattleExplain.h"
#include "Code/Battle/Menu/XC_BattleSkillMenu.h"
#include "Code/Battle/Menu/XC_BattleToolsMenu.h"
#include "Code/Battle/Menu/XC_DisplayBattleCondition.h"
#include "Code/Battle/Menu/XC_DisplayBattleSceneInfo.h"
#include "Code/Battle/Menu/XC_DisplayHitDmg.h"
#include "Code/Battle/Menu/XC_DisplaySkillName.h"
#include "Code/Battle/Menu/XC_PersonCommandMenu.h"
#include "Code/Battle/Menu/XC_PersonState.h"
#include "GameProgram/Common/XC_ErrorReport.h"

// Read by the tools menu's explanation lookup, which asserts that it is non-null before each use.
XC_BattleMenuMenager* g_pBattleMenuMenager = nullptr;

namespace {

// Makes one panel; a failed allocation is reported by the member's name.
template <class T>
bool Create(T** ppMember, const char* szMember) {
  *ppMember = new (std::nothrow) T;
  // The nothrow form gives null instead of throwing, so a failed allocation becomes a false return
  // that stops the caller's chain of ||.
  if (*ppMember) return true;
  // The member's name is the report's text, which tells which of the twelve could not be made.
  XC_REPORT(szMember);
  return false;
}

// The panel's own release, reported with the statement's text, then the panel deleted.
#define XC_RELEASE_PANEL(member, statement)                                                            \
  do {                                                                                                 \
    if (!member) break;                                                                                \
    XC_FAILED_REPORT(statement);                                                                       \
    delete member;                                                                                     \
    member = nullptr;                                                                                  \
  } while (0)

}  // namespace

// Releases the panels even when the owner never called Fini; after an explicit Fini every member
// is null and this does nothing.
XC_BattleMenuMenager::~XC_BattleMenuMenager() { Fini(); }

HRESULT XC_BattleMenuMenager::Init(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  // Fini always returns S_OK, so this never returns early; it only releases the panels left by an
  // earlier Init.
  XC_FAILED_RETURN(Fini());
  // The node stands at (-400, 300), so the hit plate placed at (320, -480) sits 320 right of and
  // 480 below this corner.
  SetPositionX(-400.0f);
  SetPositionY(300.0f);
  // Short-circuit: the first failed Create skips the rest, so on failure some members are set, the
  // rest are null, and nothing has been attached yet.
  if (!Create(&m_pActivePersonState, "m_pActivePersonState") || !Create(&m_pPassivePersonState, "m_pPassivePersonState") ||
      !Create(&m_pPersonCommandMenu, "m_pPersonCommandMenu") ||
      !Create(&m_pDisplayBattleSceneInfo, "m_pDisplayBattleSceneInfo") ||
      !Create(&m_pDisplaySkillName, "m_pDisplaySkillName") ||
      !Create(&m_pDisplayBattleCondition, "m_pDisplayBattleCondition") ||
      !Create(&m_pBattleToolsMenu, "m_pBattleToolsMenu") || !Create(&m_pBattleSkillMenu, "m_pBattleSkillMenu") ||
      !Create(&m_pBattleCoordinatedAttackMenu, "m_pBattleCoordinatedAttackMenu") ||
      !Create(&m_pBattleExplain, "m_pBattleExplain") || !Create(&m_pDisplayHitDmg, "m_pDisplayHitDmg") ||
      !Create(&m_pBattlePersonOrder, "m_pBattlePersonOrder"))
    return 0x80004005;
  // Only reached when all twelve exist, so no null is attached.
  XC_RenderNode* const apPanels[] = {m_pActivePersonState,     m_pPassivePersonState, m_pPersonCommandMenu,
                                     m_pDisplayBattleSceneInfo, m_pDisplaySkillName,   m_pDisplayBattleCondition,
                                     m_pBattleToolsMenu,       m_pBattleSkillMenu,    m_pBattleCoordinatedAttackMenu,
                                     m_pBattleExplain,         m_pDisplayHitDmg,      m_pBattlePersonOrder};
  for (XC_RenderNode* pPanel : apPanels) AddChild(pPanel);
  // Both state panels are the same class and differ only in the layout file each one reads.
  XC_FAILED_RETURN(m_pActivePersonState ->Init( pEnvironmentOfRender , "Menu\\BattleMenu\\BattleMenu_ActivePersonState.txt" ));
  XC_FAILED_RETURN(m_pPassivePersonState ->Init( pEnvironmentOfRender , "Menu\\BattleMenu\\BattleMenu_PassivePersonState.txt" ));
  XC_FAILED_RETURN(m_pPersonCommandMenu ->Init( pEnvironmentOfRender ));
  XC_FAILED_RETURN(m_pDisplayBattleSceneInfo ->Init( pEnvironmentOfRender ));
  XC_FAILED_RETURN(m_pDisplaySkillName ->Init( pEnvironmentOfRender ));
  // Set-up follows its own order: the battle-condition board is set up after the
  // coordinated-attack menu, not where it was created. A failure returns at once, leaving every
  // later panel made and attached but not set up.
  XC_FAILED_RETURN(m_pBattleToolsMenu ->Init( pEnvironmentOfRender ));
  XC_FAILED_RETURN(m_pBattleSkillMenu ->Init( pEnvironmentOfRender ));
  XC_FAILED_RETURN(m_pBattleCoordinatedAttackMenu ->Init( pEnvironmentOfRender ));
  XC_FAILED_RETURN(m_pDisplayBattleCondition ->Init( pEnvironmentOfRender ));
  XC_FAILED_RETURN(m_pBattleExplain ->Init( pEnvironmentOfRender ));
  XC_FAILED_RETURN(m_pDisplayHitDmg ->Init( pEnvironmentOfRender ));
  XC_FAILED_RETURN(m_pBattlePersonOrder ->Init( pEnvironmentOfRender ));
  return S_OK;
}

HRESULT XC_BattleMenuMenager::Fini() {
  // A failing panel Fini is reported, but the panel is still deleted and its member nulled, so the
  // manager ends empty whatever the panels return.
  XC_RELEASE_PANEL(m_pActivePersonState, m_pActivePersonState ->Fini());
  XC_RELEASE_PANEL(m_pPassivePersonState, m_pPassivePersonState ->Fini());
  XC_RELEASE_PANEL(m_pPersonCommandMenu, m_pPersonCommandMenu ->Fini());
  XC_RELEASE_PANEL(m_pDisplayBattleSceneInfo, m_pDisplayBattleSceneInfo ->Fini());
  XC_RELEASE_PANEL(m_pDisplaySkillName, m_pDisplaySkillName ->Fini());
  XC_RELEASE_PANEL(m_pBattleToolsMenu, m_pBattleToolsMenu ->Fini());
  XC_RELEASE_PANEL(m_pBattleSkillMenu, m_pBattleSkillMenu ->Fini());
  XC_RELEASE_PANEL(m_pBattleCoordinatedAttackMenu, m_pBattleCoordinatedAttackMenu->Fini());
  XC_RELEASE_PANEL(m_pDisplayBattleCondition, m_pDisplayBattleCondition ->Fini());
  XC_RELEASE_PANEL(m_pBattleExplain, m_pBattleExplain ->Fini());
  XC_RELEASE_PANEL(m_pDisplayHitDmg, m_pDisplayHitDmg ->Fini());
  XC_RELEASE_PANEL(m_pBattlePersonOrder, m_pBattlePersonOrder ->Fini());
  // Always S_OK: a panel's failure is only reported.
  return S_OK;
}

#undef XC_RELEASE_PANEL
