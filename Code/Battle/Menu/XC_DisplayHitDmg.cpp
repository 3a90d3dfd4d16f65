/*
 * Draws the hit preview: a background plate with four small text lines as its children, holding
 * the hit label and rate and the effect label and HP change. SetHitDmg fills and shows the lines
 * and the plate, showing the HP-change value only when there is one. ClearHitDmg hides every
 * object the manager holds.
 */
#include "Code/Battle/Menu/XC_DisplayHitDmg.h"

#include <algorithm>
#include <cstdlib>

#include "Code/Battle/Menu/XD_BattleDisplay.h"
#include "Code/XC_GameText.h"
#include "Code/XD_PlainColors.h"
#include "Code/XD_SystemFonts.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"

namespace {

constexpr DWORD XD_HitRateText = 16;

// By skill-effect kind, 1 Attack to 11 AddAttribute.
constexpr const char* XD_EffectLabels[] = {
    "",     "傷害值", "傷害值", "恢復值", "狀態附加", "",         "道具變化",
    "偷竊", "變化",   "招喚",   "捕捉",   "增加能力",
};

}  // namespace

XC_DisplayHitDmg::XC_DisplayHitDmg()
    : m_pRS_Hit(nullptr), m_pRS_HitValue(nullptr), m_pRS_Dmg(nullptr), m_pRS_DmgValue(nullptr), m_pRA_HitBaseMap(nullptr) {}

HRESULT XC_DisplayHitDmg::Init(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  XC_ASSERT(pEnvironmentOfRender);
  // A failing Fini is reported, and set-up goes on regardless.
  if (FAILED(Fini())) XC_REPORT("Fini()");
  SetEnvironmentOfRender(pEnvironmentOfRender);
  SetShow(FALSE);
  m_pRS_Hit = new XC_RenderString(XD_SmallFont);
  m_pRS_HitValue = new XC_RenderString(XD_SmallFont);
  m_pRS_Dmg = new XC_RenderString(XD_SmallFont);
  m_pRS_DmgValue = new XC_RenderString(XD_SmallFont);
  m_pRA_HitBaseMap = new XC_RenderAnimation;
  struct Line {
    XC_RenderString* pString;
    float fX, fY;
    DWORD dwAlign;
  };
  // Labels sit at x 10 with alignment 0, and values at x 80 with alignment 1, each value 21 units
  // below its label; the effect label is the top line.
  for (const Line& l : {Line{m_pRS_Hit, 10.0f, -63.0f, 0}, Line{m_pRS_HitValue, 80.0f, -84.0f, 1},
                        Line{m_pRS_Dmg, 10.0f, -21.0f, 0}, Line{m_pRS_DmgValue, 80.0f, -42.0f, 1}}) {
    XC_FAILED_REPORT(l.pString->SetString( " " , XD_White ));
    m_pRA_HitBaseMap->AddChild(l.pString);
    l.pString->SetPosition(l.fX, l.fY, -1.0f);
    l.pString->SetAligeText(l.dwAlign);
  }
  m_pRS_Hit->SetColor(XD_Black);
  m_pRS_Dmg->SetColor(XD_Black);
  XC_FAILED_REPORT(m_pRA_HitBaseMap->LoadAnimation( "Menu\\HitDamgeMenu.ant" ));
  m_pRA_HitBaseMap->SetPlay(FALSE);
  m_pRA_HitBaseMap->SetPosition(320.0f, -480.0f, 0.0f);
  for (XC_RenderingObject* pObject :
       {static_cast<XC_RenderingObject*>(m_pRS_Hit), static_cast<XC_RenderingObject*>(m_pRS_HitValue),
        static_cast<XC_RenderingObject*>(m_pRS_Dmg), static_cast<XC_RenderingObject*>(m_pRS_DmgValue),
        static_cast<XC_RenderingObject*>(m_pRA_HitBaseMap)}) {
    XC_FAILED_REPORT(AddRenderingObject( pObject ));
  }
  SetRenderQueueGroup(XD_DisplayQueueGroup);
  SetCoordinateSystem(CS_Screen);
  return S_OK;
}

HRESULT XC_DisplayHitDmg::Fini() {
  m_pRS_Hit = m_pRS_HitValue = m_pRS_Dmg = m_pRS_DmgValue = nullptr;
  m_pRA_HitBaseMap = nullptr;
  // A failing ClearAll is passed on to the caller as well as reported.
  const HRESULT hr = ClearAll();
  if (FAILED(hr)) XC_REPORT("XC_RenderObjManager::ClearAll()");
  return hr;
}

const char* XC_DisplayHitDmg::EffectLabel(DWORD dwEffectType) {
  // Kind 3 gives its label; kinds 0 and 5, and any kind of 12 or more, give an empty one.
  return dwEffectType < std::size(XD_EffectLabels) ? XD_EffectLabels[dwEffectType] : "";
}

HRESULT XC_DisplayHitDmg::SetHitDmg(int nHitRate, BOOL bHaveHpChange, int nHpChange, DWORD dwEffectType) {
  // Fails before Init, since the constructor and Fini leave the first line null.
  if (!m_pRS_Hit) return E_FAIL;
  // A rate of 130 shows as 100%, and -5 as 0%.
  nHitRate = std::clamp(nHitRate, 0, 100);
  XC_FAILED_REPORT(m_pRS_Hit->SetString( XC_ASSERT( g_pGameText ) ? g_pGameText->GetText( XD_HitRateText ) : "" , XD_White ));
  XC_FAILED_REPORT(m_pRS_HitValue->SetString( Com_FormatString( "%d%%" , nHitRate ) , XD_White ));
  XC_FAILED_REPORT(m_pRS_Dmg->SetString( EffectLabel( dwEffectType ) , XD_White ));
  for (XC_RenderingObject* pObject : {static_cast<XC_RenderingObject*>(m_pRS_Hit),
                                      static_cast<XC_RenderingObject*>(m_pRS_HitValue),
                                      static_cast<XC_RenderingObject*>(m_pRS_Dmg),
                                      static_cast<XC_RenderingObject*>(m_pRA_HitBaseMap)}) {
    pObject->SetShow(TRUE);
  }
  // Without an HP change, the old value text is left in place but hidden.
  if (bHaveHpChange) {
    // The magnitude of INT_MIN does not fit an int.
    const long long nSize = std::llabs(static_cast<long long>(nHpChange));
    // A change of -250 shows " 250".
    XC_FAILED_REPORT(m_pRS_DmgValue->SetString( Com_FormatString( " %lld" , nSize ) , XD_White ));
  }
  m_pRS_DmgValue->SetShow(bHaveHpChange);
  return S_OK;
}

HRESULT XC_DisplayHitDmg::ClearHitDmg() {
  // Hides every registered object, the plate included.
  for (DWORD i = 0; i < GetRenderingObjectCount(); ++i) GetRenderingObject(i)->SetShow(FALSE);
  return S_OK;
}
