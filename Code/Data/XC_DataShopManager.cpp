#include "Code/Data/XC_DataShopManager.h"

XC_DataShopManager* g_pDataShopManager = nullptr;

// The tables stand in "shop.csv" in this order.
XC_DataShopManager::XC_DataShopManager() {
  AddTable(&m_CrystalShopTable);
  AddTable(&m_EmblemShopTable);
  AddTable(&m_ItemShopTable);
  AddTable(&m_BaitShopTable);
  AddTable(&m_CookShopTable);
  AddTable(&m_MonsterShopTable);
  AddTable(&m_ConsulateTable);
}
