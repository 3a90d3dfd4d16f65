// A warehouse: the containers of one thing kind, kept in order by ID.  The party's twelve live in
// the warehouse manager; shop pages use the same classes as temporary stocks.
#pragma once

#include <cstdint>

#include "Code/Data/XC_DataContainerBase.h"
#include "Code/Data/XC_DataTable.h"
#include "GameProgram/Common/XC_String.h"

// One line of a warehouse list view.
struct XS_WarehouseListItem {
  XC_String strIconFile;
  XC_String strLabel;
  XC_DataContainerBase* pContainer = nullptr;  // not owned
  XC_DataThing* pDataThing = nullptr;          // not owned
};

class XC_DataWarehouseBase : public XC_DataTable {
public:
  explicit XC_DataWarehouseBase(int32_t nThingKind) : m_nThingKind(nThingKind) {}

  int32_t GetThingKind() const { return m_nThingKind; }
  XC_DataContainerBase* GetContainer(int32_t nIndex) const {
    return static_cast<XC_DataContainerBase*>(GetData(nIndex));
  }

  // The loaded containers are put in order.
  HRESULT LoadTable(CExcelTable* pExcelTable) override;
  // The number of containers, put in order first when an addition left them unsorted; GetData
  // then gives them in that order.
  virtual int32_t GetContainerCount();
  // The icon, the label, the container and its thing record of one line; on a missing container
  // or record the texts are empty, the pointers null and the result E_FAIL.
  virtual HRESULT GetListItem(int32_t nIndex, XS_WarehouseListItem* pListItem);
  virtual int32_t GetThingCount(int32_t nID) = 0;
  // One thing of that ID into the warehouse; pstrThingName (may be null) receives its name.
  virtual HRESULT AddTrophy(int32_t nThingID, XC_String* pstrThingName) = 0;

protected:
  // Puts the containers in the warehouse's order and marks them sorted.
  virtual void SortContainers() = 0;
  // The label of a list line, after the name.
  virtual XC_String MakeLabel(const XC_DataContainerBase* pContainer, const XC_DataThing* pDataThing) const = 0;
  // The name of a thing of the warehouse's kind; E_FAIL, with a report, when it has no record.
  HRESULT GetThingName(int32_t nThingID, XC_String* pstrThingName) const;
  // The other warehouse's containers, in its order, replace (CopyFrom) or join (AddFrom) these,
  // each through AddContainer.  A warehouse added to itself doubles once.
  HRESULT CopyFromWarehouse(XC_DataWarehouseBase* pOther);
  HRESULT AddFromWarehouse(XC_DataWarehouseBase* pOther);
  virtual void AddContainer(const XC_DataContainerBase* pContainer) = 0;

  BOOL m_bSorted = 0;

private:
  int32_t m_nThingKind;
};
