/*
 * Lays out the equip-shop frame around the frame base. InitiateFrame places the tabs, the two side
 * windows and the state message; AddShopPages then sets up the three tabs; Enable shows the
 * windows before the base frame enables.
 */
#include "Code/Ui/Shop/XC_UIFrameEquipShop.h"

#include "GameProgram/Common/XC_ErrorReport.h"

XC_UIFrameEquipShop::XC_UIFrameEquipShop() { SetSeeThrough(TRUE); }

HRESULT XC_UIFrameEquipShop::InitiateFrame(XC_ModuleManager* pModuleManager, const char* szBaseMapAni) {
  XC_FAILED_RETURN(XC_UIFrame::Initiate( pModuleManager , szBaseMapAni ));
  m_TabControlCurrentPage.SetPosition(20.0f, -200.0f, -20.0f);
  InitiateWindow(&m_RA_Window3, "ui\\stateWin03.ant", -270.0f);
  InitiateWindow(&m_RA_Window4, "ui\\stateWin04.ant", 20.0f);
  // Moved only when the base frame has made a state message.
  if (m_pRA_StateMessage) m_pRA_StateMessage->MoveX(110.0f);
  return S_OK;
}

void XC_UIFrameEquipShop::InitiateWindow(XC_RenderAnimation* pWindow, const char* szAniName, float fX) {
  pWindow->SetEnvironmentOfRender(GetEnvironmentOfRender());
  XC_FAILED_REPORT(pWindow->LoadAnimation( szAniName ));
  pWindow->SetPosition(fX, 100.0f, 100.0f);
  pWindow->SetCoordinateSystem(CS_Screen);
}

// The tab order fixes the page indices the shop's answer selects: 0 is buy, 1 is sell and 2 is
// equipment.
HRESULT XC_UIFrameEquipShop::AddShopPages(XC_UIPage* pBuyPage) {
  XC_FAILED_REPORT(m_UIPageSellItem.Initiate( GetEnvironmentOfRender() , this ));
  XC_FAILED_REPORT(m_UIPageEquip.Initiate( GetEnvironmentOfRender() , this ));
  m_UIPageEquip.SetPosition(110.0f, 0.0f, 0.0f);
  AddPage(pBuyPage, "購買");
  AddPage(&m_UIPageSellItem, "販賣");
  AddPage(&m_UIPageEquip, "裝備");
  m_nCurPageIndex = 0;
  return S_OK;
}

HRESULT XC_UIFrameEquipShop::Finish() {
  XC_FAILED_REPORT(m_UIPageSellItem .Finish());
  XC_FAILED_REPORT(m_UIPageEquip .Finish());
  XC_FAILED_REPORT(XC_UIFrame::Finish( ));
  return S_OK;
}

HRESULT XC_UIFrameEquipShop::Enable(int32_t nTeamID, int32_t nTeamNumber) {
  // Reset before the base Enable, so every visit opens on the buy tab.
  m_nCurPageIndex = 0;
  m_RA_Window3.SetShow(TRUE);
  m_RA_Window4.SetShow(TRUE);
  return XC_UIFrame::Enable(nTeamID, nTeamNumber);
}
