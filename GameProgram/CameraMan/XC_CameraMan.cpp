/*
 * Keeps two camera placements: a current one that is drawn, and a target one that setters and
 * follow nodes steer. Each Update eases the current placement towards the target by a factor that
 * depends on elapsed time. BuildViewMatrix turns the current placement into the view and billboard
 * matrices, the frustum and the camera node's pose, and marks the device copy stale.
 * SetTransformToDevice hands the matrices over through one function shared by all cameras and
 * remembers the active camera. Lock and follow modes decide, on each Update, where the target's
 * look-at point and eye come from.
 */
#include "GameProgram/CameraMan/XC_CameraMan.h"

#include <algorithm>
#include <cmath>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_CameraMan* g_pWorldCameraMan = nullptr;
XC_CameraMan* g_pScreenCameraMan = nullptr;

namespace {

constexpr float kTwoPi = 2.0f * D3DX_PI;
// Tolerance for each field in IsCurrentAtTarget; within it the camera counts as arrived and stops
// moving.
constexpr float kAgreement = 0.001f;
// The z where orthographic pick rays start; they run towards +z from there.
constexpr float kPickRayDepth = -1000.0f;

// The camera whose matrices were last handed to the device. That camera's destructor clears it, so
// it does not point at a destroyed camera.
XC_CameraMan* s_pActiveCameraMan = nullptr;

// A function-local static is built on first use, so it exists even when SetDeviceTransformFunction
// runs during another file's static initialization. Every camera uses this one function.
XC_CameraMan::DeviceTransformFunction& DeviceTransform() {
  static XC_CameraMan::DeviceTransformFunction s_Function;
  return s_Function;
}

// Into [0, 2pi]: exactly 2pi stays.
float WrapYaw(float fYaw) {
  // Values already in range, 2pi included, come back unchanged. Infinities and NaN also come back
  // as they are, since fmod would turn them into NaN.
  if (fYaw >= 0.0f && fYaw <= kTwoPi) return fYaw;
  if (!std::isfinite(fYaw)) return fYaw;
  // Example: -1 gives fmod -1, then -1 + 2pi, about 5.283; 7 gives about 0.717.
  fYaw = std::fmod(fYaw, kTwoPi);
  return fYaw < 0.0f ? fYaw + kTwoPi : fYaw;
}

// Into [0, 2pi).
float WrapAngle(float fAngle) {
  const float fWrapped = WrapYaw(fAngle);
  // Only exactly 2pi reaches this branch and becomes 0, so both ends of the seam compare as the
  // same angle.
  return fWrapped >= kTwoPi ? fWrapped - kTwoPi : fWrapped;
}

// The signed turn from one angle to another the short way, in [-pi, pi].
float ShortestTurn(float fFrom, float fTo) {
  // Example: from 6.0 to 0.2 the raw difference is -5.8, below -pi, so the turn is -5.8 + 2pi,
  // about +0.483. That goes forward across the seam rather than back around.
  float fDelta = WrapAngle(fTo) - WrapAngle(fFrom);
  if (fDelta > D3DX_PI) fDelta -= kTwoPi;
  if (fDelta < -D3DX_PI) fDelta += kTwoPi;
  return fDelta;
}

// Rounding can put a ratio such as y over length slightly outside [-1, 1], where asin gives NaN.
float ClampedAsin(float fValue) { return std::asin(std::clamp(fValue, -1.0f, 1.0f)); }

bool Agrees(float fA, float fB) { return std::fabs(fA - fB) < kAgreement; }

// The fraction of the remaining gap closed in one step. Example: base 0.7, rate 5 and 0.1 s give 1
// - 0.7^0.5, about 0.163. Two steps of 0.05 s leave 0.7^0.25 squared of the gap, the same as one
// step, so the easing does not depend on frame rate. Zero elapsed time closes nothing.
float EasingFactor(float fBase, float fElapsedTime, float fRate) {
  return 1.0f - std::pow(fBase, fElapsedTime * fRate);
}

void Ease(float* pCurrent, float fTarget, float fFactor) { *pCurrent += (fTarget - *pCurrent) * fFactor; }

// Look-at point, distance, yaw and pitch: roll, eye and type stay.
void CopyPlacement(XS_CameraData* pTo, const XS_CameraData& from) {
  pTo->vLookAt = from.vLookAt;
  pTo->fDistance = from.fDistance;
  pTo->fYaw = from.fYaw;
  pTo->fPitch = from.fPitch;
}

// Eye = look-at + the rotated vector (0, 0, -distance), and up = the rotated world up. Example:
// yaw, pitch and roll 0 with distance 10 put the eye 10 units towards -z from the look-at point.
void DeriveFromLookAt(XS_CameraData* pData) {
  D3DXQUATERNION q;
  D3DXMATRIX matRotation;
  D3DXQuaternionRotationYawPitchRoll(&q, pData->fYaw, pData->fPitch, pData->fRoll);
  D3DXMatrixRotationQuaternion(&matRotation, &q);
  const D3DXVECTOR3 vBack(0.0f, 0.0f, -pData->fDistance);
  const D3DXVECTOR3 vUp(0.0f, 1.0f, 0.0f);
  D3DXVECTOR3 vOffset;
  D3DXVec3TransformCoord(&vOffset, &vBack, &matRotation);
  pData->vEye = pData->vLookAt + vOffset;
  D3DXVec3TransformCoord(&pData->vUp, &vUp, &matRotation);
}

void DeriveFromEyeAndLookAt(XS_CameraData* pData) {
  const D3DXVECTOR3 vOffset = pData->vEye - pData->vLookAt;
  float fDistance = D3DXVec3Length(&vOffset);
  // Written with ! so that a NaN distance falls in here too. An eye on the look-at point gives no
  // direction, so 20 is used after the report.
  if (!(fDistance > 0.0f)) {
    XC_REPORT(nullptr);
    fDistance = 20.0f;
  }
  pData->fDistance = fDistance;
  pData->fPitch = ClampedAsin(vOffset.y / fDistance);
  const float fLevel = std::sqrt(vOffset.z * vOffset.z + vOffset.x * vOffset.x);
  // Looking straight up or down leaves no horizontal offset, so the yaw part is taken as 0 instead
  // of dividing by nearly nothing.
  const float fA = std::fabs(fLevel) < 0.001f ? 0.0f : ClampedAsin(vOffset.x / fLevel);
  const bool bEyeInFront = pData->vEye.z <= pData->vLookAt.z;
  // Picks the quadrant that asin alone cannot tell apart, inverting DeriveFromLookAt. Example:
  // offset (3, 0, -4) gives distance 5, pitch 0, fA = asin(0.6), about 0.644, and yaw 2pi - 0.644.
  // Offset (-3, 0, -4) gives fA about -0.644 and yaw 0.644. Offset (3, 0, 4) gives yaw pi + 0.644.
  if (pData->vEye.x > pData->vLookAt.x)
    pData->fYaw = bEyeInFront ? kTwoPi - fA : D3DX_PI + fA;
  else
    pData->fYaw = bEyeInFront ? -fA : D3DX_PI + fA;
}

}  // namespace

