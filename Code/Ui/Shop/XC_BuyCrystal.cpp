/*
 * Picks the crystal slot that a shop's stock serves and dispatches by it. SetShopWarehouse maps
 * the warehouse's kind and the weapon-or-armour flag to one of four equip positions and hands it
 * to ShowStock. Any other kind, or no warehouse, is reported and fails. TryOn and FitOne switch on
 * the stored position: the first previews a crystal on the fitting model, the second changes the
 * person's real slot.
 */
#include "Code/Ui/Shop/XC_BuyCrystal.h"

#include "Code/Data/XC_DataCommon.h"
#include "Code/Data/XC_DataWarehouseThing.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

// Equip positions of the crystal slots.
enum { XD_WeaponRed = 2, XD_WeaponBlue = 3, XD_ArmorRed = 5, XD_ArmorBlue = 6 };

}  // namespace

HRESULT XC_BuyCrystal::SetShopWarehouse(XC_DataWarehouseThing* pShopWarehouse, BOOL bWeaponCrystal) {
  const int32_t nKind = pShopWarehouse ? pShopWarehouse->GetThingKind() : TK_None;
  if (nKind != TK_CrystalRed && nKind != TK_CrystalBlue) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  const BOOL bRed = nKind == TK_CrystalRed;
  // For example, blue stock for the armour gives XD_ArmorBlue, 6; red stock for the weapon gives
  // XD_WeaponRed, 2.
  const int32_t nEquipPos = bWeaponCrystal ? (bRed ? XD_WeaponRed : XD_WeaponBlue) : (bRed ? XD_ArmorRed : XD_ArmorBlue);
  return ShowStock(pShopWarehouse, nEquipPos);
}

void XC_BuyCrystal::TryOn(int32_t nID) {
  switch (m_nEquipPos) {
    case XD_WeaponRed:
      m_Fitting.FitWeaponRed(m_pControlPerson, nID);
      break;
    case XD_WeaponBlue:
      m_Fitting.FitWeaponBlue(m_pControlPerson, nID);
      break;
    case XD_ArmorRed:
      m_Fitting.FitArmorRed(m_pControlPerson, nID);
      break;
    case XD_ArmorBlue:
      m_Fitting.FitArmorBlue(m_pControlPerson, nID);
      break;
    // Any other position previews nothing.
    default:
      break;
  }
}

void XC_BuyCrystal::FitOne(int32_t nID) {
  switch (m_nEquipPos) {
    case XD_WeaponRed:
      XC_FAILED_REPORT(m_pControlPerson->ChangeCrystalWR( nID , 1 , 1 ));
      break;
    case XD_WeaponBlue:
      XC_FAILED_REPORT(m_pControlPerson->ChangeCrystalWB( nID , 1 , 1 ));
      break;
    case XD_ArmorRed:
      XC_FAILED_REPORT(m_pControlPerson->ChangeCrystalAR( nID , 1 , 1 ));
      break;
    case XD_ArmorBlue:
      XC_FAILED_REPORT(m_pControlPerson->ChangeCrystalAB( nID , 1 , 1 ));
      break;
    // Any other position fits nothing.
    default:
      break;
  }
}
