// Frame hierarchies: loading from X files in memory, finding, bounding spheres and destruction.
#include <cmath>
#include <cstring>

#include "Platform/D3DX/D3DX9Anim.h"
#include "Platform/D3DX/D3DX9AnimSet.h"
#include "Platform/D3DX/D3DX9MeshBuilder.h"
#include "Platform/D3DX/D3DX9MeshXFileContent.h"

namespace {

// Room for the tracks and events a caller may add to a loaded controller.
constexpr UINT kLoadedTracks = 2;
constexpr UINT kLoadedEvents = 30;

class HierarchyLoader {
public:
  // The device and allocator pointers are borrowed, without taking a reference.
  HierarchyLoader(DWORD dwOptions, IDirect3DDevice9* pDevice, ID3DXAllocateHierarchy* pAlloc)
      : m_dwOptions(dwOptions), m_pDevice(pDevice), m_pAlloc(pAlloc) {}

  // The root is the file's only top-level frame, or an unnamed frame above several.
  HRESULT Load(const XFileContent& Content, D3DXFRAME** ppRoot) {
    if (Content.Frames.size() == 1) return MakeFrame(Content.Frames.front(), ppRoot);
    // The frame made from Above has no name, no meshes and no children, so MakeFrame only creates
    // it, and the file's frames are then attached below it.
    XFileFrame Above;
    D3DXMatrixIdentity(&Above.Matrix);
    D3DXFRAME* pRoot = nullptr;
    HRESULT hr = MakeFrame(Above, &pRoot);
    if (FAILED(hr)) return hr;
    *ppRoot = pRoot;
    // The root is published before its children are made, so if a child fails the partial tree is
    // still reachable and the caller can destroy it.
    return MakeChildren(Content.Frames, pRoot);
  }

private:
  HRESULT MakeFrame(const XFileFrame& Source, D3DXFRAME** ppFrame) {
    D3DXFRAME* pFrame = nullptr;
    // An unnamed frame is created with a null name.
    HRESULT hr = m_pAlloc->CreateFrame(Source.bNamed ? Source.strName.c_str() : nullptr, &pFrame);
    if (FAILED(hr)) return hr;
    // An allocator that reports success but gives no frame still counts as a failure.
    if (!pFrame) return E_FAIL;
    // Links are reset here, whatever the allocator left in them, so the chaining below starts from
    // empty lists.
    pFrame->TransformationMatrix = Source.Matrix;
    pFrame->pMeshContainer = nullptr;
    pFrame->pFrameSibling = nullptr;
    pFrame->pFrameFirstChild = nullptr;
    *ppFrame = pFrame;
    // The frame is already linked into its parent through ppFrame, so if a mesh or child fails,
    // this frame is destroyed with the rest of the tree.
    D3DXMESHCONTAINER** ppNext = &pFrame->pMeshContainer;
    for (const XFileMesh& Mesh : Source.Meshes) {
      // Afterwards, ppNext is moved to the null tail of the chain. A mesh may add no container (a
      // mesh without faces), or the allocator may have chained more than one.
      hr = MakeMeshContainer(Mesh, ppNext);
      if (FAILED(hr)) return hr;
      while (*ppNext) ppNext = &(*ppNext)->pNextMeshContainer;
    }
    return MakeChildren(Source.Children, pFrame);
  }

  HRESULT MakeChildren(const std::vector<XFileFrame>& Children, D3DXFRAME* pParent) {
    D3DXFRAME** ppNext = &pParent->pFrameFirstChild;
    for (const XFileFrame& Child : Children) {
      const HRESULT hr = MakeFrame(Child, ppNext);
      if (FAILED(hr)) return hr;
      // A frame is linked only when its MakeFrame succeeded, so on failure the chain ends at a
      // null link.
      ppNext = &(*ppNext)->pFrameSibling;
    }
    return D3D_OK;
  }