XS_CameraData::XS_CameraData()
    : m_eFixedCameraDataType(FCT_UseLookAt),
      vLookAt(0.0f, 0.0f, 0.0f),
      vEye(0.0f, 0.0f, 0.0f),
      vUp(0.0f, 1.0f, 0.0f),
      fDistance(0.0f),
      fYaw(0.0f),
      fPitch(0.0f),
      fRoll(0.0f) {}

// Example with the default distance range 0.1 to 1000: 0 becomes 0.1 and 5000 becomes 1000. A
// disabled range leaves the value alone.
void XC_CameraMan::ClampRange::Apply(float* pValue) const {
  if (bEnable) *pValue = std::clamp(*pValue, fMin, fMax);
}

// Starts with the device copy stale, so the first SetTransformToDevice hands over the matrices.
// The pitch and roll ranges start disabled, so only distance is clamped. Smoothing starts on for
// both movement and rotation.
XC_CameraMan::XC_CameraMan()
    : m_eProjectionType(CPT_None),
      m_fProjectionWidth(0.0f),
      m_fProjectionHeight(0.0f),
      m_bChanged(0),
      m_bMoving(0),
      m_bDeviceDirty(1),
      m_dwChangeStamp(0),
      m_PitchClamp{0, -1.5533431f, 1.5533431f},
      m_RollClamp{0, -1.5533431f, 1.5533431f},
      m_DistanceClamp{1, 0.1f, 1000.0f},
      m_eLookAtMode(CCM_Free),
      m_eEyeMode(CCM_Free),
      m_bSmoothMove(1),
      m_fSmoothMoveBase(0.7f),
      m_fSmoothMoveRate(5.0f),
      m_bSmoothRotate(1),
      m_fSmoothRotateBase(0.7f),
      m_fSmoothRotateRate(5.0f) {
  D3DXMatrixIdentity(&m_matView);
  D3DXMatrixIdentity(&m_matProjection);
  D3DXMatrixIdentity(&m_matBillboard);
}

