/*
 * Runs the crystal buy page. Initiate copies the record's red and blue crystal lists into two
 * local warehouses. ShowSlot hands one of them to the crystal list according to the slot that was
 * clicked, and the panel hooks forward to the weapon-and-armour panel. Finish writes both
 * warehouses back, so purchases made during the visit reach the record only then.
 */
#include "Code/Ui/Shop/XC_UIPageBuyCrystal.h"

#include "Code/Data/XC_DataCrystalShop.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

constexpr DWORD XD_CrystalPageExplain = 136;

}  // namespace

XC_UIPageBuyCrystal::XC_UIPageBuyCrystal() : XC_UIPageBuyEquip(XD_CrystalPageExplain), m_pDataShop(nullptr) {}

XC_UIPageBuyCrystal::~XC_UIPageBuyCrystal() = default;

HRESULT XC_UIPageBuyCrystal::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, XC_UIFrame* pUIFrame,
                                      XC_DataCrystalShop* pDataShop) {
  // Checked first, so a missing record fails before anything is initiated.
  if (!XC_ASSERT(pDataShop)) return E_FAIL;
  XC_FAILED_RETURN(XC_UIPage::Initiate( pEnvironmentOfRender , pUIFrame ));
  XC_FAILED_RETURN(m_UIWeaponArmor.Initiate( pEnvironmentOfRender ));
  XC_FAILED_RETURN(m_BuyCrystal.Initiate( pEnvironmentOfRender ));
  PlaceObjects(pEnvironmentOfRender, &m_UIWeaponArmor, &m_BuyCrystal);
  // Stored only after every object has initiated, so an early failure leaves Finish nothing to
  // write back.
  m_pDataShop = pDataShop;
  XC_FAILED_REPORT(DataCom_ListToWarehouse( &pDataShop->CrystalReds , &m_ShopWarehouseRed ));
  XC_FAILED_REPORT(DataCom_ListToWarehouse( &pDataShop->CrystalBlues , &m_ShopWarehouseBlue ));
  return S_OK;
}

HRESULT XC_UIPageBuyCrystal::Finish() {
  if (m_pDataShop) {
    XC_FAILED_REPORT(DataCom_WarehouseToList( &m_ShopWarehouseRed , &m_pDataShop->CrystalReds ));
    XC_FAILED_REPORT(DataCom_WarehouseToList( &m_ShopWarehouseBlue , &m_pDataShop->CrystalBlues ));
    // Nulled so that a second Finish does not copy the stock back again.
    m_pDataShop = nullptr;
  }
  XC_FAILED_REPORT(m_UIWeaponArmor.Finish());
  XC_FAILED_REPORT(m_BuyCrystal.Finish());
  XC_FAILED_REPORT(XC_UIPage::Finish());
  return S_OK;
}

HRESULT XC_UIPageBuyCrystal::ShowSlot(int nSelectCode) {
  XC_DataWarehouseThing* pShopWarehouse = nullptr;
  BOOL bWeaponCrystal = FALSE;
  // Red and blue each serve both the weapon and the armour slots; only the weapon flag tells them
  // apart.
  switch (nSelectCode) {
    case XD_SelectWeaponRed:
      pShopWarehouse = &m_ShopWarehouseRed;
      bWeaponCrystal = TRUE;
      break;
    case XD_SelectWeaponBlue:
      pShopWarehouse = &m_ShopWarehouseBlue;
      bWeaponCrystal = TRUE;
      break;
    case XD_SelectArmorRed:
      pShopWarehouse = &m_ShopWarehouseRed;
      break;
    case XD_SelectArmorBlue:
      pShopWarehouse = &m_ShopWarehouseBlue;
      break;
    default:
      // Any other code changes nothing and returns S_FALSE.
      return S_FALSE;
  }
  XC_FAILED_RETURN(m_BuyCrystal.SetShopWarehouse( pShopWarehouse , bWeaponCrystal ));
  return S_OK;
}

void XC_UIPageBuyCrystal::ShowPanel(BOOL bShow) {
  if (bShow) {
    m_UIWeaponArmor.Visible();
  } else {
    m_UIWeaponArmor.Hidden();
  }
}

HRESULT XC_UIPageBuyCrystal::PanelSetPerson(XC_ControlPerson* pControlPerson) {
  return m_UIWeaponArmor.SetPerson(pControlPerson);
}

void XC_UIPageBuyCrystal::PanelResetSelection() { m_UIWeaponArmor.ResetSelection(); }

int XC_UIPageBuyCrystal::PanelUpdate(float fElapsedTime) { return m_UIWeaponArmor.Update(fElapsedTime); }
