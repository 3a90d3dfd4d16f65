/*
 * Runs the emblem buy page. Initiate copies the record's red, blue and green emblem lists into
 * three local warehouses. ShowSlot hands the warehouse of the clicked colour to the emblem list,
 * and the panel hooks forward to the emblem-kind panel. Finish writes all three back to the record
 * this visit loaded them from.
 */
#include "Code/Ui/Shop/XC_UIPageBuyEmblem.h"

#include "Code/Data/XC_DataEmblemShop.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

constexpr DWORD XD_EmblemPageExplain = 141;

}  // namespace

XC_UIPageBuyEmblem::XC_UIPageBuyEmblem() : XC_UIPageBuyEquip(XD_EmblemPageExplain), m_pDataShop(nullptr) {}

XC_UIPageBuyEmblem::~XC_UIPageBuyEmblem() = default;

HRESULT XC_UIPageBuyEmblem::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, XC_UIFrame* pUIFrame,
                                     XC_DataEmblemShop* pDataShop) {
  // Checked first, so a missing record fails before anything is initiated.
  if (!XC_ASSERT(pDataShop)) return E_FAIL;
  XC_FAILED_RETURN(XC_UIPage::Initiate( pEnvironmentOfRender , pUIFrame ));
  XC_FAILED_RETURN(m_UIEmblemKind.Initiate( pEnvironmentOfRender ));
  XC_FAILED_RETURN(m_BuyEmblem.Initiate( pEnvironmentOfRender ));
  PlaceObjects(pEnvironmentOfRender, &m_UIEmblemKind, &m_BuyEmblem);
  // Stored only after every object has initiated, so an early failure leaves Finish nothing to
  // write back.
  m_pDataShop = pDataShop;
  XC_FAILED_REPORT(DataCom_ListToWarehouse( &pDataShop->EmblemReds , &m_ShopWarehouseRed ));
  XC_FAILED_REPORT(DataCom_ListToWarehouse( &pDataShop->EmblemBlues , &m_ShopWarehouseBlue ));
  XC_FAILED_REPORT(DataCom_ListToWarehouse( &pDataShop->EmblemGreens , &m_ShopWarehouseGreen ));
  return S_OK;
}

HRESULT XC_UIPageBuyEmblem::Finish() {
  if (m_pDataShop) {
    XC_FAILED_REPORT(DataCom_WarehouseToList( &m_ShopWarehouseRed , &m_pDataShop->EmblemReds ));
    XC_FAILED_REPORT(DataCom_WarehouseToList( &m_ShopWarehouseBlue , &m_pDataShop->EmblemBlues ));
    XC_FAILED_REPORT(DataCom_WarehouseToList( &m_ShopWarehouseGreen , &m_pDataShop->EmblemGreens ));
    // Nulled so that a second Finish does not copy the stock back again.
    m_pDataShop = nullptr;
  }
  XC_FAILED_REPORT(m_UIEmblemKind.Finish());
  XC_FAILED_REPORT(m_BuyEmblem.Finish());
  XC_FAILED_REPORT(XC_UIPage::Finish());
  return S_OK;
}

HRESULT XC_UIPageBuyEmblem::ShowSlot(int nSelectCode) {
  XC_DataWarehouseThing* pShopWarehouse = nullptr;
  switch (nSelectCode) {
    case XD_SelectEmblemRed:
      pShopWarehouse = &m_ShopWarehouseRed;
      break;
    case XD_SelectEmblemBlue:
      pShopWarehouse = &m_ShopWarehouseBlue;
      break;
    case XD_SelectEmblemGreen:
      pShopWarehouse = &m_ShopWarehouseGreen;
      break;
    // Any other select code leaves the list as it is and returns S_FALSE.
    default:
      return S_FALSE;
  }
  XC_FAILED_RETURN(m_BuyEmblem.SetShopWarehouse( pShopWarehouse ));
  return S_OK;
}

void XC_UIPageBuyEmblem::ShowPanel(BOOL bShow) {
  if (bShow) {
    m_UIEmblemKind.Visible();
  } else {
    m_UIEmblemKind.Hidden();
  }
}

HRESULT XC_UIPageBuyEmblem::PanelSetPerson(XC_ControlPerson* pControlPerson) {
  return m_UIEmblemKind.SetPerson(pControlPerson);
}

void XC_UIPageBuyEmblem::PanelResetSelection() { m_UIEmblemKind.ResetSelection(); }

int XC_UIPageBuyEmblem::PanelUpdate(float fElapsedTime) { return m_UIEmblemKind.Update(fElapsedTime); }
