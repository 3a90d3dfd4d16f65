// The frame of the crystal and emblem shops: a buy page of the shop's own, the sell page and the
// equipment page, so that what is bought can be fitted at once, over the shop's backdrop with two
// side windows.  A derived frame builds its buy page between InitiateFrame and AddShopPages.
#pragma once

#include "Code/Ui/Shop/XC_UIPageSell.h"
#include "Code/Ui/XC_UIFrame.h"
#include "Code/Ui/XC_UIPageEquip.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"

class XC_UIFrameEquipShop : public XC_UIFrame {
public:
  XC_UIFrameEquipShop();

  using XC_UIFrame::Enable;
  // Sell page, equipment page, then the frame; a derived frame finishes its buy page first.
  HRESULT Finish() override;
  // On the first page, both side windows shown.
  HRESULT Enable(int32_t nTeamID, int32_t nTeamNumber) override;

  XC_UIPageSell* GetSellPage() { return &m_UIPageSellItem; }
  XC_UIPageEquip* GetEquipPage() { return &m_UIPageEquip; }

protected:
  HRESULT InitiateFrame(XC_ModuleManager* pModuleManager, const char* szBaseMapAni);
  // The buy page, built by the derived frame, and the two pages of this one behind their tabs.
  HRESULT AddShopPages(XC_UIPage* pBuyPage);

  XC_UIPageSell m_UIPageSellItem;
  XC_UIPageEquip m_UIPageEquip;
  XC_RenderAnimation m_RA_Window3;
  XC_RenderAnimation m_RA_Window4;

private:
  void InitiateWindow(XC_RenderAnimation* pWindow, const char* szAniName, float fX);
};
