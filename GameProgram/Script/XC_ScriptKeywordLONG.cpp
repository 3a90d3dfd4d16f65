#include "GameProgram/Script/XC_ScriptKeywordLONG.h"

#include <climits>
#include <cmath>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Script/XC_ScriptKeywordOperands.h"
#include "GameProgram/Script/XC_ScriptLiteral.h"

namespace {

using Operands = XC_ScriptKeywordOperands;
using Analyzer = XC_ScriptParameterAnalyzer;

// 32-bit arithmetic that wraps.
LONG Wrap(uint32_t dwValue) { return static_cast<LONG>(dwValue); }
uint32_t Bits(LONG lValue) { return static_cast<uint32_t>(lValue); }

HRESULT FromString(Analyzer* p, XC_Strtok* t, LONG* pResult) {
  XC_String strText;
  if (!Operands::ReadAll(p, t, Operands::KR_Quiet, &strText)) return E_FAIL;
  return XC_ScriptLiteral::ParseLONG(strText.c_str(), pResult) ? S_OK : E_FAIL;
}

HRESULT Literal(Analyzer*, XC_Strtok* t, LONG* pResult) { return XC_ScriptLiteral::ReadLONG(t, pResult); }

HRESULT FromFloat(Analyzer* p, XC_Strtok* t, LONG* pResult) {
  return Operands::Unary<float>(p, t, pResult, Operands::KR_Quiet, &XC_ScriptKeywordLONG::Truncate);
}

HRESULT FromDword(Analyzer* p, XC_Strtok* t, LONG* pResult) {
  return Operands::Unary<DWORD>(p, t, pResult, Operands::KR_Quiet, [](DWORD a) { return static_cast<LONG>(a); });
}

HRESULT Parameter(Analyzer* p, XC_Strtok* t, LONG* pResult) {
  return Operands::Parameter(p, t, pResult, SVT_LONG, [p](const char* szName) { return p->GetParameterLONG(szName, 0); });
}

HRESULT Random(Analyzer* p, XC_Strtok* t, LONG* pResult) {
  return Operands::Binary<LONG>(p, t, pResult, Operands::KR_Quiet, &Com_RandInt);
}

HRESULT Add(Analyzer* p, XC_Strtok* t, LONG* pResult) {
  return Operands::Binary<LONG>(p, t, pResult, Operands::KR_Quiet, [](LONG a, LONG b) { return Wrap(Bits(a) + Bits(b)); });
}

HRESULT Sub(Analyzer* p, XC_Strtok* t, LONG* pResult) {
  return Operands::Binary<LONG>(p, t, pResult, Operands::KR_Quiet, [](LONG a, LONG b) { return Wrap(Bits(a) - Bits(b)); });
}

HRESULT Mul(Analyzer* p, XC_Strtok* t, LONG* pResult) {
  return Operands::Binary<LONG>(p, t, pResult, Operands::KR_Quiet, [](LONG a, LONG b) { return Wrap(Bits(a) * Bits(b)); });
}

// A zero divisor, and the one quotient that does not fit in 32 bits, fail the keyword.
HRESULT Div(Analyzer* p, XC_Strtok* t, LONG* pResult) {
  LONG a = 0;
  LONG b = 0;
  if (!Operands::ReadAll(p, t, Operands::KR_Quiet, &a, &b)) return E_FAIL;
  if (b == 0 || (a == INT_MIN && b == -1)) {
    XC_REPORT(Com_FormatString("#div Error , %d / %d", a, b));
    return E_FAIL;
  }
  *pResult = a / b;
  return S_OK;
}

HRESULT Max(Analyzer* p, XC_Strtok* t, LONG* pResult) {
  return Operands::Binary<LONG>(p, t, pResult, Operands::KR_Quiet, [](LONG a, LONG b) { return a < b ? b : a; });
}

HRESULT Min(Analyzer* p, XC_Strtok* t, LONG* pResult) {
  return Operands::Binary<LONG>(p, t, pResult, Operands::KR_Quiet, [](LONG a, LONG b) { return a > b ? b : a; });
}

}  // namespace

LONG XC_ScriptKeywordLONG::Truncate(float fValue) {
  if (std::isnan(fValue)) return 0;
  if (fValue <= static_cast<float>(INT_MIN)) return INT_MIN;
  if (fValue >= 2147483648.0f) return INT_MAX;
  return static_cast<LONG>(fValue);
}

void XC_ScriptKeywordLONG::Register(XC_ScriptParameterAnalyzer::KeywordMap<LONG>* pMap) {
  XC_ScriptParameterAnalyzer::KeywordMap<LONG>& map = *pMap;
  map["#String"] = &FromString;
  map["#LONG"] = &Literal;
  map["#FLOAT"] = &FromFloat;
  map["#DWORD"] = &FromDword;
  map["#Parameter"] = &Parameter;
  map["#Random"] = &Random;
  map["#add"] = &Add;
  map["#sub"] = &Sub;
  map["#mul"] = &Mul;
  map["#div"] = &Div;
  map["#max"] = &Max;
  map["#min"] = &Min;
}
