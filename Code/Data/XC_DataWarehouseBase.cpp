/*
 * Shared behaviour of a warehouse. Loading sorts its containers, and counting sorts them again
 * when an addition has cleared m_bSorted. List lines, names and copies between warehouses are
 * built on the subclass's SortContainers, MakeLabel and AddContainer.
 */
#include "Code/Data/XC_DataWarehouseBase.h"

#include "Code/Data/XC_DataThingManager.h"
#include "GameProgram/Common/XC_ErrorReport.h"

HRESULT XC_DataWarehouseBase::LoadTable(CExcelTable* pExcelTable) {
  CExcelTable* m_pTable = pExcelTable;  // the name a failure report shows
  XC_FAILED_RETURN(XC_DataTable::LoadTable( m_pTable ));
  // Sorting right after the rows are read gives GetData the warehouse's order from the start.
  SortContainers();
  return S_OK;
}

int32_t XC_DataWarehouseBase::GetContainerCount() {
  if (!m_bSorted) SortContainers();
  return GetDataCount();
}

HRESULT XC_DataWarehouseBase::GetListItem(int32_t nIndex, XS_WarehouseListItem* pListItem) {
  if (!XC_ASSERT(pListItem)) return E_FAIL;
  *pListItem = XS_WarehouseListItem();
  // An index outside 0 to the count minus one gives no container, so the call ends in the E_FAIL
  // below, with a report.
  XC_DataContainerBase* pContainer = nIndex >= 0 && nIndex < GetDataCount() ? GetContainer(nIndex) : nullptr;
  XC_DataThing* pDataThing = pContainer ? pContainer->GetDataThing() : nullptr;
  if (!pContainer || !pDataThing) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  pListItem->strIconFile = XC_DataThingManager::GetIconFileName(m_nThingKind, pContainer->nID);
  pListItem->strLabel = MakeLabel(pContainer, pDataThing);
  pListItem->pContainer = pContainer;
  pListItem->pDataThing = pDataThing;
  return S_OK;
}

HRESULT XC_DataWarehouseBase::GetThingName(int32_t nThingID, XC_String* pstrThingName) const {
  XC_DataThing* pDataThing = g_pDataThingManager ? g_pDataThingManager->GetThingUseID(m_nThingKind, nThingID) : nullptr;
  if (!XC_ASSERT(pDataThing)) return E_FAIL;
  if (pstrThingName) *pstrThingName = pDataThing->strName.GetString();
  return S_OK;
}

HRESULT XC_DataWarehouseBase::CopyFromWarehouse(XC_DataWarehouseBase* pOther) {
  if (!XC_ASSERT(pOther)) return E_FAIL;
  // Without this check, ClearData would empty the source before AddFromWarehouse read it, and
  // every container would be lost.
  if (pOther == this) return S_OK;
  ClearData();
  return AddFromWarehouse(pOther);
}

// The count is taken first, so that a warehouse added to itself stops at its own end.
HRESULT XC_DataWarehouseBase::AddFromWarehouse(XC_DataWarehouseBase* pOther) {
  if (!XC_ASSERT(pOther)) return E_FAIL;
  const int32_t nCount = pOther->GetContainerCount();
  for (int32_t i = 0; i < nCount; ++i) AddContainer(pOther->GetContainer(i));
  return S_OK;
}
