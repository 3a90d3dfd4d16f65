/*
 * Countable things keep one container per ID. AddThing merges into an existing container, or
 * creates one and clears m_bSorted. DelThing lowers the count and drops the container when nothing
 * is left. Copies, trophies and stock lists all pass through AddThing, while loading repairs rows
 * whose counts lie outside 1 to 99.
 */
#include "Code/Data/XC_DataWarehouseThing.h"

#include "Code/Data/XC_DataText.h"
#include "Code/Data/XC_DataThing.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/ExcelTable.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

// Width in bytes of the name part of a list label.
constexpr uint32_t XD_ThingNameBytes = 30;

}  // namespace

HRESULT XC_DataWarehouseThing::LoadTable(CExcelTable* pExcelTable) {
  const HRESULT hr = XC_DataWarehouseBase::LoadTable(pExcelTable);
  if (FAILED(hr)) return hr;
  // The rows are walked from the end, so DelData(i) shifts only rows already checked.
  for (int32_t i = GetDataCount() - 1; i >= 0; --i) {
    XC_DataContainerThing* pContainer = GetContainerThing(i);
    if (pContainer->nCount >= 1 && pContainer->nCount <= XC_DataContainerThing::MaxCount) continue;
    XC_REPORT(Com_FormatString("XC_DataWarehouseThing::LoadTable \"%s\" , nID = %d , nCount = %d",
                               GetTableName().c_str(), pContainer->nID, pContainer->nCount));
    if (pContainer->nCount < 1)
      DelData(i);
    else
      pContainer->SetCount(pContainer->nCount);
  }
  return S_OK;
}

int32_t XC_DataWarehouseThing::FindContainer(int32_t nID) const {
  for (int32_t i = 0; i < GetDataCount(); ++i) {
    if (GetContainerThing(i)->nID == nID) return i;
  }
  return -1;
}

HRESULT XC_DataWarehouseThing::AddThing(int32_t nID, int32_t nCount) {
  if (nID == -1) return S_OK;
  XC_ASSERT(nID >= -1);
  // A count below 1 would leave a container holding nothing, or less than nothing.
  if (!XC_ASSERT(nCount > 0)) return E_INVALIDARG;
  const int32_t nIndex = FindContainer(nID);
  if (nIndex >= 0) {
    XC_DataContainerThing* pContainer = GetContainerThing(nIndex);
    // The sum is formed in 64 bits so it cannot wrap before SetCount caps it: 98 plus 5 gives 103,
    // and the container holds 99.
    pContainer->SetCount(static_cast<int64_t>(pContainer->nCount) + nCount);
    return S_OK;
  }
  XC_DataContainerThing* pContainer = new XC_DataContainerThing(GetThingKind());
  pContainer->nID = nID;
  pContainer->SetCount(nCount);
  AddData(pContainer);
  // Only a new container can break the ID order; raising a count leaves a container in place.
  m_bSorted = 0;
  return S_OK;
}

HRESULT XC_DataWarehouseThing::DelThing(int32_t nID, int32_t nCount) {
  if (nID == -1) return S_OK;
  XC_ASSERT(nID >= 0);
  // A count below 1 would put things in instead of taking them out.
  if (!XC_ASSERT(nCount > 0)) return E_INVALIDARG;
  const int32_t nIndex = FindContainer(nID);
  if (nIndex < 0) return E_FAIL;
  XC_DataContainerThing* pContainer = GetContainerThing(nIndex);
  const int64_t nRemainder = static_cast<int64_t>(pContainer->nCount) - nCount;
  // Taking more than is held still succeeds: holding 5 and taking 7 leaves -2, and the container
  // is removed.
  if (nRemainder <= 0) return DelData(nIndex);
  pContainer->SetCount(nRemainder);
  return S_OK;
}

int32_t XC_DataWarehouseThing::GetThingCount(int32_t nID) {
  const int32_t nIndex = FindContainer(nID);
  return nIndex < 0 ? 0 : GetContainerThing(nIndex)->nCount;
}

HRESULT XC_DataWarehouseThing::AddTrophy(int32_t nThingID, XC_String* pstrThingName) {
  XC_FAILED_RETURN(AddThing( nThingID , 1 ));
  return GetThingName(nThingID, pstrThingName);
}

void XC_DataWarehouseThing::AddContainer(const XC_DataContainerBase* pContainer) {
  // Going through AddThing merges with a container of the same ID and caps the total: 60 held plus
  // 50 copied gives 99.
  AddThing(pContainer->nID, static_cast<const XC_DataContainerThing*>(pContainer)->nCount);
}

void XC_DataWarehouseThing::SortContainers() {
  SortData([](const XC_DataBase* pLeft, const XC_DataBase* pRight) { return pLeft->GetID() < pRight->GetID(); });
  m_bSorted = 1;
}

XC_String XC_DataWarehouseThing::MakeLabel(const XC_DataContainerBase* pContainer,
                                           const XC_DataThing* pDataThing) const {
  std::string strLabel = pDataThing->strName.GetString();
  DataText_FitToBytes(strLabel, XD_ThingNameBytes);
  // The name part is fitted to 30 bytes by DataText_FitToBytes; "x %2d" pads the count to two
  // places, giving "x  7" for 7.
  return strLabel + Com_FormatString("x %2d", static_cast<const XC_DataContainerThing*>(pContainer)->nCount);
}

HRESULT DataCom_ListToWarehouse(const XC_IdArgList* pList, XC_DataWarehouseThing* pWarehouse) {
  if (!XC_ASSERT(pList) || !XC_ASSERT(pWarehouse)) return E_FAIL;
  // The warehouse is cleared first, so it holds only the list's pairs. Repeated IDs merge, so (3,
  // 2) and (3, 4) give one container of 6.
  pWarehouse->ClearData();
  // A pair with a count below 1 is reported by AddThing and left out.
  for (const XS_IdArg& Pair : *pList) pWarehouse->AddThing(Pair.nID, Pair.nArg);
  // The result is S_OK even when some pairs were refused.
  return S_OK;
}

HRESULT DataCom_WarehouseToList(XC_DataWarehouseThing* pWarehouse, XC_IdArgList* pList) {
  if (!XC_ASSERT(pWarehouse) || !XC_ASSERT(pList)) return E_FAIL;
  pList->clear();
  // GetContainerCount sorts an unsorted warehouse first, so the list comes out in ID order.
  const int32_t nCount = pWarehouse->GetContainerCount();
  for (int32_t i = 0; i < nCount; ++i) {
    const XC_DataContainerThing* pContainer = pWarehouse->GetContainerThing(i);
    pList->push_back({pContainer->nID, pContainer->nCount});
  }
  return S_OK;
}
