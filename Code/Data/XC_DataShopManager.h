// The shops and consulates of "shop.csv", a file of the player's record: stock bought stays bought.
#pragma once

#include <cstdint>

#include "Code/Data/XC_DataConsulate.h"
#include "Code/Data/XC_DataCrystalShop.h"
#include "Code/Data/XC_DataEmblemShop.h"
#include "Code/Data/XC_DataExcel.h"
#include "Code/Data/XC_DataItemShop.h"
#include "Code/Data/XC_DataShop.h"
#include "Code/Data/XC_DataTableDerived.h"

class XC_DataShopManager : public XC_DataExcel {
public:
  XC_DataShopManager();

  // By shop ID; a missing ID is reported and gives the table's first record (null only for an
  // empty table).
  XC_DataCrystalShop* GetCrystalShopUseID(int32_t nID) { return m_CrystalShopTable.GetDataUseIDT(nID); }
  XC_DataEmblemShop* GetEmblemShopUseID(int32_t nID) { return m_EmblemShopTable.GetDataUseIDT(nID); }
  XC_DataItemShop* GetItemShopUseID(int32_t nID) { return m_ItemShopTable.GetDataUseIDT(nID); }
  XC_DataItemShop* GetBaitShopUseID(int32_t nID) { return m_BaitShopTable.GetDataUseIDT(nID); }
  XC_DataShop* GetCookShopUseID(int32_t nID) { return m_CookShopTable.GetDataUseIDT(nID); }
  XC_DataShop* GetMonsterShopUseID(int32_t nID) { return m_MonsterShopTable.GetDataUseIDT(nID); }
  XC_DataConsulate* GetConsulateUseID(int32_t nID) { return m_ConsulateTable.GetDataUseIDT(nID); }
  // Null when the table holds no consulate of that ID.
  XC_DataConsulate* FindConsulateUseID(int32_t nID) { return m_ConsulateTable.FindDataUseIDT(nID); }

private:
  XC_DataTableDerived<XC_DataCrystalShop> m_CrystalShopTable;
  XC_DataTableDerived<XC_DataEmblemShop> m_EmblemShopTable;
  XC_DataTableDerived<XC_DataItemShop> m_ItemShopTable;
  XC_DataTableDerived<XC_DataItemShop> m_BaitShopTable;
  XC_DataTableDerived<XC_DataShop> m_CookShopTable;
  XC_DataTableDerived<XC_DataShop> m_MonsterShopTable;
  XC_DataTableDerived<XC_DataConsulate> m_ConsulateTable;
};

// The shops of the running game; set by the data manager when it starts.
extern XC_DataShopManager* g_pDataShopManager;
