/*
 * Fills the matrix keyword map with a parameter read, a product of two matrices, and three
 * builders. Through FromVector, the builders turn one vector into a translation, rotation or
 * scaling matrix.
 */
#include "GameProgram/Script/XC_ScriptKeywordMATRIX.h"

#include "GameProgram/Script/XC_ScriptKeywordOperands.h"

namespace {

using Operands = XC_ScriptKeywordOperands;
using Analyzer = XC_ScriptParameterAnalyzer;

HRESULT MatrixParameter(Analyzer* p, XC_Strtok* t, D3DXMATRIX* pResult) {
  return Operands::Parameter(p, t, pResult, SVT_MATRIX, [p](const char* szName) { return p->GetParameterMATRIX(szName); });
}

template <class Fn>
HRESULT FromVector(Analyzer* p, XC_Strtok* t, D3DXMATRIX* pResult, Fn fn) {
  // Reads one vector operand and lets fn fill a fresh matrix from it. fn must write every element,
  // because m starts uninitialised.
  return Operands::Unary<D3DXVECTOR3>(p, t, pResult, Operands::KR_Report, [fn](const D3DXVECTOR3& v) {
    D3DXMATRIX m;
    fn(&m, v);
    return m;
  });
}

HRESULT Position(Analyzer* p, XC_Strtok* t, D3DXMATRIX* r) {
  return FromVector(p, t, r, [](D3DXMATRIX* m, const D3DXVECTOR3& v) { D3DXMatrixTranslation(m, v.x, v.y, v.z); });
}

// The vector holds pitch, yaw and roll in radians.
HRESULT Rotation(Analyzer* p, XC_Strtok* t, D3DXMATRIX* r) {
  // D3DX takes yaw, pitch, roll, so the vector's y is passed first and x second.
  return FromVector(p, t, r, [](D3DXMATRIX* m, const D3DXVECTOR3& v) { D3DXMatrixRotationYawPitchRoll(m, v.y, v.x, v.z); });
}

HRESULT Scale(Analyzer* p, XC_Strtok* t, D3DXMATRIX* r) {
  return FromVector(p, t, r, [](D3DXMATRIX* m, const D3DXVECTOR3& v) { D3DXMatrixScaling(m, v.x, v.y, v.z); });
}

// a applies first to a row vector.
HRESULT MatrixMul(Analyzer* p, XC_Strtok* t, D3DXMATRIX* r) {
  return Operands::Binary<D3DXMATRIX>(p, t, r, Operands::KR_Report, [](const D3DXMATRIX& a, const D3DXMATRIX& b) {
    D3DXMATRIX m;
    // With D3DX's row vectors the result is v * a * b. A scale as a and a position as b therefore
    // scales the point and then moves it.
    D3DXMatrixMultiply(&m, &a, &b);
    return m;
  });
}

}  // namespace

void XC_ScriptKeywordMATRIX::Register(XC_ScriptParameterAnalyzer::KeywordMap<D3DXMATRIX>* pMap) {
  XC_ScriptParameterAnalyzer::KeywordMap<D3DXMATRIX>& map = *pMap;
  map["#Parameter"] = &MatrixParameter;
  map["#Position"] = &Position;
  map["#Rotation"] = &Rotation;
  map["#Scale"] = &Scale;
  map["#mul"] = &MatrixMul;
}
