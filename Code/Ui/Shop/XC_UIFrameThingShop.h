// The frame of the item, bait and cooking shops: a first page of the shop's own and the sell page
// in a row of tabs, over the shop's backdrop, which stays drawn beneath.  These shops deal with the
// party's common warehouses, so no member is shown.  A derived frame builds its first page between
// InitiateFrame and AddShopPages.
#pragma once

#include "Code/Ui/Shop/FC_UIPageSellItem.h"
#include "Code/Ui/XC_UIFrame.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"

class XC_UIFrameThingShop : public XC_UIFrame {
public:
  XC_UIFrameThingShop();

  using XC_UIFrame::Enable;
  // The sell page, then the frame; a derived frame finishes its first page before.
  HRESULT Finish() override;
  // On the first page, with the window and without the person outline.
  HRESULT Enable(int32_t nTeamID, int32_t nTeamNumber) override;

  FC_UIPageSellItem* GetSellPage() { return &m_UIPageSellItem; }
  // Kept for the tests that measure the frame's layout; the game never calls it.
  XC_RenderAnimation* GetWindowObj() { return &m_RA_Window; }

protected:
  HRESULT InitiateFrame(XC_ModuleManager* pModuleManager, const char* szBaseMapAni);
  HRESULT AddShopPages(XC_UIPage* pFirstPage, const char* szFirstTab);

  FC_UIPageSellItem m_UIPageSellItem;
  XC_RenderAnimation m_RA_Window;
};
