/*
 * The missions' global pointer, null until the data manager sets it.
 */
#include "Code/Data/XC_DataMissionManager.h"

XC_DataMissionManager* g_pDataMissionManager = nullptr;
