/*
 * Builds one digest line from the current camera data and from every registered unit's ID and
 * world position. Each coordinate is printed with %a, so two runs are compared on exact binary
 * values rather than on rounded decimals.
 */
#include "tests/Code/FreePlay/BattleDigest.h"

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/Com_Function.h"

namespace FreePlay {

namespace {

// Exact: a float's bits in hexadecimal.
std::string Exact(const D3DXVECTOR3& v) {
  // %a prints the widened double exactly in hexadecimal, for example 1.5 as 0x1.8p+0, and the
  // widening from float loses nothing.
  return Com_FormatString(" %a %a %a", static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z));
}

}  // namespace

std::string BattleDigest() {
  if (!g_pPersonManager || !g_pWorldCameraMan) return "";
  const XS_CameraData* pCamera = g_pWorldCameraMan->GetCurrentCameraData();
  std::string strLine = " eye" + Exact(pCamera->vEye) + " at" + Exact(pCamera->vLookAt);
  for (XC_GamePerson* pUnit = nullptr; g_pPersonManager->GetNextPerson(pUnit, &pUnit);)
    strLine += Com_FormatString(" %d", static_cast<int>(pUnit->GetPersonID())) + Exact(*pUnit->GetWorldPositionPtr());
  return strLine;
}

}  // namespace FreePlay
