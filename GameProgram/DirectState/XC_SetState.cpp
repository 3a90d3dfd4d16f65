/*
 * Gives every block item one route to the shared device, reporting when none exists.
 */
#include "GameProgram/DirectState/XC_SetState.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"

IDirect3DDevice9* XC_SetState::GetDevice() {
  if (!XC_ASSERT(g_pVar && g_pVar->g_pD3DDevice)) return nullptr;
  return g_pVar->g_pD3DDevice;
}
