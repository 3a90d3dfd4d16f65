/*
 * Defines the single process-wide bag that g_pVar points at. It is built at static start-up with
 * only the identity matrix filled in.
 */
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"

XC_GlobalVariable::XC_GlobalVariable()
    : g_hWnd(nullptr), g_pD3DDevice(nullptr), g_D3DCaps{}, g_BackBufferDesc{}, g_matRotation{}, g_matScaling{},
      g_szGamePath(nullptr),
      g_fElapsedTime(0.0f) {
  D3DXMatrixIdentity(&g_matIdentity);
}

namespace {

XC_GlobalVariable g_GlobalVariable;

}  // namespace

XC_GlobalVariable* g_pVar = &g_GlobalVariable;
