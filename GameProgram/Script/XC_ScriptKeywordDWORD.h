// The built-in keywords whose value is an unsigned 32-bit integer (colours included).
#pragma once

#include "GameProgram/Script/XC_ScriptParameterAnalyzer.h"

class XC_ScriptKeywordDWORD {
public:
  static void Register(XC_ScriptParameterAnalyzer::KeywordMap<DWORD>* pMap);
};
