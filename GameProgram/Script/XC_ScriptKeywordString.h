// The built-in keywords whose value is a text.
#pragma once

#include "GameProgram/Script/XC_ScriptParameterAnalyzer.h"

class XC_ScriptKeywordString {
public:
  static void Register(XC_ScriptParameterAnalyzer::KeywordMap<XC_String>* pMap);
};