XC_CameraMan::~XC_CameraMan() {
  if (s_pActiveCameraMan == this) s_pActiveCameraMan = nullptr;
}

XC_CameraMan* XC_CameraMan::GetActiveCameraMan() { return s_pActiveCameraMan; }

void XC_CameraMan::SetDeviceTransformFunction(DeviceTransformFunction function) {
  DeviceTransform() = std::move(function);
}

void XC_CameraMan::SetTransformToDevice() {
  // Skipped only when this camera is already the active one and nothing changed since, so
  // switching cameras always hands over the matrices. Without a device function the camera still
  // becomes active and clean.
  if (s_pActiveCameraMan == this && !m_bDeviceDirty) return;
  m_bDeviceDirty = 0;
  s_pActiveCameraMan = this;
  if (DeviceTransform()) DeviceTransform()(&m_matProjection, &m_matView);
}

void XC_CameraMan::SetOrthoProjection(float fWidth, float fHeight, float fNear, float fFar) {
  D3DXMatrixOrthoLH(&m_matProjection, fWidth, fHeight, fNear, fFar);
  m_eProjectionType = CPT_Orthographic;
  m_fProjectionWidth = fWidth;
  m_fProjectionHeight = fHeight;
  // A new projection must reach the device and the frustum even when the view stays.
  MarkPlacementChanged();
  UpdateFrustum();
}

void XC_CameraMan::SetPerspectiveProjection(float fFovY, float fWidth, float fHeight, float fNear, float fFar) {
  // The aspect ratio is width over height. Both are also kept because GetPickRay maps screen
  // points with them.
  D3DXMatrixPerspectiveFovLH(&m_matProjection, fFovY, fWidth / fHeight, fNear, fFar);
  m_eProjectionType = CPT_Perspective;
  m_fProjectionWidth = fWidth;
  m_fProjectionHeight = fHeight;
  MarkPlacementChanged();
  UpdateFrustum();
}

D3DXMATRIX* XC_CameraMan::GetProjectionMatrix() { return &m_matProjection; }

// Copies the whole target, type included, into the current placement, so the camera jumps with no
// easing. SetChanged makes the next Update run once, find the two placements equal and stop.
void XC_CameraMan::SetCamera(float fX, float fY, float fZ, float fDistance, float fYaw, float fPitch) {
  m_CameraData_Target.vLookAt = D3DXVECTOR3(fX, fY, fZ);
  m_CameraData_Target.fDistance = fDistance;
  m_CameraData_Target.fYaw = fYaw;
  m_CameraData_Target.fPitch = fPitch;
  DeriveCameraData(&m_CameraData_Target);
  m_CameraData_Current = m_CameraData_Target;
  BuildViewMatrix();
  SetChanged();
}

