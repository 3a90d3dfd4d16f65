/*
 * Storage for the shared settings pointer, which stays null until something assigns it.
 */
#include "Code/Data/XS_SystemData.h"

XS_SystemData* g_pSystemData = nullptr;
