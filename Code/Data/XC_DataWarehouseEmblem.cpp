/*
 * Emblems are never merged: each AddEmblem makes its own container and clears m_bSorted. Each
 * DelEmblem removes one container that matches ID, level and experience. Trophies and copies from
 * another warehouse come in through AddEmblem.
 */
#include "Code/Data/XC_DataWarehouseEmblem.h"

#include "Code/Data/XC_DataThingManager.h"
#include "GameProgram/Common/XC_ErrorReport.h"

HRESULT XC_DataWarehouseEmblem::AddEmblem(int32_t nID, int32_t nLv, int32_t nExp) {
  if (nID == -1) return S_OK;
  XC_DataContainerEmblem* pContainer = new XC_DataContainerEmblem(GetThingKind());
  pContainer->nID = nID;
  pContainer->nLv = nLv;
  pContainer->nExp = nExp;
  AddData(pContainer);
  // A new container may break the order, so the next GetContainerCount sorts again.
  m_bSorted = 0;
  return S_OK;
}

HRESULT XC_DataWarehouseEmblem::AddEmblem(const XC_DataContainerEmblem* pContainerEmblem) {
  if (!XC_ASSERT(pContainerEmblem)) return E_FAIL;
  return AddEmblem(pContainerEmblem->nID, pContainerEmblem->nLv, pContainerEmblem->nExp);
}

HRESULT XC_DataWarehouseEmblem::AddEmblem(int32_t nID, int32_t nCount) {
  if (!XC_ASSERT(nCount > 0)) return E_INVALIDARG;
  // The loop stops at the first failing addition, and emblems already added stay.
  for (int32_t i = 0; i < nCount; ++i) XC_FAILED_RETURN(AddEmblem( nID , 1 , 0 ));
  return S_OK;
}

HRESULT XC_DataWarehouseEmblem::DelEmblem(int32_t nID, int32_t nLv, int32_t nExp) {
  if (nID == -1) return S_OK;
  for (int32_t i = 0; i < GetDataCount(); ++i) {
    if (GetContainerEmblem(i)->IsSameEmblem(nID, nLv, nExp)) return DelData(i);
  }
  XC_REPORT(nullptr);
  return E_FAIL;
}

HRESULT XC_DataWarehouseEmblem::DelEmblem(const XC_DataContainerEmblem* pContainerEmblem) {
  if (!XC_ASSERT(pContainerEmblem)) return E_FAIL;
  return DelEmblem(pContainerEmblem->nID, pContainerEmblem->nLv, pContainerEmblem->nExp);
}

int32_t XC_DataWarehouseEmblem::GetThingCount(int32_t nID) {
  int32_t nCount = 0;
  for (int32_t i = 0; i < GetDataCount(); ++i) nCount += GetContainerEmblem(i)->nID == nID ? 1 : 0;
  return nCount;
}

HRESULT XC_DataWarehouseEmblem::AddTrophy(int32_t nThingID, XC_String* pstrThingName) {
  XC_FAILED_RETURN(AddEmblem( nThingID , 1 ));
  // The emblem is already added when the name is looked up, so an E_FAIL here still leaves it in
  // the warehouse.
  return GetThingName(nThingID, pstrThingName);
}

void XC_DataWarehouseEmblem::SortContainers() {
  SortData([](const XC_DataBase* pLeft, const XC_DataBase* pRight) {
    const auto* pA = static_cast<const XC_DataContainerEmblem*>(pLeft);
    const auto* pB = static_cast<const XC_DataContainerEmblem*>(pRight);
    // The order is ascending ID, then descending level, then descending experience: (ID 4, Lv 3),
    // (ID 4, Lv 5), (ID 2, Lv 1) sort to (ID 2, Lv 1), (ID 4, Lv 5), (ID 4, Lv 3).
    if (pA->nID != pB->nID) return pA->nID < pB->nID;
    if (pA->nLv != pB->nLv) return pA->nLv > pB->nLv;
    return pA->nExp > pB->nExp;
  });
  m_bSorted = 1;
}

XC_String XC_DataWarehouseEmblem::MakeLabel(const XC_DataContainerBase* pContainer, const XC_DataThing*) const {
  const auto* pEmblem = static_cast<const XC_DataContainerEmblem*>(pContainer);
  // The level comes from GetLv rather than nLv, and the thing record passed in is not used.
  return g_pDataThingManager->GetEmblemLevelName(GetThingKind(), pEmblem->nID, pEmblem->GetLv());
}