  // A mesh without faces gives no container.
  HRESULT MakeMeshContainer(const XFileMesh& Source, D3DXMESHCONTAINER** ppContainer) {
    if (Source.Triangles.empty()) return D3D_OK;
    D3DX9MeshBuilt Built;
    // Built is destroyed when this method returns. Its mesh, skin and adjacency reach the
    // allocator only during the call, and the material texture names point into Source.
    HRESULT hr = D3DX9MeshBuilder::Build(Source, m_dwOptions, m_pDevice, Built);
    if (FAILED(hr)) return hr;
    D3DXMESHDATA MeshData;
    MeshData.Type = D3DXMESHTYPE_MESH;
    MeshData.pMesh = Built.pMesh;
    // No effect instances are passed.
    return m_pAlloc->CreateMeshContainer(Source.bNamed ? Source.strName.c_str() : nullptr, &MeshData,
                                         Built.Materials.empty() ? nullptr : Built.Materials.data(), nullptr,
                                         static_cast<DWORD>(Built.Materials.size()), Built.Adjacency.data(),
                                         Built.pSkin, ppContainer);
  }

  DWORD m_dwOptions;
  IDirect3DDevice9* m_pDevice;
  ID3DXAllocateHierarchy* m_pAlloc;
};

// The animated frames of the hierarchy become the controller's outputs; the sets are registered
// last one first, and the first registered plays on track 0.
HRESULT MakeController(const XFileContent& Content, D3DXFRAME* pRoot, ID3DXAnimationController** ppController) {
  // The outputs are the distinct frames named by any animation. Names with no frame in the
  // hierarchy are skipped, and duplicates are found by a linear scan.
  std::vector<D3DXFRAME*> Outputs;
  for (const XFileAnimationSet& Set : Content.AnimationSets) {
    for (const XFileAnimation& Animation : Set.Animations) {
      D3DXFRAME* pFrame = D3DXFrameFind(pRoot, Animation.strFrame.c_str());
      bool bKnown = false;
      for (D3DXFRAME* pOutput : Outputs) bKnown = bKnown || pOutput == pFrame;
      if (pFrame && !bKnown) Outputs.push_back(pFrame);
    }
  }
  ID3DXAnimationController* pController = nullptr;
  HRESULT hr = D3DXCreateAnimationController(static_cast<UINT>(Outputs.size()),
                                             static_cast<UINT>(Content.AnimationSets.size()), kLoadedTracks,
                                             kLoadedEvents, &pController);
  if (FAILED(hr)) return hr;
  for (D3DXFRAME* pFrame : Outputs) {
    // The frame's own TransformationMatrix is registered as the output, so playing the controller
    // writes straight into the hierarchy.
    pController->RegisterAnimationOutput(pFrame->Name, &pFrame->TransformationMatrix, nullptr, nullptr, nullptr);
  }
  for (auto Set = Content.AnimationSets.rbegin(); Set != Content.AnimationSets.rend(); ++Set) {
    // The set is released right after registering, whether that succeeded or not, so the
    // controller's reference is what keeps it.
    ID3DXAnimationSet* pSet = D3DX9AnimSet::Create(*Set, Content.dTicksPerSecond, pRoot);
    hr = pController->RegisterAnimationSet(pSet);
    pSet->Release();
    // A failed registration leaves hr failed, which skips the track setup and releases the
    // controller below.
    if (FAILED(hr)) break;
  }
  ID3DXAnimationSet* pFirst = nullptr;
  // The set returned here carries a reference, which is dropped once it is on track 0.
  if (SUCCEEDED(hr)) hr = pController->GetAnimationSet(0, &pFirst);
  if (SUCCEEDED(hr)) {
    hr = pController->SetTrackAnimationSet(0, pFirst);
    pFirst->Release();
  }
  // On failure *ppController stays null, as the caller already set it.
  if (FAILED(hr)) {
    pController->Release();
    return hr;
  }
  *ppController = pController;
  return D3D_OK;
}

typedef std::vector<std::pair<D3DXVECTOR3, float>> SphereList;

// Walks siblings in a loop and children by recursion, combining each frame's matrix with its
// parent's (local times parent). Only plain meshes whose vertex buffer locks are measured, and
// each vertex is read from its first 12 bytes, where the position lies.
void MergeSphere(const D3DXFRAME* pFrame, const D3DXMATRIX& Parent, SphereList& Spheres) {
  for (; pFrame; pFrame = pFrame->pFrameSibling) {
    const D3DXMATRIX Combined = pFrame->TransformationMatrix * Parent;
    for (const D3DXMESHCONTAINER* pContainer = pFrame->pMeshContainer; pContainer;
         pContainer = pContainer->pNextMeshContainer) {
      ID3DXMesh* pMesh = pContainer->MeshData.Type == D3DXMESHTYPE_MESH ? pContainer->MeshData.pMesh : nullptr;
      void* pVertices = nullptr;
      if (!pMesh || FAILED(pMesh->LockVertexBuffer(D3DLOCK_READONLY, &pVertices))) continue;
      D3DXVECTOR3 Center;
      float fRadius = 0.0f;
      D3DXComputeBoundingSphere(static_cast<const D3DXVECTOR3*>(pVertices), pMesh->GetNumVertices(),
                                pMesh->GetNumBytesPerVertex(), &Center, &fRadius);
      pMesh->UnlockVertexBuffer();
      D3DXVec3TransformCoord(&Center, &Center, &Combined);
      Spheres.emplace_back(Center, fRadius);
    }
    MergeSphere(pFrame->pFrameFirstChild, Combined, Spheres);
  }
}

}  // namespace

