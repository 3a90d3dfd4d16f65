// The six teams of the game and the two files they are kept in: the static template persons
// (staticperson.csv, one table) and the player's five teams (person.csv).
#pragma once

#include <cstdint>

#include "Code/Data/XC_DataExcel.h"
#include "Code/Data/XC_DataPerson.h"
#include "Code/Data/XC_DataPersonTeam.h"
#include "Platform/Win32/Windows.h"

class XC_DataPersonManager {
public:
  XC_DataPersonManager();
  XC_DataPersonManager(const XC_DataPersonManager&) = delete;
  XC_DataPersonManager& operator=(const XC_DataPersonManager&) = delete;
  virtual ~XC_DataPersonManager() = default;

  // The buffers are taken over.
  HRESULT LoadDateStatic(BYTE* pBuffer, DWORD dwSize);
  HRESULT LoadDatePlayer(BYTE* pBuffer, DWORD dwSize);
  // The new buffer belongs to the caller (delete[]).
  HRESULT SaveDatePlayer(BYTE** ppBuffer, DWORD* pdwSize);

  // Null, with a report, for anything but the six team IDs.
  XC_DataPersonTeam* GetTeam(int32_t nTeamID);
  // Null, with a report, for an unknown team or a missing number.
  XC_DataPerson* GetDataPerson(int32_t nTeamID, int32_t nTeamNumber);
  XC_DataPerson* GetDataPersonUseID(int32_t nPersonID);

  HRESULT DelPerson(int32_t nTeamID, int32_t nTeamNumber);
  HRESULT DelPerson(int32_t nPersonID);
  // The destination person becomes a copy of the source under the destination's team and number;
  // made when missing.
  HRESULT CopyDataPerson(int32_t nSrcTeamID, int32_t nSrcTeamNumber, int32_t nDstTeamID, int32_t nDstTeamNumber);
  // The same, then raised to nLevel and placed on a cell with a facing.
  HRESULT CopyDataPersonEX(int32_t nSrcTeamID, int32_t nSrcTeamNumber, int32_t nDstTeamID, int32_t nDstTeamNumber,
                           int32_t nLevel, BOOL bAutoPowerUp, int32_t nFloorID, int32_t nDirection);

  static int32_t TeamIDOf(int32_t nPersonID) {
    return static_cast<int32_t>(static_cast<uint32_t>(nPersonID) & 0xFFFF0000u);
  }
  static int32_t TeamNumberOf(int32_t nPersonID) { return nPersonID & 0xFFFF; }

private:
  XC_DataPerson* CopyPerson(int32_t nSrcTeamID, int32_t nSrcTeamNumber, int32_t nDstTeamID, int32_t nDstTeamNumber);

  XC_DataPersonTeam m_TeamStatic{Team_Static, 0};
  XC_DataPersonTeam m_TeamPlayer{Team_Player, 0};
  XC_DataPersonTeam m_TeamAlly{Team_Ally, 0};
  XC_DataPersonTeam m_TeamEnemy1{Team_Enemy1, 1};
  XC_DataPersonTeam m_TeamEnemy2{Team_Enemy2, 2};
  XC_DataPersonTeam m_TeamEnemy3{Team_Enemy3, 3};
  XC_DataExcel m_DataExcelStatic;
  XC_DataExcel m_DataExcelPlayer;
};

// Set by the data manager while it runs.
extern XC_DataPersonManager* g_pDataPersonManager;
