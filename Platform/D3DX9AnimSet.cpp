/*
 * Builds an animation set from animations read from an X file and samples it at a time. The
 * constructor copies the per-frame key lists and turns the latest key time into a period in
 * seconds. Create then gives each empty scale, rotation or translation list one key at tick 0,
 * taken from the named frame's own transform. GetSRT converts seconds to ticks and blends the two
 * keys around that tick: linearly for scale and translation, spherically for rotation. Sampling
 * needs at least one key in every list, which Create provides.
 */
#include "Platform/D3DX9AnimSet.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The largest tick in the list, whatever the key order; an empty list gives 0, so it never raises
// the period.
template <class Value>
double LastTick(const std::vector<XFileKey<Value>>& Keys) {
  double dLast = 0.0;
  for (const XFileKey<Value>& Key : Keys) dLast = std::max(dLast, Key.dTicks);
  return dLast;
}

// The key before dTicks, the key after it and how far between them dTicks lies (0 outside).
template <class Value>
void Bracket(const std::vector<XFileKey<Value>>& Keys, double dTicks, const Value*& pFrom, const Value*& pTo,
             float& fBetween) {
  // The scan stops at the first key later than dTicks, so keys must be in ascending tick order and
  // a key exactly at dTicks counts as before it. With keys at 0, 10 and 20 and dTicks 15, nAfter
  // is 2, the pair is 10 and 20, and fBetween is 5/10 = 0.5. At dTicks 25 both ends clamp to the
  // last key and the span is 0, so that key is held. The list must not be empty.
  size_t nAfter = 0;
  while (nAfter < Keys.size() && Keys[nAfter].dTicks <= dTicks) ++nAfter;
  const size_t nFrom = nAfter == 0 ? 0 : nAfter - 1;
  const size_t nTo = nAfter < Keys.size() ? nAfter : Keys.size() - 1;
  pFrom = &Keys[nFrom].Value;
  pTo = &Keys[nTo].Value;
  const double dSpan = Keys[nTo].dTicks - Keys[nFrom].dTicks;
  fBetween = dSpan > 0.0 ? static_cast<float>((dTicks - Keys[nFrom].dTicks) / dSpan) : 0.0f;
}

D3DXVECTOR3 Interpolate(const std::vector<XFileKey<D3DXVECTOR3>>& Keys, double dTicks) {
  const D3DXVECTOR3* pFrom = nullptr;
  const D3DXVECTOR3* pTo = nullptr;
  float fBetween = 0.0f;
  Bracket(Keys, dTicks, pFrom, pTo, fBetween);
  D3DXVECTOR3 Result;
  return *D3DXVec3Lerp(&Result, pFrom, pTo, fBetween);
}

// Rotations use spherical interpolation rather than the linear blend used for vectors.
D3DXQUATERNION Interpolate(const std::vector<XFileKey<D3DXQUATERNION>>& Keys, double dTicks) {
  const D3DXQUATERNION* pFrom = nullptr;
  const D3DXQUATERNION* pTo = nullptr;
  float fBetween = 0.0f;
  Bracket(Keys, dTicks, pFrom, pTo, fBetween);
  D3DXQUATERNION Result;
  return *D3DXQuaternionSlerp(&Result, pFrom, pTo, fBetween);
}

// Identity values are used when no frame carries the animation's name. Added keys sit at tick 0,
// so they never change the period the constructor has already computed.
void FillMissingKeys(XFileAnimation& Animation, const D3DXFRAME* pRoot) {
  D3DXVECTOR3 Scale(1.0f, 1.0f, 1.0f);
  D3DXVECTOR3 Translation(0.0f, 0.0f, 0.0f);
  D3DXQUATERNION Rotation;
  D3DXQuaternionIdentity(&Rotation);
  const D3DXFRAME* pFrame = D3DXFrameFind(pRoot, Animation.strFrame.c_str());
  if (pFrame) D3DXMatrixDecompose(&Scale, &Rotation, &Translation, &pFrame->TransformationMatrix);
  if (Animation.Scales.empty()) Animation.Scales.push_back({0.0, Scale});
  if (Animation.Rotations.empty()) Animation.Rotations.push_back({0.0, Rotation});
  if (Animation.Translations.empty()) Animation.Translations.push_back({0.0, Translation});
}

}  // namespace

