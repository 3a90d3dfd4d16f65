// The missions of "mission.csv": one table, looked up by mission ID.
#pragma once

#include <cstdint>

#include "Code/Data/XC_DataExcel.h"
#include "Code/Data/XC_DataMission.h"
#include "Code/Data/XC_DataTableDerived.h"

class XC_DataMissionManager : public XC_DataExcel {
public:
  XC_DataMissionManager() { AddTable(&m_MissionTable); }

  // A missing ID is reported and gives the first mission (null only for an empty table).
  XC_DataMission* GetMissionUseID(int32_t nID) { return m_MissionTable.GetDataUseIDT(nID); }

private:
  XC_DataTableDerived<XC_DataMission> m_MissionTable;
};

// The static missions; set by the data manager when it starts.
extern XC_DataMissionManager* g_pDataMissionManager;
