/*
 * Builds the condition board: a background animation with four text lines as its children. Two
 * lines are labels from game texts, and two are condition lines that wrap at 300 units. Init
 * leaves the board hidden, and SetCondition replaces the two condition texts. Fini drops every
 * pointer before emptying the manager, after which SetCondition fails.
 */
#include "Code/Battle/Menu/XC_DisplayBattleCondition.h"

#include "Code/Battle/Menu/XD_BattleDisplay.h"
#include "Code/XC_GameText.h"
#include "Code/XD_PlainColors.h"
#include "Code/XD_SystemFonts.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"

namespace {

constexpr DWORD XD_WinLabelText = 4;
constexpr DWORD XD_LoseLabelText = 5;
constexpr float XD_ConditionLineLength = 300.0f;

// Asserts on a missing game-text table and falls back to an empty string.
const char* GameText(DWORD dwID) { return XC_ASSERT(g_pGameText) ? g_pGameText->GetText(dwID) : ""; }

}  // namespace

XC_DisplayBattleCondition::XC_DisplayBattleCondition()
    : m_pRS_WinLabel(nullptr),
      m_pRS_LoseLabel(nullptr),
      m_pRS_WinCondition(nullptr),
      m_pRS_LoseCondition(nullptr),
      m_pRA_BaseMap(nullptr) {}

HRESULT XC_DisplayBattleCondition::Init(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  XC_ASSERT(pEnvironmentOfRender);
  // Clears any board from an earlier Init before building a new one.
  Fini();
  SetEnvironmentOfRender(pEnvironmentOfRender);
  SetShow(FALSE);
  m_pRS_WinLabel = new XC_RenderString(XD_MiddleFont);
  m_pRS_LoseLabel = new XC_RenderString(XD_MiddleFont);
  m_pRS_WinCondition = new XC_RenderString(XD_MiddleFont);
  m_pRS_LoseCondition = new XC_RenderString(XD_MiddleFont);
  m_pRA_BaseMap = new XC_RenderAnimation;
  XC_FAILED_REPORT(m_pRS_WinLabel->SetString( GameText( XD_WinLabelText ) , XD_Black ));
  XC_FAILED_REPORT(m_pRS_LoseLabel->SetString( GameText( XD_LoseLabelText ) , XD_Black ));
  struct Line {
    XC_RenderString* pString;
    float fY, fZ;
  };
  // Every line starts 25 units in. From the top: the win label at -32, its condition 15 lower at
  // -47, the lose label at -77 and its condition at -92, each at its own depth.
  for (const Line& l : {Line{m_pRS_WinLabel, -32.0f, -100.0f}, Line{m_pRS_WinCondition, -47.0f, -300.0f},
                        Line{m_pRS_LoseLabel, -77.0f, -200.0f}, Line{m_pRS_LoseCondition, -92.0f, -400.0f}}) {
    m_pRA_BaseMap->AddChild(l.pString);
    l.pString->SetPosition(25.0f, l.fY, l.fZ);
    l.pString->SetAligeText(0);
  }
  for (XC_RenderString* pCondition : {m_pRS_WinCondition, m_pRS_LoseCondition}) {
    // Only the condition lines wrap; the labels are left unwrapped.
    pCondition->SetAutoLineFeed(TRUE);
    pCondition->SetLineMaxLength(XD_ConditionLineLength);
    // A single blank stands until SetCondition fills the line.
    XC_FAILED_REPORT(pCondition->SetString( " " , XD_White ));
  }
  XC_FAILED_REPORT(m_pRA_BaseMap->LoadAnimation( "Menu\\WinLoseMenu.ant" ));
  m_pRA_BaseMap->SetRePlay(FALSE);
  m_pRA_BaseMap->SetPositionX(0.0f);
  m_pRA_BaseMap->SetPositionY(0.0f);
  // All five are registered with the manager: the labels and conditions as well as the board they
  // hang on.
  for (XC_RenderingObject* pObject :
       {static_cast<XC_RenderingObject*>(m_pRS_WinLabel), static_cast<XC_RenderingObject*>(m_pRS_WinCondition),
        static_cast<XC_RenderingObject*>(m_pRS_LoseLabel), static_cast<XC_RenderingObject*>(m_pRS_LoseCondition),
        static_cast<XC_RenderingObject*>(m_pRA_BaseMap)}) {
    XC_FAILED_REPORT(AddRenderingObject( pObject ));
  }
  SetRenderQueueGroup(XD_DisplayQueueGroup);
  SetCoordinateSystem(CS_Screen);
  return S_OK;
}

HRESULT XC_DisplayBattleCondition::Fini() {
  m_pRS_WinLabel = m_pRS_LoseLabel = m_pRS_WinCondition = m_pRS_LoseCondition = nullptr;
  m_pRA_BaseMap = nullptr;
  ClearAll();
  return S_OK;
}

HRESULT XC_DisplayBattleCondition::SetCondition(const char* szWinCondition, const char* szLoseCondition) {
  // Only the win line is tested, since Init makes both condition lines together and Fini clears
  // both.
  if (!m_pRS_WinCondition) return E_FAIL;
  if (XC_ASSERT(szWinCondition)) {
    // "Defeat all enemies" shows as "  Defeat all enemies".
    XC_FAILED_REPORT(m_pRS_WinCondition ->SetString( Com_FormatString( "  %s" , szWinCondition ) , 0xFF000000 ));
  }
  if (XC_ASSERT(szLoseCondition)) {
    XC_FAILED_REPORT(m_pRS_LoseCondition ->SetString( Com_FormatString( "  %s" , szLoseCondition ) , 0xFF000000 ));
  }
  return S_OK;
}
