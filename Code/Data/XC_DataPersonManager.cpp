/*
 * Routes person lookups, deletions and copies to one of six team tables, chosen by a team ID or by
 * the high 16 bits of a person ID. It also loads and saves the two files: the static file holds
 * the static team, and the player file holds the other five. Copies go through CopyPerson, which
 * finds both teams and the source before the destination team overwrites or creates the target.
 * CopyDataPersonEX then levels the copy up and places it. Lookups that fail are reported.
 */
#include "Code/Data/XC_DataPersonManager.h"

#include "GameProgram/Common/XC_ErrorReport.h"

XC_DataPersonManager* g_pDataPersonManager = nullptr;

XC_DataPersonManager::XC_DataPersonManager() {
  // The static file carries only the static team; the player file carries the other five, added in
  // this order.
  m_DataExcelStatic.AddTable(&m_TeamStatic);
  for (XC_DataPersonTeam* pTeam : {&m_TeamPlayer, &m_TeamAlly, &m_TeamEnemy1, &m_TeamEnemy2, &m_TeamEnemy3})
    m_DataExcelPlayer.AddTable(pTeam);
}

HRESULT XC_DataPersonManager::LoadDateStatic(BYTE* pBuffer, DWORD dwSize) {
  return m_DataExcelStatic.LoadExcel(pBuffer, dwSize);
}

HRESULT XC_DataPersonManager::LoadDatePlayer(BYTE* pBuffer, DWORD dwSize) {
  return m_DataExcelPlayer.LoadExcel(pBuffer, dwSize);
}

HRESULT XC_DataPersonManager::SaveDatePlayer(BYTE** ppBuffer, DWORD* pdwSize) {
  return m_DataExcelPlayer.SaveExcel(ppBuffer, pdwSize);
}

XC_DataPersonTeam* XC_DataPersonManager::GetTeam(int32_t nTeamID) {
  switch (nTeamID) {
    case Team_Static: return &m_TeamStatic;
    case Team_Player: return &m_TeamPlayer;
    case Team_Ally: return &m_TeamAlly;
    case Team_Enemy1: return &m_TeamEnemy1;
    case Team_Enemy2: return &m_TeamEnemy2;
    case Team_Enemy3: return &m_TeamEnemy3;
    default:
      // Any other ID gives null; callers check for it before use.
      XC_REPORT(nullptr);
      return nullptr;
  }
}

XC_DataPerson* XC_DataPersonManager::GetDataPerson(int32_t nTeamID, int32_t nTeamNumber) {
  XC_DataPersonTeam* pTeam = GetTeam(nTeamID);
  if (!pTeam) {
    // GetTeam has already reported, so a bad team ID is reported twice.
    XC_REPORT(nullptr);
    return nullptr;
  }
  XC_DataPerson* pPerson = pTeam->FindPersonUseID(nTeamNumber);
  // A missing number is reported here, since FindPersonUseID itself stays silent.
  if (!pPerson) XC_REPORT(nullptr);
  return pPerson;
}

XC_DataPerson* XC_DataPersonManager::GetDataPersonUseID(int32_t nPersonID) {
  // For example, ID 0x00020007 splits into team ID 0x00020000 and number 7; which team that is
  // depends on the Team_ constants.
  return GetDataPerson(TeamIDOf(nPersonID), TeamNumberOf(nPersonID));
}

HRESULT XC_DataPersonManager::DelPerson(int32_t nTeamID, int32_t nTeamNumber) {
  XC_DataPersonTeam* pTeam = GetTeam(nTeamID);
  // An unknown team gives E_FAIL, reported only by GetTeam.
  return pTeam ? pTeam->DelDataUseID(nTeamNumber) : E_FAIL;
}

HRESULT XC_DataPersonManager::DelPerson(int32_t nPersonID) {
  return DelPerson(TeamIDOf(nPersonID), TeamNumberOf(nPersonID));
}

XC_DataPerson* XC_DataPersonManager::CopyPerson(int32_t nSrcTeamID, int32_t nSrcTeamNumber, int32_t nDstTeamID,
                                                int32_t nDstTeamNumber) {
  // Both teams are resolved before either is checked, so two bad IDs give two GetTeam reports plus
  // this one.
  XC_DataPersonTeam* pSrcTeam = GetTeam(nSrcTeamID);
  XC_DataPersonTeam* pDstTeam = GetTeam(nDstTeamID);
  if (!pSrcTeam || !pDstTeam) {
    XC_REPORT(nullptr);
    return nullptr;
  }
  const XC_DataPerson* pSource = pSrcTeam->FindPersonUseID(nSrcTeamNumber);
  if (!pSource) {
    XC_REPORT(nullptr);
    return nullptr;
  }
  // The destination team stamps its own ID and the new number on the copy, replacing a person with
  // that number or adding one.
  return pDstTeam->CopyPersonIn(*pSource, nDstTeamNumber);
}

HRESULT XC_DataPersonManager::CopyDataPerson(int32_t nSrcTeamID, int32_t nSrcTeamNumber, int32_t nDstTeamID,
                                             int32_t nDstTeamNumber) {
  return CopyPerson(nSrcTeamID, nSrcTeamNumber, nDstTeamID, nDstTeamNumber) ? S_OK : E_FAIL;
}

HRESULT XC_DataPersonManager::CopyDataPersonEX(int32_t nSrcTeamID, int32_t nSrcTeamNumber, int32_t nDstTeamID,
                                               int32_t nDstTeamNumber, int32_t nLevel, BOOL bAutoPowerUp,
                                               int32_t nFloorID, int32_t nDirection) {
  XC_DataPerson* pDestination = CopyPerson(nSrcTeamID, nSrcTeamNumber, nDstTeamID, nDstTeamNumber);
  if (!pDestination) return E_FAIL;
  // The result of LevelUp is ignored, and it never lowers a level, so an nLevel below the copied
  // level leaves it as it was.
  pDestination->LevelUp(nLevel, bAutoPowerUp);
  // The floor and facing replace those copied from the source.
  pDestination->nFloorID = nFloorID;
  pDestination->nDirection = nDirection;
  return S_OK;
}
