/*
 * Lays out and drives a paged list menu in screen space. Init adds a base picture, two arrows and
 * a cursor bar held as members, then a page counter and eight rows of text and icon made on the
 * heap, all to this object manager. Items collect in a vector while hidden; SetShow(TRUE) counts
 * the pages and fills the rows, and UpdateMenu, once a frame, pages by arrows or wheel and moves
 * the cursor bar onto the row under the mouse. Hit tests turn the cursor's x and y into a row by
 * their offset from the menu's world position.
 */
#include "Code/Menu/Component/XC_ListMenu.h"

#include <algorithm>

#include "Code/XD_PlainColors.h"
#include "Code/XD_SystemFonts.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/Painter/XC_EnvironmentOfRender.h"
#include "GameProgram/RenderingObject/XC_RenderPic.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"

namespace {

constexpr DWORD XD_ListMenuQueueGroup = 71;
// The texture an icon gets when its row has no item.
constexpr const char* XD_NoIcon = "None.bmp";
// The hit column: as wide as the rows' text, eight rows of 20 units below the origin.
constexpr float XD_RowHeight = 20.0f;
constexpr int XD_HitWidth = 197;

}  // namespace

XC_ListMenu::XC_ListMenu()
    : m_iFocusItem(-1),
      m_pRS_Page(nullptr),
      m_pRS_Item{},
      m_pRP_Icon{},
      m_bUpPress(FALSE),
      m_bDownPress(FALSE),
      m_iPage(0),
      m_iPageCount(0),
      m_bMultiPage(FALSE) {}

// The embedded animations must leave the list before the collection deletes what it holds.
XC_ListMenu::~XC_ListMenu() { Fini(); }

HRESULT XC_ListMenu::Init(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  // Fini first, so a second Init does not add every object to the manager twice.
  Fini();
  SetEnvironmentOfRender(pEnvironmentOfRender);
  XC_RenderObjManager::SetShow(FALSE);
  SetPosition(500.0f, -200.0f, 0.0f);

  XC_FAILED_REPORT(AddRenderingObject( &m_RA_BaseMap ));
  XC_FAILED_REPORT(AddRenderingObject( &m_RA_ArrowUp ));
  XC_FAILED_REPORT(AddRenderingObject( &m_RA_ArrowDown ));
  XC_FAILED_REPORT(AddRenderingObject( &m_RA_Cursor ));
  XC_FAILED_REPORT(m_RA_BaseMap.LoadAnimation( "Menu\\skill\\SkillMenu.ant" ));
  XC_FAILED_REPORT(m_RA_ArrowUp.LoadAnimation( "UI\\arrow_UP.ant" ));
  XC_FAILED_REPORT(m_RA_ArrowDown.LoadAnimation( "UI\\arrow_DOWN.ant" ));
  XC_FAILED_REPORT(m_RA_Cursor.LoadAnimation( "Menu\\skill\\SkillBar.ant" ));

  // The arrows' pages are set by the code alone.
  for (XC_RenderAnimation* pArrow : {&m_RA_ArrowUp, &m_RA_ArrowDown}) {
    pArrow->SetPlay(FALSE);
    pArrow->SetRePlay(FALSE);
  }
  m_RA_ArrowUp.SetPosition(204.0f, -110.0f, -50.0f);
  m_RA_ArrowDown.SetPosition(204.0f, -142.0f, -50.0f);
  m_RA_Cursor.SetPosition(-25.0f, 0.0f, -100.0f);
  m_RA_Cursor.StopPlay();
  m_RA_Cursor.SetRePlay(FALSE);

  m_pRS_Page = new XC_RenderString(XD_MiddleFont);
  m_pRS_Page->SetRenderFontFrame(TRUE);
  m_pRS_Page->SetPosition(54.0f, 15.0f, -10.0f);
  m_pRS_Page->SetAligeText(1);
  XC_FAILED_REPORT(AddRenderingObject( m_pRS_Page ));
  for (int r = 0; r < XD_RowCount; ++r) {
    // Rows step 20 units down from the origin: row 0 sits at -20, row 7 at -160, with its text 3
    // units lower and its icon 4 units higher.
    const float fRowY = -XD_RowHeight * static_cast<float>(r + 1);
    m_pRS_Item[r] = new XC_RenderString(XD_MiddleFont);
    m_pRS_Item[r]->SetRenderFontFrame(TRUE);
    m_pRS_Item[r]->SetPosition(22.0f, fRowY - 3.0f, -150.0f);
    XC_FAILED_REPORT(AddRenderingObject( m_pRS_Item[r] ));
    m_pRP_Icon[r] = new XC_RenderPic;
    XC_FAILED_REPORT(AddRenderingObject( m_pRP_Icon[r] ));
    XC_FAILED_REPORT(m_pRP_Icon[r]->SetTexture( XD_NoIcon ));
    m_pRP_Icon[r]->SetPosition(10.0f, fRowY + 4.0f, -100.0f);
  }
  // Screen coordinates are what HitTestItem assumes when it compares cursor units with the world
  // position.
  SetCoordinateSystem(CS_Screen);
  SetRenderQueueGroup(XD_ListMenuQueueGroup);
  // Hidden again now that every child has been added.
  XC_RenderObjManager::SetShow(FALSE);
  return S_OK;
}

