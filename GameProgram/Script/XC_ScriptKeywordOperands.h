// How keywords read their operands: each operand is an expression of its own type, read in order
// from the tokens after the keyword; the first one that fails fails the keyword.
#pragma once

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_String.h"
#include "GameProgram/Script/XC_ScriptParameterAnalyzer.h"
#include "Platform/D3DX/D3DX9Math.h"
#include "Platform/Win32/Windows.h"

// Script floats compare equal within this.
constexpr float XD_ScriptFloatTolerance = 0.001f;

class XC_ScriptKeywordOperands {
public:
  // Keywords that report their own failures do so with the source position alone.
  enum XE_Report { KR_Quiet, KR_Report };

  // One operand by its type.  LONG and BOOL share their representation: BOOL operands are read
  // with AnalyzeBOOL directly.
  static HRESULT Read(XC_ScriptParameterAnalyzer* p, XC_Strtok* t, XC_String* pValue) { return p->AnalyzeString(t, pValue); }
  static HRESULT Read(XC_ScriptParameterAnalyzer* p, XC_Strtok* t, LONG* pValue) { return p->AnalyzeLONG(t, pValue); }
  static HRESULT Read(XC_ScriptParameterAnalyzer* p, XC_Strtok* t, DWORD* pValue) { return p->AnalyzeDWORD(t, pValue); }
  static HRESULT Read(XC_ScriptParameterAnalyzer* p, XC_Strtok* t, float* pValue) { return p->AnalyzeFLOAT(t, pValue); }
  static HRESULT Read(XC_ScriptParameterAnalyzer* p, XC_Strtok* t, D3DXVECTOR3* pValue) { return p->AnalyzeXYZ(t, pValue); }
  static HRESULT Read(XC_ScriptParameterAnalyzer* p, XC_Strtok* t, D3DXMATRIX* pValue) { return p->AnalyzeMATRIX(t, pValue); }

  // The operands in order; false at the first that fails (reported when asked).
  template <class... TOperand>
  static bool ReadAll(XC_ScriptParameterAnalyzer* p, XC_Strtok* t, XE_Report eReport, TOperand*... pOperands) {
    if ((SUCCEEDED(Read(p, t, pOperands)) && ...)) return true;
    if (eReport == KR_Report) XC_REPORT(nullptr);
    return false;
  }

  // Result = fn(a); the result is untouched when the operand fails.
  template <class TOperand, class TResult, class Fn>
  static HRESULT Unary(XC_ScriptParameterAnalyzer* p, XC_Strtok* t, TResult* pResult, XE_Report eReport, Fn fn) {
    TOperand a{};
    if (!ReadAll(p, t, eReport, &a)) return E_FAIL;
    *pResult = fn(a);
    return S_OK;
  }

  // Result = fn(a, b).
  template <class TOperand, class TResult, class Fn>
  static HRESULT Binary(XC_ScriptParameterAnalyzer* p, XC_Strtok* t, TResult* pResult, XE_Report eReport, Fn fn) {
    TOperand a{};
    TOperand b{};
    if (!ReadAll(p, t, eReport, &a, &b)) return E_FAIL;
    *pResult = fn(a, b);
    return S_OK;
  }

  // "#Parameter": a String operand names a parameter evaluated as the table's type.  A name already
  // being evaluated as that type fails instead of evaluating itself without end, and so does every
  // "#Parameter" whose evaluation came upon such a cycle.
  template <class T, class Get>
  static HRESULT Parameter(XC_ScriptParameterAnalyzer* p, XC_Strtok* t, T* pResult, XE_ScriptValueType eType, Get get) {
    XC_String strName;
    if (FAILED(p->AnalyzeString(t, &strName))) return E_FAIL;
    if (p->FindParameterCycle(strName.c_str(), eType)) {
      XC_REPORT(Com_FormatString("#Parameter Error , %s refers to itself", strName.c_str()));
      return E_FAIL;
    }
    const int nCycles = p->GetParameterCycleCount();
    const T value = get(strName.c_str());
    if (p->GetParameterCycleCount() != nCycles) return E_FAIL;
    *pResult = value;
    return S_OK;
  }
};
