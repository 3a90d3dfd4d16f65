// The tables of things: each knows the kind of its rows and makes its records with that kind, so
// a record made by the bait table is kind 11 though its class is the item record.
#pragma once

#include <cstdint>

#include "Code/Data/XC_DataCookBook.h"
#include "Code/Data/XC_DataCrystal.h"
#include "Code/Data/XC_DataEmblem.h"
#include "Code/Data/XC_DataEquipment.h"
#include "Code/Data/XC_DataItem.h"
#include "Code/Data/XC_DataTable.h"
#include "Code/Data/XC_DataTitle.h"

class XC_DataTableThing : public XC_DataTable {
 public:
  explicit XC_DataTableThing(int32_t nThingKind) : m_nThingKind(nThingKind) {}

  int32_t GetThingKind() const { return m_nThingKind; }
  XC_DataThing* GetThing(int32_t nIndex) const { return static_cast<XC_DataThing*>(GetData(nIndex)); }

 private:
  const int32_t m_nThingKind;
};

template <class T>
class XC_DataTableThingDerived : public XC_DataTableThing {
 public:
  explicit XC_DataTableThingDerived(int32_t nThingKind) : XC_DataTableThing(nThingKind) {}

  XC_DataBase* CreateData() override { return new T(GetThingKind()); }

  T* GetDataT(int32_t nIndex) const { return static_cast<T*>(GetData(nIndex)); }
  T* GetDataUseIDT(int32_t nDataID) { return static_cast<T*>(GetDataUseID(nDataID)); }
};

using XC_DataTableEquipment = XC_DataTableThingDerived<XC_DataEquipment>;
using XC_DataTableCrystal = XC_DataTableThingDerived<XC_DataCrystal>;
using XC_DataTableEmblem = XC_DataTableThingDerived<XC_DataEmblem>;
using XC_DataTableTitle = XC_DataTableThingDerived<XC_DataTitle>;
using XC_DataTableCookBook = XC_DataTableThingDerived<XC_DataCookBook>;
using XC_DataTableItem = XC_DataTableThingDerived<XC_DataItem>;
