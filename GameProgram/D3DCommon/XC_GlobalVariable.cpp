// temp: stand-in for the global variable bag until it lands.
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"

XC_GlobalVariable::XC_GlobalVariable() { D3DXMatrixIdentity(&g_matIdentity); }

namespace {
XC_GlobalVariable g_Var;
}
XC_GlobalVariable* g_pVar = &g_Var;