HRESULT XC_ListMenu::Fini() {
  // Init adds the embedded animations first, all four at once.
  if (GetRenderingObjectCount() > 0) {
    for (XC_RenderAnimation* pEmbedded : {&m_RA_BaseMap, &m_RA_ArrowUp, &m_RA_ArrowDown, &m_RA_Cursor}) {
      XC_FAILED_REPORT(RemovelRenderingObject( pEmbedded ));
    }
  }
  // ClearAll empties what remains, the page counter and the row texts and icons; the pointers are
  // then nulled so UpdatePage sees no rows.
  ClearAll();
  m_pRS_Page = nullptr;
  for (int r = 0; r < XD_RowCount; ++r) {
    m_pRS_Item[r] = nullptr;
    m_pRP_Icon[r] = nullptr;
  }
  m_vecListItem.clear();
  m_iFocusItem = -1;
  return S_OK;
}

HRESULT XC_ListMenu::AddItem(const XS_ListItem& sListItem) {
  m_vecListItem.push_back(sListItem);
  return S_OK;
}

HRESULT XC_ListMenu::ClearItem() {
  m_vecListItem.clear();
  return S_OK;
}

HRESULT XC_ListMenu::UpdatePage() {
  // The page is clamped to the count: page 3 of 2 pages becomes 1, and no pages gives page 0.
  m_iPage = m_iPageCount <= 0 ? 0 : std::min(m_iPage, m_iPageCount - 1);
  if (!m_pRS_Page) return S_OK;
  for (int r = 0; r < XD_RowCount; ++r) {
    // Item of a row: page 1, row 2 gives item 10.
    const size_t i = static_cast<size_t>(m_iPage * XD_RowCount + r);
    if (i < m_vecListItem.size()) {
      XC_FAILED_REPORT(m_pRS_Item[r]->SetString( m_vecListItem[i].strText.c_str() , XD_White ));
      m_pRS_Item[r]->SetColor(m_vecListItem[i].dwTextColor);
      XC_FAILED_REPORT(m_pRP_Icon[r]->SetTexture( m_vecListItem[i].strIcon.c_str() ));
    } else {
      XC_FAILED_REPORT(m_pRP_Icon[r]->SetTexture( XD_NoIcon ));
      m_pRS_Item[r]->ClearString();
    }
  }
  // Page index 0 of 3 pages reads " 1 / 3".
  XC_FAILED_REPORT(m_pRS_Page->SetString( Com_FormatString( "%2d / %d" , m_iPage + 1 , m_iPageCount ) , XD_White ));
  return S_OK;
}