D3DXMATRIX* XC_CameraMan::GetViewMatrix() { return &m_matView; }

void XC_CameraMan::UpdateFrustum() { m_Frustum.Build(m_matView, m_matProjection); }

XC_Frustum* XC_CameraMan::GetFrustum() { return &m_Frustum; }

void XC_CameraMan::SetChanged() {
  m_bChanged = 1;
  m_bMoving = 1;
}

void XC_CameraMan::Update(float fElapsedTime) {
  // Follow modes run every frame because the followed node may move without any setter being
  // called.
  if (!m_bMoving && !m_bChanged && m_eLookAtMode != CCM_Follow && m_eEyeMode != CCM_Follow) return;
  m_bChanged = 0;
  // A locked look-at point pins the target's to where the current one is, so target changes to it
  // are undone here.
  if (m_eLookAtMode == CCM_Locked) m_CameraData_Target.vLookAt = m_CameraData_Current.vLookAt;
  if (m_eLookAtMode == CCM_Follow) m_CameraData_Target.vLookAt = *m_LookAtFollowNode.GetWorldPositionPtr();
  if (m_eEyeMode == CCM_Locked) m_CameraData_Target.vEye = m_CameraData_Current.vEye;
  if (m_eEyeMode == CCM_Follow) m_CameraData_Target.vEye = *m_EyeFollowNode.GetWorldPositionPtr();
  // The target is derived before clamping. Both placements are clamped so that yaw values outside
  // [0, 2pi], from setters or EaseRotate, are wrapped before they are compared.
  DeriveCameraData(&m_CameraData_Target);
  ClampCameraData(&m_CameraData_Target);
  ClampCameraData(&m_CameraData_Current);
  XC_ASSERT(m_CameraData_Current.m_eFixedCameraDataType == FCT_UseLookAt);
  if (IsCurrentAtTarget()) {
    m_bMoving = 0;
  } else {
    EaseMove(fElapsedTime);
    EaseRotate(fElapsedTime);
    m_bMoving = 1;
  }
  // Also when it stopped: a current value set by hand to the target's must still move the eye.
  DeriveCameraData(&m_CameraData_Current);
  BuildViewMatrix();
}

bool XC_CameraMan::IsCurrentAtTarget() const {
  const XS_CameraData& current = m_CameraData_Current;
  const XS_CameraData& target = m_CameraData_Target;
  // Angles agree across the seam at 2pi too, or a camera resting there would never stop.
  return Agrees(current.vLookAt.x, target.vLookAt.x) && Agrees(current.vLookAt.y, target.vLookAt.y) &&
         Agrees(current.vLookAt.z, target.vLookAt.z) && Agrees(current.fDistance, target.fDistance) &&
         Agrees(ShortestTurn(current.fYaw, target.fYaw), 0.0f) &&
         Agrees(ShortestTurn(current.fPitch, target.fPitch), 0.0f) &&
         Agrees(ShortestTurn(current.fRoll, target.fRoll), 0.0f);
}

// vEye is eased too, but Update re-derives the current eye from look-at, distance and angles
// afterwards.
void XC_CameraMan::EaseMove(float fElapsedTime) {
  XS_CameraData& current = m_CameraData_Current;
  const XS_CameraData& target = m_CameraData_Target;
  if (!m_bSmoothMove) {
    current.vLookAt = target.vLookAt;
    current.vEye = target.vEye;
    current.fDistance = target.fDistance;
    return;
  }
  const float f = EasingFactor(m_fSmoothMoveBase, fElapsedTime, m_fSmoothMoveRate);
  for (int i = 0; i < 3; ++i) {
    Ease(&current.vLookAt[i], target.vLookAt[i], f);
    Ease(&current.vEye[i], target.vEye[i], f);
  }
  Ease(&current.fDistance, target.fDistance, f);
}

