/*
 * Finds the thing record that a warehouse row names, by kind and ID, through the global thing
 * manager.
 */
#include "Code/Data/XC_DataContainerBase.h"

#include "Code/Data/XC_DataThingManager.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_DataThing* XC_DataContainerBase::GetDataThing() const {
  if (!XC_ASSERT(g_pDataThingManager)) return nullptr;
  return g_pDataThingManager->GetThingUseID(m_nThingKind, nID);
}
