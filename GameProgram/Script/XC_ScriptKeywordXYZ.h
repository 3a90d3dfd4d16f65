// The built-in keywords whose value is a vector of three floats.
#pragma once

#include "GameProgram/Script/XC_ScriptParameterAnalyzer.h"

class XC_ScriptKeywordXYZ {
public:
  static void Register(XC_ScriptParameterAnalyzer::KeywordMap<D3DXVECTOR3>* pMap);
  // Three FLOAT expressions x, y, z, each stored as soon as it is read (also the vector literal).
  static HRESULT ReadComponents(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok, D3DXVECTOR3* pResult);
};
