/*
 * Builds and fills one unit's status panel. Init creates the pictures, gauges and texts, reads
 * their layout from a text-tree file and registers them, most under a state node that moves them
 * together. SetPersonData fills the panel from the unit and shows it, or hides it for null.
 * SlideOut starts the timer, and each tick eases the panel toward the hide position; at the end
 * the panel is hidden and put back at its center for the next showing.
 */
#include "Code/Battle/Menu/XC_PersonState.h"

#include "Code/Battle/Menu/XC_PanelSlide.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/XD_PlainColors.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderPercentageBar.h"
#include "GameProgram/RenderingObject/XC_RenderPic.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"

namespace {

constexpr DWORD XD_PanelQueueGroup = 70;
constexpr DWORD XD_TextFont = 1;
// RAP reads as a share of the gauge, whose end is the action threshold.
constexpr DWORD XD_RAPMax = 100;

// Camp 0 is player, 1 enemy, 2 and 3 neutral. Any other camp gets null, and the base map keeps
// what it already had.
const char* BaseMapOfCamp(int32_t nCamp) {
  switch (nCamp) {
    case 0:
      return "Menu\\BattleStateplayer.ant";
    case 1:
      return "Menu\\BattleStateEnemy.ant";
    case 2:
    case 3:
      return "Menu\\BattleStateNeutral.ant";
    default:
      return nullptr;
  }
}

}  // namespace

XC_PersonState::XC_PersonState()
    : XC_Timer(TR_03),
      m_pControlPerson(nullptr),
      m_bLevelUp(FALSE),
      m_pTNodeSys(nullptr),
      m_pRA_BaseMap(nullptr),
      m_pRA_Portrait(nullptr),
      m_pRA_LevelUP(nullptr),
      m_pRP_Race(nullptr),
      m_pRP_RAP(nullptr),
      m_pRP_HP(nullptr),
      m_pRP_MP(nullptr),
      m_pRP_MOR(nullptr),
      m_pRS_Name(nullptr),
      m_pRS_TitleName(nullptr),
      m_pRS_LV(nullptr),
      m_pRS_RAP(nullptr),
      m_pRS_RAP_State(nullptr),
      m_pRS_HP(nullptr),
      m_pRS_HP_State(nullptr),
      m_pRS_MP(nullptr),
      m_pRS_MP_State(nullptr),
      m_pRS_MOR(nullptr),
      m_pRS_MOR_State(nullptr),
      m_pRP_StateIcon{},
      m_vCurrent(0.0f, 0.0f, 0.0f),
      m_vCenter(0.0f, 0.0f, 0.0f),
      m_vHide(0.0f, 0.0f, 0.0f),
      m_fProgress(0.0f) {}

XC_PersonState::~XC_PersonState() { Fini(); }

HRESULT XC_PersonState::Init(XC_EnvironmentOfRender* pEnvironmentOfRender, const char* szIniFileName) {
  Fini();
  SetEnvironmentOfRender(pEnvironmentOfRender);
  XC_RenderObjManager::SetShow(FALSE);
  // Objects are created before the layout so AnalyzeDataFromNode has targets, and added after it.
  // They are added even when the layout fails, and Init returns that result.
  CreateObjects();
  const HRESULT hrLayout = LoadLayout(szIniFileName);
  AddObjects();
  SetCoordinateSystem(CS_Screen);
  SetRenderQueueGroup(XD_PanelQueueGroup);
  XC_RenderObjManager::SetShow(FALSE);
  return hrLayout;
}

HRESULT XC_PersonState::Fini() {
  // The slide timer stops and the unit is dropped before ClearAll empties the manager. The
  // pointers are then nulled and the state node is detached from its parent.
  Stop();
  m_pControlPerson = nullptr;
  XC_FAILED_REPORT(ClearAll());
  m_pRA_BaseMap = m_pRA_Portrait = m_pRA_LevelUP = nullptr;
  m_pRP_Race = nullptr;
  m_pRP_RAP = m_pRP_HP = m_pRP_MP = m_pRP_MOR = nullptr;
  m_pRS_Name = m_pRS_TitleName = m_pRS_LV = nullptr;
  m_pRS_RAP = m_pRS_RAP_State = m_pRS_HP = m_pRS_HP_State = nullptr;
  m_pRS_MP = m_pRS_MP_State = m_pRS_MOR = m_pRS_MOR_State = nullptr;
  for (XC_RenderPic*& pIcon : m_pRP_StateIcon) pIcon = nullptr;
  m_StateNode.RemoveFromParent();
  return S_OK;
}

