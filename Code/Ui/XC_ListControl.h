// The paged list of the party and town screens: a column of icon-button rows with an up and a
// down arrow, a scroll-bar picture and a page number beside it.  A click on a row is reported and
// the value stored with that row's item handed back.
#pragma once

#include <string>
#include <vector>

#include "Code/Ui/XC_Button.h"
#include "Code/Ui/XC_IconButton.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"

class XC_EnvironmentOfRender;
class XC_RenderAnimation;
class XC_RenderString;

// One row's content.  pData is the caller's (often a pointer) and is never touched.
struct XS_ListControlItem {
  std::string strText;
  std::string strIcon;
  void* pData = nullptr;
  BOOL bClickable = TRUE;
};

// What UpdateMouse answers besides none (0) and a row clicked (1).
enum { XD_ListRowPointed = 3 };

class XC_ListControl : public XC_RenderObjManager {
public:
  XC_ListControl();
  ~XC_ListControl() override;

  // A row count of 0 makes one row.
  virtual HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, UINT nRowCount, const char* szButtonAni);
  virtual HRESULT Finish();
  virtual HRESULT ClearItem();
  virtual HRESULT AddItem(const char* szText, const char* szIconBmp, void* pData, BOOL bClickable);
  virtual int GetFocusIndex() { return m_iFocus; }
  // 0, reported, when no item has the focus.
  virtual void* GetFocusData();
  virtual int GetPage() { return m_iPage; }
  // A page past the last is ignored.
  virtual HRESULT SetPage(int nPage);
  virtual HRESULT Visible();
  virtual HRESULT Hidden();
  // 0 nothing, 1 a row clicked (its item is the focus), 3 a row pointed at.
  virtual int UpdateMouse(float fElapsedTime);
  virtual HRESULT UpdatePage();

  UINT GetRowCount() const { return m_nRowCount; }
  int GetLastPage() const { return m_iLastPage; }
  int GetItemCount() const { return static_cast<int>(m_vecItem.size()); }
  BOOL IsVisible() const { return m_bShow; }
  XC_IconButton* GetRowButton(UINT nRow) { return nRow < m_nRowCount ? &m_pButtonRow[nRow] : nullptr; }
  XC_Button* GetUpButton() { return &m_ButtonUp; }
  XC_Button* GetDownButton() { return &m_ButtonDown; }
  XC_RenderAnimation* GetScrollBarObj() { return m_pRA_ScrollBar; }
  XC_RenderString* GetPageObj() { return m_pRS_Page; }

private:
  // One page on (+1) or back (-1), wrapping at both ends.
  void TurnPage(int nStep);
  void ShowRow(UINT nRow, const XS_ListControlItem* pItem);
  void ShowScroll(BOOL bShow);

  UINT m_nRowCount;
  XC_IconButton* m_pButtonRow;
  XC_Button m_ButtonUp;
  XC_Button m_ButtonDown;
  XC_RenderAnimation* m_pRA_ScrollBar;
  XC_RenderString* m_pRS_Page;
  int m_iFocus;
  int m_iPage;
  int m_iLastPage;
  std::vector<XS_ListControlItem*> m_vecItem;
  BOOL m_bShow;
};
