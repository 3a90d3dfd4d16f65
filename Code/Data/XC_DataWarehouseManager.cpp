/*
 * Holds the party's twelve warehouses. They are registered with the file reader in the file's
 * table order and looked up by thing kind through a second table in kind order. A container's tip
 * is built from its thing's tip plus either a held count or, for an emblem, its level and
 * experience.
 */
#include "Code/Data/XC_DataWarehouseManager.h"

#include <string>

#include "Code/Data/XC_DataEmblem.h"
#include "Code/Data/XC_DataText.h"
#include "Code/Data/XC_DataThingManager.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_DataWarehouseManager* g_pDataWarehouseManager = nullptr;

namespace {

// This test takes the three emblem kinds as consecutive numbers, red through blue.
bool IsEmblemKind(int32_t nThingKind) { return nThingKind >= TK_EmblemRed && nThingKind <= TK_EmblemBlue; }

}  // namespace

// The tables stand in "warehouse.csv" in this order.
XC_DataWarehouseManager::XC_DataWarehouseManager() {
  XC_DataWarehouseBase* const pWarehouses[] = {
      &m_WeaponWarehouse,   &m_ArmorWarehouse,       &m_CrystalRedWarehouse, &m_CrystalBlueWarehouse,
      &m_TitleWarehouse,    &m_CookBookWarehouse,    &m_ItemWarehouse,       &m_BaitWarehouse,
      &m_KeyItemWarehouse,  &m_EmblemRedWarehouse,   &m_EmblemGreenWarehouse, &m_EmblemBlueWarehouse};
  // Registration follows the file's table order, which differs from the kind order used by
  // GetWarehouse: here the emblems come last.
  for (XC_DataWarehouseBase* pWarehouse : pWarehouses) AddTable(pWarehouse);
}

XC_DataWarehouseBase* XC_DataWarehouseManager::GetWarehouse(int32_t nThingKind) {
  // By thing kind, from 1.
  XC_DataWarehouseBase* const pWarehouses[TK_Max] = {
      &m_WeaponWarehouse,    &m_ArmorWarehouse,       &m_CrystalRedWarehouse, &m_CrystalBlueWarehouse,
      &m_EmblemRedWarehouse, &m_EmblemGreenWarehouse, &m_EmblemBlueWarehouse, &m_TitleWarehouse,
      &m_CookBookWarehouse,  &m_ItemWarehouse,        &m_BaitWarehouse,       &m_KeyItemWarehouse};
  if (nThingKind < TK_Weapon || nThingKind > TK_Max) {
    XC_REPORT(nullptr);
    return nullptr;
  }
  // Kind 1 is index 0; kind 8, the title, gives index 7 and so m_TitleWarehouse.
  return pWarehouses[nThingKind - 1];
}

const char* XC_DataWarehouseManager::GetTipText(const XC_DataContainerBase* pContainer, BOOL bShowCount) {
  // A null container yields an empty temporary text rather than null, which keeps the never-null
  // rule.
  if (!XC_ASSERT(pContainer)) return DataText_ToTempString("");
  const XC_DataThing* pDataThing = pContainer->GetDataThing();
  const char* szBaseText = XC_DataThingManager::GetThingTipText(pDataThing);
  if (bShowCount) {
    XC_DataWarehouseBase* pWarehouse = GetWarehouse(pContainer->GetThingKind());
    if (!pWarehouse) return szBaseText;
    // The base text is copied into a std::string before DataText_ToTempString takes a new
    // temporary slot. For an emblem the count is the number of containers with that ID.
    return DataText_ToTempString(std::string(szBaseText) + "\\n在庫數量：" +
                                 std::to_string(pWarehouse->GetThingCount(pContainer->nID)));
  }
  // This line is reached only without bShowCount, so the count line and the level line never
  // appear together. An empty emblem slot (ID -1) shows the base tip alone.
  if (!IsEmblemKind(pContainer->GetThingKind()) || pContainer->nID == -1) return szBaseText;
  return GetEmblemTipText(pContainer, pDataThing, szBaseText);
}

const char* XC_DataWarehouseManager::GetEmblemTipText(const XC_DataContainerBase* pContainer,
                                                      const XC_DataThing* pDataThing, const char* szBaseText) {
  const auto* pContainerEmblem = dynamic_cast<const XC_DataContainerEmblem*>(pContainer);
  if (!XC_ASSERT(pContainerEmblem)) return szBaseText;
  const auto* pDataEmblem = dynamic_cast<const XC_DataEmblem*>(pDataThing);
  if (!XC_ASSERT(pDataEmblem)) return szBaseText;
  // For level 3 of 10 with 40 of 100 experience this gives "Lv: 3/10   Exp: 40/100" after the line
  // break marker.
  const char* szLevel = Com_FormatString("\\nLv: %d/%d   Exp: %d/%d", pContainerEmblem->nLv, pDataEmblem->nLvMax,
                                         pContainerEmblem->nExp, pDataEmblem->nNextLvExp);
  return DataText_ToTempString(std::string(szBaseText) + szLevel);
}