void XC_PersonState::CreateObjects() {
  m_pRA_BaseMap = new XC_RenderAnimation;
  m_pRA_Portrait = new XC_RenderAnimation;
  m_pRA_LevelUP = new XC_RenderAnimation;
  m_pRP_Race = new XC_RenderPic;
  m_pRP_RAP = new XC_RenderPercentageBar;
  m_pRP_HP = new XC_RenderPercentageBar;
  m_pRP_MP = new XC_RenderPercentageBar;
  m_pRP_MOR = new XC_RenderPercentageBar;
  for (XC_RenderString** ppText : {&m_pRS_Name, &m_pRS_TitleName, &m_pRS_LV, &m_pRS_RAP, &m_pRS_RAP_State, &m_pRS_HP,
                                   &m_pRS_HP_State, &m_pRS_MP, &m_pRS_MP_State, &m_pRS_MOR, &m_pRS_MOR_State})
    *ppText = new XC_RenderString(XD_TextFont);
}

// The layout's objects in member order; all but the base map and the portrait hang under the
// state node, which moves them as one block.
void XC_PersonState::AddObjects() {
  XC_RenderingObject* const apObjects[] = {
      m_pRA_BaseMap, m_pRA_Portrait, m_pRA_LevelUP, m_pRP_Race,      m_pRP_RAP, m_pRP_HP,       m_pRP_MP,
      m_pRP_MOR,     m_pRS_Name,     m_pRS_TitleName, m_pRS_LV,      m_pRS_RAP, m_pRS_RAP_State, m_pRS_HP,
      m_pRS_HP_State, m_pRS_MP,      m_pRS_MP_State,  m_pRS_MOR,     m_pRS_MOR_State};
  // The state node becomes a child of the panel, so positioning the panel carries the node's
  // objects with it.
  AddChild(&m_StateNode);
  for (XC_RenderingObject* pObject : apObjects) {
    if (pObject != m_pRA_BaseMap && pObject != m_pRA_Portrait) m_StateNode.AddChild(pObject);
    XC_FAILED_REPORT(AddRenderingObject( pObject ));
  }
  for (int i = 0; i < kStateIconCount; ++i) {
    m_pRP_StateIcon[i] = new XC_RenderPic;
    // The state icons stand in a column 34 apart, so the second is at y 286. They sit outside the
    // state node.
    m_pRP_StateIcon[i]->SetPosition(770.0f, 320.0f - 34.0f * static_cast<float>(i), -40.0f);
    XC_FAILED_REPORT(AddRenderingObject( m_pRP_StateIcon[i] ));
  }
}

HRESULT XC_PersonState::LoadLayout(const char* szIniFileName) {
  if (!XC_ASSERT(szIniFileName) || !XC_ASSERT(g_pGameDataFileWrapper)) return E_FAIL;
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  // GetFileMemory hands over a buffer that this function deletes once the tree has loaded it.
  XC_FAILED_RETURN(g_pGameDataFileWrapper->GetFileMemory( szIniFileName , &pBuffer , &dwSize ));
  XC_TextTree TextTree;
  const HRESULT hrLoad = XC_FAILED_REPORT(TextTree.LoadMem( pBuffer , dwSize ));
  delete[] pBuffer;
  if (FAILED(hrLoad)) return hrLoad;
  // m_pTNodeSys points into the local tree, so it is used only within this call and nulled before
  // the tree goes out of scope.
  m_pTNodeSys = TextTree.FindChildNode("[Sys]");
  if (!XC_ASSERT(m_pTNodeSys)) return E_FAIL;
  ReadSysPositions();
  AnalyzeChildNodes();
  m_pTNodeSys = nullptr;
  return S_OK;
}

void XC_PersonState::ReadSysPositions() {
  D3DXVECTOR3 v;
  // Each key is optional. A missing one leaves what the member already held, which is zero on a
  // new object.
  if (m_pTNodeSys->GetLeafXYZ("xyzSysCenter", &v.x, &v.y, &v.z)) {
    m_vCenter = v;
    SetPositionFromVector(v);
  }
  if (m_pTNodeSys->GetLeafXYZ("xyzSysHide", &v.x, &v.y, &v.z)) m_vHide = v;
  if (m_pTNodeSys->GetLeafXYZ("xyzStateNode", &v.x, &v.y, &v.z)) m_StateNode.SetPositionFromVector(v);
  // Slides always start from the center.
  m_vCurrent = m_vCenter;
}

// A node that is missing or does not read leaves its object without layout; the rest go on.
#define XC_ANALYZE_NODE(object, name)                                                                  \
  do {                                                                                                 \
    XC_TextNode* TNode = m_pTNodeSys->FindChildNode(name);                                             \
    if (XC_ASSERT(TNode)) XC_FAILED_REPORT(object ->AnalyzeDataFromNode(TNode));                       \
  } while (0)

