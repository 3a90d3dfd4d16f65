/*
 * Provides the single floor-colour instance through g_pGameFloorColor.
 */
#include "Code/XC_GameFloorColor.h"

namespace {
XC_GameFloorColor g_GameFloorColor;
}  // namespace

XC_GameFloorColor* g_pGameFloorColor = &g_GameFloorColor;
