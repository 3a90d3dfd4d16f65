// The floor tables of one computer decision, handed by the computer turn controller to the AI
// objects it asks; valid only during that decision and owned by the controller.
#pragma once

#include "Platform/Win32/Windows.h"

struct XS_TableResource {
  LONG* plTableMoveScope = nullptr;
  LONG* plTableAllMoveScope = nullptr;
  LONG* plTableAllPerson = nullptr;
  LONG* plTableAlliedForces = nullptr;
  LONG* plTableHostileForces = nullptr;
  LONG* plTableEnemyDistance = nullptr;
  LONG* plTableAlliedStrength = nullptr;
  LONG* plTableHostileStrength = nullptr;
};