void XC_CameraMan::EaseRotate(float fElapsedTime) {
  XS_CameraData& current = m_CameraData_Current;
  const XS_CameraData& target = m_CameraData_Target;
  if (!m_bSmoothRotate) {
    current.fYaw = target.fYaw;
    current.fPitch = target.fPitch;
    current.fRoll = target.fRoll;
    return;
  }
  const float f = EasingFactor(m_fSmoothRotateBase, fElapsedTime, m_fSmoothRotateRate);
  // Each angle moves by its share of the short-way turn, so it may leave [0, 2pi]; the next clamp
  // wraps it.
  current.fYaw += ShortestTurn(current.fYaw, target.fYaw) * f;
  current.fPitch += ShortestTurn(current.fPitch, target.fPitch) * f;
  current.fRoll += ShortestTurn(current.fRoll, target.fRoll) * f;
}

BOOL XC_CameraMan::IsMoving() { return m_bMoving; }

// Every placement and projection change comes through here. The stamp is a DWORD and wraps to 0
// past its largest value.
void XC_CameraMan::MarkPlacementChanged() {
  m_bDeviceDirty = 1;
  ++m_dwChangeStamp;
}

void XC_CameraMan::BuildViewMatrix() {
  MarkPlacementChanged();
  D3DXMatrixLookAtLH(&m_matView, &m_CameraData_Current.vEye, &m_CameraData_Current.vLookAt,
                     &m_CameraData_Current.vUp);
  // The inverse of the view's rotation: turns a camera-facing quad to face the camera.
  D3DXMatrixTranspose(&m_matBillboard, &m_matView);
  // Transposing moved the view's translation into the fourth column. Zeroing it and the fourth row
  // leaves only the rotation.
  m_matBillboard._14 = m_matBillboard._24 = m_matBillboard._34 = 0.0f;
  m_matBillboard._41 = m_matBillboard._42 = m_matBillboard._43 = 0.0f;
  m_matBillboard._44 = 1.0f;
  UpdateFrustum();
  // The camera node sits at the look-at point and turns by pitch about x and yaw about y; roll is
  // not passed on.
  m_CameraNode.SetPositionFromVector(m_CameraData_Current.vLookAt);
  m_CameraNode.SetRotationX(m_CameraData_Current.fPitch);
  m_CameraNode.SetRotationY(m_CameraData_Current.fYaw);
}

// Copies only the look-at point, distance, yaw and pitch. The target's own type, eye and roll
// stay, and Update then eases towards the new values.
void XC_CameraMan::SetTargetCameraData(const XS_CameraData* pData) {
  if (!XC_ASSERT(pData)) return;
  CopyPlacement(&m_CameraData_Target, *pData);
  SetChanged();
}

void XC_CameraMan::SetTargetLookAt(const D3DXVECTOR3* pLookAt) {
  if (!XC_ASSERT(pLookAt)) return;
  m_CameraData_Target.vLookAt = *pLookAt;
  SetChanged();
}

void XC_CameraMan::SetTargetDistance(float fDistance) {
  m_CameraData_Target.fDistance = fDistance;
  SetChanged();
}

void XC_CameraMan::SetTargetYaw(float fYaw) {
  m_CameraData_Target.fYaw = fYaw;
  SetChanged();
}

void XC_CameraMan::SetTargetPitch(float fPitch) {
  m_CameraData_Target.fPitch = fPitch;
  SetChanged();
}

void XC_CameraMan::SetTargetRoll(float fRoll) {
  m_CameraData_Target.fRoll = fRoll;
  SetChanged();
}

void XC_CameraMan::MoveTargetLookAt(const D3DXVECTOR3* pDelta) {
  if (!XC_ASSERT(pDelta)) return;
  m_CameraData_Target.vLookAt += *pDelta;
  SetChanged();
}

// Each Add goes through the virtual Set, so a derived class that overrides a Set also sees the
// matching Add.
void XC_CameraMan::AddTargetDistance(float fDelta) { SetTargetDistance(m_CameraData_Target.fDistance + fDelta); }
void XC_CameraMan::AddTargetYaw(float fDelta) { SetTargetYaw(m_CameraData_Target.fYaw + fDelta); }
void XC_CameraMan::AddTargetPitch(float fDelta) { SetTargetPitch(m_CameraData_Target.fPitch + fDelta); }
void XC_CameraMan::AddTargetRoll(float fDelta) { SetTargetRoll(m_CameraData_Target.fRoll + fDelta); }