// The set is returned from plain new. Missing keys are filled only after construction, so the
// period reflects the file's own keys alone.
D3DX9AnimSet* D3DX9AnimSet::Create(const XFileAnimationSet& Source, double dTicksPerSecond,
                                   const D3DXFRAME* pRoot) {
  D3DX9AnimSet* pSet = new D3DX9AnimSet(Source, dTicksPerSecond);
  for (XFileAnimation& Animation : pSet->m_Animations) FillMissingKeys(Animation, pRoot);
  return pSet;
}

D3DX9AnimSet::D3DX9AnimSet(const XFileAnimationSet& Source, double dTicksPerSecond)
    : m_strName(Source.strName), m_dTicksPerSecond(dTicksPerSecond), m_Animations(Source.Animations) {
  double dLast = 0.0;
  for (const XFileAnimation& Animation : m_Animations) {
    dLast = std::max({dLast, LastTick(Animation.Scales), LastTick(Animation.Rotations),
                      LastTick(Animation.Translations)});
  }
  // For example, a last key at 9600 ticks with 4800 ticks per second gives a period of 2 seconds.
  m_dPeriod = dLast / m_dTicksPerSecond;
}

DOUBLE D3DX9AnimSet::GetPeriodicPosition(DOUBLE Position) {
  // The negated test also rejects NaN, which 0/0 gives when there are no keys and the tick rate is
  // zero.
  if (!(m_dPeriod > 0.0)) return 0.0;
  // fmod keeps the sign of Position, so -0.5 with a period of 2 gives -0.5, and adding the period
  // moves it to 1.5.
  const double dPosition = std::fmod(Position, m_dPeriod);
  return dPosition < 0.0 ? dPosition + m_dPeriod : dPosition;
}

HRESULT D3DX9AnimSet::GetAnimationNameByIndex(UINT Index, LPCSTR* ppName) {
  if (!ppName || Index >= m_Animations.size()) return D3DERR_INVALIDCALL;
  *ppName = m_Animations[Index].strFrame.c_str();
  return D3D_OK;
}

HRESULT D3DX9AnimSet::GetAnimationIndexByName(LPCSTR pName, UINT* pIndex) {
  if (!pName || !pIndex) return D3DERR_INVALIDCALL;
  // A linear search that returns the first match, so a frame named twice always yields the lower
  // index.
  for (UINT i = 0; i < m_Animations.size(); ++i) {
    if (m_Animations[i].strFrame == pName) {
      *pIndex = i;
      return D3D_OK;
    }
  }
  return D3DERR_NOTFOUND;
}

HRESULT D3DX9AnimSet::GetSRT(DOUBLE PeriodicPosition, UINT Animation, D3DXVECTOR3* pScale,
                             D3DXQUATERNION* pRotation, D3DXVECTOR3* pTranslation) {
  if (Animation >= m_Animations.size() || !pScale || !pRotation || !pTranslation) return D3DERR_INVALIDCALL;
  const XFileAnimation& Keys = m_Animations[Animation];
  // Seconds become ticks here, for example 0.25 s at 4800 ticks per second is tick 1200. Positions
  // past the last key hold the final values instead of wrapping.
  const double dTicks = PeriodicPosition * m_dTicksPerSecond;
  *pScale = Interpolate(Keys.Scales, dTicks);
  *pRotation = Interpolate(Keys.Rotations, dTicks);
  *pTranslation = Interpolate(Keys.Translations, dTicks);
  return D3D_OK;
}
