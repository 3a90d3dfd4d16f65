/*
 * Fills the float keyword map. XC_ScriptKeywordNumber<float> adds its keywords first, then come
 * literals, conversions from LONG and DWORD, a parameter read, trigonometry, vector measures and
 * angle normalisation. Each handler reads its operands through XC_ScriptKeywordOperands and writes
 * one float. Pitch and Yaw turn a normalised direction into the angles behind "#VecToRotX" and
 * "#VecToRotY", and Clamp keeps their arcsine arguments in [-1, 1] so that rounding past 1 cannot
 * produce not-a-number.
 */
#include "GameProgram/Script/XC_ScriptKeywordFLOAT.h"

#include <cmath>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/D3DCommon/XF_D3DCommon.h"
#include "GameProgram/Script/XC_ScriptKeywordNumber.h"
#include "GameProgram/Script/XC_ScriptKeywordOperands.h"
#include "GameProgram/Script/XC_ScriptLiteral.h"

namespace {

using Operands = XC_ScriptKeywordOperands;
using Analyzer = XC_ScriptParameterAnalyzer;

constexpr float XD_3PI_2 = 4.712389f;
// Angles up to this many turns are brought into range turn by turn; larger ones by a remainder.
constexpr float XD_TurnsByStep = 64.0f;

HRESULT FloatLiteral(Analyzer*, XC_Strtok* t, float* pResult) { return XC_ScriptLiteral::ReadFLOAT(t, pResult); }

HRESULT FloatFromLong(Analyzer* p, XC_Strtok* t, float* pResult) {
  return Operands::Unary<LONG>(p, t, pResult, Operands::KR_Quiet, [](LONG a) { return static_cast<float>(a); });
}

HRESULT FloatFromDword(Analyzer* p, XC_Strtok* t, float* pResult) {
  // DWORDs above 2^24 lose low bits: 16777217 becomes 16777216.
  return Operands::Unary<DWORD>(p, t, pResult, Operands::KR_Quiet, [](DWORD a) { return static_cast<float>(a); });
}

HRESULT FloatParameter(Analyzer* p, XC_Strtok* t, float* pResult) {
  return Operands::Parameter(p, t, pResult, SVT_FLOAT,
                             [p](const char* szName) { return p->GetParameterFLOAT(szName, 0.0f); });
}

// One component of a vector, by the first letter of the name (lower case only).
HRESULT FromXYZ(Analyzer* p, XC_Strtok* t, float* pResult) {
  D3DXVECTOR3 v(0.0f, 0.0f, 0.0f);
  XC_String strComponent;
  if (!Operands::ReadAll(p, t, Operands::KR_Report, &v, &strComponent)) return E_FAIL;
  // Only the first character decides: "xyz" gives x, while "X" or an empty name fails and is
  // reported.
  switch (strComponent.c_str()[0]) {
    case 'x': *pResult = v.x; return S_OK;
    case 'y': *pResult = v.y; return S_OK;
    case 'z': *pResult = v.z; return S_OK;
    default:
      XC_REPORT(Com_FormatString("#FromXYZ Error , Check %s", strComponent.c_str()));
      return E_FAIL;
  }
}

template <class Fn>
HRESULT Reported1(Analyzer* p, XC_Strtok* t, float* pResult, Fn fn) {
  return Operands::Unary<float>(p, t, pResult, Operands::KR_Report, fn);
}

HRESULT Sqrt(Analyzer* p, XC_Strtok* t, float* r) { return Reported1(p, t, r, [](float a) { return std::sqrt(a); }); }
// 90 gives about 1.5708; #ToAngle multiplies back, so 1.5708 gives about 90.
HRESULT ToPi(Analyzer* p, XC_Strtok* t, float* r) { return Reported1(p, t, r, [](float a) { return a * 0.017453292f; }); }
HRESULT ToAngle(Analyzer* p, XC_Strtok* t, float* r) { return Reported1(p, t, r, [](float a) { return a * 57.29578f; }); }
HRESULT Sin(Analyzer* p, XC_Strtok* t, float* r) { return Reported1(p, t, r, [](float a) { return std::sin(a); }); }
HRESULT Cos(Analyzer* p, XC_Strtok* t, float* r) { return Reported1(p, t, r, [](float a) { return std::cos(a); }); }
HRESULT Tan(Analyzer* p, XC_Strtok* t, float* r) { return Reported1(p, t, r, [](float a) { return std::tan(a); }); }
// #asin and #acos get no clamp here, so arguments outside [-1, 1] give not-a-number.
HRESULT Asin(Analyzer* p, XC_Strtok* t, float* r) { return Reported1(p, t, r, [](float a) { return std::asin(a); }); }
HRESULT Acos(Analyzer* p, XC_Strtok* t, float* r) { return Reported1(p, t, r, [](float a) { return std::acos(a); }); }
HRESULT Atan(Analyzer* p, XC_Strtok* t, float* r) { return Reported1(p, t, r, [](float a) { return std::atan(a); }); }

HRESULT VecLength(Analyzer* p, XC_Strtok* t, float* pResult) {
  return Operands::Unary<D3DXVECTOR3>(p, t, pResult, Operands::KR_Report,
                                      [](const D3DXVECTOR3& v) { return D3DXVec3Length(&v); });
}

HRESULT VerDist(Analyzer* p, XC_Strtok* t, float* pResult) {
  return Operands::Binary<D3DXVECTOR3>(p, t, pResult, Operands::KR_Report, [](const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
    // Order does not matter: a - b and b - a have the same length.
    const D3DXVECTOR3 vDelta = a - b;
    return D3DXVec3Length(&vDelta);
  });
}

HRESULT VecToRotX(Analyzer* p, XC_Strtok* t, float* pResult) {
  return Operands::Unary<D3DXVECTOR3>(p, t, pResult, Operands::KR_Report,
                                      [](const D3DXVECTOR3& v) { return XC_ScriptKeywordFLOAT::Pitch(XF_Normalized(v)); });
}

HRESULT VecToRotY(Analyzer* p, XC_Strtok* t, float* pResult) {
  return Operands::Unary<D3DXVECTOR3>(p, t, pResult, Operands::KR_Report,
                                      [](const D3DXVECTOR3& v) { return XC_ScriptKeywordFLOAT::Yaw(XF_Normalized(v)); });
}

// Into [0, 2pi).  A value that is not finite has no angle and fails.
HRESULT NormalizePI(Analyzer* p, XC_Strtok* t, float* pResult) {
  float a = 0.0f;
  if (!Operands::ReadAll(p, t, Operands::KR_Report, &a)) return E_FAIL;
  if (!std::isfinite(a)) {
    XC_REPORT(Com_FormatString("#NormalizePI Error , %f", static_cast<double>(a)));
    return E_FAIL;
  }
  // Huge angles take a remainder first. Stepping by 2pi would need many passes, and once a float
  // is large enough, subtracting 2pi no longer changes it and the loop would never end. For
  // example, 1000 gives about 0.973.
  if (std::fabs(a) >= XD_2PI * XD_TurnsByStep) a = std::fmod(a, XD_2PI);
  while (a < 0.0f) a += XD_2PI;
  while (a >= XD_2PI) a -= XD_2PI;
  *pResult = a;
  return S_OK;
}

}  // namespace

