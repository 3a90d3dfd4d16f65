// The built-in keywords whose value is a flag, 1 or 0: logic and comparisons.
#pragma once

#include "GameProgram/Script/XC_ScriptParameterAnalyzer.h"

class XC_ScriptKeywordBOOL {
public:
  static void Register(XC_ScriptParameterAnalyzer::KeywordMap<BOOL>* pMap);
};
