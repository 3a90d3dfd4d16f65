/*
 * Defines the global square manager pointer, null until the data manager sets it.
 */
#include "Code/Data/XC_DataSquareManager.h"

XC_DataSquareManager* g_pDataSquareManager = nullptr;