float XC_ScriptKeywordFLOAT::Clamp(float fValue) {
  if (fValue < -1.0f) return -1.0f;
  return fValue > 1.0f ? 1.0f : fValue;
}

// (0,1,0) gives -pi/2: a direction pointing up pitches negative.
float XC_ScriptKeywordFLOAT::Pitch(const D3DXVECTOR3& vDirection) { return -std::asin(Clamp(vDirection.y)); }

float XC_ScriptKeywordFLOAT::Yaw(const D3DXVECTOR3& n) {
  // Along z, (0,0,1) gives 0 and (0,0,-1) gives pi. Straight up also lands here and gives 0.
  if (Com_FloatEqual(n.x, 0.0f, XD_ScriptFloatTolerance)) return n.z < 0.0f ? XD_PI : 0.0f;
  if (Com_FloatEqual(n.z, 0.0f, XD_ScriptFloatTolerance)) return n.x < 0.0f ? XD_3PI_2 : XD_PI_2;
  // The sine of the angle in the xz plane, ignoring y: (1,0,1) normalised gives pi/4. When z < 0
  // the angle is mirrored, so (1,0,-1) gives 3pi/4 and (-1,0,-1) gives 5pi/4.
  const float y = std::asin(Clamp(n.x / std::sqrt(n.z * n.z + n.x * n.x)));
  return n.z < 0.0f ? XD_PI - y : y;
}

void XC_ScriptKeywordFLOAT::Register(XC_ScriptParameterAnalyzer::KeywordMap<float>* pMap) {
  XC_ScriptKeywordNumber<float>::Register(pMap);
  XC_ScriptParameterAnalyzer::KeywordMap<float>& map = *pMap;
  map["#FLOAT"] = &FloatLiteral;
  map["#LONG"] = &FloatFromLong;
  map["#DWORD"] = &FloatFromDword;
  map["#Parameter"] = &FloatParameter;
  map["#FromXYZ"] = &FromXYZ;
  map["#sqrt"] = &Sqrt;
  map["#ToPi"] = &ToPi;
  map["#ToAngle"] = &ToAngle;
  map["#sin"] = &Sin;
  map["#cos"] = &Cos;
  map["#tan"] = &Tan;
  map["#asin"] = &Asin;
  map["#acos"] = &Acos;
  map["#atan"] = &Atan;
  map["#VecLength"] = &VecLength;
  map["#VerDist"] = &VerDist;
  map["#VecToRotX"] = &VecToRotX;
  map["#VecToRotY"] = &VecToRotY;
  map["#NormalizePI"] = &NormalizePI;
}