void XC_ListMenu::TurnPage(int nStep) {
  if (m_iPageCount <= 0) return;
  // Adding the count keeps the sum non-negative for a step of -1: page 0 of 3 going back gives (0
  // - 1 + 3) % 3 = 2.
  m_iPage = (m_iPage + nStep + m_iPageCount) % m_iPageCount;
  if (FAILED(UpdatePage())) XC_REPORT("UpdatePage( )");
}

BOOL XC_ListMenu::IsArrowHit(XC_RenderAnimation* pArrow, const D3DXVECTOR3* pRayOrigin,
                             const D3DXVECTOR3* pRayDirection) {
  float fDistance = 0.0f;
  return pArrow->Pick(pRayOrigin, pRayDirection, &fDistance);
}

HRESULT XC_ListMenu::UpdateUpDwonButton() {
  if (!XC_ASSERT(g_pMouseStateObj)) return E_FAIL;
  // The arrows show last frame's press state, page 1 pressed and page 0 up.
  m_RA_ArrowUp.SetCurrentPage(m_bUpPress ? 1 : 0);
  m_RA_ArrowDown.SetCurrentPage(m_bDownPress ? 1 : 0);
  D3DXVECTOR3 vOrigin, vDirection;
  // A press over an arrow arms it; only a release still over the armed arrow turns the page, and
  // any release disarms both.
  if (g_pMouseStateObj->IsLButtonPressed() && UpdateScreenPickRay(&vOrigin, &vDirection)) {
    if (IsArrowHit(&m_RA_ArrowUp, &vOrigin, &vDirection)) m_bUpPress = TRUE;
    if (IsArrowHit(&m_RA_ArrowDown, &vOrigin, &vDirection)) m_bDownPress = TRUE;
  }
  if (g_pMouseStateObj->IsLButtonReleased()) {
    if (UpdateScreenPickRay(&vOrigin, &vDirection)) {
      if (m_bUpPress && IsArrowHit(&m_RA_ArrowUp, &vOrigin, &vDirection)) TurnPage(-1);
      if (m_bDownPress && IsArrowHit(&m_RA_ArrowDown, &vOrigin, &vDirection)) TurnPage(1);
    }
    m_bUpPress = FALSE;
    m_bDownPress = FALSE;
  }
  const float fWheel = g_pMouseStateObj->GetWheelDelta();
  if (fWheel != 0.0f) {
    // Wheel forward goes back a page, wheel back goes on a page.
    TurnPage(fWheel > 0.0f ? -1 : 1);
    // The rows changed under a still cursor.
    const int iItemIndex = ItemUnderCursor();
    if (FAILED(SetFocusItem(iItemIndex))) XC_REPORT("SetFocusItem( iItemIndex )");
  }
  return S_OK;
}

HRESULT XC_ListMenu::UpdateMenu() {
  if (m_bMultiPage) XC_FAILED_REPORT(UpdateUpDwonButton());
  if (!XC_ASSERT(g_pMouseStateObj)) return S_OK;
  if (g_pMouseStateObj->IsMoved()) {
    const int iItemIndex = ItemUnderCursor();
    if (FAILED(SetFocusItem(iItemIndex))) XC_REPORT("SetFocusItem( iItemIndex )");
  }
  return S_OK;
}

int XC_ListMenu::ItemUnderCursor() {
  D3DXVECTOR3 vOrigin, vDirection;
  int iItemIndex = -1;
  if (!UpdateScreenPickRay(&vOrigin, &vDirection) || !HitTestItemByRay(&vOrigin, &vDirection, iItemIndex)) return -1;
  return iItemIndex;
}

HRESULT XC_ListMenu::GetItem(int iItemIndex, XS_ListItem& rsListItem) {
  if (iItemIndex < 0 || iItemIndex >= GetItemCount()) return E_FAIL;
  rsListItem = m_vecListItem[static_cast<size_t>(iItemIndex)];
  return S_OK;
}