// Moving the current placement alone leaves the target where it was, so the following Updates ease
// the camera back to the target.
void XC_CameraMan::SetCurrentCameraData(const XS_CameraData* pData) {
  if (!XC_ASSERT(pData)) return;
  CopyPlacement(&m_CameraData_Current, *pData);
  SetChanged();
}

void XC_CameraMan::SetCurrentLookAt(const D3DXVECTOR3* pLookAt) {
  if (!XC_ASSERT(pLookAt)) return;
  m_CameraData_Current.vLookAt = *pLookAt;
  SetChanged();
}

void XC_CameraMan::SetCurrentDistance(float fDistance) {
  m_CameraData_Current.fDistance = fDistance;
  SetChanged();
}

void XC_CameraMan::SetCurrentYaw(float fYaw) {
  m_CameraData_Current.fYaw = fYaw;
  SetChanged();
}

void XC_CameraMan::SetCurrentPitch(float fPitch) {
  m_CameraData_Current.fPitch = fPitch;
  SetChanged();
}

void XC_CameraMan::SetCurrentRoll(float fRoll) {
  m_CameraData_Current.fRoll = fRoll;
  SetChanged();
}

void XC_CameraMan::MoveCurrentLookAt(const D3DXVECTOR3* pDelta) {
  if (!XC_ASSERT(pDelta)) return;
  m_CameraData_Current.vLookAt += *pDelta;
  SetChanged();
}

void XC_CameraMan::AddCurrentDistance(float fDelta) { SetCurrentDistance(m_CameraData_Current.fDistance + fDelta); }
void XC_CameraMan::AddCurrentYaw(float fDelta) { SetCurrentYaw(m_CameraData_Current.fYaw + fDelta); }
void XC_CameraMan::AddCurrentPitch(float fDelta) { SetCurrentPitch(m_CameraData_Current.fPitch + fDelta); }
void XC_CameraMan::AddCurrentRoll(float fDelta) { SetCurrentRoll(m_CameraData_Current.fRoll + fDelta); }

// Keeps the current placement's type, so it stays derived from its look-at point as Update
// asserts, even when the target is derived from the eye.
void XC_CameraMan::JumpToTarget() {
  const XE_FixedCameraDataType eType = m_CameraData_Current.m_eFixedCameraDataType;
  m_CameraData_Current = m_CameraData_Target;
  m_CameraData_Current.m_eFixedCameraDataType = eType;
  DeriveCameraData(&m_CameraData_Current);
  BuildViewMatrix();
}

XS_CameraData* XC_CameraMan::GetCurrentCameraData() { return &m_CameraData_Current; }
XS_CameraData* XC_CameraMan::GetTargetCameraData() { return &m_CameraData_Target; }
D3DXMATRIX* XC_CameraMan::GetBillboardMatrix() { return &m_matBillboard; }

