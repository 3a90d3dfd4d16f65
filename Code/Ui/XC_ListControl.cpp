/*
 * A paged list keeps its items on the heap in m_vecItem and holds a fixed array of icon-button
 * rows. Page p shows items p*rows through p*rows+rows-1. UpdatePage rewrites every row from that
 * window, recomputes the last page and shows the arrows, scroll bar and page number only when
 * there is more than one page. m_iFocus is an item index, not a row index; pointing at a row or
 * clicking it sets the focus. m_bShow decides whether the scroll column may appear and whether
 * AddItem redraws at once.
 */
#include "Code/Ui/XC_ListControl.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"

namespace {

// The middle of the three system fonts.
constexpr DWORD XD_PageFont = 1;
constexpr DWORD XD_RowTextColor = 0xFFFFFFFF;
// Row r stands at y = -35 - 30r.
constexpr float XD_RowSpacing = 30.0f;

}  // namespace

XC_ListControl::XC_ListControl()
    : m_nRowCount(0),
      m_pButtonRow(nullptr),
      m_pRA_ScrollBar(nullptr),
      m_pRS_Page(nullptr),
      m_iFocus(-1),
      m_iPage(0),
      m_iLastPage(0),
      m_bShow(FALSE) {}

XC_ListControl::~XC_ListControl() { Finish(); }

HRESULT XC_ListControl::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, UINT nRowCount,
                                 const char* szButtonAni) {
  Finish();
  SetEnvironmentOfRender(pEnvironmentOfRender);
  // There is always at least one row.
  m_nRowCount = nRowCount == 0 ? 1 : nRowCount;
  m_pButtonRow = new XC_IconButton[m_nRowCount];
  for (UINT r = 0; r < m_nRowCount; ++r) {
    XC_FAILED_REPORT(m_pButtonRow[r].Initiate( pEnvironmentOfRender , szButtonAni ));
    AddChild(&m_pButtonRow[r]);
    m_pButtonRow[r].SetPosition(22.0f, -35.0f - XD_RowSpacing * static_cast<float>(r), -20.0f);
  }
  // The arrows, the bar and the number stand in a column right of the rows, lower for longer lists.
  const float fColumnTop = -10.0f * static_cast<float>(m_nRowCount);
  XC_FAILED_REPORT(m_ButtonUp.Initiate( pEnvironmentOfRender , "UI\\arrow_UP.ant" ));
  AddChild(&m_ButtonUp);
  m_ButtonUp.SetPosition(325.0f, fColumnTop, -30.0f);
  XC_FAILED_REPORT(m_ButtonDown.Initiate( pEnvironmentOfRender , "UI\\arrow_DOWN.ant" ));
  AddChild(&m_ButtonDown);
  m_ButtonDown.SetPosition(325.0f, fColumnTop - 87.0f, -30.0f);
  m_pRA_ScrollBar = new XC_RenderAnimation;
  XC_FAILED_REPORT(m_pRA_ScrollBar->LoadAnimation( "ui\\scrollbar.ant" ));
  m_pRA_ScrollBar->SetPosition(327.0f, fColumnTop - 5.0f, -20.0f);
  AddRenderingObject(m_pRA_ScrollBar);
  m_pRS_Page = new XC_RenderString(XD_PageFont);
  m_pRS_Page->SetPosition(337.0f, fColumnTop - 65.0f, -40.0f);
  m_pRS_Page->SetRenderFontFrame(TRUE);
  m_pRS_Page->SetAligeText(1);
  AddRenderingObject(m_pRS_Page);
  SetCoordinateSystem(CS_Screen);
  SetShow(FALSE);
  // The list starts hidden and needs Visible before it draws or shows the scroll column.
  return Hidden();
}

HRESULT XC_ListControl::Finish() {
  // ClearItem ends in UpdatePage, which writes to the rows, so it has to run before the row array
  // is deleted.
  ClearItem();
  delete[] m_pButtonRow;
  m_pButtonRow = nullptr;
  m_nRowCount = 0;
  // The scroll bar and page text were handed to the manager with AddRenderingObject, so after
  // ClearAll only the pointers are dropped here.
  ClearAll();
  m_pRA_ScrollBar = nullptr;
  m_pRS_Page = nullptr;
  return S_OK;
}

HRESULT XC_ListControl::ClearItem() {
  // The list owns the item records but not their pData, which is left alone.
  for (XS_ListControlItem* pItem : m_vecItem) delete pItem;
  m_vecItem.clear();
  m_iPage = 0;
  m_iLastPage = 0;
  return UpdatePage();
}

HRESULT XC_ListControl::AddItem(const char* szText, const char* szIconBmp, void* pData, BOOL bClickable) {
  XS_ListControlItem* pItem = new XS_ListControlItem;
  // A null text or icon name is stored as an empty string.
  pItem->strText = szText ? szText : "";
  pItem->strIcon = szIconBmp ? szIconBmp : "";
  pItem->pData = pData;
  pItem->bClickable = bClickable;
  m_vecItem.push_back(pItem);
  // While hidden, the redraw waits until Visible, which calls UpdatePage.
  return m_bShow ? UpdatePage() : S_OK;
}

void* XC_ListControl::GetFocusData() {
  // The focus is -1 after Visible, and it can point past the end after ClearItem, since ClearItem
  // does not reset it.
  if (m_iFocus < 0 || m_iFocus >= GetItemCount()) {
    XC_REPORT(nullptr);
    return nullptr;
  }
  return m_vecItem[m_iFocus]->pData;
}

