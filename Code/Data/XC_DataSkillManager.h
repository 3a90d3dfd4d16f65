// The skills of "skill.csv": one table, looked up by skill ID.
#pragma once

#include <cstdint>

#include "Code/Data/XC_DataExcel.h"
#include "Code/Data/XC_DataSkill.h"
#include "Code/Data/XC_DataTableDerived.h"

class XC_DataSkillManager : public XC_DataExcel {
 public:
  XC_DataSkillManager();

  // A missing ID is reported and gives the first skill of the file (null only for an empty table).
  XC_DataSkill* GetSkillUseID(int32_t nDataID) { return m_SkillTable.GetDataUseIDT(nDataID); }
  XC_DataTableDerived<XC_DataSkill>& GetSkillTable() { return m_SkillTable; }

 private:
  XC_DataTableDerived<XC_DataSkill> m_SkillTable;
};

// The skills of the running game; set by the data manager when it starts.
extern XC_DataSkillManager* g_pDataSkillManager;