HRESULT D3DXLoadMeshHierarchyFromXInMemory(LPCVOID Memory, DWORD SizeOfMemory, DWORD MeshOptions,
                                           LPDIRECT3DDEVICE9 pDevice, LPD3DXALLOCATEHIERARCHY pAlloc,
                                           LPD3DXLOADUSERDATA, LPD3DXFRAME* ppFrameHierarchy,
                                           LPD3DXANIMATIONCONTROLLER* ppAnimController) {
  // The user-data loader is accepted but not used.
  if (!Memory || !pDevice || !pAlloc || !ppFrameHierarchy) return D3DERR_INVALIDCALL;
  *ppFrameHierarchy = nullptr;
  if (ppAnimController) *ppAnimController = nullptr;
  std::vector<XFileObject> Objects;
  HRESULT hr = D3DX9MeshXFileParser::Parse(static_cast<const BYTE*>(Memory), SizeOfMemory, Objects);
  if (FAILED(hr)) return hr;
  XFileContent Content;
  hr = D3DX9MeshXFileContent::Read(Objects, Content);
  if (FAILED(hr)) return hr;
  // A file with no frame gives no hierarchy, even if it has meshes elsewhere.
  if (Content.Frames.empty()) return D3DXFERR_NOTFOUND;
  D3DXFRAME* pRoot = nullptr;
  hr = HierarchyLoader(MeshOptions, pDevice, pAlloc).Load(Content, &pRoot);
  // A controller is made only when the caller asks for one and the file has animation sets;
  // otherwise *ppAnimController stays null.
  if (SUCCEEDED(hr) && ppAnimController && !Content.AnimationSets.empty()) {
    hr = MakeController(Content, pRoot, ppAnimController);
  }
  if (FAILED(hr)) {
    // A tree that was partly built is handed back to the allocator frame by frame.
    if (pRoot) D3DXFrameDestroy(pRoot, pAlloc);
    return hr;
  }
  *ppFrameHierarchy = pRoot;
  return D3D_OK;
}

// Siblings are walked in a loop and children by recursion. Destruction goes on after a failure,
// and the result is the last failure seen. Each next pointer is read before its node is handed to
// the allocator.
HRESULT D3DXFrameDestroy(LPD3DXFRAME pFrameRoot, LPD3DXALLOCATEHIERARCHY pAlloc) {
  if (!pFrameRoot || !pAlloc) return D3DERR_INVALIDCALL;
  HRESULT hr = D3D_OK;
  while (pFrameRoot) {
    D3DXMESHCONTAINER* pContainer = pFrameRoot->pMeshContainer;
    while (pContainer) {
      D3DXMESHCONTAINER* pNext = pContainer->pNextMeshContainer;
      const HRESULT hrContainer = pAlloc->DestroyMeshContainer(pContainer);
      if (FAILED(hrContainer)) hr = hrContainer;
      pContainer = pNext;
    }
    if (pFrameRoot->pFrameFirstChild) {
      const HRESULT hrChild = D3DXFrameDestroy(pFrameRoot->pFrameFirstChild, pAlloc);
      if (FAILED(hrChild)) hr = hrChild;
    }
    D3DXFRAME* pSibling = pFrameRoot->pFrameSibling;
    const HRESULT hrFrame = pAlloc->DestroyFrame(pFrameRoot);
    if (FAILED(hrFrame)) hr = hrFrame;
    pFrameRoot = pSibling;
  }
  return hr;
}

