// One mesh hierarchy of the X-file manager drawn as a rendering object: rigid meshes as they are,
// skinned meshes by indexed vertex blending.  The file's single animation set plays through this
// object's own clone of the file's controller, clocked by the object's animation timer (rank 8),
// which loops or stops at the end of the set and may hide the object there.
#pragma once

#include "GameProgram/Common/XC_AnimationTimer.h"
#include "GameProgram/D3DCommon/XS_Sphere.h"
#include "GameProgram/RenderingObject/XC_RenderingObject.h"
#include "Platform/D3DX/D3DX9Anim.h"
#include "Platform/D3DX/D3DX9Mesh.h"

class XC_XFileObject;
struct XS_XFileFrame;
struct XS_XFileMeshContainer;

class XC_RenderXFile : public XC_RenderingObject, public XC_AnimationTimer {
public:
  XC_RenderXFile();
  ~XC_RenderXFile() override;

  // Through the X-file manager; E_FAIL, reported, when the file cannot be had.
  virtual HRESULT LoadXFile(const char* szXFileName);
  // Null empties the object; otherwise holds the file and clones its controller.
  virtual HRESULT SetXFileObject(XC_XFileObject* pXFileObj);
  // One more reference for the caller; E_FAIL and null without a file.
  virtual HRESULT GetXFileObject(XC_XFileObject** ppXFileObj);
  // The drawable's settings, the file and the animation time; loop, speed and hiding stay.
  virtual HRESULT CopyRenderXFile(XC_RenderXFile* pSource);
  // In world space, as the latest frustum test left it.
  virtual XS_Sphere* GetBoundingSphere() { return &m_BoundingSphere; }
  virtual void UpdateFrameMatrices(D3DXFRAME* pFrame, const D3DXMATRIX* pParentMatrix);
  virtual void DrawFrame(D3DXFRAME* pFrame);
  virtual void DrawMeshContainer(D3DXMESHCONTAINER* pMeshContainerBase, D3DXFRAME* pFrameBase);
  virtual void DrawSkinnedMeshContainer(D3DXMESHCONTAINER* pMeshContainerBase, D3DXFRAME* pFrameBase);
  // The material tinted by the colour with lighting on, the texture factor with it off.
  virtual void ApplyMaterial(DWORD dwColor, const D3DMATERIAL9* pMaterial);
  virtual void RestoreMaterial();

  XC_RenderingObject* Clone() override;
  HRESULT AnalyzeDataFromNode(XC_TextNode* pTNode) override;
  void OnJoinPainter() override;
  void OnLeavePainter() override;
  void Draw() override;
  BOOL IsInFrustum(XC_Frustum* pFrustumObj) override;
  float GetCameraDepth(XC_Frustum* pFrustumObj) override;
  // Against the bounding sphere only.
  BOOL Pick(const D3DXVECTOR3* pRayOrigin, const D3DXVECTOR3* pRayDirection, float* pfDistance) override;
  void OnAnimationEnd() override;

  BOOL GetHideAtEnding() const { return m_bHideAtEnding; }
  void SetHideAtEnding(BOOL bHideAtEnding) { m_bHideAtEnding = bHideAtEnding; }

private:
  // Brings the controller to the timer's time.
  void AdvanceController();
  // Stage 0 takes the material's texture, or none.
  static void SetMaterialTexture(XS_XFileMeshContainer* pMeshContainer, DWORD dwMaterial);

  XS_Sphere m_BoundingSphere;
  BOOL m_bTextureFactorSet;
  BOOL m_bHideAtEnding;
  XC_XFileObject* m_pXFileObj;
  ID3DXAnimationController* m_pAnimController;
  // Mirrors the painter membership the hooks announce.
  BOOL m_bPainterMember;
};
