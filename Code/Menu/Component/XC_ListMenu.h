// The paged pick list of the battle: eight rows a page, each an icon and a line of text, with a
// page counter, up and down arrows and a cursor bar on the row under the mouse.  The menu tracks
// the focus and turns pages; its owner reads the focused item and decides what a click means.
// Items are added while the menu is hidden; showing it lays out the pages, hiding it empties it.
#pragma once

#include <vector>

#include "Code/Menu/Component/XS_ListItem.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"

class XC_RenderPic;
class XC_RenderString;

class XC_ListMenu : public XC_RenderObjManager {
public:
  static constexpr int XD_RowCount = 8;

  XC_ListMenu();
  ~XC_ListMenu() override;

  void SetShow(BOOL bShow) override;
  virtual HRESULT Init(XC_EnvironmentOfRender* pEnvironmentOfRender);
  virtual HRESULT Fini();
  virtual HRESULT AddItem(const XS_ListItem& sListItem);
  virtual HRESULT ClearItem();
  virtual HRESULT UpdatePage();
  // Arrow and wheel paging, wrapping at both ends.
  virtual HRESULT UpdateUpDwonButton();
  // Once a frame while shown: paging, then the focus under the cursor.
  virtual HRESULT UpdateMenu();
  // E_FAIL, leaving the out item alone, for an index outside the items.
  virtual HRESULT GetItem(int iItemIndex, XS_ListItem& rsListItem);
  // -1 for none; an index outside the items is refused (E_FAIL) and leaves no focus.
  virtual HRESULT SetFocusItem(int iItemIndex);
  virtual int GetFocusItem() { return m_iFocusItem; }
  // Whole screen units, centre-origin; 1 on an item.
  virtual BOOL HitTestItem(int x, int y, int& riItemIndex);
  virtual BOOL HitTestItemByRay(const D3DXVECTOR3* pRayOrigin, const D3DXVECTOR3* pRayDirection, int& riItemIndex);

  int GetItemCount() const { return static_cast<int>(m_vecListItem.size()); }
  int GetPage() const { return m_iPage; }
  int GetPageCount() const { return m_iPageCount; }
  XC_RenderString* GetPageObj() { return m_pRS_Page; }
  XC_RenderString* GetRowTextObj(int iRow) { return m_pRS_Item[iRow]; }
  XC_RenderPic* GetRowIconObj(int iRow) { return m_pRP_Icon[iRow]; }
  XC_RenderAnimation* GetArrowUpObj() { return &m_RA_ArrowUp; }
  XC_RenderAnimation* GetArrowDownObj() { return &m_RA_ArrowDown; }
  XC_RenderAnimation* GetCursorObj() { return &m_RA_Cursor; }

protected:
  // The ray through the cursor in screen space; false when there is no camera or mouse.
  virtual BOOL UpdateScreenPickRay(D3DXVECTOR3* pRayOrigin, D3DXVECTOR3* pRayDirection);

  int m_iFocusItem;
  std::vector<XS_ListItem> m_vecListItem;

private:
  // One page on (nStep 1) or back (-1), wrapping at both ends.
  void TurnPage(int nStep);
  // The item under the cursor, or -1.
  int ItemUnderCursor();
  BOOL IsArrowHit(XC_RenderAnimation* pArrow, const D3DXVECTOR3* pRayOrigin, const D3DXVECTOR3* pRayDirection);

  XC_RenderAnimation m_RA_BaseMap;
  XC_RenderAnimation m_RA_ArrowUp;
  XC_RenderAnimation m_RA_ArrowDown;
  XC_RenderAnimation m_RA_Cursor;
  XC_RenderString* m_pRS_Page;
  XC_RenderString* m_pRS_Item[XD_RowCount];
  XC_RenderPic* m_pRP_Icon[XD_RowCount];
  BOOL m_bUpPress;
  BOOL m_bDownPress;
  int m_iPage;
  int m_iPageCount;
  BOOL m_bMultiPage;
};
