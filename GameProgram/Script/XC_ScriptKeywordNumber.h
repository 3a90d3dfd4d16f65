// The keywords every number type has: "#String", "#Random", "#add", "#sub", "#mul", "#div", "#max"
// and "#min".  LONG wraps around 32 bits; LONG and DWORD fail a division they cannot make; FLOAT
// reports a failed operand of its arithmetic where the whole numbers fail quietly.
#pragma once

#include <climits>
#include <string>
#include <type_traits>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Script/XC_ScriptKeywordOperands.h"
#include "GameProgram/Script/XC_ScriptLiteral.h"

template <class T>
class XC_ScriptKeywordNumber {
public:
  static_assert(std::is_same_v<T, LONG> || std::is_same_v<T, DWORD> || std::is_same_v<T, float>);

  static void Register(XC_ScriptParameterAnalyzer::KeywordMap<T>* pMap) {
    XC_ScriptParameterAnalyzer::KeywordMap<T>& map = *pMap;
    map["#String"] = &FromString;
    map["#Random"] = &Random;
    map["#add"] = &Add;
    map["#sub"] = &Sub;
    map["#mul"] = &Mul;
    map["#div"] = &Div;
    map["#max"] = &Max;
    map["#min"] = &Min;
  }

private:
  using Analyzer = XC_ScriptParameterAnalyzer;
  using Operands = XC_ScriptKeywordOperands;
  static constexpr Operands::XE_Report kReport = std::is_floating_point_v<T> ? Operands::KR_Report : Operands::KR_Quiet;

  static bool Parse(const char* szText, T* pResult) {
    if constexpr (std::is_same_v<T, LONG>) return XC_ScriptLiteral::ParseLONG(szText, pResult);
    else if constexpr (std::is_same_v<T, DWORD>) return XC_ScriptLiteral::ParseDWORD(szText, pResult);
    else return XC_ScriptLiteral::ParseFLOAT(szText, pResult);
  }
  static T Draw(T a, T b) {
    if constexpr (std::is_same_v<T, LONG>) return Com_RandInt(a, b);
    else if constexpr (std::is_same_v<T, DWORD>) return Com_RandUInt(a, b);
    else return Com_RandFloat(a, b);
  }
  // Signed sums and products wrap as their bits do, instead of overflowing.
  template <class Fn>
  static T Wrapped(T a, T b, Fn fn) {
    if constexpr (std::is_same_v<T, LONG>) return static_cast<LONG>(fn(static_cast<uint32_t>(a), static_cast<uint32_t>(b)));
    else return fn(a, b);
  }
  // A zero divisor, and the one quotient that does not fit in 32 bits, have no result.
  static bool CanDivide(T a, T b) {
    if constexpr (std::is_floating_point_v<T>) return true;
    else if constexpr (std::is_signed_v<T>) return b != 0 && !(a == INT_MIN && b == -1);
    else return b != 0;
  }

  template <class Fn>
  static HRESULT Binary(Analyzer* p, XC_Strtok* t, T* pResult, Fn fn) {
    return Operands::Binary<T>(p, t, pResult, kReport, fn);
  }

  static HRESULT FromString(Analyzer* p, XC_Strtok* t, T* pResult) {
    XC_String strText;
    if (!Operands::ReadAll(p, t, Operands::KR_Quiet, &strText)) return E_FAIL;
    return Parse(strText.c_str(), pResult) ? S_OK : E_FAIL;
  }
  // A failed bound is never reported, whatever the type.
  static HRESULT Random(Analyzer* p, XC_Strtok* t, T* pResult) {
    return Operands::Binary<T>(p, t, pResult, Operands::KR_Quiet, &Draw);
  }
  static HRESULT Add(Analyzer* p, XC_Strtok* t, T* pResult) {
    return Binary(p, t, pResult, [](T a, T b) { return Wrapped(a, b, [](auto x, auto y) { return x + y; }); });
  }
  static HRESULT Sub(Analyzer* p, XC_Strtok* t, T* pResult) {
    return Binary(p, t, pResult, [](T a, T b) { return Wrapped(a, b, [](auto x, auto y) { return x - y; }); });
  }
  static HRESULT Mul(Analyzer* p, XC_Strtok* t, T* pResult) {
    return Binary(p, t, pResult, [](T a, T b) { return Wrapped(a, b, [](auto x, auto y) { return x * y; }); });
  }
  static HRESULT Div(Analyzer* p, XC_Strtok* t, T* pResult) {
    T a{};
    T b{};
    if (!Operands::ReadAll(p, t, kReport, &a, &b)) return E_FAIL;
    if (!CanDivide(a, b)) {
      XC_REPORT(Com_FormatString("#div Error , %s / %s", std::to_string(a).c_str(), std::to_string(b).c_str()));
      return E_FAIL;
    }
    *pResult = a / b;
    return S_OK;
  }
  static HRESULT Max(Analyzer* p, XC_Strtok* t, T* pResult) {
    return Binary(p, t, pResult, [](T a, T b) { return a < b ? b : a; });
  }
  static HRESULT Min(Analyzer* p, XC_Strtok* t, T* pResult) {
    return Binary(p, t, pResult, [](T a, T b) { return a > b ? b : a; });
  }
};
