/*
 * Draws an X file from the X-file manager using its own clone of the file's animation controller.
 * SetXFile takes the file and clones the controller, and Advance moves that clone's time. Draw
 * first composes every frame's combined matrix from the object's world matrix, then draws each
 * mesh container. Skinned containers go through indexed vertex blending with that pass's bone
 * matrices.
 */
#include "Code/Demo/XC_DemoMesh.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/D3DCommon/XF_D3DCommon.h"
#include "GameProgram/Resource/XC_Texture.h"
#include "GameProgram/Resource/XC_XFileManager.h"

XC_DemoMesh::XC_DemoMesh() : m_pDevice(nullptr), m_pXFileObj(nullptr), m_pAnimController(nullptr) {}

XC_DemoMesh::~XC_DemoMesh() { Release(); }

void XC_DemoMesh::Release() {
  // The clone is released before the file that supplied its controller.
  if (m_pAnimController) m_pAnimController->Release();
  if (m_pXFileObj) m_pXFileObj->Release();
  m_pAnimController = nullptr;
  m_pXFileObj = nullptr;
}

HRESULT XC_DemoMesh::SetXFile(const char* szFileName) {
  Release();
  SetRenderable(FALSE);
  // The device is taken from the global variables on each load and is used by every draw.
  m_pDevice = g_pVar->g_pD3DDevice;
  if (!XC_ASSERT(g_pXFileManager) || !XC_ASSERT(m_pDevice)) return E_FAIL;
  m_pXFileObj = g_pXFileManager->GetXFileObject(szFileName);
  if (!XC_ASSERT(m_pXFileObj)) return E_FAIL;
  // A copy of its own, so that other users of the shared file keep their own time.
  if (ID3DXAnimationController* pAC = m_pXFileObj->GetAnimationController()) {
    XC_FAILED_REPORT(pAC->CloneAnimationController( pAC->GetMaxNumAnimationOutputs() , pAC->GetMaxNumAnimationSets() , pAC->GetMaxNumTracks() , pAC->GetMaxNumEvents() , &m_pAnimController ));
  }
  SetRenderable(TRUE);
  return S_OK;
}

void XC_DemoMesh::Advance(float fElapsedTime) {
  if (m_pAnimController) XC_FAILED_REPORT(m_pAnimController->AdvanceTime( fElapsedTime , nullptr ));
}

void XC_DemoMesh::Draw() {
  if (!XC_ASSERT(m_pXFileObj)) return;
  D3DXFRAME* pFrameRoot = m_pXFileObj->GetFrameRoot();
  UpdateFrameMatrices(pFrameRoot, GetWorldMatrix());
  DrawFrame(pFrameRoot);
  // Stage 0 is cleared so draws after the mesh don't inherit its last texture.
  m_pDevice->SetTexture(0, nullptr);
}

void XC_DemoMesh::UpdateFrameMatrices(D3DXFRAME* pFrame, const D3DXMATRIX* pParentMatrix) {
  for (; pFrame; pFrame = pFrame->pFrameSibling) {
    XS_XFileFrame* pXFrame = static_cast<XS_XFileFrame*>(pFrame);
    // Siblings share the parent matrix. The root's parent is the object's world matrix, and a null
    // parent copies the local transform.
    if (pParentMatrix) {
      D3DXMatrixMultiply(&pXFrame->CombinedTransformationMatrix, &pFrame->TransformationMatrix, pParentMatrix);
    } else {
      pXFrame->CombinedTransformationMatrix = pFrame->TransformationMatrix;
    }
    UpdateFrameMatrices(pFrame->pFrameFirstChild, &pXFrame->CombinedTransformationMatrix);
  }
}

void XC_DemoMesh::DrawFrame(D3DXFRAME* pFrame) {
  for (; pFrame; pFrame = pFrame->pFrameSibling) {
    for (D3DXMESHCONTAINER* pContainer = pFrame->pMeshContainer; pContainer;
         pContainer = pContainer->pNextMeshContainer) {
      XS_XFileMeshContainer* pMeshContainer = static_cast<XS_XFileMeshContainer*>(pContainer);
      // Containers with skin information take the bone-blending path; the others draw at their
      // frame's combined matrix.
      if (pContainer->pSkinInfo) {
        DrawSkinnedMeshContainer(pMeshContainer);
      } else {
        DrawMeshContainer(pMeshContainer, pFrame);
      }
    }
    DrawFrame(pFrame->pFrameFirstChild);
  }
}

