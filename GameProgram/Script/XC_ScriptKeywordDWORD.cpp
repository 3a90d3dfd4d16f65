/*
 * Fills the DWORD keyword map. XC_ScriptKeywordNumber<DWORD> adds its keywords first, then come
 * conversions from the other types, a parameter read and a colour packer. Later assignments
 * replace any earlier entry with the same key.
 */
#include "GameProgram/Script/XC_ScriptKeywordDWORD.h"

#include "GameProgram/Script/XC_ScriptKeywordLONG.h"
#include "GameProgram/Script/XC_ScriptKeywordNumber.h"
#include "GameProgram/Script/XC_ScriptKeywordOperands.h"
#include "GameProgram/Script/XC_ScriptLiteral.h"

namespace {

using Operands = XC_ScriptKeywordOperands;
using Analyzer = XC_ScriptParameterAnalyzer;

// A colour channel above 255 is held at 255 so it cannot spill into the next byte.
DWORD Channel(DWORD dwValue) { return dwValue > 255 ? 255 : dwValue; }

HRESULT DwordFromLong(Analyzer* p, XC_Strtok* t, DWORD* pResult) {
  // Keeps the bits: -1 gives 4294967295.
  return Operands::Unary<LONG>(p, t, pResult, Operands::KR_Quiet, [](LONG a) { return static_cast<DWORD>(a); });
}

HRESULT DwordLiteral(Analyzer*, XC_Strtok* t, DWORD* pResult) { return XC_ScriptLiteral::ReadDWORD(t, pResult); }

// The signed conversion: a negative value gives its two's-complement bits.
HRESULT DwordFromFloat(Analyzer* p, XC_Strtok* t, DWORD* pResult) {
  // -1.5 truncates to -1 and so gives 0xFFFFFFFF.
  return Operands::Unary<float>(p, t, pResult, Operands::KR_Quiet,
                                [](float a) { return static_cast<DWORD>(XC_ScriptKeywordLONG::Truncate(a)); });
}

HRESULT DwordParameter(Analyzer* p, XC_Strtok* t, DWORD* pResult) {
  return Operands::Parameter(p, t, pResult, SVT_DWORD, [p](const char* szName) { return p->GetParameterDWORD(szName, 0); });
}

HRESULT RGBA(Analyzer* p, XC_Strtok* t, DWORD* pResult) {
  DWORD r = 0;
  DWORD g = 0;
  DWORD b = 0;
  DWORD a = 0;
  if (!Operands::ReadAll(p, t, Operands::KR_Quiet, &r, &g, &b, &a)) return E_FAIL;
  *pResult = (Channel(a) << 24) | (Channel(r) << 16) | (Channel(g) << 8) | Channel(b);
  return S_OK;
}

}  // namespace

void XC_ScriptKeywordDWORD::Register(XC_ScriptParameterAnalyzer::KeywordMap<DWORD>* pMap) {
  XC_ScriptKeywordNumber<DWORD>::Register(pMap);
  XC_ScriptParameterAnalyzer::KeywordMap<DWORD>& map = *pMap;
  map["#LONG"] = &DwordFromLong;
  map["#DWORD"] = &DwordLiteral;
  map["#FLOAT"] = &DwordFromFloat;
  map["#Parameter"] = &DwordParameter;
  map["#RGBA"] = &RGBA;
}
