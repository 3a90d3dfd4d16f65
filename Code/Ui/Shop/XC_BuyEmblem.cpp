/*
 * Picks the emblem slot that a shop's stock serves: red, blue and green kinds map to equip
 * positions 7, 8 and 9. ShowStock receives that position, and any other kind fails with a report.
 * TryOn previews the emblem on the fitting model at XD_NewLv and XD_NewExp. FitOne changes the
 * matching slot of the person. AfterPurchase redraws the outline.
 */
#include "Code/Ui/Shop/XC_BuyEmblem.h"

#include "Code/Data/XC_DataCommon.h"
#include "Code/Data/XC_DataWarehouseThing.h"
#include "Code/Ui/XC_UIFrame.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

// Equip positions of the emblem slots; a bought emblem is tried on and fitted at level 1.
enum { XD_EmblemRed = 7, XD_EmblemBlue = 8, XD_EmblemGreen = 9 };
// Preview level and experience for a newly bought emblem.
constexpr int32_t XD_NewLv = 1;
constexpr int32_t XD_NewExp = 0;

}  // namespace

HRESULT XC_BuyEmblem::SetShopWarehouse(XC_DataWarehouseThing* pShopWarehouse) {
  switch (pShopWarehouse ? pShopWarehouse->GetThingKind() : TK_None) {
    case TK_EmblemRed:
      return ShowStock(pShopWarehouse, XD_EmblemRed);
    case TK_EmblemBlue:
      return ShowStock(pShopWarehouse, XD_EmblemBlue);
    case TK_EmblemGreen:
      return ShowStock(pShopWarehouse, XD_EmblemGreen);
    default:
      XC_REPORT(nullptr);
      return E_FAIL;
  }
}

void XC_BuyEmblem::TryOn(int32_t nID) {
  switch (m_nEquipPos) {
    case XD_EmblemRed:
      m_Fitting.FitEmblemRed(m_pControlPerson, nID, XD_NewLv, XD_NewExp);
      break;
    case XD_EmblemBlue:
      m_Fitting.FitEmblemBlue(m_pControlPerson, nID, XD_NewLv, XD_NewExp);
      break;
    case XD_EmblemGreen:
      m_Fitting.FitEmblemGreen(m_pControlPerson, nID, XD_NewLv, XD_NewExp);
      break;
    default:
      break;
  }
}

void XC_BuyEmblem::FitOne(int32_t nID) {
  switch (m_nEquipPos) {
    case XD_EmblemRed:
      XC_FAILED_REPORT(m_pControlPerson->ChangeEmblemR( nID , 1 , 0 , 1 , 1 ));
      break;
    case XD_EmblemBlue:
      XC_FAILED_REPORT(m_pControlPerson->ChangeEmblemB( nID , 1 , 0 , 1 , 1 ));
      break;
    case XD_EmblemGreen:
      XC_FAILED_REPORT(m_pControlPerson->ChangeEmblemG( nID , 1 , 0 , 1 , 1 ));
      break;
    default:
      break;
  }
}

void XC_BuyEmblem::AfterPurchase() {
  // Runs after every purchase, whether or not the emblem was fitted.
  if (g_pUIFrame) g_pUIFrame->UpdateOutline();
}