HRESULT XC_ListControl::SetPage(int nPage) {
  // A negative page is asserted and ignored, and S_OK is still returned.
  if (!XC_ASSERT(nPage >= 0)) return S_OK;
  // m_iLastPage is the value from the last UpdatePage. Items added while hidden do not raise it
  // until Visible.
  if (nPage <= m_iLastPage) {
    m_iPage = nPage;
    UpdatePage();
  }
  return S_OK;
}

HRESULT XC_ListControl::Visible() {
  SetShow(TRUE);
  m_bShow = TRUE;
  m_iFocus = -1;
  // Every row and both arrows are shown first. UpdatePage then disables the empty rows, and
  // ShowScroll hides the column for a single page.
  for (UINT r = 0; r < m_nRowCount; ++r) m_pButtonRow[r].Visible();
  m_ButtonUp.Visible();
  m_ButtonDown.Visible();
  return UpdatePage();
}

HRESULT XC_ListControl::Hidden() {
  SetShow(FALSE);
  for (UINT r = 0; r < m_nRowCount; ++r) m_pButtonRow[r].Hidden();
  m_ButtonUp.Hidden();
  m_ButtonDown.Hidden();
  m_bShow = FALSE;
  return S_OK;
}

int XC_ListControl::UpdateMouse(float fElapsedTime) {
  // Wheel up goes back a page and wheel down goes forward. A missing mouse object counts as no
  // wheel movement.
  const float fWheel = g_pMouseStateObj ? g_pMouseStateObj->GetWheelDelta() : 0.0f;
  if (fWheel > 0.0f) TurnPage(-1);
  if (fWheel < 0.0f) TurnPage(1);
  if (m_ButtonUp.UpdateMouse(fElapsedTime) == XD_ButtonClicked) TurnPage(-1);
  if (m_ButtonDown.UpdateMouse(fElapsedTime) == XD_ButtonClicked) TurnPage(1);
  BOOL bPointed = FALSE;
  for (UINT r = 0; r < m_nRowCount; ++r) {
    const int nResult = m_pButtonRow[r].UpdateMouse(fElapsedTime);
    // On page 2 with 5 rows, row 3 stands for item 13.
    const int nIndex = m_iPage * static_cast<int>(m_nRowCount) + static_cast<int>(r);
    if (nResult == XD_ButtonClicked) {
      m_iFocus = nIndex;
      // A click returns at once, so the rows below it are not polled on that frame.
      return XD_ButtonClicked;
    }
    // If several rows report pointing, the last one sets the focus.
    if (nResult == XD_ButtonPointed) {
      m_iFocus = nIndex;
      bPointed = TRUE;
    }
  }
  if (bPointed) return XD_ListRowPointed;
  return XD_ButtonNone;
}

void XC_ListControl::TurnPage(int nStep) {
  m_iPage += nStep;
  // Going back from page 0 lands on the last page, and going forward from the last page lands on
  // page 0.
  if (m_iPage < 0) m_iPage = m_iLastPage;
  if (m_iPage > m_iLastPage) m_iPage = 0;
  UpdatePage();
}

HRESULT XC_ListControl::UpdatePage() {
  const int nRowCount = static_cast<int>(m_nRowCount);
  // 11 items in 5 rows give (11-1)/5 = 2, so pages 0 to 2. No items gives page 0.
  m_iLastPage = m_vecItem.empty() || nRowCount == 0 ? 0 : (GetItemCount() - 1) / nRowCount;
  // A page past the end, for example after ClearItem or removing items, falls back to the first
  // page.
  if (m_iLastPage < m_iPage) m_iPage = 0;
  for (int r = 0; r < nRowCount; ++r) {
    const int nIndex = m_iPage * nRowCount + r;
    ShowRow(static_cast<UINT>(r), nIndex < GetItemCount() ? m_vecItem[nIndex] : nullptr);
  }
  // Pages are counted from 0 but shown from 1.
  if (m_pRS_Page) XC_FAILED_REPORT(m_pRS_Page->SetString( Com_FormatString( "%d" , m_iPage + 1 ) , 0xFFFFFFFF ));
  ShowScroll(m_iLastPage > 0);
  return S_OK;
}

void XC_ListControl::ShowRow(UINT nRow, const XS_ListControlItem* pItem) {
  XC_IconButton& Row = m_pButtonRow[nRow];
  if (pItem) {
    Row.SetIcon(pItem->strIcon.c_str());
    Row.SetText(pItem->strText.c_str(), XD_RowTextColor);
    Row.Enable();
    // Clickability is set after Enable, so an item can fill a row that is enabled but cannot be
    // clicked.
    Row.SetClickable(pItem->bClickable);
  } else {
    // Rows past the last item get the "none.bmp" icon, an empty caption and are disabled.
    Row.SetIcon("none.bmp");
    Row.SetText("", XD_RowTextColor);
    Row.Disable();
  }
}

void XC_ListControl::ShowScroll(BOOL bShow) {
  // Only while the list is shown: a hidden list keeps everything hidden.
  const BOOL bVisible = bShow && m_bShow;
  if (bVisible) {
    m_ButtonUp.Visible();
    m_ButtonDown.Visible();
  } else {
    m_ButtonUp.Hidden();
    m_ButtonDown.Hidden();
  }
  if (m_pRA_ScrollBar) m_pRA_ScrollBar->SetShow(bVisible);
  if (m_pRS_Page) m_pRS_Page->SetShow(bVisible);
}