void XC_PersonState::AnalyzeChildNodes() {
  // Each fixed node name pairs one object with its block under [Sys].
  XC_ANALYZE_NODE(m_pRA_BaseMap, "[Ani_BaseMap]");
  XC_ANALYZE_NODE(m_pRA_Portrait, "[Ani_Portrait]");
  XC_ANALYZE_NODE(m_pRA_LevelUP, "[Ani_LevelUP]");
  XC_ANALYZE_NODE(m_pRP_Race, "[Pic_Race]");
  XC_ANALYZE_NODE(m_pRP_RAP, "[PB_RAP]");
  XC_ANALYZE_NODE(m_pRP_HP, "[PB_HP]");
  XC_ANALYZE_NODE(m_pRP_MP, "[PB_MP]");
  XC_ANALYZE_NODE(m_pRP_MOR, "[PB_MOR]");
  XC_ANALYZE_NODE(m_pRS_Name, "[Str_Name]");
  XC_ANALYZE_NODE(m_pRS_TitleName, "[Str_TitleName]");
  XC_ANALYZE_NODE(m_pRS_LV, "[Str_LV]");
  XC_ANALYZE_NODE(m_pRS_RAP, "[Str_RAP]");
  XC_ANALYZE_NODE(m_pRS_RAP_State, "[Str_RAP_State]");
  XC_ANALYZE_NODE(m_pRS_HP, "[Str_HP]");
  XC_ANALYZE_NODE(m_pRS_HP_State, "[Str_HP_State]");
  XC_ANALYZE_NODE(m_pRS_MP, "[Str_MP]");
  XC_ANALYZE_NODE(m_pRS_MP_State, "[Str_MP_State]");
  XC_ANALYZE_NODE(m_pRS_MOR, "[Str_MOR]");
  XC_ANALYZE_NODE(m_pRS_MOR_State, "[Str_MOR_State]");
}

#undef XC_ANALYZE_NODE

HRESULT XC_PersonState::SetPersonData(XC_ControlPerson* pControlPerson, BOOL) {
  // The BOOL argument is ignored.
  m_pControlPerson = pControlPerson;
  if (!pControlPerson) {
    SetShow(FALSE);
    return S_OK;
  }
  UpdatePersonData(pControlPerson);
  SetShow(TRUE);
  return S_OK;
}

HRESULT XC_PersonState::UpdatePersonData(XC_ControlPerson* pControlPerson) {
  if (!XC_ASSERT(pControlPerson) || !XC_ASSERT(m_pRA_BaseMap)) return E_FAIL;
  UpdateBaseMap(pControlPerson);
  UpdateNames(pControlPerson);
  UpdateGauges(pControlPerson);
  // This is set before SetPersonData calls SetShow(TRUE), which reads it to show or hide the
  // level-up animation. A unit with points to spend shows it.
  m_bLevelUp = pControlPerson->GetPowerPoint() > 0;
  UpdateStateIcons(pControlPerson);
  return S_OK;
}

void XC_PersonState::UpdateBaseMap(XC_ControlPerson* pControlPerson) {
  if (const char* szBaseMap = BaseMapOfCamp(pControlPerson->GetCamp()))
    XC_FAILED_REPORT(m_pRA_BaseMap->LoadAnimation( szBaseMap ));
  // Surface id 12 loads face\f0012.ant. The race string goes into the icon path as it is.
  XC_FAILED_REPORT(m_pRA_Portrait->LoadAnimation( Com_FormatString( "face\\f%04d.ant" , pControlPerson->GetSurfaceID() ) ));
  XC_FAILED_REPORT(m_pRP_Race->SetTexture( Com_FormatString( "icon\\other\\Race_%s.bmp" , pControlPerson->GetRace() ) ));
}

void XC_PersonState::UpdateNames(XC_ControlPerson* pControlPerson) {
  const char* szPersonName = pControlPerson->GetName();
  const char* szTitle = pControlPerson->GetTitleName();
  // A null title shows as an empty string.
  const char* szTitleName = szTitle ? szTitle : "";
  XC_ASSERT(strlen( szPersonName ) > 0);
  XC_ASSERT(strlen( szTitleName ) > 0);
  XC_FAILED_REPORT(m_pRS_Name->SetString( szPersonName , XD_White ));
  XC_FAILED_REPORT(m_pRS_TitleName->SetString( szTitleName , XD_White ));
  XC_FAILED_REPORT(m_pRS_LV->SetString( Com_FormatString( "LV %2d  EXP %3d" , pControlPerson->GetLevel() , pControlPerson->GetEXP() ) , XD_White ));
}

