/*
 * Keeps what one resolved action did. The main record is held by value. Each per-unit record is a
 * heap copy held in a pointer list, which Clear deletes. The target floor and the acting unit's
 * floor are kept as plain numbers. Copy rebuilds itself from the other object through the add
 * call, so the acting floor is read again from the acting unit's current cell and not copied.
 */
#include "Code/Battle/BattleScript/XC_BattleResultInfo.h"

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_BattleResultInfo::~XC_BattleResultInfo() { Clear(); }

HRESULT XC_BattleResultInfo::Copy(const XC_BattleResultInfo& Other) {
  Clear();
  SetBattleResultMain(Other.m_BattleResultMain);
  // Each record goes through AddBattleResultPerson, so it is copied afresh and an active record
  // resets the acting floor.
  for (DWORD i = 0; i < Other.GetBattleResultPersonCount(); ++i) AddBattleResultPerson(*Other.GetBattleResultPerson(i));
  SetTargetFloorIndex(Other.GetTargetFloorIndex());
  return S_OK;
}

HRESULT XC_BattleResultInfo::Clear() {
  // The list holds owning pointers, so each record is deleted before its slot is removed from the
  // end; removing without deleting would leak.
  for (DWORD i = 0; i < m_PAL_BattleResultPerson.Count(); ++i) delete m_PAL_BattleResultPerson.GetPtr(i);
  while (m_PAL_BattleResultPerson.Count() > 0) m_PAL_BattleResultPerson.RemoveAt(m_PAL_BattleResultPerson.Count() - 1);
  m_dwTargetFloorIndex = 0;
  return S_OK;
}

HRESULT XC_BattleResultInfo::SetBattleResultMain(const XS_BattleResultMain& BattleResultMain) {
  m_BattleResultMain = BattleResultMain;
  return S_OK;
}

HRESULT XC_BattleResultInfo::AddBattleResultPerson(const XS_BattleResultPerson& BattleResultPerson) {
  // The list gets its own heap copy; if Add fails, the copy is freed here because the list never
  // took it.
  auto* pCopy = new XS_BattleResultPerson(BattleResultPerson);
  const HRESULT hr = m_PAL_BattleResultPerson.Add(pCopy);
  if (FAILED(hr)) {
    delete pCopy;
    return hr;
  }
  // Only an active record that has a unit updates the acting floor; a null unit is reported and
  // leaves the earlier floor in place.
  if (pCopy->dwPersonKind == BRP_Active && XC_ASSERT(pCopy->pPersonObj))
    m_dwActivePersonFloorIndex = static_cast<DWORD>(pCopy->pPersonObj->GetFloorIndex());
  return S_OK;
}

XS_BattleResultMain* XC_BattleResultInfo::GetBattleResultMain() { return &m_BattleResultMain; }

DWORD XC_BattleResultInfo::GetBattleResultPersonCount() const { return m_PAL_BattleResultPerson.Count(); }

XS_BattleResultPerson* XC_BattleResultInfo::GetBattleResultPerson(DWORD dwBattleResultPersoIndex) const {
  if (!XC_ASSERT(dwBattleResultPersoIndex < m_PAL_BattleResultPerson.Count())) return nullptr;
  return m_PAL_BattleResultPerson.GetPtr(dwBattleResultPersoIndex);
}

HRESULT XC_BattleResultInfo::SetTargetFloorIndex(DWORD dwFloorIndex) {
  m_dwTargetFloorIndex = dwFloorIndex;
  return S_OK;
}

DWORD XC_BattleResultInfo::GetTargetFloorIndex() const { return m_dwTargetFloorIndex; }

DWORD XC_BattleResultInfo::GetActivePersonFloorIndex() const { return m_dwActivePersonFloorIndex; }