// Depth-first in pre-order: the frame, then its whole subtree, then its next sibling. A null name
// matches only unnamed frames.
LPD3DXFRAME D3DXFrameFind(const D3DXFRAME* pFrameRoot, LPCSTR Name) {
  for (; pFrameRoot; pFrameRoot = pFrameRoot->pFrameSibling) {
    const bool bMatch = (!Name && !pFrameRoot->Name) ||
                        (Name && pFrameRoot->Name && std::strcmp(Name, pFrameRoot->Name) == 0);
    if (bMatch) return const_cast<LPD3DXFRAME>(pFrameRoot);
    LPD3DXFRAME pFound = D3DXFrameFind(pFrameRoot->pFrameFirstChild, Name);
    if (pFound) return pFound;
  }
  return nullptr;
}

// The centre is the unweighted mean of the mesh spheres' centres, and the radius is the largest
// centre distance plus that sphere's radius, so every sphere is enclosed. For example, unit
// spheres at (0,0,0) and (4,0,0) give a centre of (2,0,0) and a radius of 3. Without meshes, the
// result is the origin with radius 0.
HRESULT D3DXFrameCalculateBoundingSphere(const D3DXFRAME* pFrameRoot, LPD3DXVECTOR3 pObjectCenter,
                                         FLOAT* pObjectRadius) {
  if (!pFrameRoot || !pObjectCenter || !pObjectRadius) return D3DERR_INVALIDCALL;
  D3DXMATRIX Identity;
  D3DXMatrixIdentity(&Identity);
  SphereList Spheres;
  MergeSphere(pFrameRoot, Identity, Spheres);
  D3DXVECTOR3 Center(0.0f, 0.0f, 0.0f);
  for (const auto& Sphere : Spheres) Center += Sphere.first;
  if (!Spheres.empty()) Center /= static_cast<float>(Spheres.size());
  float fRadius = 0.0f;
  for (const auto& Sphere : Spheres) {
    const D3DXVECTOR3 Offset = Sphere.first - Center;
    fRadius = std::fmax(fRadius, D3DXVec3Length(&Offset) + Sphere.second);
  }
  *pObjectCenter = Center;
  *pObjectRadius = fRadius;
  return D3D_OK;
}

// The centre is the mean of the positions and the radius is the farthest distance from it; squared
// lengths are compared, with one square root at the end. For example, (0,0,0) and (2,0,0) give
// centre (1,0,0) and radius 1. Zero vertices give the origin with radius 0.
HRESULT D3DXComputeBoundingSphere(const D3DXVECTOR3* pFirstPosition, DWORD NumVertices, DWORD dwStride,
                                  D3DXVECTOR3* pCenter, FLOAT* pRadius) {
  if (!pFirstPosition || !pCenter || !pRadius || dwStride < sizeof(D3DXVECTOR3)) return D3DERR_INVALIDCALL;
  const BYTE* pBytes = reinterpret_cast<const BYTE*>(pFirstPosition);
  auto At = [&](DWORD i) {
    D3DXVECTOR3 v;
    // Copying through memcpy reads each position at any stride without assuming alignment.
    std::memcpy(&v, pBytes + static_cast<size_t>(i) * dwStride, sizeof(v));
    return v;
  };
  D3DXVECTOR3 Center(0.0f, 0.0f, 0.0f);
  for (DWORD i = 0; i < NumVertices; ++i) Center += At(i);
  if (NumVertices > 0) Center /= static_cast<float>(NumVertices);
  float fRadiusSq = 0.0f;
  for (DWORD i = 0; i < NumVertices; ++i) {
    const D3DXVECTOR3 Offset = At(i) - Center;
    fRadiusSq = std::fmax(fRadiusSq, D3DXVec3LengthSq(&Offset));
  }
  *pCenter = Center;
  *pRadius = std::sqrt(fRadiusSq);
  return D3D_OK;
}
