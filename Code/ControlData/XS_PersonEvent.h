// What one round, attack, defence or wait did to a unit, for the battle scene to show and script.
#pragma once

#include <cstdint>

struct XS_PersonEvent {
  int32_t bStateChanged = 0;  // at least one battle state ended
  int32_t bHPRestored = 0;    // HP regeneration ran
  int32_t bSPRestored = 0;    // SP regeneration ran
  int32_t nHP = 0;            // HP actually gained; negative for a loss
  int32_t nSP = 0;            // SP actually gained
  int32_t bDied = 0;          // the unit died in this event
  int32_t bGone = 0;          // a summoned unit expired, or a dead body's time ran out
};
