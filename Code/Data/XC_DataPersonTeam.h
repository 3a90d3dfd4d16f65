// One team of persons: a table of person records keyed by team number, with the team's ID.
#pragma once

#include <cstdint>

#include "Code/Data/XC_DataPerson.h"
#include "Code/Data/XC_DataTable.h"
#include "Platform/Win32/Windows.h"

class XC_DataPersonTeam : public XC_DataTable {
public:
  // Numbers from here up are handed out to persons made during play.
  static constexpr int32_t kFirstNewNumber = 1000;
  // A team number fills the low 16 bits of a person ID.
  static constexpr int32_t kMaxTeamNumber = 0xFFFF;

  // nEnemyIndex: 1 to 3 for the enemy teams, 0 for the others.
  XC_DataPersonTeam(int32_t nTeamID, int32_t nEnemyIndex) : m_nTeamID(nTeamID), m_nEnemyIndex(nEnemyIndex) {}

  // A new person carrying the team's ID.
  XC_DataBase* CreateData() override;
  // Rows whose numbers cannot form a person ID are reported and kept.
  HRESULT LoadTable(CExcelTable* pExcelTable) override;

  int32_t GetTeamID() const { return m_nTeamID; }
  int32_t GetEnemyIndex() const { return m_nEnemyIndex; }
  int32_t GetPersonCount() const { return GetDataCount(); }
  // Null, with a report, outside the rows.
  XC_DataPerson* GetPerson(int32_t nIndex) const { return static_cast<XC_DataPerson*>(GetData(nIndex)); }
  // Null, without a report, when no person has the number.
  XC_DataPerson* FindPersonUseID(int32_t nTeamNumber) {
    return static_cast<XC_DataPerson*>(FindDataUseID(nTeamNumber));
  }

  // The person with the next higher number, or the lowest after the highest; a null pPerson gives
  // the lowest.  False, with null, on an empty team.
  BOOL GetNextPerson(const XC_DataPerson* pPerson, XC_DataPerson** ppNext) const;
  // The same downwards: the next lower number, or the highest after the lowest; a null pPerson
  // gives the highest.
  BOOL GetPrevPerson(const XC_DataPerson* pPerson, XC_DataPerson** ppPrev) const;

  // The highest level of those still in the team; at least 1.
  int32_t GetTopLevel() const;
  // The average level of the fixed members (numbers below 1000) still in the team; 1 without any.
  int32_t GetAverageLevel() const;

  // One above the highest number, at least 1000; -1, with a report, when that would leave the low
  // 16 bits.
  int32_t GetNewTeamNumber() const;
  // A copy of the source under nTeamNumber (a negative number asks for a new one), replacing a
  // person that has the number; ppNewDataPerson (may be null) receives it.
  HRESULT CreatePerson(const XC_DataPerson* pSourceDataPerson, int32_t nTeamNumber, XC_DataPerson** ppNewDataPerson);
  // The person with nTeamNumber becomes a copy of Source stamped with this team's ID and that
  // number; made and added when missing.  Null, with a report, for a number outside 0..0xFFFF.
  XC_DataPerson* CopyPersonIn(const XC_DataPerson& Source, int32_t nTeamNumber);
  // Appends a copy of every person of another team, each keeping its team ID and number.
  HRESULT CopyFrom(const XC_DataPersonTeam* pTeam);

  static bool IsTeamNumber(int32_t nTeamNumber) { return nTeamNumber >= 0 && nTeamNumber <= kMaxTeamNumber; }

private:
  // nDirection 1: the lowest number above pPerson's, else the lowest of all; -1: the highest below,
  // else the highest of all.  A null pPerson stands for number -1.  Of equal numbers the earliest row.
  XC_DataPerson* StepFrom(const XC_DataPerson* pPerson, int32_t nDirection) const;

  const int32_t m_nTeamID;
  const int32_t m_nEnemyIndex;
};
