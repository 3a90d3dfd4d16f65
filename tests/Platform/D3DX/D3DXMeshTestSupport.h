// An allocation hierarchy that copies what D3DX hands it (as a program's allocator does) and
// counts what is alive, and a hierarchy loaded through it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Platform/Direct3D9/D3D9.h"
#include "Platform/D3DX/D3DX9Anim.h"
#include "Platform/D3DX/D3DX9Mesh.h"

namespace D3DXMeshTest {

// Copies a name into a new char array that DestroyFrame and DestroyMeshContainer free with
// delete[]. A null name stays null, so a frame loaded without a name keeps a null Name.
inline LPSTR CopyName(LPCSTR szName) {
  if (!szName) return nullptr;
  LPSTR szCopy = new char[std::strlen(szName) + 1];
  std::strcpy(szCopy, szName);
  return szCopy;
}

// D3DX calls these callbacks while it loads and destroys a hierarchy. Each create raises a counter
// and each destroy lowers it, so a count above zero after D3DXFrameDestroy points to a frame or
// container the loader made but never handed back.
class CountingAllocator : public ID3DXAllocateHierarchy {
public:
  HRESULT CreateFrame(LPCSTR Name, LPD3DXFRAME* ppNewFrame) override {
    // Value-initialised so the sibling, child and container pointers start null before D3DX links
    // the frame into the tree.
    D3DXFRAME* pFrame = new D3DXFRAME{};
    pFrame->Name = CopyName(Name);
    D3DXMatrixIdentity(&pFrame->TransformationMatrix);
    *ppNewFrame = pFrame;
    ++m_nFrames;
    return S_OK;
  }
  HRESULT CreateMeshContainer(LPCSTR Name, const D3DXMESHDATA* pMeshData, const D3DXMATERIAL* pMaterials,
                              const D3DXEFFECTINSTANCE*, DWORD NumMaterials, const DWORD* pAdjacency,
                              LPD3DXSKININFO pSkinInfo, LPD3DXMESHCONTAINER* ppNewMeshContainer) override {
    D3DXMESHCONTAINER* pContainer = new D3DXMESHCONTAINER{};
    pContainer->Name = CopyName(Name);
    pContainer->MeshData = *pMeshData;
    // MeshData is copied out of the loader's struct, so a reference is taken here to match the
    // Release in DestroyMeshContainer.
    pContainer->MeshData.pMesh->AddRef();
    pContainer->NumMaterials = NumMaterials;
    // At least one element is allocated, so pMaterials is never null even when there are zero
    // materials.
    pContainer->pMaterials = new D3DXMATERIAL[NumMaterials > 0 ? NumMaterials : 1];
    for (DWORD i = 0; i < NumMaterials; ++i) {
      pContainer->pMaterials[i] = pMaterials[i];
      pContainer->pMaterials[i].pTextureFilename = CopyName(pMaterials[i].pTextureFilename);
    }
    // Adjacency holds three DWORDs per face, so 12 faces copy 36 entries.
    const DWORD dwFaces = pMeshData->pMesh->GetNumFaces();
    pContainer->pAdjacency = new DWORD[dwFaces * 3];
    std::memcpy(pContainer->pAdjacency, pAdjacency, dwFaces * 3 * sizeof(DWORD));
    pContainer->pSkinInfo = pSkinInfo;
    if (pSkinInfo) pSkinInfo->AddRef();
    *ppNewMeshContainer = pContainer;
    ++m_nContainers;
    // When m_hrContainer is a failure code, the container is still counted and returned. A test
    // can then check that the loader destroys it itself.
    return m_hrContainer;
  }
  HRESULT DestroyFrame(LPD3DXFRAME pFrameToFree) override {
    delete[] pFrameToFree->Name;
    delete pFrameToFree;
    --m_nFrames;
    return S_OK;
  }
  // Undoes each copy and reference CreateMeshContainer made: texture names before the material
  // array that holds them, then the mesh and skin references.
  HRESULT DestroyMeshContainer(LPD3DXMESHCONTAINER pContainer) override {
    delete[] pContainer->Name;
    for (DWORD i = 0; i < pContainer->NumMaterials; ++i) delete[] pContainer->pMaterials[i].pTextureFilename;
    delete[] pContainer->pMaterials;
    delete[] pContainer->pAdjacency;
    pContainer->MeshData.pMesh->Release();
    if (pContainer->pSkinInfo) pContainer->pSkinInfo->Release();
    delete pContainer;
    --m_nContainers;
    return S_OK;
  }

  int m_nFrames = 0;
  int m_nContainers = 0;
  // What CreateMeshContainer answers (after making the container, as a failing allocator may).
  HRESULT m_hrContainer = S_OK;
};

// A loaded hierarchy that is destroyed with its controller at the end.
struct Loaded {
  Loaded(IDirect3DDevice9* pDevice, const std::string& strFile) {
    // hr keeps the load result. pRoot and pController stay null unless the call fills them, and
    // the destructor relies on that.
    hr = D3DXLoadMeshHierarchyFromXInMemory(strFile.data(), static_cast<DWORD>(strFile.size()), D3DXMESH_MANAGED,
                                            pDevice, &Allocator, nullptr, &pRoot, &pController);
  }
  // Destroys the tree through the same allocator, then releases the controller. Only then are both
  // counters checked against zero, so anything the load made and never released shows up as a
  // failure.
  ~Loaded() {
    if (pRoot) {
      EXPECT_EQ(D3DXFrameDestroy(pRoot, &Allocator), S_OK);
    }
    if (pController) pController->Release();
    EXPECT_EQ(Allocator.m_nFrames, 0);
    EXPECT_EQ(Allocator.m_nContainers, 0);
  }
  D3DXFRAME* Frame(const char* szName) const { return D3DXFrameFind(pRoot, szName); }

  CountingAllocator Allocator;
  HRESULT hr = E_FAIL;
  D3DXFRAME* pRoot = nullptr;
  ID3DXAnimationController* pController = nullptr;
};

// The text with its first strFrom made strTo (a failure when strFrom is not there).
inline std::string Replace(std::string str, const std::string& strFrom, const std::string& strTo) {
  const size_t nAt = str.find(strFrom);
  // A missing strFrom is reported with its text, and the string comes back unchanged.
  EXPECT_NE(nAt, std::string::npos) << strFrom;
  if (nAt != std::string::npos) str.replace(nAt, strFrom.size(), strTo);
  return str;
}

inline void ExpectMatrixNear(const D3DXMATRIX& Actual, const D3DXMATRIX& Expected, float fTolerance = 1e-4f) {
  // Index i maps to row i/4 and column i%4, so element 6 is m[1][2].
  for (int i = 0; i < 16; ++i) {
    EXPECT_NEAR(Actual.m[i / 4][i % 4], Expected.m[i / 4][i % 4], fTolerance) << "element " << i;
  }
}

}  // namespace D3DXMeshTest
