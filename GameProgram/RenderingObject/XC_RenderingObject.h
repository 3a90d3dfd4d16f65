// The base of every drawable object: a scene-graph node with a name, a render environment that
// supplies its painter, camera and lights, a render-queue group and a coordinate system.  While it
// is shown and renderable it is a member of its environment's painter, which asks it each frame
// for its sort key and whether it blends, and has it draw itself.  Derived classes draw in Draw,
// read their own keys after AnalyzeDataFromNode and put their own script groups in front of
// AnalyzeScriptToken.
#pragma once

#include "GameProgram/Common/XC_String.h"
#include "GameProgram/D3DCommon/XC_RenderNode.h"
#include "GameProgram/DirectState/XC_SetDirectState.h"
#include "Platform/D3DX/D3DX9Math.h"
#include "Platform/Win32/Windows.h"

class XC_CameraMan;
class XC_Effect;
class XC_EnvironmentOfRender;
class XC_Frustum;
class XC_LightMan;
class XC_Strtok;
class XC_TextNode;

enum XE_CoordinateSystem : int32_t {
  CS_World = 0,
  CS_Screen = 1,
};

// Billboarding about one axis: the axis and the direction the object faces, both in local space.
struct XS_BillboardingLockAxis {
  D3DXVECTOR3 vAxis;
  D3DXVECTOR3 vFacing;
};

class XC_RenderingObject : public XC_RenderNode {
public:
  XC_RenderingObject();

