// The party's twelve warehouses, loaded from and saved to "warehouse.csv" of a record, and the
// tool tips of their containers.
#pragma once

#include <cstdint>

#include "Code/Data/XC_DataCommon.h"
#include "Code/Data/XC_DataExcel.h"
#include "Code/Data/XC_DataWarehouseEmblem.h"
#include "Code/Data/XC_DataWarehouseThing.h"

class XC_DataWarehouseManager : public XC_DataExcel {
public:
  XC_DataWarehouseManager();

  // The tool tip of a container: the thing's own tip, then with bShowCount the count of that ID
  // held in this manager's warehouse of its kind, or else for an emblem its level and experience.
  // A temporary text (or the thing's own explanation): copy it at once.  Never null.
  virtual const char* GetTipText(const XC_DataContainerBase* pContainer, BOOL bShowCount);

  XC_DataWarehouseThing* GetWeaponWarehouse() { return &m_WeaponWarehouse; }
  XC_DataWarehouseThing* GetArmorWarehouse() { return &m_ArmorWarehouse; }
  XC_DataWarehouseThing* GetCrystalRedWarehouse() { return &m_CrystalRedWarehouse; }
  XC_DataWarehouseThing* GetCrystalBlueWarehouse() { return &m_CrystalBlueWarehouse; }
  XC_DataWarehouseThing* GetTitleWarehouse() { return &m_TitleWarehouse; }
  XC_DataWarehouseThing* GetCookBookWarehouse() { return &m_CookBookWarehouse; }
  XC_DataWarehouseThing* GetItemWarehouse() { return &m_ItemWarehouse; }
  XC_DataWarehouseThing* GetBaitWarehouse() { return &m_BaitWarehouse; }
  XC_DataWarehouseThing* GetKeyItemWarehouse() { return &m_KeyItemWarehouse; }
  XC_DataWarehouseEmblem* GetEmblemRedWarehouse() { return &m_EmblemRedWarehouse; }
  XC_DataWarehouseEmblem* GetEmblemGreenWarehouse() { return &m_EmblemGreenWarehouse; }
  XC_DataWarehouseEmblem* GetEmblemBlueWarehouse() { return &m_EmblemBlueWarehouse; }
  // The warehouse of a kind 1 to 12; null, with a report, for another kind.
  XC_DataWarehouseBase* GetWarehouse(int32_t nThingKind);

private:
  // The last line of an emblem's tip; the base text alone, with a report, for a foreign container.
  static const char* GetEmblemTipText(const XC_DataContainerBase* pContainer, const XC_DataThing* pDataThing,
                                      const char* szBaseText);

  XC_DataWarehouseThing m_WeaponWarehouse{TK_Weapon};
  XC_DataWarehouseThing m_ArmorWarehouse{TK_Armor};
  XC_DataWarehouseThing m_CrystalRedWarehouse{TK_CrystalRed};
  XC_DataWarehouseThing m_CrystalBlueWarehouse{TK_CrystalBlue};
  XC_DataWarehouseThing m_TitleWarehouse{TK_Title};
  XC_DataWarehouseThing m_CookBookWarehouse{TK_CookBook};
  XC_DataWarehouseThing m_ItemWarehouse{TK_Item};
  XC_DataWarehouseThing m_BaitWarehouse{TK_Bait};
  XC_DataWarehouseThing m_KeyItemWarehouse{TK_KeyItem};
  XC_DataWarehouseEmblem m_EmblemRedWarehouse{TK_EmblemRed};
  XC_DataWarehouseEmblem m_EmblemGreenWarehouse{TK_EmblemGreen};
  XC_DataWarehouseEmblem m_EmblemBlueWarehouse{TK_EmblemBlue};
};

// The party's warehouses; set by the data manager when it starts.
extern XC_DataWarehouseManager* g_pDataWarehouseManager;