void XC_CameraMan::GetPickRay(float fX, float fY, D3DXVECTOR3* pvOrigin, D3DXVECTOR3* pvDirection) {
  if (!XC_ASSERT(pvOrigin && pvDirection)) return;
  // Orthographic rays start at the screen point relative to the centre, with y flipped because
  // screen y grows downwards, and run along +z. Example: with 800 by 600, point (400, 300) gives
  // origin (0, 0, -1000). The view matrix is not applied.
  if (m_eProjectionType == CPT_Orthographic) {
    *pvOrigin = D3DXVECTOR3(fX - m_fProjectionWidth / 2.0f, -(fY - m_fProjectionHeight / 2.0f), kPickRayDepth);
    *pvDirection = D3DXVECTOR3(0.0f, 0.0f, 1.0f);
    return;
  }
  // With no projection set, the outputs are left untouched.
  if (m_eProjectionType != CPT_Perspective) return;
  // Maps the screen point to -1..1 and divides by the projection's scale, giving a view-space
  // direction at z = 1. The screen centre gives (0, 0, 1), straight ahead.
  const D3DXVECTOR3 vView((2.0f * fX / m_fProjectionWidth - 1.0f) / m_matProjection._11,
                          -(2.0f * fY / m_fProjectionHeight - 1.0f) / m_matProjection._22, 1.0f);
  D3DXMATRIX matInverseView;
  // The inverse view turns the direction into world space, and its translation row is the eye, the
  // ray's origin.
  D3DXMatrixInverse(&matInverseView, nullptr, &m_matView);
  D3DXVec3TransformNormal(pvDirection, &vView, &matInverseView);
  D3DXVec3Normalize(pvDirection, pvDirection);
  *pvOrigin = D3DXVECTOR3(matInverseView._41, matInverseView._42, matInverseView._43);
}

// Unlocking only leaves a lock; it never cancels a follow.
void XC_CameraMan::SetLookAtLock(bool bLock) {
  if (bLock)
    m_eLookAtMode = CCM_Locked;
  else if (m_eLookAtMode == CCM_Locked)
    m_eLookAtMode = CCM_Free;
}

// Locking the eye also switches the target to be derived from eye and look-at, so its distance,
// yaw and pitch follow the pinned eye.
void XC_CameraMan::SetEyeLock(bool bLock) {
  if (bLock) {
    m_eEyeMode = CCM_Locked;
    m_CameraData_Target.m_eFixedCameraDataType = FCT_UseEyeAndLookAt;
  } else if (m_eEyeMode == CCM_Locked) {
    m_eEyeMode = CCM_Free;
    m_CameraData_Target.m_eFixedCameraDataType = FCT_UseLookAt;
  }
}

// The follow node is detached from any earlier parent first, so it has one parent at a time.
// Passing null ends a follow and leaves the other modes alone.
void XC_CameraMan::SetLookAtFollow(XC_RenderNode* pNode) {
  m_LookAtFollowNode.RemoveFromParent();
  if (pNode) {
    pNode->AddChild(&m_LookAtFollowNode);
    m_eLookAtMode = CCM_Follow;
  } else if (m_eLookAtMode == CCM_Follow) {
    m_eLookAtMode = CCM_Free;
  }
}

void XC_CameraMan::SetEyeFollow(XC_RenderNode* pNode) {
  m_EyeFollowNode.RemoveFromParent();
  if (pNode) {
    pNode->AddChild(&m_EyeFollowNode);
    m_eEyeMode = CCM_Follow;
    m_CameraData_Target.m_eFixedCameraDataType = FCT_UseEyeAndLookAt;
  } else if (m_eEyeMode == CCM_Follow) {
    m_eEyeMode = CCM_Free;
    m_CameraData_Target.m_eFixedCameraDataType = FCT_UseLookAt;
  }
}

XC_RenderNode* XC_CameraMan::GetCameraRenderNode() { return &m_CameraNode; }

void XC_CameraMan::DeriveCameraData(XS_CameraData* pData) {
  switch (pData->m_eFixedCameraDataType) {
    case FCT_UseLookAt:
      DeriveFromLookAt(pData);
      break;
    // The reserved type only reports and leaves the placement as it was.
    case FCT_Reserved:
      XC_REPORT("還沒寫啦");
      break;
    case FCT_UseEyeAndLookAt:
      DeriveFromEyeAndLookAt(pData);
      break;
    default:
      XC_REPORT(nullptr);
      break;
  }
}

void XC_CameraMan::ClampCameraData(XS_CameraData* pData) {
  m_PitchClamp.Apply(&pData->fPitch);
  m_RollClamp.Apply(&pData->fRoll);
  m_DistanceClamp.Apply(&pData->fDistance);
  // Yaw is wrapped rather than clamped, so any number of turns is allowed.
  pData->fYaw = WrapYaw(pData->fYaw);
}
