/*
 * Draws a mesh hierarchy held from the X-file manager and plays its animation through this
 * object's own clone of the file's animation controller. Loading, parsing and copying all go
 * through SetXFileObject, which holds the file, clones the controller, times the single set and
 * marks the object renderable, so the base class can file it with the painter. Each Draw first
 * brings the controller to the timer's time, then composes every frame's matrix from the root with
 * the world matrix, then walks the frames again to draw rigid and skinned containers. IsInFrustum
 * refreshes the world-space bounding sphere that Pick later reads.
 */
#include "GameProgram/RenderingObject/XC_RenderXFile.h"

#include <cmath>

#include "GameProgram/CameraMan/XC_Frustum.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/D3DCommon/XF_D3DCommon.h"
#include "GameProgram/RenderingObject/XC_RenderObjType.h"
#include "GameProgram/Resource/XC_Texture.h"
#include "GameProgram/Resource/XC_XFileManager.h"
#include "GameProgram/Resource/XC_XFileObject.h"

namespace {

const XC_RenderObjType<XC_RenderXFile> g_RenderXFileType("xfile");

}  // namespace

// These states go into the object's own state set, which Render applies around Draw: linear
// filtering on stage 0, normals renormalized so a scaled world matrix does not skew lighting, and
// specular highlights on.
XC_RenderXFile::XC_RenderXFile()
    : XC_AnimationTimer(TR_08),
      m_BoundingSphere{D3DXVECTOR3(0.0f, 0.0f, 0.0f), 0.0f},
      m_bTextureFactorSet(FALSE),
      m_bHideAtEnding(FALSE),
      m_pXFileObj(nullptr),
      m_pAnimController(nullptr),
      m_bPainterMember(FALSE) {
  XC_SetDirectState* pStates = GetSetDirectStateObj();
  pStates->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  pStates->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
  pStates->SetRenderState(D3DRS_NORMALIZENORMALS, TRUE);
  pStates->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
}

XC_RenderXFile::~XC_RenderXFile() {
  HoldReference<ID3DXAnimationController>(&m_pAnimController, nullptr);
  HoldReference<XC_XFileObject>(&m_pXFileObj, nullptr);
}

// The manager's reference is released after SetXFileObject has taken the file; only a missing
// manager or file gives E_FAIL.
HRESULT XC_RenderXFile::LoadXFile(const char* szXFileName) {
  if (!XC_ASSERT(g_pXFileManager)) return E_FAIL;
  XC_XFileObject* pXFileObj = g_pXFileManager->GetXFileObject(szXFileName);
  if (!XC_ASSERT(pXFileObj)) return E_FAIL;
  XC_FAILED_REPORT(SetXFileObject( pXFileObj ));
  pXFileObj->Release();
  return S_OK;
}

HRESULT XC_RenderXFile::SetXFileObject(XC_XFileObject* pXFileObj) {
  // The old controller goes first, so a file without a controller, or one whose clone fails,
  // leaves none. The clone gives this object its own playback position, so objects sharing one
  // file animate apart.
  HoldReference<ID3DXAnimationController>(&m_pAnimController, nullptr);
  HoldReference(&m_pXFileObj, pXFileObj);
  if (!pXFileObj) {
    SetRenderable(FALSE);
    return S_OK;
  }
  if (ID3DXAnimationController* pAC = pXFileObj->GetAnimationController()) {
    XC_FAILED_REPORT(pAC->CloneAnimationController( pAC->GetMaxNumAnimationOutputs() , pAC->GetMaxNumAnimationSets() , pAC->GetMaxNumTracks() , pAC->GetMaxNumEvents() , &m_pAnimController ));
  }
  if (m_pAnimController) {
    XC_ASSERT(1 == m_pAnimController->GetNumAnimationSets());
    ID3DXAnimationSet* pAnimSet = nullptr;
    if (SUCCEEDED(XC_FAILED_REPORT(m_pAnimController->GetAnimationSet( 0 , &pAnimSet ))) && pAnimSet) {
      // Just short of the period, so the set never wraps by itself.
      SetEndTime(static_cast<float>(pAnimSet->GetPeriod() - 0.000001));
      pAnimSet->Release();
    }
  }
  SetRenderable(TRUE);
  // An object already in the painter restarts from time 0 with the new file; one outside waits for
  // OnJoinPainter.
  if (m_bPainterMember) {
    Start();
    SetTime(0.0f);
  }
  return S_OK;
}

HRESULT XC_RenderXFile::GetXFileObject(XC_XFileObject** ppXFileObj) {
  if (!XC_ASSERT(ppXFileObj)) return E_FAIL;
  *ppXFileObj = m_pXFileObj;
  if (!m_pXFileObj) return E_FAIL;
  m_pXFileObj->AddRef();
  return S_OK;
}

