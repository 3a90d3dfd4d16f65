/*
 * Builds and drives the portrait strip. Init creates fifteen portrait and number objects plus two
 * markers. RefreshPersonOrder copies each unit's surface, life state and camp from the registry
 * into a multimap keyed by action order, and UpdatePersonOrder lays that order into the slots
 * through ShowSlot. SetActivePerson scrolls by moving m_nFirstOrder, and SetShow with OnTimer
 * slides the whole strip through XC_PanelSlide.
 */
#include "Code/Battle/Menu/FC_BattlePersonOrder.h"

#include <vector>

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "Code/Battle/Menu/XC_PanelSlide.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/XD_PlainColors.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"

namespace {

constexpr DWORD XD_StripQueueGroup = 70;
constexpr DWORD XD_NumberFont = 0;
constexpr DWORD XD_DeadColor = 0xFF404040;
// A number lies on its face at the same depth, and the painter draws blended objects of one depth
// by the order they joined it, which every hiding and showing of the strip changes: nearer by its
// sort offset, the number is drawn over its face.
constexpr float XD_NumberOverFace = -1.0f;
// The slots after the acting unit's.
constexpr int32_t XD_LastSlot = FC_BattlePersonOrder::kSlotCount - 1;

DWORD PortraitColor(const FC_BattlePersonOrder::XS_PersonOrder& Person) {
  return Person.nLifeState == DF_LifeState_Die ? XD_DeadColor : XD_White;
}

// Camps 0 to 3 have number colours of their own; any other camp takes the portrait colour, dark
// grey once the unit is dead.
DWORD NumberColor(const FC_BattlePersonOrder::XS_PersonOrder& Person) {
  switch (Person.nCamp) {
    case 0:
      return 0xFF0080FF;
    case 1:
      return 0xFFFF0000;
    case 2:
    case 3:
      return 0xFF00FF00;
    default:
      return PortraitColor(Person);
  }
}

}  // namespace

FC_BattlePersonOrder::FC_BattlePersonOrder()
    : XC_Timer(TR_02),
      m_vCurrent(700.0f, 0.0f, 0.0f),
      m_vHidden(700.0f, 0.0f, 0.0f),
      m_vShown(0.0f, 0.0f, 0.0f),
      m_bShow(FALSE),
      m_fProgress(0.0f),
      m_pRA_PersonPortrait{},
      m_pRA_OrderAct(nullptr),
      m_pRA_OrderTarget(nullptr),
      m_pRS_PersonActionOrder{},
      m_nTargetOrder(0),
      m_nFirstOrder(0) {}

FC_BattlePersonOrder::~FC_BattlePersonOrder() { Fini(); }

// Slot 0 lies at x 155 and slot 14 at 757; each number sits 10 to the right of its face, at y -42
// against the face's -30.
D3DXVECTOR3 FC_BattlePersonOrder::PortraitPosition(int nSlot) {
  return D3DXVECTOR3(155.0f + 43.0f * static_cast<float>(nSlot), -30.0f, 0.0f);
}

