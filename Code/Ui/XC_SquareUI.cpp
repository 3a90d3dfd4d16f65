#include "Code/Ui/XC_SquareUI.h"

XC_SquareUI* g_pSquareUI = nullptr;

HRESULT XC_SquareUI::Initiate(XC_ModuleManager* pModuleManager) { return SetModuleManager(pModuleManager); }

HRESULT XC_SquareUI::Finish() { return S_OK; }
