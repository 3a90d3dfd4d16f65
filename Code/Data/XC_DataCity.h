// The town of the city screen and its sites, the record and file "city.csv".
#pragma once

#include <cstdint>

#include "Code/Data/XC_DataScreenRecord.h"
#include "Code/Data/XC_DataSite.h"
#include "Code/Data/XC_DataTableDerived.h"

class XC_DataCity : public XC_DataScreenRecord {
public:
  XC_DataCity();

  int32_t GetSiteCount() const { return m_DataTableSite.GetDataCount(); }
  // Null, with a report, outside the rows.
  XC_DataSite* GetSite(int32_t nIndex) const { return m_DataTableSite.GetDataT(nIndex); }
  // A missing ID is reported and gives the first site.
  XC_DataSite* GetSiteUseID(int32_t nID) { return m_DataTableSite.GetDataUseIDT(nID); }

  EasyString strSceneFile;
  EasyString strMusicFile;
  // The exit control shows only when the town can be left.
  BOOL bCanExit = 0;

private:
  XC_DataTableDerived<XC_DataSite> m_DataTableSite;
};

// The town of the running game; set by the data manager when it starts.
extern XC_DataCity* g_pDataCity;