HRESULT XC_ListMenu::SetFocusItem(int iItemIndex) {
  HRESULT hr = S_OK;
  // An index past the items would leave the derived menus reading past them.
  if (!XC_ASSERT(iItemIndex < (INT)m_vecListItem.size())) {
    iItemIndex = -1;
    hr = E_FAIL;
  }
  m_iFocusItem = iItemIndex < 0 ? -1 : iItemIndex;
  if (m_iFocusItem < 0) {
    m_RA_Cursor.SetShow(FALSE);
    return hr;
  }
  m_RA_Cursor.SetShow(TRUE);
  // The cursor bar becomes a child of the row's text so it stands with that row; item 11 lands on
  // row 3.
  XC_RenderString* pRow = m_pRS_Item[m_iFocusItem % XD_RowCount];
  if (pRow) pRow->AddChild(&m_RA_Cursor);
  return S_OK;
}

BOOL XC_ListMenu::HitTestItem(int x, int y, int& riItemIndex) {
  const D3DXVECTOR3* pWorld = GetWorldPositionPtr();
  const float dx = static_cast<float>(x) - pWorld->x;
  const float dy = static_cast<float>(y) - pWorld->y;
  // Only points at or below the origin and within 0 to 197 units right of it can hit a row.
  if (dy > 0.0f || dx < 0.0f || dx > static_cast<float>(XD_HitWidth)) return FALSE;
  // A point 45 units below gives 2.25, row 2; on page 1 that is item 10.
  const float r = -dy / XD_RowHeight;
  if (r >= static_cast<float>(XD_RowCount)) return FALSE;
  riItemIndex = static_cast<int>(r) + m_iPage * XD_RowCount;
  XC_ASSERT(riItemIndex >= 0);
  if (riItemIndex < GetItemCount()) return TRUE;
  // A row past the last item reports no hit and leaves the index 0.
  riItemIndex = 0;
  return FALSE;
}

BOOL XC_ListMenu::HitTestItemByRay(const D3DXVECTOR3* pRayOrigin, const D3DXVECTOR3*, int& riItemIndex) {
  if (!XC_ASSERT(pRayOrigin)) return FALSE;
  // Only the origin's x and y are used; the direction is ignored.
  return HitTestItem(static_cast<int>(pRayOrigin->x), static_cast<int>(pRayOrigin->y), riItemIndex);
}

// The battle scene controller builds this ray for the battle; the screen camera gives the same one.
BOOL XC_ListMenu::UpdateScreenPickRay(D3DXVECTOR3* pRayOrigin, D3DXVECTOR3* pRayDirection) {
  XC_EnvironmentOfRender* pEnvironment = GetEnvironmentOfRender();
  XC_CameraMan* pCameraMan = pEnvironment ? pEnvironment->GetScreenCameraMan() : nullptr;
  if (!XC_ASSERT(pCameraMan) || !XC_ASSERT(g_pMouseStateObj)) return FALSE;
  pCameraMan->GetPickRay(g_pMouseStateObj->GetX(), g_pMouseStateObj->GetY(), pRayOrigin, pRayDirection);
  return TRUE;
}

void XC_ListMenu::SetShow(BOOL bShow) {
  XC_RenderObjManager::SetShow(bShow);
  if (!bShow) {
    // Hiding empties the items, so the owner must add them again before the next show.
    ClearItem();
  } else {
    m_iFocusItem = -1;
    m_iPage = 0;
    // Pages round up: 17 items make (17 + 7) / 8 = 3 pages.
    m_iPageCount = (GetItemCount() + XD_RowCount - 1) / XD_RowCount;
    m_bMultiPage = m_iPageCount >= 2;
    if (!m_bMultiPage) {
      m_RA_ArrowUp.SetShow(FALSE);
      m_RA_ArrowDown.SetShow(FALSE);
    }
    if (FAILED(UpdatePage())) XC_REPORT("UpdatePage( )");
    // Marking the mouse moved makes the next UpdateMenu look up the row under the cursor.
    if (g_pMouseStateObj) g_pMouseStateObj->SetMoved(TRUE);
    m_bUpPress = FALSE;
    m_bDownPress = FALSE;
  }
  // Both showing and hiding start with no focus and the cursor bar hidden.
  if (FAILED(SetFocusItem(-1))) XC_REPORT("SetFocusItem( -1 )");
}
