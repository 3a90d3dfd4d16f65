// The twelve thing tables, loaded from six static files, and every question about a thing by kind
// and ID: its record, its icon file, its tool tip and an emblem's name with its level.
#pragma once

#include <cstdint>
#include <string>

#include "Code/Data/XC_DataCommon.h"
#include "Code/Data/XC_DataExcel.h"
#include "Code/Data/XC_DataTableThing.h"

class XC_DataThingManager {
 public:
  XC_DataThingManager();
  XC_DataThingManager(const XC_DataThingManager&) = delete;
  XC_DataThingManager& operator=(const XC_DataThingManager&) = delete;

  // Each takes the file's text over, as LoadExcel does: "thing\equipment.csv", "thing\crystal.csv",
  // "thing\emblem.csv", "thing\title.csv", "thing\CookBook.csv", "thing\item.csv".
  HRESULT LoadDateEquipment(BYTE* pBuffer, DWORD dwSize) { return m_EquipmentFile.LoadExcel(pBuffer, dwSize); }
  HRESULT LoadDateCrystal(BYTE* pBuffer, DWORD dwSize) { return m_CrystalFile.LoadExcel(pBuffer, dwSize); }
  HRESULT LoadDateEmblem(BYTE* pBuffer, DWORD dwSize) { return m_EmblemFile.LoadExcel(pBuffer, dwSize); }
  HRESULT LoadDateTitle(BYTE* pBuffer, DWORD dwSize) { return m_TitleFile.LoadExcel(pBuffer, dwSize); }
  HRESULT LoadDateCookBook(BYTE* pBuffer, DWORD dwSize) { return m_CookBookFile.LoadExcel(pBuffer, dwSize); }
  HRESULT LoadDateItem(BYTE* pBuffer, DWORD dwSize) { return m_ItemFile.LoadExcel(pBuffer, dwSize); }

  // A missing ID is reported and gives row 0 of the table (null only for an empty table).
  XC_DataEquipment* GetWeaponUseID(int32_t nID) { return m_WeaponTable.GetDataUseIDT(nID); }
  XC_DataEquipment* GetArmorUseID(int32_t nID) { return m_ArmorTable.GetDataUseIDT(nID); }
  XC_DataCrystal* GetCrystalRedUseID(int32_t nID) { return m_CrystalRedTable.GetDataUseIDT(nID); }
  XC_DataCrystal* GetCrystalBlueUseID(int32_t nID) { return m_CrystalBlueTable.GetDataUseIDT(nID); }
  XC_DataEmblem* GetEmblemRedUseID(int32_t nID) { return m_EmblemRedTable.GetDataUseIDT(nID); }
  XC_DataEmblem* GetEmblemGreenUseID(int32_t nID) { return m_EmblemGreenTable.GetDataUseIDT(nID); }
  XC_DataEmblem* GetEmblemBlueUseID(int32_t nID) { return m_EmblemBlueTable.GetDataUseIDT(nID); }
  XC_DataTitle* GetTitleUseID(int32_t nID) { return m_TitleTable.GetDataUseIDT(nID); }
  XC_DataCookBook* GetCookBookUseID(int32_t nID) { return m_CookBookTable.GetDataUseIDT(nID); }
  XC_DataItem* GetItemUseID(int32_t nID) { return m_ItemTable.GetDataUseIDT(nID); }
  XC_DataItem* GetBaitUseID(int32_t nID) { return m_BaitTable.GetDataUseIDT(nID); }
  XC_DataItem* GetKeyItemUseID(int32_t nID) { return m_KeyItemTable.GetDataUseIDT(nID); }
  // Null, with a report, for a kind outside 1 to 12.
  XC_DataThing* GetThingUseID(int32_t nThingKind, int32_t nID);
  XC_DataTableThing* GetThingTable(int32_t nThingKind);
  // For the cooking page, which walks every recipe in file order.
  XC_DataTableCookBook* GetCookBookTable() { return &m_CookBookTable; }

  // The texts below live in the temporary ring: copy them at once.
  // "Icon\<kind>\0042.bmp", or "nothing.bmp" in that folder for ID -1; null for an unknown kind.
  static const char* GetIconFileName(int32_t nThingKind, int32_t nIconID);
  // The first explanation, a blank line and the second; the empty entry (ID -1) shows its own first
  // explanation alone.  A tip too long for a slot is cut on a character boundary.
  static const char* GetThingTipText(const XC_DataThing* pDataThing);
  // The same tip at its full length, for texts built on it.
  static std::string GetThingTipString(const XC_DataThing* pDataThing);
  // The emblem's name padded to 16 bytes, then "LV MAX" or "LV %2d"; empty for a kind that is no
  // emblem.
  const char* GetEmblemLevelName(int32_t nThingKind, int32_t nID, int32_t nLevel);

 private:
  XC_DataTableEquipment m_WeaponTable{TK_Weapon};
  XC_DataTableEquipment m_ArmorTable{TK_Armor};
  XC_DataTableCrystal m_CrystalRedTable{TK_CrystalRed};
  XC_DataTableCrystal m_CrystalBlueTable{TK_CrystalBlue};
  XC_DataTableEmblem m_EmblemRedTable{TK_EmblemRed};
  XC_DataTableEmblem m_EmblemGreenTable{TK_EmblemGreen};
  XC_DataTableEmblem m_EmblemBlueTable{TK_EmblemBlue};
  XC_DataTableTitle m_TitleTable{TK_Title};
  XC_DataTableCookBook m_CookBookTable{TK_CookBook};
  XC_DataTableItem m_ItemTable{TK_Item};
  XC_DataTableItem m_BaitTable{TK_Bait};
  XC_DataTableItem m_KeyItemTable{TK_KeyItem};

  XC_DataExcel m_EquipmentFile;
  XC_DataExcel m_CrystalFile;
  XC_DataExcel m_EmblemFile;
  XC_DataExcel m_TitleFile;
  XC_DataExcel m_CookBookFile;
  XC_DataExcel m_ItemFile;
};

// The static thing tables; set by the data manager when it starts.
extern XC_DataThingManager* g_pDataThingManager;
