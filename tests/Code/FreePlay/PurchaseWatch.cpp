/*
 * Reports a purchase when, between two calls of Bought made in a town or consulate, money fell and
 * the count of things held rose. Each call replaces both remembered values, with -1 outside town,
 * so the first look after entering town only sets them.
 */
#include "tests/Code/FreePlay/PurchaseWatch.h"

#include "Code/Data/XC_DataContainerThing.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/Data/XC_DataWarehouseThing.h"
#include "Code/XC_Game.h"

namespace FreePlay {

namespace {

// Things of every kind the player holds: a stock counts its things, an emblem counts one.
int64_t ThingsHeld() {
  int64_t nThings = 0;
  // Kinds run from TK_Weapon through TK_Max inclusive, and a missing warehouse counts nothing.
  for (int32_t nKind = TK_Weapon; nKind <= TK_Max; ++nKind) {
    XC_DataWarehouseBase* pWarehouse = g_pDataWarehouseManager->GetWarehouse(nKind);
    if (!pWarehouse) continue;
    auto* pStocks = dynamic_cast<XC_DataWarehouseThing*>(pWarehouse);
    for (int32_t i = 0; i < pWarehouse->GetContainerCount(); ++i)
      nThings += pStocks ? pStocks->GetContainerThing(i)->nCount : 1;
  }
  return nThings;
}

}  // namespace

bool PurchaseWatch::Bought() {
  const LONG nProcedure = g_pGame ? g_pGame->GetCurProcedureID() : GP_None;
  const bool bInTown = g_pDataMain && g_pDataWarehouseManager && (nProcedure == GP_City || nProcedure == GP_Consulate);
  const int64_t nMoney = bInTown ? g_pDataMain->nMoney : -1, nThings = bInTown ? ThingsHeld() : -1;
  // For example, money going from 500 to 300 while things go from 10 to 11 is a purchase; money
  // falling alone is not.
  const bool bBought = bInTown && m_nMoney >= 0 && nMoney < m_nMoney && nThings > m_nThings;
  m_nMoney = nMoney;
  m_nThings = nThings;
  return bBought;
}

}  // namespace FreePlay
