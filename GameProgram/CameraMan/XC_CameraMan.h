// The engine's camera: a current placement that eases towards a target placement each frame, the view,
// projection and billboard matrices built from it, its frustum and the pick ray through a screen point.
#pragma once

#include <functional>

#include "GameProgram/CameraMan/XC_Frustum.h"
#include "GameProgram/D3DCommon/XC_RenderNode.h"
#include "Platform/D3DX/D3DX9Math.h"
#include "Platform/Win32/Windows.h"

// Which fields of a placement are given and which are derived from them.
enum XE_FixedCameraDataType : int32_t {
  FCT_UseLookAt = 0,        // look-at point, distance and angles given; eye and up derived
  FCT_Reserved = 1,         // never worked out: deriving it only reports
  FCT_UseEyeAndLookAt = 2,  // eye and look-at given; distance, yaw and pitch derived
};

// One camera placement.
struct XS_CameraData {
  XS_CameraData();

  XE_FixedCameraDataType m_eFixedCameraDataType;
  D3DXVECTOR3 vLookAt;
  D3DXVECTOR3 vEye;
  D3DXVECTOR3 vUp;
  float fDistance;
  float fYaw;    // about the world y axis
  float fPitch;  // positive raises the eye above the look-at point
  float fRoll;   // about the view axis
};

enum XE_CameraProjectionType : int32_t { CPT_None = 0, CPT_Perspective = 1, CPT_Orthographic = 2 };

// How the look-at point or the eye is steered.
enum XE_CameraControlMode : int32_t { CCM_Free = 0, CCM_Locked = 1, CCM_Follow = 2 };

class XC_CameraMan {
public:
  // Hands the projection, then the view matrix to the device; the application wires it to its device.
  using DeviceTransformFunction = std::function<void(const D3DMATRIX* pProjection, const D3DMATRIX* pView)>;

  XC_CameraMan();
  XC_CameraMan(const XC_CameraMan&) = delete;
  XC_CameraMan& operator=(const XC_CameraMan&) = delete;

  virtual ~XC_CameraMan();
  virtual void SetTransformToDevice();
  virtual void SetOrthoProjection(float fWidth, float fHeight, float fNear, float fFar);
  virtual void SetPerspectiveProjection(float fFovY, float fWidth, float fHeight, float fNear, float fFar);
  virtual D3DXMATRIX* GetProjectionMatrix();
  virtual void SetCamera(float fX, float fY, float fZ, float fDistance, float fYaw, float fPitch);
  virtual D3DXMATRIX* GetViewMatrix();
  virtual void UpdateFrustum();
  virtual XC_Frustum* GetFrustum();
  virtual void SetChanged();
  virtual void Update(float fElapsedTime);
  virtual BOOL IsMoving();
  virtual void BuildViewMatrix();
  virtual void SetTargetCameraData(const XS_CameraData* pData);
  virtual void SetTargetLookAt(const D3DXVECTOR3* pLookAt);
  virtual void SetTargetDistance(float fDistance);
  virtual void SetTargetYaw(float fYaw);
  virtual void SetTargetPitch(float fPitch);
  virtual void SetTargetRoll(float fRoll);
  virtual void MoveTargetLookAt(const D3DXVECTOR3* pDelta);
  virtual void AddTargetDistance(float fDelta);
  virtual void AddTargetYaw(float fDelta);
  virtual void AddTargetPitch(float fDelta);
  virtual void AddTargetRoll(float fDelta);
  virtual void SetCurrentCameraData(const XS_CameraData* pData);
  virtual void SetCurrentLookAt(const D3DXVECTOR3* pLookAt);
  virtual void SetCurrentDistance(float fDistance);
  virtual void SetCurrentYaw(float fYaw);
  virtual void SetCurrentPitch(float fPitch);
  virtual void SetCurrentRoll(float fRoll);
  virtual void MoveCurrentLookAt(const D3DXVECTOR3* pDelta);
  virtual void AddCurrentDistance(float fDelta);
  virtual void AddCurrentYaw(float fDelta);
  virtual void AddCurrentPitch(float fDelta);
  virtual void AddCurrentRoll(float fDelta);
  virtual void JumpToTarget();
  virtual XS_CameraData* GetCurrentCameraData();
  virtual XS_CameraData* GetTargetCameraData();
  virtual D3DXMATRIX* GetBillboardMatrix();
  virtual void GetPickRay(float fX, float fY, D3DXVECTOR3* pvOrigin, D3DXVECTOR3* pvDirection);
  virtual void SetLookAtLock(bool bLock);
  virtual void SetEyeLock(bool bLock);
  virtual void SetLookAtFollow(XC_RenderNode* pNode);
  virtual void SetEyeFollow(XC_RenderNode* pNode);
  virtual XC_RenderNode* GetCameraRenderNode();

