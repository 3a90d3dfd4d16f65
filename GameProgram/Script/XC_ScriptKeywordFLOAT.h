// The built-in keywords whose value is a 32-bit float (angles in radians).
#pragma once

#include "GameProgram/Script/XC_ScriptParameterAnalyzer.h"

class XC_ScriptKeywordFLOAT {
public:
  static void Register(XC_ScriptParameterAnalyzer::KeywordMap<float>* pMap);
  // The pitch of a direction: -arcsine of its y, normalised.
  static float Pitch(const D3DXVECTOR3& vDirection);
  // The yaw of a direction, in (-pi/2, 3pi/2); straight up or down gives 0.
  static float Yaw(const D3DXVECTOR3& vDirection);
  // Limits an arcsine's argument to [-1, 1].
  static float Clamp(float fValue);
};