void XC_DemoMesh::DrawMeshContainer(XS_XFileMeshContainer* pMeshContainer, D3DXFRAME* pFrame) {
  m_pDevice->SetTransform(D3DTS_WORLD, &static_cast<XS_XFileFrame*>(pFrame)->CombinedTransformationMatrix);
  for (DWORD iMaterial = 0; iMaterial < pMeshContainer->NumMaterials; ++iMaterial) {
    ApplyMaterial(pMeshContainer, iMaterial);
    XC_FAILED_REPORT(pMeshContainer->MeshData.pMesh->DrawSubset( iMaterial ));
  }
}

void XC_DemoMesh::DrawSkinnedMeshContainer(XS_XFileMeshContainer* pMeshContainer) {
  const DWORD dwInfluence = pMeshContainer->m_dwMaxInfluence;
  if (!XC_ASSERT(pMeshContainer->m_pBoneCombinationBuffer)) return;
  // One influence means one bone with an implied weight, so no weights are set. Three influences
  // give the value 2: two stored weights, with the third derived.
  m_pDevice->SetRenderState(D3DRS_VERTEXBLEND, dwInfluence == 1 ? D3DVBF_0WEIGHTS : dwInfluence - 1);
  if (dwInfluence != 0) m_pDevice->SetRenderState(D3DRS_INDEXEDVERTEXBLENDENABLE, TRUE);
  if (pMeshContainer->m_bSoftwareVertexProcessing) m_pDevice->SetSoftwareVertexProcessing(TRUE);
  const D3DXBONECOMBINATION* pBoneCombinations =
      static_cast<const D3DXBONECOMBINATION*>(pMeshContainer->m_pBoneCombinationBuffer->GetBufferPointer());
  for (DWORD i = 0; i < pMeshContainer->m_dwAttributeGroupCount; ++i) {
    for (DWORD k = 0; k < pMeshContainer->m_dwPaletteEntryCount; ++k) {
      const DWORD dwBone = pBoneCombinations[i].BoneId[k];
      // 0xFFFFFFFF marks an unused palette slot, which keeps whatever matrix it held.
      if (dwBone == 0xFFFFFFFF) continue;
      D3DXMATRIX matBone;
      // The bone offset times the bone frame's combined matrix takes a vertex from mesh space into
      // the world.
      D3DXMatrixMultiply(&matBone, &pMeshContainer->pBoneOffsetMatrices[dwBone],
                         pMeshContainer->m_ppBoneMatrix[dwBone]);
      m_pDevice->SetTransform(D3DTS_WORLDMATRIX(k), &matBone);
    }
    ApplyMaterial(pMeshContainer, pBoneCombinations[i].AttribId);
    // Subset i is attribute group i, while its material comes from the group's AttribId.
    XC_FAILED_REPORT(pMeshContainer->MeshData.pMesh->DrawSubset( i ));
  }
  // Blending and software processing are put back so later draws see the device's plain state.
  m_pDevice->SetRenderState(D3DRS_INDEXEDVERTEXBLENDENABLE, FALSE);
  m_pDevice->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_DISABLE);
  if (pMeshContainer->m_bSoftwareVertexProcessing) m_pDevice->SetSoftwareVertexProcessing(FALSE);
}

void XC_DemoMesh::ApplyMaterial(XS_XFileMeshContainer* pMeshContainer, DWORD dwMaterial) {
  // This is a copy, so the tint never alters the container's stored material; a white colour skips
  // the modulation.
  D3DMATERIAL9 Material = pMeshContainer->pMaterials[dwMaterial].MatD3D;
  if (GetColor() != 0xFFFFFFFF) XF_ModulateMaterial(&Material, GetColor());
  m_pDevice->SetMaterial(&Material);
  // Without a texture array the stage gets null, and the material colour alone shows.
  XC_Texture* pTexture = pMeshContainer->m_ppTexture ? pMeshContainer->m_ppTexture[dwMaterial] : nullptr;
  m_pDevice->SetTexture(0, pTexture ? pTexture->GetTexture() : nullptr);
}