void XC_PersonState::UpdateGauges(XC_ControlPerson* pControlPerson) {
  // RAP is read in thousandths. 75000 gives 75, shown as 75% with a bar at 0.75 of XD_RAPMax.
  const int32_t nRAP = pControlPerson->GetRAP() / 1000;
  XC_FAILED_REPORT(m_pRS_RAP_State->SetString( Com_FormatString( "%d%%" , nRAP ) , XD_White ));
  m_pRP_RAP->SetPercentage(static_cast<float>(nRAP) / static_cast<float>(XD_RAPMax));
  const DWORD dwCurHP = static_cast<DWORD>(pControlPerson->GetHP()), dwMaxHP = static_cast<DWORD>(pControlPerson->GetMaxHP());
  const DWORD dwCurMP = static_cast<DWORD>(pControlPerson->GetSP()), dwMaxMP = static_cast<DWORD>(pControlPerson->GetMaxSP());
  const DWORD dwCurMOR = static_cast<DWORD>(pControlPerson->GetMorale());
  // Morale is measured against the class's fixed maximum, not a per-unit one.
  const DWORD dwMaxMOR = static_cast<DWORD>(XC_ControlPerson::kMoraleMax);
  XC_ASSERT(dwCurHP <= dwMaxHP);
  XC_ASSERT(dwCurMP <= dwMaxMP);
  XC_ASSERT(dwCurMOR <= dwMaxMOR);
  ShowGauge(m_pRS_HP_State, m_pRP_HP, dwCurHP, dwMaxHP);
  ShowGauge(m_pRS_MP_State, m_pRP_MP, dwCurMP, dwMaxMP);
  ShowGauge(m_pRS_MOR_State, m_pRP_MOR, dwCurMOR, dwMaxMOR);
}

void XC_PersonState::ShowGauge(XC_RenderString* pText, XC_RenderPercentageBar* pBar, DWORD dwCurrent, DWORD dwMax) {
  XC_FAILED_REPORT(pText->SetString( Com_FormatString( "%3d/%3d" , static_cast<int>(dwCurrent) , static_cast<int>(dwMax) ) , XD_White ));
  // A zero maximum gives an empty bar instead of dividing by zero. 45 of 120 shows  45/120 with a
  // bar at 0.375.
  pBar->SetPercentage(dwMax > 0 ? static_cast<float>(static_cast<double>(dwCurrent) / static_cast<double>(dwMax)) : 0.0f);
}

// One state a group, walked by group number; the first sixteen get an icon.
void XC_PersonState::UpdateStateIcons(XC_ControlPerson* pControlPerson) {
  for (XC_RenderPic* pIcon : m_pRP_StateIcon) {
    // Every icon is cleared and hidden first, so a unit with fewer states keeps none of the
    // previous unit's icons.
    pIcon->SetTextureObj(nullptr);
    pIcon->SetShow(FALSE);
  }
  int nIcon = 0;
  for (const auto& [nGroupID, pDataState] : pControlPerson->GetStateMap()) {
    if (nIcon == kStateIconCount) break;
    // Null entries take no slot.
    if (!pDataState) continue;
    XC_RenderPic* pIcon = m_pRP_StateIcon[nIcon++];
    XC_FAILED_REPORT(pIcon->SetTexture( Com_FormatString( "icon\\state\\%04d.bmp" , pDataState->nIconID ) ));
    pIcon->SetShow(TRUE);
  }
}

void XC_PersonState::SetShow(BOOL bShow) {
  XC_RenderObjManager::SetShow(bShow);
  // Showing also applies the level-up flag to its animation. Hiding hides the whole manager.
  if (bShow && m_pRA_LevelUP) m_pRA_LevelUP->SetShow(m_bLevelUp);
}

void XC_PersonState::SlideOut() {
  m_fProgress = 0.0f;
  // The state icons hide at once instead of sliding with the panel.
  for (XC_RenderPic* pIcon : m_pRP_StateIcon)
    if (pIcon) pIcon->SetShow(FALSE);
  Start();
}

void XC_PersonState::OnTimer(float fElapsedTime) {
  // The panel moves on every tick. At 1/30 s per tick the slide ends on the tenth.
  const bool bDone = XC_PanelSlide::Step(fElapsedTime, m_vHide, m_vCurrent, m_fProgress);
  SetPositionFromVector(m_vCurrent);
  if (!bDone) return;
  Stop();
  SetShow(FALSE);
  // The panel is back at its center and hidden, ready for the next SetPersonData.
  m_vCurrent = m_vCenter;
  SetPositionFromVector(m_vCenter);
}
