// A figure seen from four sides with two drawn views, animations A and B that play in step.  Each
// visibility test compares the figure's facing with the camera's yaw and shows A or B, mirrored or
// not; the facing itself never turns the pictures, which always face the camera.
#pragma once

#include "GameProgram/RenderingObject/XC_RenderAnimation.h"

class XC_Performer : public XC_RenderAnimation {
public:
  XC_Performer();
  ~XC_Performer() override;

  virtual HRESULT CopyPerformer(XC_Performer* pSource);
  // Loads NAME"A.ant" and NAME"B.ant" and starts at page 0; 1 on success, 0 on failure.
  virtual BOOL SetSurface(const char* szSurfaceName);
  // 0 .. 3 face +z, +x, -z and -x; a larger value is kept and faces +z.
  virtual void SetDirection(DWORD dwDirection);
  // The quadrant of the node's world yaw.
  virtual DWORD GetDirection();
  virtual DWORD GetFaceDirection() { return m_dwDirection; }
  virtual DWORD GetViewDirection() { return m_dwViewDirection; }
  virtual void BackupDirection() { m_dwSaveDirection = m_dwDirection; }
  virtual void RestoreDirection() { SetDirection(m_dwSaveDirection); }
  virtual void ReleaseSurface();

  void BuildWorldMatrix(const D3DXVECTOR3* pPosition, const D3DXQUATERNION* pQuaternion,
                        const D3DXVECTOR3* pScale) override;
  XC_RenderingObject* Clone() override;
  HRESULT AnalyzeDataFromNode(XC_TextNode* pTNode) override;
  // Chooses the view for the camera before the animation's own test.
  BOOL IsInFrustum(XC_Frustum* pFrustum) override;
  LONG GetPageMessage(DWORD dwPage) override;
  LONG GetAniPageMessage() override;

  // The view quadrant of a facing yaw seen by a camera of another yaw.
  static DWORD GetViewQuadrant(float fOwnYaw, float fCameraYaw);

private:
  void ApplyViewDirection(DWORD dwViewDirection);

  DWORD m_dwSaveDirection;
  XC_AnimationObject* m_pAniObj_A;
  XC_AnimationObject* m_pAniObj_B;
  DWORD m_dwDirection;
  DWORD m_dwAppliedViewDirection;
  DWORD m_dwViewDirection;
};
