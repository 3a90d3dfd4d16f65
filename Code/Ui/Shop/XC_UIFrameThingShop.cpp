/*
 * Lays out the thing-shop frame. InitiateFrame loads the cooking window and sets the tabs in one
 * row; AddShopPages adds the given first page and the sell tab; Enable opens the frame on the
 * first page.
 */
#include "Code/Ui/Shop/XC_UIFrameThingShop.h"

#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

// The tabs side by side.
constexpr int XD_TabRow = 1;

}  // namespace

XC_UIFrameThingShop::XC_UIFrameThingShop() { SetSeeThrough(TRUE); }

HRESULT XC_UIFrameThingShop::InitiateFrame(XC_ModuleManager* pModuleManager, const char* szBaseMapAni) {
  XC_FAILED_RETURN(XC_UIFrame::Initiate( pModuleManager , szBaseMapAni ));
  m_RA_Window.SetEnvironmentOfRender(GetEnvironmentOfRender());
  XC_FAILED_REPORT(m_RA_Window.LoadAnimation( "UI\\CookingWin.ant" ));
  m_RA_Window.SetPosition(-380.0f, 250.0f, 100.0f);
  m_RA_Window.SetCoordinateSystem(CS_Screen);
  if (m_pRA_StateMessage) m_pRA_StateMessage->MoveX(-290.0f);
  m_TabControlCurrentPage.SetLayout(XD_TabRow);
  m_TabControlCurrentPage.SetPosition(20.0f, -10.0f, 100.0f);
  return S_OK;
}

HRESULT XC_UIFrameThingShop::AddShopPages(XC_UIPage* pFirstPage, const char* szFirstTab) {
  XC_FAILED_REPORT(m_UIPageSellItem.Initiate( GetEnvironmentOfRender() , this ));
  AddPage(pFirstPage, szFirstTab);
  AddPage(&m_UIPageSellItem, "販賣");
  // Index 0 is the first page and 1 is the sell page, matching the shop's buy and sell answers.
  m_nCurPageIndex = 0;
  return S_OK;
}

HRESULT XC_UIFrameThingShop::Finish() {
  XC_FAILED_REPORT(m_UIPageSellItem .Finish());
  XC_FAILED_REPORT(XC_UIFrame::Finish( ));
  return S_OK;
}

HRESULT XC_UIFrameThingShop::Enable(int32_t nTeamID, int32_t nTeamNumber) {
  m_RA_Window.SetShow(TRUE);
  m_nCurPageIndex = 0;
  // If the base Enable fails, the outline is left as it was; otherwise it is hidden after the base
  // has run.
  XC_FAILED_RETURN(XC_UIFrame::Enable( nTeamID , nTeamNumber ));
  m_PersonOutline.Hidden();
  return S_OK;
}
