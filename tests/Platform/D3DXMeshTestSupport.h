// A device on a window for mesh tests, and an allocation hierarchy that copies what D3DX hands
// it (as a program's allocator does) and counts what is alive.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Platform/D3D9.h"
#include "Platform/D3DX9Anim.h"
#include "Platform/D3DX9Mesh.h"
#include "Platform/Windows.h"
#include "tests/Platform/WindowTestSupport.h"

namespace D3DXMeshTest {

// Owns a test window, the Direct3D object and a device; creation failures are not reported, so a
// test must check Device() for null.
class DeviceWindow {
public:
  DeviceWindow(UINT uWidth = 160, UINT uHeight = 120) {
    m_hWnd = WindowTestSupport::CreateTestWindow("Mesh Window", DefWindowProcA, static_cast<int>(uWidth),
                                                 static_cast<int>(uHeight));
    m_pD3D = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS Params{};
    Params.BackBufferCount = 1;
    Params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    Params.hDeviceWindow = m_hWnd;
    Params.Windowed = TRUE;
    Params.EnableAutoDepthStencil = TRUE;
    Params.AutoDepthStencilFormat = D3DFMT_D24S8;
    if (m_pD3D) {
      m_pD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, m_hWnd, D3DCREATE_MIXED_VERTEXPROCESSING, &Params,
                           &m_pDevice);
    }
  }
  // The device is released first and must reach zero references, so any mesh still holding it
  // fails the test; the window goes last and its pending messages are drained.
  ~DeviceWindow() {
    if (m_pDevice) {
      EXPECT_EQ(m_pDevice->Release(), 0u) << "a mesh still holds the device";
    }
    if (m_pD3D) m_pD3D->Release();
    DestroyWindow(m_hWnd);
    WindowTestSupport::DrainMessages();
  }
  IDirect3DDevice9* Device() const { return m_pDevice; }

private:
  HWND m_hWnd = nullptr;
  IDirect3D9* m_pD3D = nullptr;
  IDirect3DDevice9* m_pDevice = nullptr;
};

// Null stays null; otherwise the copy comes from new[] and is freed with delete[], as DestroyFrame
// and DestroyMeshContainer do.
inline LPSTR CopyName(LPCSTR szName) {
  if (!szName) return nullptr;
  LPSTR szCopy = new char[std::strlen(szName) + 1];
  std::strcpy(szCopy, szName);
  return szCopy;
}

// Copies every name, material and adjacency array D3DX passes in and takes its own references on
// the mesh and skin info, so DestroyMeshContainer can free all of it. m_nFrames and m_nContainers
// rise on creation and fall on destruction, so both are zero once everything made has been
// destroyed.
class CountingAllocator : public ID3DXAllocateHierarchy {
public:
  HRESULT CreateFrame(LPCSTR Name, LPD3DXFRAME* ppNewFrame) override {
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
    // The struct copy shares the caller's mesh pointer, so AddRef gives the container its own
    // reference, released in DestroyMeshContainer.
    pContainer->MeshData.pMesh->AddRef();
    pContainer->NumMaterials = NumMaterials;
    // At least one element is allocated so pMaterials is never null even with no materials.
    pContainer->pMaterials = new D3DXMATERIAL[NumMaterials > 0 ? NumMaterials : 1];
    for (DWORD i = 0; i < NumMaterials; ++i) {
      pContainer->pMaterials[i] = pMaterials[i];
      pContainer->pMaterials[i].pTextureFilename = CopyName(pMaterials[i].pTextureFilename);
    }
    const DWORD dwFaces = pMeshData->pMesh->GetNumFaces();
    pContainer->pAdjacency = new DWORD[dwFaces * 3];
    // Adjacency holds three entries for each face, so a 12-face mesh copies 36 DWORDs.
    std::memcpy(pContainer->pAdjacency, pAdjacency, dwFaces * 3 * sizeof(DWORD));
    pContainer->pSkinInfo = pSkinInfo;
    if (pSkinInfo) pSkinInfo->AddRef();
    *ppNewMeshContainer = pContainer;
    ++m_nContainers;
    // The container is counted and handed back before the configured answer, so with a failing
    // m_hrContainer the counts show whether it was destroyed.
    return m_hrContainer;
  }
  HRESULT DestroyFrame(LPD3DXFRAME pFrameToFree) override {
    delete[] pFrameToFree->Name;
    delete pFrameToFree;
    --m_nFrames;
    return S_OK;
  }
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
  // hr keeps the load result; pRoot and pController stay null when nothing was loaded, which the
  // destructor tolerates.
  Loaded(IDirect3DDevice9* pDevice, const std::string& strFile) {
    hr = D3DXLoadMeshHierarchyFromXInMemory(strFile.data(), static_cast<DWORD>(strFile.size()), D3DXMESH_MANAGED,
                                            pDevice, &Allocator, nullptr, &pRoot, &pController);
  }
  // Frames are destroyed through the same allocator before the controller is released, then both
  // counts must be back at zero, so any frame or container left alive fails the test.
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

// Compares all 16 elements, row i / 4 and column i % 4, naming the element that differs.
inline void ExpectMatrixNear(const D3DXMATRIX& Actual, const D3DXMATRIX& Expected, float fTolerance = 1e-4f) {
  for (int i = 0; i < 16; ++i) {
    EXPECT_NEAR(Actual.m[i / 4][i % 4], Expected.m[i / 4][i % 4], fTolerance) << "element " << i;
  }
}

}  // namespace D3DXMeshTest
