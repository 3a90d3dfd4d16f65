// The built-in keywords whose value is a signed 32-bit integer.
#pragma once

#include "GameProgram/Script/XC_ScriptParameterAnalyzer.h"

class XC_ScriptKeywordLONG {
public:
  static void Register(XC_ScriptParameterAnalyzer::KeywordMap<LONG>* pMap);
  // Toward zero; values beyond 32 bits give the nearest end, not-a-number 0.
  static LONG Truncate(float fValue);
};
