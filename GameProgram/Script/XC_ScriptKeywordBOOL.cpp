/*
 * Fills the BOOL keyword map. Each handler reads its operands from the shared tokenizer through
 * the analyzer, which parses nested expressions, and writes TRUE or FALSE. Comparisons come from
 * one template per operand type plus a prefix that names the type: no prefix for LONG, "d" for
 * DWORD and "f" for float.
 */
#include "GameProgram/Script/XC_ScriptKeywordBOOL.h"

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Script/XC_ScriptKeywordOperands.h"
#include "GameProgram/Script/XC_ScriptLiteral.h"

namespace {

using Operands = XC_ScriptKeywordOperands;
using Analyzer = XC_ScriptParameterAnalyzer;

// Keeps every result exactly TRUE or FALSE, whatever the comparison returned.
BOOL Flag(bool bValue) { return bValue ? TRUE : FALSE; }

HRESULT BoolLiteral(Analyzer*, XC_Strtok* t, BOOL* pResult) { return XC_ScriptLiteral::ReadBOOL(t, pResult); }

HRESULT BoolParameter(Analyzer* p, XC_Strtok* t, BOOL* pResult) {
  return Operands::Parameter(p, t, pResult, SVT_BOOL, [p](const char* szName) { return p->GetParameterBOOL(szName, FALSE); });
}

HRESULT Not(Analyzer* p, XC_Strtok* t, BOOL* pResult) {
  BOOL a = FALSE;
  if (FAILED(p->AnalyzeBOOL(t, &a))) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  *pResult = Flag(a != 1);
  return S_OK;
}

// Both operands are always evaluated.
template <class Fn>
HRESULT Logic(Analyzer* p, XC_Strtok* t, BOOL* pResult, Fn fn) {
  BOOL a = FALSE;
  BOOL b = FALSE;
  // The second operand is parsed even when the first already settles the answer. Its tokens must
  // be consumed before the next keyword is read.
  if (FAILED(p->AnalyzeBOOL(t, &a)) || FAILED(p->AnalyzeBOOL(t, &b))) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  *pResult = Flag(fn(a != 0, b != 0));
  return S_OK;
}

HRESULT And(Analyzer* p, XC_Strtok* t, BOOL* pResult) { return Logic(p, t, pResult, [](bool a, bool b) { return a && b; }); }
HRESULT Or(Analyzer* p, XC_Strtok* t, BOOL* pResult) { return Logic(p, t, pResult, [](bool a, bool b) { return a || b; }); }

template <class T, class Fn>
HRESULT Compare(Analyzer* p, XC_Strtok* t, BOOL* pResult, Fn fn) {
  return Operands::Binary<T>(p, t, pResult, Operands::KR_Quiet, [fn](T a, T b) { return Flag(fn(a, b)); });
}

template <class T>
void RegisterOrder(XC_ScriptParameterAnalyzer::KeywordMap<BOOL>& map, const char* szPrefix) {
  const XC_String strPrefix(szPrefix);
  map[strPrefix + ">"] = [](Analyzer* p, XC_Strtok* t, BOOL* r) { return Compare<T>(p, t, r, [](T a, T b) { return a > b; }); };
  map[strPrefix + ">="] = [](Analyzer* p, XC_Strtok* t, BOOL* r) { return Compare<T>(p, t, r, [](T a, T b) { return a >= b; }); };
  map[strPrefix + "<"] = [](Analyzer* p, XC_Strtok* t, BOOL* r) { return Compare<T>(p, t, r, [](T a, T b) { return a < b; }); };
  map[strPrefix + "<="] = [](Analyzer* p, XC_Strtok* t, BOOL* r) { return Compare<T>(p, t, r, [](T a, T b) { return a <= b; }); };
}

// Integers compare exactly.
template <class T>
void RegisterEquality(XC_ScriptParameterAnalyzer::KeywordMap<BOOL>& map, const char* szPrefix) {
  const XC_String strPrefix(szPrefix);
  map[strPrefix + "=="] = [](Analyzer* p, XC_Strtok* t, BOOL* r) { return Compare<T>(p, t, r, [](T a, T b) { return a == b; }); };
  map[strPrefix + "!="] = [](Analyzer* p, XC_Strtok* t, BOOL* r) { return Compare<T>(p, t, r, [](T a, T b) { return a != b; }); };
}

// Floats are equal within the tolerance.
HRESULT FloatEqual(Analyzer* p, XC_Strtok* t, BOOL* pResult) {
  return Compare<float>(p, t, pResult, [](float a, float b) { return Com_FloatEqual(a, b, XD_ScriptFloatTolerance); });
}

HRESULT FloatNotEqual(Analyzer* p, XC_Strtok* t, BOOL* pResult) {
  return Compare<float>(p, t, pResult, [](float a, float b) { return !Com_FloatEqual(a, b, XD_ScriptFloatTolerance); });
}

}  // namespace

void XC_ScriptKeywordBOOL::Register(XC_ScriptParameterAnalyzer::KeywordMap<BOOL>* pMap) {
  XC_ScriptParameterAnalyzer::KeywordMap<BOOL>& map = *pMap;
  map["#BOOL"] = &BoolLiteral;
  map["#Parameter"] = &BoolParameter;
  map["!"] = &Not;
  map["&&"] = &And;
  map["||"] = &Or;
  // The LONG keys have no prefix, so ">" and "==" compare signed values.
  RegisterOrder<LONG>(map, "");
  RegisterEquality<LONG>(map, "");
  // DWORD order is unsigned: 4294967295 d> 1 is TRUE, while the same bits read as LONG give -1 >
  // 1, which is FALSE.
  RegisterOrder<DWORD>(map, "d");
  RegisterEquality<DWORD>(map, "d");
  RegisterOrder<float>(map, "f");
  // Floats get no exact "==". Instead of RegisterEquality, "f==" and "f!=" use the script
  // tolerance.
  map["f=="] = &FloatEqual;
  map["f!="] = &FloatNotEqual;
}
