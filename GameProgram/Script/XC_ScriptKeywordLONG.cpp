/*
 * Fills the LONG keyword map after the keywords that XC_ScriptKeywordNumber<LONG> adds. It also
 * supplies Truncate, the float-to-integer conversion that the DWORD map uses as well.
 */
#include "GameProgram/Script/XC_ScriptKeywordLONG.h"

#include <climits>
#include <cmath>

#include "GameProgram/Script/XC_ScriptKeywordNumber.h"
#include "GameProgram/Script/XC_ScriptKeywordOperands.h"
#include "GameProgram/Script/XC_ScriptLiteral.h"

namespace {

using Operands = XC_ScriptKeywordOperands;
using Analyzer = XC_ScriptParameterAnalyzer;

HRESULT LongLiteral(Analyzer*, XC_Strtok* t, LONG* pResult) { return XC_ScriptLiteral::ReadLONG(t, pResult); }

HRESULT LongFromFloat(Analyzer* p, XC_Strtok* t, LONG* pResult) {
  return Operands::Unary<float>(p, t, pResult, Operands::KR_Quiet, &XC_ScriptKeywordLONG::Truncate);
}

HRESULT LongFromDword(Analyzer* p, XC_Strtok* t, LONG* pResult) {
  // Values above 2147483647 wrap: 4294967295 gives -1.
  return Operands::Unary<DWORD>(p, t, pResult, Operands::KR_Quiet, [](DWORD a) { return static_cast<LONG>(a); });
}

HRESULT LongParameter(Analyzer* p, XC_Strtok* t, LONG* pResult) {
  return Operands::Parameter(p, t, pResult, SVT_LONG, [p](const char* szName) { return p->GetParameterLONG(szName, 0); });
}

}  // namespace

LONG XC_ScriptKeywordLONG::Truncate(float fValue) {
  if (std::isnan(fValue)) return 0;
  if (fValue <= static_cast<float>(INT_MIN)) return INT_MIN;
  // INT_MAX has no exact float and rounds up to 2147483648, so that value is the bound; anything
  // at or past it would overflow the cast.
  if (fValue >= 2147483648.0f) return INT_MAX;
  // Rounds toward zero: 3.7 gives 3 and -3.7 gives -3.
  return static_cast<LONG>(fValue);
}

void XC_ScriptKeywordLONG::Register(XC_ScriptParameterAnalyzer::KeywordMap<LONG>* pMap) {
  XC_ScriptKeywordNumber<LONG>::Register(pMap);
  XC_ScriptParameterAnalyzer::KeywordMap<LONG>& map = *pMap;
  map["#LONG"] = &LongLiteral;
  map["#FLOAT"] = &LongFromFloat;
  map["#DWORD"] = &LongFromDword;
  map["#Parameter"] = &LongParameter;
}