HRESULT FC_BattlePersonOrder::Init(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  XC_ASSERT(pEnvironmentOfRender);
  // Fini comes first, so a second Init drops the objects of the first before making new ones.
  Fini();
  SetEnvironmentOfRender(pEnvironmentOfRender);
  XC_RenderObjManager::SetShow(FALSE);
  m_pRA_OrderAct = new XC_RenderAnimation;
  m_pRA_OrderAct->SetPositionFromVector(PortraitPosition(0));
  XC_FAILED_REPORT(m_pRA_OrderAct->LoadAnimation( "Menu\\OrderAct.ant" ));
  XC_FAILED_REPORT(AddRenderingObject( m_pRA_OrderAct ));
  m_pRA_OrderTarget = new XC_RenderAnimation;
  XC_FAILED_REPORT(m_pRA_OrderTarget->LoadAnimation( "Menu\\OrderTarget.ant" ));
  XC_FAILED_REPORT(AddRenderingObject( m_pRA_OrderTarget ));
  for (int i = 0; i < kSlotCount; ++i) {
    m_pRA_PersonPortrait[i] = new XC_RenderAnimation;
    m_pRA_PersonPortrait[i]->SetPositionFromVector(PortraitPosition(i));
    XC_FAILED_REPORT(AddRenderingObject( m_pRA_PersonPortrait[i] ));
    m_pRS_PersonActionOrder[i] = new XC_RenderString(XD_NumberFont);
    m_pRS_PersonActionOrder[i]->SetPosition(165.0f + 43.0f * static_cast<float>(i), -42.0f, 0.0f);
    m_pRS_PersonActionOrder[i]->SetRanderSortDalta(XD_NumberOverFace);
    // The black frame keeps the thin coloured strokes apart from whatever colour lies beside them.
    m_pRS_PersonActionOrder[i]->SetRenderFontFrame(TRUE);
    XC_FAILED_REPORT(AddRenderingObject( m_pRS_PersonActionOrder[i] ));
  }
  SetRenderQueueGroup(XD_StripQueueGroup);
  SetCoordinateSystem(CS_Screen);
  XC_RenderObjManager::SetShow(FALSE);
  m_nTargetOrder = m_nFirstOrder = 0;
  m_vHidden = m_vCurrent = D3DXVECTOR3(700.0f, 0.0f, 0.0f);
  m_vShown = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  return S_OK;
}

HRESULT FC_BattlePersonOrder::Fini() {
  Stop();
  XC_FAILED_REPORT(ClearAll());
  m_mapPersonOrder.clear();
  // With these null, SetActivePerson and UpdatePersonOrder return E_FAIL until the next Init.
  m_pRA_OrderAct = m_pRA_OrderTarget = nullptr;
  for (int i = 0; i < kSlotCount; ++i) {
    m_pRA_PersonPortrait[i] = nullptr;
    m_pRS_PersonActionOrder[i] = nullptr;
  }
  return S_OK;
}

HRESULT FC_BattlePersonOrder::RefreshPersonOrder() {
  m_mapPersonOrder.clear();
  if (!XC_ASSERT(g_pPersonManager)) return E_FAIL;
  XC_GamePerson* pPerson = nullptr;
  // Starting from null walks every unit in ascending person id; the multimap keeps every unit of a
  // tied action order, in that id order.
  while (g_pPersonManager->GetNextPerson(pPerson, &pPerson)) {
    const XC_ControlPerson* pControl = pPerson->GetControlPerson();
    m_mapPersonOrder.insert({static_cast<int32_t>(pPerson->GetActionOrder()),
                             {pControl->GetSurfaceID(), static_cast<int32_t>(pPerson->GetLifeState()), pControl->GetCamp()}});
  }
  m_nFirstOrder = m_nTargetOrder = 0;
  return UpdatePersonOrder();
}

HRESULT FC_BattlePersonOrder::SetActivePerson(DWORD dwPersonID) {
  if (!m_pRA_OrderTarget) return E_FAIL;
  if (dwPersonID == 0) {
    m_pRA_OrderTarget->SetShow(FALSE);
    m_nFirstOrder = 0;
    return UpdatePersonOrder();
  }
  XC_GamePerson* pPerson = g_pPersonManager ? g_pPersonManager->GetPerson(static_cast<int32_t>(dwPersonID)) : nullptr;
  // An id with no unit keeps the previous target.
  if (pPerson) m_nTargetOrder = static_cast<int32_t>(pPerson->GetActionOrder());
  // With first 0 and target 20, first becomes 6, putting the target in slot 14; with first 6 and
  // target 6, first becomes 5, putting it in slot 1. A target from first+1 to first+14 leaves the
  // scroll alone, and target 0 never scrolls.
  if (m_nTargetOrder > m_nFirstOrder) {
    if (m_nTargetOrder > m_nFirstOrder + XD_LastSlot) m_nFirstOrder = m_nTargetOrder - XD_LastSlot;
  } else if (m_nTargetOrder > 0) {
    m_nFirstOrder = m_nTargetOrder - 1;
  }
  m_pRA_OrderTarget->SetShow(TRUE);
  return UpdatePersonOrder();
}

