// The keywords that ask about the objects and the camera of the script being analysed: a person's
// facing, a node's world transform and the world point under a screen point.  Only a command
// object has a current script, so only it registers them.
#pragma once

#include "GameProgram/Script/XC_ScriptParameterAnalyzer.h"

class XC_ScriptNodeKeyword {
public:
  static void Register(XC_ScriptParameterAnalyzer::KeywordMap<LONG>* pLONGMap,
                       XC_ScriptParameterAnalyzer::KeywordMap<D3DXVECTOR3>* pXYZMap);

  static HRESULT PersonAbsoluteDirection(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok, LONG* pResult);
  // 99 for a person never yet tested for drawing.
  static HRESULT PersonRelativeDirection(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok, LONG* pResult);
  // name, kind: "Position", "Rotation" or "Scale" of the node in the world.
  static HRESULT RenderNode(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok, D3DXVECTOR3* pResult);
  static HRESULT GetPosition(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok, D3DXVECTOR3* pResult);
  // Three angles in radians.
  static HRESULT GetRotation(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok, D3DXVECTOR3* pResult);
  static HRESULT GetScale(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok, D3DXVECTOR3* pResult);
  // x, y on the 800 x 600 screen and a reference point: the point on the line of sight through
  // (x, y) as far from the camera's eye as the reference point is.
  static HRESULT ScreenToWorld(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok, D3DXVECTOR3* pResult);
};
