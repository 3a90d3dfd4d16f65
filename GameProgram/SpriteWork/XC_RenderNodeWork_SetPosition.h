// Moves a node by a displacement (or to a target position) over the work's time: straight or on an
// arc, at an even pace or from a begin speed to an end speed.  Each step applies only the part of the
// move not yet applied, so works on one node add up and moves made by other code stay.
#pragma once

#include "GameProgram/SpriteWork/XC_RenderNodeWorkBase.h"

enum : DWORD {
  MT_Straight = 0,
  MT_Arc = 1,
};

class XC_RenderNodeWork_SetPosition final : public XC_RenderNodeWorkBase {
public:
  // A target position becomes a displacement; a negative work time is worked out from the speeds.
  void BeginWork() override;
  DWORD UpdateWork(float fElapsedTime) override;

  BOOL m_bAbsPosition = FALSE;
  D3DXVECTOR3 m_xyzPosition{0.0f, 0.0f, 0.0f};
  DWORD m_dwMoveType = MT_Straight;
  float m_fMoveArg = 0.0f;
  float m_fSpeedBegin = 0.01f;
  float m_fSpeedEnd = 0.01f;
  float m_fSpeedChangePoint = 0.0f;
  BOOL m_bSpeedMode = FALSE;
  float m_fDistance = 0.0f;
  D3DXVECTOR3 m_xyzCurrent{0.0f, 0.0f, 0.0f};
  D3DXVECTOR3 m_xyzApplied{0.0f, 0.0f, 0.0f};

private:
  void BeginSpeedMode();
  // The share of the distance covered by now, in speed mode.
  float GetSpeedModeShare();
  // The offset due at share u, with the arc's rise.
  D3DXVECTOR3 GetOffset(float fShare);
  // Moves the node by what is due and not yet applied.
  void ApplyOffset(const D3DXVECTOR3& vPosition);
};