  void SetSmoothMoveEnable(BOOL bEnable) { m_bSmoothMove = bEnable; }
  void SetSmoothMovePar1(float fBase) { m_fSmoothMoveBase = fBase; }
  void SetSmoothMovePar2(float fRate) { m_fSmoothMoveRate = fRate; }
  void SetSmoothRotateEnable(BOOL bEnable) { m_bSmoothRotate = bEnable; }
  void SetSmoothRotatePar1(float fBase) { m_fSmoothRotateBase = fBase; }
  void SetSmoothRotatePar2(float fRate) { m_fSmoothRotateRate = fRate; }
  BOOL GetSmoothMoveEnable() const { return m_bSmoothMove; }
  float GetSmoothMovePar1() const { return m_fSmoothMoveBase; }
  float GetSmoothMovePar2() const { return m_fSmoothMoveRate; }
  BOOL GetSmoothRotateEnable() const { return m_bSmoothRotate; }
  float GetSmoothRotatePar1() const { return m_fSmoothRotateBase; }
  float GetSmoothRotatePar2() const { return m_fSmoothRotateRate; }

  XE_CameraProjectionType GetProjectionType() const { return m_eProjectionType; }
  XE_CameraControlMode GetLookAtMode() const { return m_eLookAtMode; }
  XE_CameraControlMode GetEyeMode() const { return m_eEyeMode; }
  // Grows whenever the view or the projection changes: what faces the camera compares it with the
  // value it was built at.
  DWORD GetChangeStamp() const { return m_dwChangeStamp; }

  // The camera whose matrices the device holds now, or null.
  static XC_CameraMan* GetActiveCameraMan();
  static void SetDeviceTransformFunction(DeviceTransformFunction function);

private:
  struct ClampRange {
    BOOL bEnable;
    float fMin;
    float fMax;
    void Apply(float* pValue) const;
  };

  // The matrices changed: the device and whatever faces the camera must follow.
  void MarkPlacementChanged();
  void DeriveCameraData(XS_CameraData* pData);
  void ClampCameraData(XS_CameraData* pData);
  bool IsCurrentAtTarget() const;
  void EaseMove(float fElapsedTime);
  void EaseRotate(float fElapsedTime);

  XE_CameraProjectionType m_eProjectionType;
  float m_fProjectionWidth;
  float m_fProjectionHeight;
  D3DXMATRIX m_matView;
  D3DXMATRIX m_matProjection;
  D3DXMATRIX m_matBillboard;
  XC_Frustum m_Frustum;
  XS_CameraData m_CameraData_Current;
  XS_CameraData m_CameraData_Target;
  BOOL m_bChanged;
  BOOL m_bMoving;
  BOOL m_bDeviceDirty;
  DWORD m_dwChangeStamp;
  ClampRange m_PitchClamp;
  ClampRange m_RollClamp;
  ClampRange m_DistanceClamp;
  XE_CameraControlMode m_eLookAtMode;
  XE_CameraControlMode m_eEyeMode;
  XC_RenderNode m_LookAtFollowNode;
  XC_RenderNode m_EyeFollowNode;
  XC_RenderNode m_CameraNode;
  BOOL m_bSmoothMove;
  float m_fSmoothMoveBase;
  float m_fSmoothMoveRate;
  BOOL m_bSmoothRotate;
  float m_fSmoothRotateBase;
  float m_fSmoothRotateRate;
};

extern XC_CameraMan* g_pWorldCameraMan;
extern XC_CameraMan* g_pScreenCameraMan;
