/*
 * Implements the X-file animation set. Create copies the set's animations, sorts each kind of key
 * by time, and gives any kind an animation lacks a single key at tick 0, so every key list is
 * non-empty before sampling. The constructor fixes the period from the latest key over all
 * animations. A caller folds a track position into the period with GetPeriodicPosition and passes
 * it to GetSRT, which turns seconds into ticks and interpolates each kind of key on its own.
 */
#include "Platform/D3DX/D3DX9AnimSet.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Starts at 0, so a list holding only negative ticks yields 0 and cannot shorten the period.
template <class Value>
double LastTick(const std::vector<XFileKey<Value>>& Keys) {
  double dLast = 0.0;
  for (const XFileKey<Value>& Key : Keys) dLast = std::max(dLast, Key.dTicks);
  return dLast;
}

// The value between the keys before and after dTicks (the first or last key outside them),
// blended by the D3DX function given (a linear or a spherical interpolation).
template <class Value, class Blend>
Value Interpolate(const std::vector<XFileKey<Value>>& Keys, double dTicks, Blend TheBlend) {
  // Keys must be sorted and non-empty. nAfter is the first key later than dTicks. With keys at 0,
  // 10 and 20 and dTicks 15, nAfter is 2, so the blend runs from key 1 to key 2 at 0.5. At 25 both
  // ends are key 2 and the span is 0, so the last key is returned. Before 0 the first key is
  // returned.
  size_t nAfter = 0;
  while (nAfter < Keys.size() && Keys[nAfter].dTicks <= dTicks) ++nAfter;
  const size_t nFrom = nAfter == 0 ? 0 : nAfter - 1;
  const size_t nTo = nAfter < Keys.size() ? nAfter : Keys.size() - 1;
  const double dSpan = Keys[nTo].dTicks - Keys[nFrom].dTicks;
  const float fBetween = dSpan > 0.0 ? static_cast<float>((dTicks - Keys[nFrom].dTicks) / dSpan) : 0.0f;
  Value Result;
  return *TheBlend(&Result, &Keys[nFrom].Value, &Keys[nTo].Value, fBetween);
}

template <class Value>
void SortByTime(std::vector<XFileKey<Value>>& Keys) {
  // The sort is stable, so keys that share a tick keep their file order, and Interpolate then
  // reaches the later of them.
  std::stable_sort(Keys.begin(), Keys.end(), [](const auto& a, const auto& b) { return a.dTicks < b.dTicks; });
}

// Keys in time order; kinds of keys the animation lacks come from its frame.
void PrepareKeys(XFileAnimation& Animation, const D3DXFRAME* pRoot) {
  SortByTime(Animation.Scales);
  SortByTime(Animation.Rotations);
  SortByTime(Animation.Translations);
  D3DXVECTOR3 Scale(1.0f, 1.0f, 1.0f);
  D3DXVECTOR3 Translation(0.0f, 0.0f, 0.0f);
  D3DXQUATERNION Rotation;
  D3DXQuaternionIdentity(&Rotation);
  const D3DXFRAME* pFrame = D3DXFrameFind(pRoot, Animation.strFrame.c_str());
  // If the frame is not found, the identity parts set above stay. A failed decompose has still
  // written its scale and translation, while the rotation stays identity.
  if (pFrame) D3DXMatrixDecompose(&Scale, &Rotation, &Translation, &pFrame->TransformationMatrix);
  if (Animation.Scales.empty()) Animation.Scales.push_back({0.0, Scale});
  if (Animation.Rotations.empty()) Animation.Rotations.push_back({0.0, Rotation});
  if (Animation.Translations.empty()) Animation.Translations.push_back({0.0, Translation});
}

}  // namespace

D3DX9AnimSet* D3DX9AnimSet::Create(const XFileAnimationSet& Source, double dTicksPerSecond,
                                   const D3DXFRAME* pRoot) {
  D3DX9AnimSet* pSet = new D3DX9AnimSet(Source, dTicksPerSecond);
  for (XFileAnimation& Animation : pSet->m_Animations) PrepareKeys(Animation, pRoot);
  return pSet;
}

D3DX9AnimSet::D3DX9AnimSet(const XFileAnimationSet& Source, double dTicksPerSecond)
    : m_strName(Source.strName), m_dTicksPerSecond(dTicksPerSecond), m_Animations(Source.Animations) {
  double dLast = 0.0;
  for (const XFileAnimation& Animation : m_Animations) {
    dLast = std::max({dLast, LastTick(Animation.Scales), LastTick(Animation.Rotations),
                      LastTick(Animation.Translations)});
  }
  // The period is in seconds: a last key at 4800 ticks with 4800 ticks per second gives 1. The
  // keys Create adds sit at tick 0 and cannot change it.
  m_dPeriod = dLast / m_dTicksPerSecond;
}

DOUBLE D3DX9AnimSet::GetPeriodicPosition(DOUBLE Position) {
  // The negated test also catches a NaN period. fmod keeps the sign of Position, so -0.5 in a
  // period of 2 becomes 1.5, and 5 becomes 1.
  if (!(m_dPeriod > 0.0)) return 0.0;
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
  // Seconds become ticks, so 0.5 s at 4800 ticks per second is tick 2400.
  const double dTicks = PeriodicPosition * m_dTicksPerSecond;
  *pScale = Interpolate(Keys.Scales, dTicks, D3DXVec3Lerp);
  *pRotation = Interpolate(Keys.Rotations, dTicks, D3DXQuaternionSlerp);
  *pTranslation = Interpolate(Keys.Translations, dTicks, D3DXVec3Lerp);
  return D3D_OK;
}
