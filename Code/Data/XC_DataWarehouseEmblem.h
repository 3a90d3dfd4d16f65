// A warehouse of emblems: one container per emblem, each with its own level and experience,
// ordered by ID, then the higher level, then the more experience.
#pragma once

#include <cstdint>

#include "Code/Data/XC_DataContainerEmblem.h"
#include "Code/Data/XC_DataWarehouseBase.h"

class XC_DataWarehouseEmblem : public XC_DataWarehouseBase {
public:
  explicit XC_DataWarehouseEmblem(int32_t nThingKind) : XC_DataWarehouseBase(nThingKind) {}

  XC_DataBase* CreateData() override { return new XC_DataContainerEmblem(GetThingKind()); }

  // One emblem with these values; nID -1 adds nothing.
  HRESULT AddEmblem(int32_t nID, int32_t nLv, int32_t nExp);
  HRESULT AddEmblem(const XC_DataContainerEmblem* pContainerEmblem);
  // nCount new emblems of level 1 without experience; a count below 1 is reported and refused.
  HRESULT AddEmblem(int32_t nID, int32_t nCount);
  // Removes the first emblem, in the current order, with exactly these values; nID -1 removes
  // nothing.  E_FAIL, with a report, when there is none.
  HRESULT DelEmblem(int32_t nID, int32_t nLv, int32_t nExp);
  HRESULT DelEmblem(const XC_DataContainerEmblem* pContainerEmblem);
  // The number of emblems with the ID.
  int32_t GetThingCount(int32_t nID) override;
  HRESULT AddTrophy(int32_t nThingID, XC_String* pstrThingName) override;
  XC_DataContainerEmblem* GetContainerEmblem(int32_t nIndex) const {
    return static_cast<XC_DataContainerEmblem*>(GetData(nIndex));
  }

  // Copies of the other warehouse's emblems, in its order, replace (CopyFrom) or join (AddFrom)
  // these.
  HRESULT CopyFrom(XC_DataWarehouseEmblem* pOther) { return CopyFromWarehouse(pOther); }
  HRESULT AddFrom(XC_DataWarehouseEmblem* pOther) { return AddFromWarehouse(pOther); }

protected:
  void SortContainers() override;
  void AddContainer(const XC_DataContainerBase* pContainer) override {
    AddEmblem(static_cast<const XC_DataContainerEmblem*>(pContainer));
  }
  XC_String MakeLabel(const XC_DataContainerBase* pContainer, const XC_DataThing* pDataThing) const override;
};
