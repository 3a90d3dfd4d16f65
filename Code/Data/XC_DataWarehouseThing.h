// A warehouse of countable things: one container per thing ID with a count of 1 to 99, ordered by
// ID.  Also the temporary stock of a shop page, filled from and written back to a stock list.
#pragma once

#include <cstdint>

#include "Code/Data/XC_AccessIdArgList.h"
#include "Code/Data/XC_DataContainerThing.h"
#include "Code/Data/XC_DataWarehouseBase.h"

class XC_DataWarehouseThing : public XC_DataWarehouseBase {
public:
  explicit XC_DataWarehouseThing(int32_t nThingKind) : XC_DataWarehouseBase(nThingKind) {}

  XC_DataBase* CreateData() override { return new XC_DataContainerThing(GetThingKind()); }
  // Rows whose counts lie outside 1 to 99 are reported: above 99 they are capped, below 1 the
  // row holds nothing and is dropped.
  HRESULT LoadTable(CExcelTable* pExcelTable) override;

  // nID -1 adds nothing.  A count below 1 is reported and refused (E_INVALIDARG), changing nothing.
  HRESULT AddThing(int32_t nID, int32_t nCount);
  // Takes things out; the container goes when none are left.  nID -1 takes nothing; a count below
  // 1 is reported and refused; E_FAIL, unreported, when the warehouse holds no such thing.
  HRESULT DelThing(int32_t nID, int32_t nCount);
  int32_t GetThingCount(int32_t nID) override;
  HRESULT AddTrophy(int32_t nThingID, XC_String* pstrThingName) override;
  XC_DataContainerThing* GetContainerThing(int32_t nIndex) const {
    return static_cast<XC_DataContainerThing*>(GetData(nIndex));
  }

  // The other warehouse's things, in its order, replace (CopyFrom) or join (AddFrom) these.
  HRESULT CopyFrom(XC_DataWarehouseThing* pOther) { return CopyFromWarehouse(pOther); }
  HRESULT AddFrom(XC_DataWarehouseThing* pOther) { return AddFromWarehouse(pOther); }

protected:
  void SortContainers() override;
  void AddContainer(const XC_DataContainerBase* pContainer) override;
  XC_String MakeLabel(const XC_DataContainerBase* pContainer, const XC_DataThing* pDataThing) const override;

private:
  // The first container with the ID in the current order, or -1.
  int32_t FindContainer(int32_t nID) const;
};

// The warehouse is emptied and filled with the (ID, count) pairs of the list, in list order.
HRESULT DataCom_ListToWarehouse(const XC_IdArgList* pList, XC_DataWarehouseThing* pWarehouse);
// The list is emptied and receives (ID, count) of every container in the warehouse's order.
HRESULT DataCom_WarehouseToList(XC_DataWarehouseThing* pWarehouse, XC_IdArgList* pList);
