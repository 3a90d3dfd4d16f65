// The built-in keywords whose value is a 4x4 matrix (row vectors, as in D3DX).
#pragma once

#include "GameProgram/Script/XC_ScriptParameterAnalyzer.h"

class XC_ScriptKeywordMATRIX {
public:
  static void Register(XC_ScriptParameterAnalyzer::KeywordMap<D3DXMATRIX>* pMap);
};
