// The strip of party portraits from which the player picks the member to put on a starting point
// during deployment: nine portraits at a time, scrolled one item per click of its arrows, a focus
// mark that follows the mouse, and a slide in from the left screen edge and back out.  It only shows
// and reports; the deployment frame fills it and decides what a click means.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "GameProgram/Common/XC_String.h"
#include "GameProgram/Common/XC_Timer.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"
#include "Platform/D3DX/D3DX9Math.h"

// One member offered by the strip.
struct XS_ChoosePersonItem {
  XC_String strName;
  int32_t nTeamNumber = 0;
  int32_t nSurfaceID = 0;
};

class FC_ChoosePersonMenu : public XC_RenderObjManager, public XC_Timer {
public:
  static constexpr int kPortraitCount = 9;

  FC_ChoosePersonMenu();
  // Unlinks the member pictures first, so the manager base never deletes them.
  ~FC_ChoosePersonMenu() override;

  // Starts the slide toward the shown or the hidden place; hiding keeps the strip drawn, and its
  // items, until the slide ends.
  void SetShow(BOOL bShow) override;
  void OnTimer(float fElapsedTime) override;

  virtual HRESULT Init(XC_EnvironmentOfRender* pEnvironmentOfRender);
  virtual HRESULT Fini();
  virtual HRESULT AddItem(const XS_ChoosePersonItem& sListItem);
  virtual HRESULT ClearItem();
  // The portraits of the items from the top item on.
  virtual HRESULT UpdatePage();
  // The arrows: a click counts when the left button goes down and comes up on the same arrow.
  virtual HRESULT UpdateUpDwonButton();
  // Arrows, then the focus under the cursor when the mouse moved.
  virtual HRESULT UpdateMenu();
  // E_FAIL, unreported, outside the items.
  virtual HRESULT GetItem(int32_t iItemIndex, XS_ChoosePersonItem& sListItem);
  // -1 for none; otherwise an item of the visible page.
  virtual HRESULT SetFocusItem(int32_t iItemIndex);
  virtual int32_t GetFocusItem();
  // 1 with the item of the first portrait the ray hits.
  virtual BOOL PickItem(const D3DXVECTOR3* pRayOrigin, const D3DXVECTOR3* pRayDirection, int32_t* piItemIndex);

  int32_t GetItemCount() const { return static_cast<int32_t>(m_vecListItem.size()); }
  int32_t GetTopItem() const { return m_nTopItem; }
  BOOL IsShowGoal() const { return m_bShow; }
  const D3DXVECTOR3& GetCurrentPosition() const { return m_xyzCurrentPosition; }
  XC_RenderAnimation* GetPortraitObj(int nSlot) { return &m_RA_Portrait[nSlot]; }
  XC_RenderAnimation* GetArrowLeftObj() { return &m_RA_ArrowLeft; }
  XC_RenderAnimation* GetArrowRightObj() { return &m_RA_ArrowRight; }
  XC_RenderAnimation* GetFocusMarkObj() { return &m_RA_FocusMark; }

private:
  // Whether the screen pick ray, refreshed now, hits the picture.
  static BOOL CursorOn(XC_RenderAnimation* pPicture);

  XC_RenderAnimation m_RA_Frame;
  XC_RenderAnimation m_RA_ArrowLeft;
  XC_RenderAnimation m_RA_ArrowRight;
  XC_RenderAnimation m_RA_FocusMark;
  std::array<XC_RenderAnimation, kPortraitCount> m_RA_Portrait;
  std::vector<XS_ChoosePersonItem> m_vecListItem;
  int32_t m_iFocusItem;
  int32_t m_nTopItem;
  BOOL m_bArrowLeftDown;
  BOOL m_bArrowRightDown;
  D3DXVECTOR3 m_xyzCurrentPosition;
  D3DXVECTOR3 m_xyzHidePosition;
  D3DXVECTOR3 m_xyzShowPosition;
  float m_fSlideProgress;
  BOOL m_bShow;
};