// A source without a file fails after the base settings were already copied. The time is set last
// because SetXFileObject restarts a painter member at 0.
HRESULT XC_RenderXFile::CopyRenderXFile(XC_RenderXFile* pSource) {
  if (!XC_ASSERT(pSource)) return E_FAIL;
  XC_FAILED_RETURN(CopyRenderingObject( pSource ));
  XC_XFileObject* pXFileObj = nullptr;
  if (FAILED(pSource->GetXFileObject(&pXFileObj))) {
    XC_REPORT("pSource->GetXFileObject( &pXFileObj )");
    return E_FAIL;
  }
  XC_FAILED_REPORT(SetXFileObject( pXFileObj ));
  pXFileObj->Release();
  SetTime(pSource->GetTime());
  return S_OK;
}

XC_RenderingObject* XC_RenderXFile::Clone() {
  XC_RenderXFile* pClone = new XC_RenderXFile();
  pClone->CopyRenderXFile(this);
  return pClone;
}

// A missing XFileName or an unknown file still reaches SetXFileObject as null, leaving the object
// unrenderable while the parse succeeds.
HRESULT XC_RenderXFile::AnalyzeDataFromNode(XC_TextNode* pTNode) {
  if (FAILED(XC_RenderingObject::AnalyzeDataFromNode(pTNode))) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  const char* lpctstrGetStr = pTNode->GetLeafStr("XFileName", nullptr);
  XC_XFileObject* pXFileObj = nullptr;
  if (XC_ASSERT(lpctstrGetStr) && XC_ASSERT(g_pXFileManager)) {
    pXFileObj = g_pXFileManager->GetXFileObject(lpctstrGetStr);
    XC_ASSERT(pXFileObj);
  }
  SetXFileObject(pXFileObj);
  if (pXFileObj) pXFileObj->Release();
  SetLoop(pTNode->GetLeafBool("bLoop", true));
  m_bHideAtEnding = pTNode->GetLeafBool("bHideAtEnding", false);
  SetSpeed(pTNode->GetLeafFloat("fSpeed", 1.0f));
  return S_OK;
}

void XC_RenderXFile::OnJoinPainter() {
  m_bPainterMember = TRUE;
  if (!m_pXFileObj || !m_pXFileObj->GetAnimationController()) return;
  Start();
  SetTime(0.0f);
}

void XC_RenderXFile::OnLeavePainter() {
  m_bPainterMember = FALSE;
  Stop();
}

void XC_RenderXFile::OnAnimationEnd() {
  if (m_bHideAtEnding) SetShow(FALSE);
}

// Needs a controller; Draw checks for one. Example: timer at 1.25 s and controller at 1.0 s
// advance by 0.25 s; timer at 0.1 s after a loop and controller at 2.0 s give a negative delta and
// the reset branch.
void XC_RenderXFile::AdvanceController() {
  const double TimeDelta = static_cast<double>(GetTime()) - m_pAnimController->GetTime();
  if (TimeDelta >= 0.0) {
    XC_FAILED_REPORT(m_pAnimController->AdvanceTime( TimeDelta , 0 ));
  } else {
    // The timer wrapped or was set back: start over, the next frame catches up.  The track is
    // put back too, or the pose would go on from where it was.
    XC_FAILED_REPORT(m_pAnimController->ResetTime( ));
    XC_FAILED_REPORT(m_pAnimController->SetTrackPosition( 0 , 0.0 ));
  }
}

void XC_RenderXFile::Draw() {
  if (!XC_ASSERT(m_pXFileObj)) return;
  if (m_pAnimController) AdvanceController();
  // Matrices are rebuilt every draw, after the controller has set the frames' local matrices, so
  // the pose follows the current time.
  UpdateFrameMatrices(m_pXFileObj->GetFrameRoot(), GetWorldMatrix());
  DrawFrame(m_pXFileObj->GetFrameRoot());
}

// Each frame's combined matrix is its local matrix times the parent's combined one (row vectors,
// so local first); siblings share the parent matrix and children recurse with their own result. A
// null parent leaves the local matrix as it is.
void XC_RenderXFile::UpdateFrameMatrices(D3DXFRAME* pFrameBase, const D3DXMATRIX* pParentMatrix) {
  for (; pFrameBase; pFrameBase = pFrameBase->pFrameSibling) {
    XS_XFileFrame* pFrame = static_cast<XS_XFileFrame*>(pFrameBase);
    if (pParentMatrix) {
      D3DXMatrixMultiply(&pFrame->CombinedTransformationMatrix, &pFrame->TransformationMatrix, pParentMatrix);
    } else {
      pFrame->CombinedTransformationMatrix = pFrame->TransformationMatrix;
    }
    UpdateFrameMatrices(pFrame->pFrameFirstChild, &pFrame->CombinedTransformationMatrix);
  }
}