// Slot i (1..14) shows the unit after the first f + i; once they run out the cycle starts again
// from the acting unit, numbered by slot.
HRESULT FC_BattlePersonOrder::UpdatePersonOrder() {
  if (!m_pRA_OrderTarget) return E_FAIL;
  std::vector<std::pair<int32_t, const XS_PersonOrder*>> Order;
  for (const auto& [nOrder, Person] : m_mapPersonOrder) Order.emplace_back(nOrder, &Person);
  const size_t nCount = Order.size();
  if (nCount == 0) {
    // With no units every slot is emptied, slot 0 included, and the target marker stays where it
    // was.
    for (int i = 0; i < kSlotCount; ++i) ShowSlot(i, nullptr, 0);
    return S_OK;
  }
  // Slot 0 always shows the lowest action order; only its face is set here.
  XC_FAILED_REPORT(m_pRA_PersonPortrait[0]->LoadAnimation( Com_FormatString( "face\\of%04d.ant" , Order[0].second->lSurfaceID ) ));
  if (m_nTargetOrder == 0) m_pRA_OrderTarget->SetPositionFromVector(PortraitPosition(0));
  // With four units and first 0, slots 1 to 3 show positions 1 to 3 under their own orders, then
  // slots 4 to 14 cycle positions 0,1,2,3,0,… numbered 4 to 14.
  size_t nNext = static_cast<size_t>(m_nFirstOrder) + 1;
  size_t nCycle = 0;
  for (int i = 1; i < kSlotCount; ++i) {
    if (nNext < nCount) {
      const auto& [nOrder, pPerson] = Order[nNext++];
      ShowSlot(i, pPerson, nOrder);
      if (nOrder == m_nTargetOrder) m_pRA_OrderTarget->SetPositionFromVector(PortraitPosition(i));
    } else {
      ShowSlot(i, Order[nCycle++ % nCount].second, i);
    }
  }
  return S_OK;
}

void FC_BattlePersonOrder::ShowSlot(int nSlot, const XS_PersonOrder* pPerson, int32_t nNumber) {
  XC_RenderAnimation* pPortrait = m_pRA_PersonPortrait[nSlot];
  XC_RenderString* pNumber = m_pRS_PersonActionOrder[nSlot];
  if (!pPerson) {
    XC_FAILED_REPORT(pPortrait->SetAnimationObject( nullptr ));
    XC_FAILED_REPORT(pNumber->ClearString());
    return;
  }
  XC_FAILED_REPORT(pPortrait->LoadAnimation( Com_FormatString( "face\\of%04d.ant" , pPerson->lSurfaceID ) ));
  // At least two digits: order 7 shows as "07".
  XC_FAILED_REPORT(pNumber->SetString( Com_FormatString( "%02d" , nNumber ) , XD_White ));
  pPortrait->SetPositionFromVector(PortraitPosition(nSlot));
  pNumber->SetPosition(165.0f + 43.0f * static_cast<float>(nSlot), -42.0f, 0.0f);
  pPortrait->SetColor(PortraitColor(*pPerson));
  pNumber->SetColor(NumberColor(*pPerson));
}

void FC_BattlePersonOrder::ShowMarkers(BOOL bShow) {
  if (m_pRA_OrderAct) m_pRA_OrderAct->SetShow(bShow);
  if (m_pRA_OrderTarget) m_pRA_OrderTarget->SetShow(bShow);
}

void FC_BattlePersonOrder::SetShow(BOOL bShow) {
  m_bShow = bShow;
  m_fProgress = 0.0f;
  Start();
  if (!bShow) return;
  // Showing makes the strip visible at once so it is seen sliding in; hiding leaves it visible
  // until OnTimer ends the slide.
  XC_RenderObjManager::SetShow(TRUE);
  ShowMarkers(FALSE);
}

void FC_BattlePersonOrder::OnTimer(float fElapsedTime) {
  const bool bDone = XC_PanelSlide::Step(fElapsedTime, m_bShow ? m_vShown : m_vHidden, m_vCurrent, m_fProgress);
  SetPositionFromVector(m_vCurrent);
  // On arrival the timer stops; a finished show brings the markers up, and a finished hide makes
  // the whole strip invisible.
  if (!bDone) return;
  Stop();
  if (m_bShow) {
    ShowMarkers(TRUE);
  } else {
    XC_RenderObjManager::SetShow(FALSE);
  }
}
