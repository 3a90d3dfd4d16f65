// The squares and the people in them, the two tables of "Square.csv" in a player's record.
#pragma once

#include <cstdint>

#include "Code/Data/XC_DataExcel.h"
#include "Code/Data/XC_DataNPC.h"
#include "Code/Data/XC_DataSquare.h"
#include "Code/Data/XC_DataTableDerived.h"

class XC_DataSquareManager : public XC_DataExcel {
public:
  XC_DataSquareManager() {
    AddTable(&m_SquareTable);
    AddTable(&m_NPCTable);
  }

  // By row, not by ID; null, with a report, outside the rows.
  XC_DataSquare* GetSquare(int32_t nIndex) const { return m_SquareTable.GetDataT(nIndex); }
  int32_t GetNPCCount() const { return m_NPCTable.GetDataCount(); }
  XC_DataNPC* GetNPC(int32_t nIndex) const { return m_NPCTable.GetDataT(nIndex); }

private:
  XC_DataTableDerived<XC_DataSquare> m_SquareTable;
  XC_DataTableDerived<XC_DataNPC> m_NPCTable;
};

// The squares of the running game; set by the data manager when it starts.
extern XC_DataSquareManager* g_pDataSquareManager;