void XC_RenderXFile::DrawFrame(D3DXFRAME* pFrame) {
  for (; pFrame; pFrame = pFrame->pFrameSibling) {
    for (D3DXMESHCONTAINER* pContainer = pFrame->pMeshContainer; pContainer; pContainer = pContainer->pNextMeshContainer) {
      if (pContainer->pSkinInfo) {
        DrawSkinnedMeshContainer(pContainer, pFrame);
      } else {
        DrawMeshContainer(pContainer, pFrame);
      }
    }
    DrawFrame(pFrame->pFrameFirstChild);
  }
}

void XC_RenderXFile::SetMaterialTexture(XS_XFileMeshContainer* pMeshContainer, DWORD dwMaterial) {
  // No texture array, or an empty slot, clears stage 0 so the previous mesh's texture is not
  // reused.
  XC_Texture* pTexture = pMeshContainer->m_ppTexture ? pMeshContainer->m_ppTexture[dwMaterial] : nullptr;
  g_pVar->g_pD3DDevice->SetTexture(0, pTexture ? pTexture->GetTexture() : nullptr);
}

void XC_RenderXFile::DrawMeshContainer(D3DXMESHCONTAINER* pMeshContainerBase, D3DXFRAME* pFrameBase) {
  if (!XC_ASSERT(pMeshContainerBase) || !XC_ASSERT(pFrameBase)) return;
  XS_XFileMeshContainer* pMeshContainer = static_cast<XS_XFileMeshContainer*>(pMeshContainerBase);
  IDirect3DDevice9* pDevice = g_pVar->g_pD3DDevice;
  pDevice->SetTransform(D3DTS_WORLD, &static_cast<XS_XFileFrame*>(pFrameBase)->CombinedTransformationMatrix);
  for (DWORD iMaterial = 0; iMaterial < pMeshContainer->NumMaterials; ++iMaterial) {
    ApplyMaterial(GetColor(), &pMeshContainer->pMaterials[iMaterial].MatD3D);
    SetMaterialTexture(pMeshContainer, iMaterial);
    XC_FAILED_REPORT(pMeshContainer->MeshData.pMesh->DrawSubset( iMaterial ));
  }
  RestoreMaterial();
}

void XC_RenderXFile::DrawSkinnedMeshContainer(D3DXMESHCONTAINER* pMeshContainerBase, D3DXFRAME* pFrameBase) {
  XS_XFileMeshContainer* pMeshContainer = static_cast<XS_XFileMeshContainer*>(pMeshContainerBase);
  if (!XC_ASSERT(pMeshContainer->pSkinInfo != NULL) || !XC_ASSERT(pFrameBase)) return;
  if (!pMeshContainer->m_pBoneCombinationBuffer) return;
  IDirect3DDevice9* pDevice = g_pVar->g_pD3DDevice;
  const BOOL bSoftware = pMeshContainer->m_bSoftwareVertexProcessing;
  if (bSoftware) pDevice->SetSoftwareVertexProcessing(TRUE);
  const DWORD dwInfluence = pMeshContainer->m_dwMaxInfluence;
  // Blend weights are one fewer than influences: 4 influences give D3DVBF_3WEIGHTS, while 1 gives
  // D3DVBF_0WEIGHTS with the index alone choosing the matrix.
  pDevice->SetRenderState(D3DRS_VERTEXBLEND, dwInfluence == 1 ? static_cast<DWORD>(D3DVBF_0WEIGHTS) : dwInfluence - 1);
  if (dwInfluence) pDevice->SetRenderState(D3DRS_INDEXEDVERTEXBLENDENABLE, TRUE);
  const D3DXBONECOMBINATION* pBoneComb =
      static_cast<const D3DXBONECOMBINATION*>(pMeshContainer->m_pBoneCombinationBuffer->GetBufferPointer());
  // Each attribute group is one subset of the blended mesh: its palette entries load world
  // matrices 0..n, and its AttribId picks material and texture.
  for (DWORD i = 0; i < pMeshContainer->m_dwAttributeGroupCount; ++i) {
    for (DWORD k = 0; k < pMeshContainer->m_dwPaletteEntryCount; ++k) {
      const DWORD dwMatrixIndex = pBoneComb[i].BoneId[k];
      // 0xFFFFFFFF marks an unused palette slot.
      if (dwMatrixIndex == 0xFFFFFFFF) continue;
      D3DXMATRIX matBone;
      // Bone offset (mesh to bone space) times the bone's combined frame matrix takes the vertex
      // to world space.
      D3DXMatrixMultiply(&matBone, &pMeshContainer->pBoneOffsetMatrices[dwMatrixIndex],
                         pMeshContainer->m_ppBoneMatrix[dwMatrixIndex]);
      pDevice->SetTransform(D3DTS_WORLDMATRIX(k), &matBone);
    }
    ApplyMaterial(GetColor(), &pMeshContainer->pMaterials[pBoneComb[i].AttribId].MatD3D);
    SetMaterialTexture(pMeshContainer, pBoneComb[i].AttribId);
    XC_FAILED_REPORT(pMeshContainer->MeshData.pMesh->DrawSubset( i ));
  }
  pDevice->SetRenderState(D3DRS_INDEXEDVERTEXBLENDENABLE, FALSE);
  pDevice->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_DISABLE);
  if (bSoftware) pDevice->SetSoftwareVertexProcessing(FALSE);
  RestoreMaterial();
}

