/*
 * Fills the table of keywords whose value is a three-float vector. Most keywords read their
 * operands through XC_ScriptKeywordOperands with KR_Report and write the result only once every
 * operand has been read; the arithmetic takes two vectors, or a vector and a float, and the
 * direction keywords pass their vectors through XF_Normalized. ReadComponents serves both as
 * "#XYZ" and as the plain x y z form.
 */
#include "GameProgram/Script/XC_ScriptKeywordXYZ.h"

#include <cmath>

#include "GameProgram/D3DCommon/XF_D3DCommon.h"
#include "GameProgram/Script/XC_ScriptKeywordFLOAT.h"
#include "GameProgram/Script/XC_ScriptKeywordOperands.h"

namespace {

using Operands = XC_ScriptKeywordOperands;
using Analyzer = XC_ScriptParameterAnalyzer;

HRESULT Components(Analyzer* p, XC_Strtok* t, D3DXVECTOR3* pResult) { return XC_ScriptKeywordXYZ::ReadComponents(p, t, pResult); }

HRESULT VectorParameter(Analyzer* p, XC_Strtok* t, D3DXVECTOR3* pResult) {
  return Operands::Parameter(p, t, pResult, SVT_XYZ, [p](const char* szName) { return p->GetParameterXYZ(szName); });
}

HRESULT MulMatrix(Analyzer* p, XC_Strtok* t, D3DXVECTOR3* pResult) {
  D3DXVECTOR3 v(0.0f, 0.0f, 0.0f);
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  // The vector comes first and the matrix second; the result is XF_TransformPoint of v by m.
  if (!Operands::ReadAll(p, t, Operands::KR_Report, &v, &m)) return E_FAIL;
  *pResult = XF_TransformPoint(v, m);
  return S_OK;
}

// Both operands are vector expressions; a failed one is reported and the result is left untouched.
template <class Fn>
HRESULT Vectors(Analyzer* p, XC_Strtok* t, D3DXVECTOR3* pResult, Fn fn) {
  return Operands::Binary<D3DXVECTOR3>(p, t, pResult, Operands::KR_Report, fn);
}

template <class Fn>
HRESULT Scaled(Analyzer* p, XC_Strtok* t, D3DXVECTOR3* pResult, Fn fn) {
  D3DXVECTOR3 v(0.0f, 0.0f, 0.0f);
  float s = 0.0f;
  // The vector is read before the scale: "#mul" with (1, 2, 3) and 2 gives (2, 4, 6).
  if (!Operands::ReadAll(p, t, Operands::KR_Report, &v, &s)) return E_FAIL;
  *pResult = fn(v, s);
  return S_OK;
}

HRESULT VectorAdd(Analyzer* p, XC_Strtok* t, D3DXVECTOR3* r) {
  return Vectors(p, t, r, [](const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return a + b; });
}

HRESULT Sub(Analyzer* p, XC_Strtok* t, D3DXVECTOR3* r) {
  return Vectors(p, t, r, [](const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return a - b; });
}

HRESULT VectorMul(Analyzer* p, XC_Strtok* t, D3DXVECTOR3* r) {
  return Scaled(p, t, r, [](const D3DXVECTOR3& v, float s) { return v * s; });
}

HRESULT Div(Analyzer* p, XC_Strtok* t, D3DXVECTOR3* r) {
  // Multiplies by the reciprocal, so (2, 4, 6) divided by 2 gives (1, 2, 3); a zero scale is not
  // refused and yields a float infinity as the reciprocal.
  return Scaled(p, t, r, [](const D3DXVECTOR3& v, float s) { return v * (1.0f / s); });
}

HRESULT Normalize(Analyzer* p, XC_Strtok* t, D3DXVECTOR3* r) {
  return Operands::Unary<D3DXVECTOR3>(p, t, r, Operands::KR_Report, &XF_Normalized);
}

// The direction from a toward b.
HRESULT Vector(Analyzer* p, XC_Strtok* t, D3DXVECTOR3* r) {
  // b - a is taken before normalizing, so swapping the operands flips the direction.
  return Vectors(p, t, r, [](const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return XF_Normalized(b - a); });
}

// The rotation (pitch, yaw, 0) that turns +z toward v.  Straight up or down has no heading: its
// yaw is 0, as the yaw keyword gives.
HRESULT VecToRot(Analyzer* p, XC_Strtok* t, D3DXVECTOR3* r) {
  return Operands::Unary<D3DXVECTOR3>(p, t, r, Operands::KR_Report, [](const D3DXVECTOR3& v) {
    const D3DXVECTOR3 n = XF_Normalized(v);
    // Length of the normalized vector in the x-z plane; zero only when v points straight up or
    // down, or is zero.
    const float fHorizontal = std::sqrt(n.z * n.z + n.x * n.x);
    float fYaw = 0.0f;
    if (fHorizontal > 0.0f) {
      const float y = std::asin(XC_ScriptKeywordFLOAT::Clamp(n.x / fHorizontal));
      // asin covers only the +z half, so behind it the angle is mirrored: (1, 0, 0) gives pi/2,
      // and (0, 0, -1) gives asin 0 and then a yaw of pi.
      fYaw = n.z < 0.0f ? XD_PI - y : y;
    }
    // Pitch is computed by XC_ScriptKeywordFLOAT::Pitch from the normalized vector; the roll is
    // always 0.
    return D3DXVECTOR3(XC_ScriptKeywordFLOAT::Pitch(n), fYaw, 0.0f);
  });
}

}  // namespace

HRESULT XC_ScriptKeywordXYZ::ReadComponents(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok,
                                            D3DXVECTOR3* pResult) {
  // Components are written one at a time, so a failure on y leaves x already changed in the
  // result.
  for (float* pfComponent : {&pResult->x, &pResult->y, &pResult->z}) {
    float fValue = 0.0f;
    // Each component is a full FLOAT expression, so a float keyword may stand in for a number.
    if (FAILED(pParameterObj->AnalyzeFLOAT(pStrtok, &fValue))) return E_FAIL;
    *pfComponent = fValue;
  }
  return S_OK;
}

void XC_ScriptKeywordXYZ::Register(XC_ScriptParameterAnalyzer::KeywordMap<D3DXVECTOR3>* pMap) {
  XC_ScriptParameterAnalyzer::KeywordMap<D3DXVECTOR3>& map = *pMap;
  map["#XYZ"] = &Components;
  map["#Parameter"] = &VectorParameter;
  map["#mul_MAT"] = &MulMatrix;
  map["#add"] = &VectorAdd;
  map["#sub"] = &Sub;
  map["#mul"] = &VectorMul;
  map["#div"] = &Div;
  map["#Normalize"] = &Normalize;
  map["#Vector"] = &Vector;
  map["#VecToRot"] = &VecToRot;
}
