#include "Code/XC_GameProcedure.h"

HRESULT XC_GameProcedure::Enable() { return PushModule(); }
