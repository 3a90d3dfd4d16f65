/*
 * Groups the thing tables by kind and by file. Each kind from 1 has one table and one icon folder,
 * both found at kind minus one, and the tables are registered with their files in file order. Tip
 * and emblem label texts are built as strings and returned in temporary ring slots.
 */
#include "Code/Data/XC_DataThingManager.h"

#include <string>

#include "Code/Data/XC_DataText.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_DataThingManager* g_pDataThingManager = nullptr;

namespace {

// The icon folders by thing kind, from 1.
constexpr const char* g_szIconFolders[TK_Max] = {"Icon\\Weapon\\",      "Icon\\Armor\\",     "Icon\\CrystalRed\\",
                                                 "Icon\\CrystalBlue\\", "Icon\\EmblemRed\\", "Icon\\EmblemGreen\\",
                                                 "Icon\\EmblemBlue\\",  "Icon\\Title\\",     "Icon\\CookBook\\",
                                                 "Icon\\Item\\",        "Icon\\Bait\\",      "Icon\\KeyItem\\"};

// Width in bytes of the name part of an emblem's list text.
constexpr uint32_t XD_EmblemNameBytes = 16;

// Kinds run from TK_Weapon up to and including TK_Max; callers subtract one to index the
// TK_Max-entry arrays.
bool IsThingKind(int32_t nThingKind) { return nThingKind >= TK_Weapon && nThingKind <= TK_Max; }

}  // namespace

// The tables stand in each file in this order.
XC_DataThingManager::XC_DataThingManager() {
  m_EquipmentFile.AddTable(&m_WeaponTable);
  m_EquipmentFile.AddTable(&m_ArmorTable);
  m_CrystalFile.AddTable(&m_CrystalRedTable);
  m_CrystalFile.AddTable(&m_CrystalBlueTable);
  m_EmblemFile.AddTable(&m_EmblemRedTable);
  m_EmblemFile.AddTable(&m_EmblemGreenTable);
  m_EmblemFile.AddTable(&m_EmblemBlueTable);
  m_TitleFile.AddTable(&m_TitleTable);
  m_CookBookFile.AddTable(&m_CookBookTable);
  m_ItemFile.AddTable(&m_ItemTable);
  m_ItemFile.AddTable(&m_BaitTable);
  m_ItemFile.AddTable(&m_KeyItemTable);
}

XC_DataTableThing* XC_DataThingManager::GetThingTable(int32_t nThingKind) {
  // Kept in the same kind order as the icon folders; the array is rebuilt on each call.
  XC_DataTableThing* const pTables[TK_Max] = {&m_WeaponTable,      &m_ArmorTable,     &m_CrystalRedTable,
                                              &m_CrystalBlueTable, &m_EmblemRedTable, &m_EmblemGreenTable,
                                              &m_EmblemBlueTable,  &m_TitleTable,     &m_CookBookTable,
                                              &m_ItemTable,        &m_BaitTable,      &m_KeyItemTable};
  if (!IsThingKind(nThingKind)) {
    XC_REPORT(nullptr);
    return nullptr;
  }
  return pTables[nThingKind - 1];
}

XC_DataThing* XC_DataThingManager::GetThingUseID(int32_t nThingKind, int32_t nID) {
  XC_DataTableThing* pTable = GetThingTable(nThingKind);
  // An unknown kind gives null; a missing ID is reported and gives the table's first record.
  return pTable ? static_cast<XC_DataThing*>(pTable->GetDataUseID(nID)) : nullptr;
}

const char* XC_DataThingManager::GetIconFileName(int32_t nThingKind, int32_t nIconID) {
  if (!IsThingKind(nThingKind)) {
    XC_REPORT(nullptr);
    return nullptr;
  }
  const char* szFolder = g_szIconFolders[nThingKind - 1];
  // For example, kind 1 with icon 7 gives "Icon\Weapon\0007.bmp", while icon -1, the empty entry,
  // gives that folder's nothing.bmp.
  if (nIconID == -1) return Com_FormatString("%snothing.bmp", szFolder);
  return Com_FormatString("%s%04d.bmp", szFolder, nIconID);
}

const char* XC_DataThingManager::GetThingTipText(const XC_DataThing* pDataThing) {
  // The empty entry returns its explanation as stored, not copied into a slot; a null thing falls
  // through to the assert below and gives an empty text.
  if (pDataThing && pDataThing->nID == -1) return pDataThing->strExplain.GetString();
  return DataText_ToTempString(GetThingTipString(pDataThing));
}

std::string XC_DataThingManager::GetThingTipString(const XC_DataThing* pDataThing) {
  if (!XC_ASSERT(pDataThing)) return "";
  if (pDataThing->nID == -1) return pDataThing->strExplain.GetString();
  // "\n" is the displayed texts' own line-break mark, two characters.
  return std::string(pDataThing->strExplain.GetString()) + "\\n\\n" + pDataThing->strExplainEx.GetString();
}

const char* XC_DataThingManager::GetEmblemLevelName(int32_t nThingKind, int32_t nID, int32_t nLevel) {
  if (nThingKind != TK_EmblemRed && nThingKind != TK_EmblemGreen && nThingKind != TK_EmblemBlue) {
    XC_REPORT(nullptr);
    return DataText_ToTempString("");
  }
  // The kind was checked above, so the generic table is an emblem table; a missing ID gives the
  // first emblem, with a report.
  const XC_DataEmblem* pEmblem = static_cast<XC_DataTableEmblem*>(GetThingTable(nThingKind))->GetDataUseIDT(nID);
  if (!XC_ASSERT(pEmblem)) return DataText_ToTempString("");
  std::string strText = pEmblem->strName.GetString();
  // The empty entry shows its name alone, with no level.
  if (nID != -1) {
    // Pads or cuts the name to 16 bytes so the levels line up: a 4-byte name gets six full-width
    // spaces, and a 5-byte name gets five plus a half-width space.
    DataText_FitToBytes(strText, XD_EmblemNameBytes);
    // Level 3 gives "LV  3"; any level at or above nLvMax shows LV MAX.
    strText += nLevel >= pEmblem->nLvMax ? std::string("LV MAX") : Com_FormatString("LV %2d", nLevel);
  }
  return DataText_ToTempString(strText);
}
