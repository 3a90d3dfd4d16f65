#include "GameProgram/Resource/XC_XFileObject.h"

#include <new>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_XFileObject::XC_XFileObject()
    : m_pFrameRoot(nullptr), m_pAnimController(nullptr), m_BoundingSphereCenter(0.0f, 0.0f, 0.0f),
      m_fBoundingSphereRadius(0.0f) {}

void XC_XFileObject::SetFrameRoot(D3DXFRAME* pFrameRoot) {
  m_pFrameRoot = pFrameRoot;
  m_BoundingSphereCenter = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  m_fBoundingSphereRadius = 0.0f;
  // A null root empties the object (its hierarchy was destroyed).
  if (!m_pFrameRoot) return;
  HRESULT hr = SetupBoneMatrixPointers(m_pFrameRoot);
  XC_FAILED_REPORT(hr);
  hr = D3DXFrameCalculateBoundingSphere(m_pFrameRoot, &m_BoundingSphereCenter, &m_fBoundingSphereRadius);
  XC_FAILED_REPORT(hr);
}

void XC_XFileObject::SetAnimationController(ID3DXAnimationController* pAnimController) {
  m_pAnimController = pAnimController;
}

D3DXFRAME* XC_XFileObject::GetFrameRoot() { return m_pFrameRoot; }

ID3DXAnimationController* XC_XFileObject::GetAnimationController() { return m_pAnimController; }

D3DXVECTOR3* XC_XFileObject::GetBoundingSphereCenter() { return &m_BoundingSphereCenter; }

// Every container of every frame is set up, even after a failure, so that no skinned container
// is left without its bone matrices; the first failure is returned.
HRESULT XC_XFileObject::SetupBoneMatrixPointers(D3DXFRAME* pFrame) {
  HRESULT hrFirst = S_OK;
  for (; pFrame; pFrame = pFrame->pFrameSibling) {
    for (D3DXMESHCONTAINER* pContainer = pFrame->pMeshContainer; pContainer;
         pContainer = pContainer->pNextMeshContainer) {
      const HRESULT hr = SetupBoneMatrixPointersOnMesh(pContainer);
      if (FAILED(hr)) {
        XC_REPORT(Com_FormatString(" SetupBoneMatrixPointersOnMesh 錯誤 hr = %x", static_cast<unsigned int>(hr)));
        if (SUCCEEDED(hrFirst)) hrFirst = hr;
      }
    }
    const HRESULT hr = SetupBoneMatrixPointers(pFrame->pFrameFirstChild);
    if (FAILED(hr)) {
      XC_REPORT(Com_FormatString(" SetupBoneMatrixPointers 錯誤 hr = %x", static_cast<unsigned int>(hr)));
      if (SUCCEEDED(hrFirst)) hrFirst = hr;
    }
  }
  return hrFirst;
}

// A bone without a frame of its name follows the root frame, so that drawing still finds a matrix.
HRESULT XC_XFileObject::SetupBoneMatrixPointersOnMesh(D3DXMESHCONTAINER* pMeshContainer) {
  if (!pMeshContainer->pSkinInfo) return S_OK;
  XS_XFileMeshContainer* pContainer = static_cast<XS_XFileMeshContainer*>(pMeshContainer);
  const DWORD dwBones = pContainer->pSkinInfo->GetNumBones();
  delete[] pContainer->m_ppBoneMatrix;
  pContainer->m_ppBoneMatrix = new (std::nothrow) D3DXMATRIX*[dwBones];
  if (!pContainer->m_ppBoneMatrix) return E_OUTOFMEMORY;
  HRESULT hr = S_OK;
  for (DWORD dwBone = 0; dwBone < dwBones; ++dwBone) {
    D3DXFRAME* pFrame = D3DXFrameFind(m_pFrameRoot, pContainer->pSkinInfo->GetBoneName(dwBone));
    if (!pFrame) {
      hr = E_FAIL;
      pFrame = m_pFrameRoot;
    }
    pContainer->m_ppBoneMatrix[dwBone] = &static_cast<XS_XFileFrame*>(pFrame)->CombinedTransformationMatrix;
  }
  return hr;
}