  // Leaves the painter when still a member.
  ~XC_RenderingObject() override;
  // Camera-facing aids and the extra matrix on top of the node's own matrix.
  void BuildWorldMatrix(const D3DXVECTOR3* pPosition, const D3DXQUATERNION* pQuaternion,
                        const D3DXVECTOR3* pScale) override;
  // Null is reported and keeps the name.
  virtual HRESULT SetName(const char* szName);
  virtual const char* GetName();
  // The base cannot be copied: reported, null.
  virtual XC_RenderingObject* Clone();
  // Every setting of another object, the node's transform and parent link included.
  virtual HRESULT CopyRenderingObject(XC_RenderingObject* pRenderObj);
  // The keys every drawable shares; a derived class calls it first, then reads its own keys.
  virtual HRESULT AnalyzeDataFromNode(XC_TextNode* pTNode);
  // One command by its group word; derived classes handle their own groups and pass on the rest.
  virtual HRESULT AnalyzeScriptToken(XC_Strtok* pStrtok);
  virtual HRESULT AnalyzeScript(const char* szScript);
  virtual HRESULT AnalyzeRenderObjToken(XC_Strtok* pStrtok);
  virtual HRESULT AnalyzeRenderNodeToken(XC_Strtok* pStrtok);
  // Null is reported (0x80004005).
  virtual HRESULT SetEnvironmentOfRender(XC_EnvironmentOfRender* pEnvironmentOfRender);
  virtual XC_EnvironmentOfRender* GetEnvironmentOfRender();
  // A painter member is filed again under the new coordinate system.
  virtual void SetCoordinateSystem(XE_CoordinateSystem eCS);
  virtual XE_CoordinateSystem GetCoordinateSystem();
  // Ids above 99 are reported and kept all the same; a painter member is filed again.
  virtual void SetRenderQueueGroup(DWORD dwRenderQueueGroupID);
  virtual DWORD GetRenderQueueGroup();
  // Joins the painter when shown and renderable, leaves it otherwise.
  virtual void UpdatePainterMembership();
  virtual void SetRenderable(BOOL bRenderable);
  virtual void OnJoinPainter() {}
  virtual void OnLeavePainter() {}
  virtual BOOL IsRenderable();
  virtual void SetShow(BOOL bShow);
  virtual BOOL IsShow();
  virtual XC_CameraMan* GetCameraMan();
  virtual XC_LightMan* GetLightMan();
  virtual void Draw() {}
  // As the effect turns blending on, else as the object's own block says.
  virtual BOOL IsAlphaBlend();
  virtual BOOL IsInFrustum(XC_Frustum*) { return TRUE; }
  virtual float GetCameraDepth(XC_Frustum* pFrustumObj);
  // 1 and the key (camera depth less the approach distance plus the sort offset) when the object
  // is to be drawn this frame; 0, writing nothing, when it is not.
  virtual BOOL GetSortKey(float* pfKey);
  // Puts up the object's camera, lights, state block and effect around drawing.
  virtual void Render();
  // The base has no surface: never hit.
  virtual BOOL Pick(const D3DXVECTOR3* pRayOrigin, const D3DXVECTOR3* pRayDirection, float* pfDistance);
  virtual BOOL PickIfInPainter(const D3DXVECTOR3* pRayOrigin, const D3DXVECTOR3* pRayDirection, float* pfDistance);
  virtual void SetColor(DWORD dwColor);
  virtual DWORD GetColor();
  // The device states Render begins before drawing and ends after.
  virtual XC_SetDirectState* GetSetDirectStateObj();
  // Takes a reference of its own; null clears.
  virtual HRESULT SetEffect(XC_Effect* pEffectObj);
  virtual HRESULT SetEffectByName(const char* szEffectName);
  // No reference added; 0x80004005 without an effect.
  virtual HRESULT GetEffect(XC_Effect** ppEffectObj);
  // Camera and light of the coordinate system, from the environment (null without one).
  virtual void UpdateCameraAndLight();
  // Turns the world matrix about the axis until the facing points at the eye as near as it can.
  virtual void ApplyBillboardingLockAxis(const D3DXVECTOR3* pAxis, const D3DXVECTOR3* pFacing);
  virtual void SetBillboardingEnable(BOOL bEnable);
  virtual void SetBillboardingLockAxis(const D3DXVECTOR3* pAxis, const D3DXVECTOR3* pFacing);
  // Null removes the lock.
  virtual void SetBillboardingLockAxis(const XS_BillboardingLockAxis* pLockAxis);
  // An identity transform removes the extra matrix.
  virtual void SetExtraTransform(const D3DXVECTOR3* pPosition, const D3DXVECTOR3* pRotation, const D3DXVECTOR3* pScale);
  // Null removes the extra matrix.
  virtual void SetExtraMatrix(const D3DXMATRIX* pMatrix);
  virtual void SetApproachCameraDistance(float fDistance);
  virtual void SetRanderSortDalta(float fDelta);
  virtual BOOL IsBillboardingEnable();
  virtual XS_BillboardingLockAxis* GetBillboardingLockAxis();
  virtual D3DXMATRIX* GetExtraMatrix();
  virtual float GetApproachCameraDistance();
  virtual float GetRanderSortDalta();

protected:
  // Swaps the counted reference held in *ppHeld for one on pResource (or none).
  template <class T>
  static void HoldReference(T** ppHeld, T* pResource) {
    // Taken first: the new resource may be the one held now.
    if (pResource) pResource->AddRef();
    if (*ppHeld) (*ppHeld)->Release();
    *ppHeld = pResource;
  }

private:
  // Leaves and re-joins the painter around a change of filing, without the hooks.
  template <class Change>
  void Refile(Change change);
  // Layer and fine position of the node as a render-queue group.
  void AnalyzeRenderQueue(XC_TextNode* pTNode);
  void AnalyzeBillboarding(XC_TextNode* pTNode);
  void AnalyzeEffect(XC_TextNode* pTNode);
  void AnalyzeExtraTransform(XC_TextNode* pTNode);
  void AnalyzeMatrix(XC_TextNode* pTNode);
  bool DependsOnCamera() const;
  // Rebuilds a camera-dependent matrix when the camera moved since it was last built.
  void FollowCamera();

  // First: a colour fade sets it every frame, the rest of the object being cold meanwhile.
  DWORD m_dwColor;
  XC_String m_strName;
  BOOL m_bShow;
  BOOL m_bRenderable;
  BOOL m_bInPainter;
  XC_Effect* m_pEffectObj;
  XC_SetDirectState m_SetDirectStateObj;
  XC_EnvironmentOfRender* m_pEnvironmentOfRender;
  XE_CoordinateSystem m_eCoordinateSystem;
  DWORD m_dwRenderQueueGroupID;
  XC_CameraMan* m_pCameraMan;
  XC_LightMan* m_pLightMan;
  BOOL m_bUseBillboarding;
  XS_BillboardingLockAxis* m_pBillboardingLockAxis;
  D3DXMATRIX* m_pExtraMatrix;
  float m_fApproachCameraDistance;
  float m_fRanderSortDalta;
  // The camera placement the matrix was last built against.
  XC_CameraMan* m_pBuiltForCameraMan;
  DWORD m_dwBuiltForCameraStamp;
};
