// The battle states of "state.csv": one table, looked up by state ID.
#pragma once

#include <cstdint>

#include "Code/Data/XC_DataExcel.h"
#include "Code/Data/XC_DataState.h"
#include "Code/Data/XC_DataTableDerived.h"

class XC_DataStateManager : public XC_DataExcel {
 public:
  XC_DataStateManager();

  // Takes the buffer over, as LoadExcel does.
  HRESULT LoadDateState(BYTE* pBuffer, DWORD dwSize) { return LoadExcel(pBuffer, dwSize); }
  // A missing ID is reported and gives the first state (null only for an empty table).
  XC_DataState* GetStateUseID(int32_t nStateID) { return m_StateTable.GetDataUseIDT(nStateID); }
  XC_DataTableDerived<XC_DataState>& GetStateTable() { return m_StateTable; }

 private:
  XC_DataTableDerived<XC_DataState> m_StateTable;
};

// The states of the running game; set by the data manager when it starts.
extern XC_DataStateManager* g_pDataStateManager;
