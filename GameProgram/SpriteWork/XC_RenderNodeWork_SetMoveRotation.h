// Turns a node to face the way it moves while the work watches it; the node gets back its own
// rotation and rotation inheritance at the end.  Moving the node is left to other works or code.
#pragma once

#include "GameProgram/SpriteWork/XC_RenderNodeWorkBase.h"

class XC_RenderNodeWork_SetMoveRotation : public XC_RenderNodeWorkBase {
public:
  void BeginWork() override;
  void EndWork() override;
  DWORD UpdateWork(float fElapsedTime) override;

  D3DXVECTOR3 m_xyzLastPosition{0.0f, 0.0f, 0.0f};
  D3DXVECTOR3 m_xyzStartRotation{0.0f, 0.0f, 0.0f};
  BOOL m_bSavedInheritRotation = FALSE;

  // Climb x and heading y (from +z towards +x) of a unit direction; z is 0.
  static D3DXVECTOR3 GetFacingAngles(const D3DXVECTOR3& vDirection);
};
