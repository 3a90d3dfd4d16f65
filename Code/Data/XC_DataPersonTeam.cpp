/*
 * Holds one team's persons. It stamps new persons with the team's ID and reports loaded numbers
 * that cannot fit in 16 bits. It walks persons in number order with wraparound and works out level
 * figures over members whose work state is nonzero. It also hands out new numbers from 1000 up and
 * copies persons in. Every walk and figure scans all rows on each call.
 */
#include "Code/Data/XC_DataPersonTeam.h"

#include <algorithm>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

// Stamping here lets GetPersonID combine the team ID with the number.
XC_DataBase* XC_DataPersonTeam::CreateData() {
  XC_DataPerson* pPerson = new XC_DataPerson;
  pPerson->m_nTeamID = m_nTeamID;
  return pPerson;
}

HRESULT XC_DataPersonTeam::LoadTable(CExcelTable* pExcelTable) {
  XC_FAILED_RETURN(XC_DataTable::LoadTable( pExcelTable ));
  for (int32_t i = 0; i < GetPersonCount(); ++i) {
    const XC_DataPerson* pPerson = GetPerson(i);
    // A number above 0xFFFF or below 0 would spill into the team bits of GetPersonID; such a row
    // is only reported.
    if (!IsTeamNumber(pPerson->nTeamNumber)) {
      XC_REPORT(Com_FormatString("XC_DataPersonTeam::LoadTable \"%s\" , nTeamNumber = %d", GetTableName().c_str(),
                                 pPerson->nTeamNumber));
    }
  }
  return S_OK;
}

// With numbers 3, 7, 12 and pPerson at 7: direction 1 gives key 7, and 12 is the only value beyond
// it, so 12 is picked. From 12 nothing is beyond, so the lowest, 3, is picked. Direction -1 gives
// values -3, -7, -12 against key -7, so 3 is picked.
XC_DataPerson* XC_DataPersonTeam::StepFrom(const XC_DataPerson* pPerson, int32_t nDirection) const {
  // Numbers are compared as number times direction, so that one walk serves both ways.
  const int64_t nKey = int64_t{pPerson ? pPerson->nTeamNumber : -1} * nDirection;
  XC_DataPerson* pPicked = nullptr;
  int64_t nPicked = 0;
  bool bPickedBeyond = false;
  for (int32_t i = 0; i < GetPersonCount(); ++i) {
    XC_DataPerson* pCandidate = GetPerson(i);
    const int64_t nValue = int64_t{pCandidate->nTeamNumber} * nDirection;
    const bool bBeyond = nValue > nKey;
    // On the same side of the key, the smaller value wins, and >= keeps the earlier row on ties.
    // Across sides, a candidate beyond the key beats one that is not.
    if (pPicked && (bBeyond == bPickedBeyond ? nValue >= nPicked : bPickedBeyond)) continue;
    pPicked = pCandidate;
    nPicked = nValue;
    bPickedBeyond = bBeyond;
  }
  return pPicked;
}

BOOL XC_DataPersonTeam::GetNextPerson(const XC_DataPerson* pPerson, XC_DataPerson** ppNext) const {
  // A null out-pointer fails the assert and returns FALSE without searching.
  if (!XC_ASSERT(ppNext)) return FALSE;
  *ppNext = StepFrom(pPerson, 1);
  return *ppNext != nullptr;
}

BOOL XC_DataPersonTeam::GetPrevPerson(const XC_DataPerson* pPerson, XC_DataPerson** ppPrev) const {
  if (!XC_ASSERT(ppPrev)) return FALSE;
  *ppPrev = StepFrom(pPerson, -1);
  return *ppPrev != nullptr;
}

int32_t XC_DataPersonTeam::GetTopLevel() const {
  // Starting at 1 keeps the result at 1 for an empty team or one with no member still working.
  int32_t nTopLevel = 1;
  for (int32_t i = 0; i < GetPersonCount(); ++i) {
    const XC_DataPerson* pPerson = GetPerson(i);
    if (pPerson->nWorkState != 0) nTopLevel = std::max(nTopLevel, pPerson->nLevel);
  }
  return nTopLevel;
}

int32_t XC_DataPersonTeam::GetAverageLevel() const {
  int64_t nSum = 0;
  int32_t nCount = 0;
  for (int32_t i = 0; i < GetPersonCount(); ++i) {
    const XC_DataPerson* pPerson = GetPerson(i);
    // Persons made during play (1000 and up) and those with work state 0 are left out.
    if (pPerson->nTeamNumber >= kFirstNewNumber || pPerson->nWorkState == 0) continue;
    nSum += pPerson->nLevel;
    ++nCount;
  }
  // The division truncates: levels 5, 6, 8 give 19 / 3 = 6. The 64-bit sum cannot overflow.
  return nCount == 0 ? 1 : static_cast<int32_t>(nSum / nCount);
}

int32_t XC_DataPersonTeam::GetNewTeamNumber() const {
  // Starting at 999 makes the first new number 1000. Numbers 3 and 1004 give 1005; an empty team
  // gives 1000.
  int32_t nHighest = kFirstNewNumber - 1;
  for (int32_t i = 0; i < GetPersonCount(); ++i) nHighest = std::max(nHighest, GetPerson(i)->nTeamNumber);
  // Once the highest number is 0xFFFF, no number is left, so the result is -1.
  if (!XC_ASSERT(nHighest < kMaxTeamNumber)) return -1;
  return nHighest + 1;
}

XC_DataPerson* XC_DataPersonTeam::CopyPersonIn(const XC_DataPerson& Source, int32_t nTeamNumber) {
  if (!XC_ASSERT(IsTeamNumber(nTeamNumber))) return nullptr;
  XC_DataPerson* pPerson = FindPersonUseID(nTeamNumber);
  if (!pPerson) {
    // A new person is added first, and the assignment below then fills it.
    pPerson = static_cast<XC_DataPerson*>(CreateData());
    AddData(pPerson);
  }
  *pPerson = Source;
  // The assignment copies the source's team ID and number too, so both are restamped after it.
  pPerson->m_nTeamID = m_nTeamID;
  pPerson->nTeamNumber = nTeamNumber;
  return pPerson;
}

HRESULT XC_DataPersonTeam::CreatePerson(const XC_DataPerson* pSourceDataPerson, int32_t nTeamNumber,
                                        XC_DataPerson** ppNewDataPerson) {
  // Cleared first, so the caller sees null on every failure path.
  if (ppNewDataPerson) *ppNewDataPerson = nullptr;
  if (!pSourceDataPerson) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  // Any negative number asks for the next free one.
  if (nTeamNumber < 0) nTeamNumber = GetNewTeamNumber();
  if (nTeamNumber < 0) return E_FAIL;  // reported by GetNewTeamNumber
  XC_DataPerson* pPerson = CopyPersonIn(*pSourceDataPerson, nTeamNumber);
  if (!pPerson) return E_FAIL;
  if (ppNewDataPerson) *ppNewDataPerson = pPerson;
  return S_OK;
}

HRESULT XC_DataPersonTeam::CopyFrom(const XC_DataPersonTeam* pTeam) {
  if (!XC_ASSERT(pTeam)) return E_FAIL;
  // Counted first: a team copied into itself doubles once.
  const int32_t nCount = pTeam->GetPersonCount();
  for (int32_t i = 0; i < nCount; ++i) {
    XC_DataPerson* pPerson = static_cast<XC_DataPerson*>(CreateData());
    *pPerson = *pTeam->GetPerson(i);
    AddData(pPerson);
  }
  return S_OK;
}