void XC_RenderXFile::ApplyMaterial(DWORD dwColor, const D3DMATERIAL9* pMaterial) {
  IDirect3DDevice9* pDevice = g_pVar->g_pD3DDevice;
  DWORD dwLIGHTING = TRUE;
  XC_FAILED_REPORT(GetSetDirectStateObj()->GetRenderState( D3DRS_LIGHTING , &dwLIGHTING ));
  if (dwLIGHTING) {
    D3DMATERIAL9 Material = *pMaterial;
    // White, 0xFFFFFFFF, means no tint, so the material is used as loaded.
    if (dwColor != 0xFFFFFFFF) XF_ModulateMaterial(&Material, dwColor);
    pDevice->SetMaterial(&Material);
    return;
  }
  // The flag is raised even for white, so RestoreMaterial still returns stage 0 to diffuse. With a
  // tint, the texture factor replaces the diffuse colour as stage 0's second argument.
  m_bTextureFactorSet = TRUE;
  if (dwColor == 0xFFFFFFFF) return;
  pDevice->SetRenderState(D3DRS_TEXTUREFACTOR, dwColor);
  pDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
  pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
}

void XC_RenderXFile::RestoreMaterial() {
  if (!m_bTextureFactorSet) return;
  IDirect3DDevice9* pDevice = g_pVar->g_pD3DDevice;
  pDevice->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFFFFFFFF);
  pDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  m_bTextureFactorSet = FALSE;
}

BOOL XC_RenderXFile::IsInFrustum(XC_Frustum* pFrustumObj) {
  if (!XC_ASSERT(pFrustumObj) || !m_pXFileObj) return FALSE;
  // The file's sphere is taken anew on every test and moved by the world matrix and scale; the
  // stored result is what Pick and GetBoundingSphere read.
  m_BoundingSphere.vCenter = *m_pXFileObj->GetBoundingSphereCenter();
  m_BoundingSphere.fRadius = m_pXFileObj->GetBoundingSphereRadius();
  m_BoundingSphere.Transform(*GetWorldMatrix(), GetWorldScale());
  return pFrustumObj->TestSphere(&m_BoundingSphere.vCenter, m_BoundingSphere.fRadius) != 0;
}

float XC_RenderXFile::GetCameraDepth(XC_Frustum* pFrustumObj) {
  if (!XC_ASSERT(pFrustumObj) || !m_pXFileObj) return 0.0f;
  D3DXVECTOR3 vCenter;
  D3DXVec3TransformCoord(&vCenter, m_pXFileObj->GetBoundingSphereCenter(), GetWorldMatrix());
  return pFrustumObj->GetNearPlaneDistance(&vCenter);
}

// The direction is taken as unit length: t is the distance along the ray to the point nearest the
// centre, d the centre's distance from the ray. Example: centre (0,0,10), origin 0, direction
// (0,0,1) give t = 10, d = 0, a hit at 10.
BOOL XC_RenderXFile::Pick(const D3DXVECTOR3* pRayOrigin, const D3DXVECTOR3* pRayDirection, float* pfDistance) {
  if (!XC_ASSERT(pRayOrigin) || !XC_ASSERT(pRayDirection)) return FALSE;
  const D3DXVECTOR3 v = m_BoundingSphere.vCenter - *pRayOrigin;
  const float t = D3DXVec3Dot(&v, pRayDirection);
  // A centre behind the origin misses, even when the origin lies inside the sphere.
  if (t < 0.0f) return FALSE;
  const float fSquare = D3DXVec3LengthSq(&v) - t * t;
  const float d = fSquare > 0.0f ? std::sqrt(fSquare) : 0.0f;
  if (d > m_BoundingSphere.fRadius) return FALSE;
  // The distance reported is to the centre, not to the sphere's surface.
  if (pfDistance) *pfDistance = D3DXVec3Length(&v);
  return TRUE;
}
