/*
 * Loads X-file meshes from the pack file as shared resources, with this manager acting as the D3DX
 * allocator of each hierarchy. CreateObjct and ReloadObject read the file's bytes and hand them to
 * D3DX, which calls CreateFrame and CreateMeshContainer for every node. Each container gains
 * normals, renumbered materials whose textures come from the member texture manager relative to
 * the file's folder, and skin data when the mesh has it. After loading, UpdateSkinningMethod
 * rebuilds every skinned container's blended mesh before the root and controller are given to the
 * object. m_strTextureFolder is set per load and read inside the callbacks, so loads must not
 * nest.
 */
#include "GameProgram/Resource/XC_XFileManager.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"

XC_XFileManager* g_pXFileManager = nullptr;

namespace {

// More influences than this on one face are treated as this many.
constexpr DWORD XD_MaxFaceInfluences = 12;
// Caps the palette in software processing; for example, 300 bones give 256 entries.
constexpr DWORD XD_MaxPaletteSize = 256;

// "Model\Hero.x" gives "Model\"; a bare file name gives "".  The second byte of a Big5
// character may equal a backslash and is skipped.
XC_String FolderOf(const char* szFileName) {
  const XC_String strName(szFileName);
  size_t nEnd = 0;
  for (size_t i = 0; i < strName.size(); ++i) {
    if (Com_IsNameLeadByte(strName[i])) {
      ++i;
    } else if (strName[i] == '\\') {
      // One past the backslash, so the returned folder keeps its trailing separator.
      nEnd = i + 1;
    }
  }
  return strName.substr(0, nEnd);
}

// Half-grey diffuse, ambient and specular with zero alpha; emissive and power stay zero from the
// value-initialisation.
D3DMATERIAL9 DefaultMaterial() {
  D3DMATERIAL9 Material{};
  Material.Diffuse = D3DCOLORVALUE{0.5f, 0.5f, 0.5f, 0.0f};
  Material.Ambient = Material.Diffuse;
  Material.Specular = Material.Diffuse;
  return Material;
}

}  // namespace

// The pack file stays null until Init, so a load before Init fails the assert in LoadHierarchy.
XC_XFileManager::XC_XFileManager() : XC_ResourceManager("XC_XFileManager"), m_pPackFile(nullptr) {}

HRESULT XC_XFileManager::Init(XI_PackFile* pPackFile) {
  if (!XC_ASSERT(pPackFile)) return E_FAIL;
  m_pPackFile = pPackFile;
  // A texture manager that fails to start is only reported; Init still returns S_OK.
  XC_FAILED_REPORT(m_TextureManager.Init( m_pPackFile ));
  return S_OK;
}

HRESULT XC_XFileManager::Fini() {
  // Meshes go first because their containers release textures held from m_TextureManager;
  // finishing the texture manager first would find those textures still held.
  XC_FAILED_REPORT(DeleteAllResource());
  XC_FAILED_REPORT(m_TextureManager.Fini());
  return S_OK;
}

XC_XFileObject* XC_XFileManager::GetXFileObject(const char* szFileName) {
  // The cast holds because CreateObjct is the only place this manager makes resources, and it
  // makes only XC_XFileObject.
  return static_cast<XC_XFileObject*>(GetResource(szFileName));
}

HRESULT XC_XFileManager::LoadHierarchy(const char* szResourceName, bool bReload, D3DXFRAME** ppFrameRoot,
                                       ID3DXAnimationController** ppAnimController) {
  if (!XC_ASSERT(szResourceName) || !XC_ASSERT(m_pPackFile)) return E_FAIL;
  // The file's bytes live only for this call and are freed on every return path.
  const std::unique_ptr<XS_PackFileData> pFileData(m_pPackFile->ReadFile(szResourceName));
  if (!pFileData) {
    XC_REPORT(Com_FormatString("XC_XFileManager::CreateObjct\r\n\t讀取檔案失敗 %s", szResourceName));
    return E_FAIL;
  }
  // Every load, reloads included, takes the textures from the file's own folder.
  m_strTextureFolder = FolderOf(szResourceName);
  // Passing this makes D3DX call this object's CreateFrame and CreateMeshContainer; meshes go in
  // the managed pool, and no user-data loader is given.
  const HRESULT hr = D3DXLoadMeshHierarchyFromXInMemory(pFileData->pData, pFileData->dwSize, D3DXMESH_MANAGED,
                                                        g_pVar->g_pD3DDevice, this, nullptr, ppFrameRoot,
                                                        ppAnimController);
  if (SUCCEEDED(hr)) return S_OK;
  const unsigned int uCode = static_cast<unsigned int>(hr);
  // A failed reload gives one report with the name quoted; a failed first load may add a line
  // naming INVALIDCALL or OUTOFMEMORY before the general report.
  if (bReload) {
    XC_REPORT(Com_FormatString(
        "載入XFile \"%s\" ,  發生錯誤  \r\n D3DXLoadMeshHierarchyFromXInMemory 錯誤 hr = %x", szResourceName, uCode));
    return E_FAIL;
  }
  if (hr == D3DERR_INVALIDCALL) {
    XC_REPORT(Com_FormatString(
        "載入XFile %s ,  發生錯誤  \r\n D3DXLoadMeshHierarchyFromXInMemory 錯誤 hr = %x , D3DERR_INVALIDCALL",
        szResourceName, uCode));
  } else if (hr == E_OUTOFMEMORY) {
    XC_REPORT(Com_FormatString(
        "載入XFile %s ,  發生錯誤  \r\n D3DXLoadMeshHierarchyFromXInMemory 錯誤 hr = %x , E_OUTOFMEMORY",
        szResourceName, uCode));
  }
  XC_REPORT(Com_FormatString("載入XFile %s ,  發生錯誤  \r\n D3DXLoadMeshHierarchyFromXInMemory 錯誤 hr = %x",
                             szResourceName, uCode));
  return E_FAIL;
}

HRESULT XC_XFileManager::CreateObjct(const char* szResourceName, XC_Resource** ppResourceObj) {
  D3DXFRAME* pFrameRoot = nullptr;
  ID3DXAnimationController* pAnimController = nullptr;
  if (FAILED(LoadHierarchy(szResourceName, false, &pFrameRoot, &pAnimController))) return E_FAIL;
  XC_XFileObject* pXFileObj = new (std::nothrow) XC_XFileObject;
  if (!XC_ASSERT(pXFileObj)) {
    // The tree just loaded is destroyed through this same allocator, so DestroyFrame and
    // DestroyMeshContainer free what the callbacks built.
    D3DXFrameDestroy(pFrameRoot, this);
    if (pAnimController) pAnimController->Release();
    return E_OUTOFMEMORY;
  }
  XC_ASSERT(pFrameRoot);
  // The skinned meshes are rebuilt before SetFrameRoot, which measures the bounding sphere over
  // the containers' meshes as they stand.
  UpdateSkinningMethod(pFrameRoot);
  pXFileObj->SetFrameRoot(pFrameRoot);
  pXFileObj->SetAnimationController(pAnimController);
  *ppResourceObj = pXFileObj;
  return S_OK;
}

void XC_XFileManager::FreeHierarchy(XC_XFileObject* pXFileObj) {
  if (pXFileObj->GetFrameRoot()) XC_FAILED_REPORT(D3DXFrameDestroy( pXFileObj->GetFrameRoot() , this ));
  if (pXFileObj->GetAnimationController()) pXFileObj->GetAnimationController()->Release();
  // A null root also resets the object's bounding sphere to zero.
  pXFileObj->SetFrameRoot(nullptr);
  pXFileObj->SetAnimationController(nullptr);
}

HRESULT XC_XFileManager::DeleteResource(XC_Resource* pResourceObj) {
  // A resource of another type is refused with an assert instead of being deleted as the wrong
  // type.
  XC_XFileObject* pXFileObj = dynamic_cast<XC_XFileObject*>(pResourceObj);
  if (!XC_ASSERT(pXFileObj)) return E_FAIL;
  FreeHierarchy(pXFileObj);
  delete pXFileObj;
  return S_OK;
}

HRESULT XC_XFileManager::ReloadObject(XC_XFileObject* pXFileObj) {
  if (!XC_ASSERT(pXFileObj)) return E_FAIL;
  // The old hierarchy is freed before the file is read, so a failed reload leaves the object empty
  // with a null root and controller, not with its previous mesh.
  FreeHierarchy(pXFileObj);
  D3DXFRAME* pFrameRoot = nullptr;
  ID3DXAnimationController* pAnimController = nullptr;
  if (FAILED(LoadHierarchy(pXFileObj->GetName(), true, &pFrameRoot, &pAnimController))) return E_FAIL;
  XC_ASSERT(pFrameRoot);
  UpdateSkinningMethod(pFrameRoot);
  pXFileObj->SetFrameRoot(pFrameRoot);
  pXFileObj->SetAnimationController(pAnimController);
  return S_OK;
}

HRESULT XC_XFileManager::AllocateName(LPCSTR Name, LPSTR* ppNewName) {
  *ppNewName = nullptr;
  if (!Name) return S_OK;
  // The length counts the terminator; for example, "Bone" takes 5 bytes. The copy is freed with
  // delete[] in DestroyFrame or DestroyMeshContainer.
  const size_t nLength = std::strlen(Name) + 1;
  *ppNewName = new (std::nothrow) char[nLength];
  if (!*ppNewName) return E_OUTOFMEMORY;
  std::memcpy(*ppNewName, Name, nLength);
  return S_OK;
}

HRESULT XC_XFileManager::CreateFrame(LPCSTR Name, LPD3DXFRAME* ppNewFrame) {
  *ppNewFrame = nullptr;
  // Value-initialisation nulls the name, mesh container, sibling and child pointers, which D3DX
  // links afterwards.
  XS_XFileFrame* pFrame = new (std::nothrow) XS_XFileFrame{};
  if (!pFrame) return E_OUTOFMEMORY;
  const HRESULT hr = AllocateName(Name, &pFrame->Name);
  if (FAILED(hr)) {
    XC_REPORT(Com_FormatString("AllocateName 錯誤 hr = %x", static_cast<unsigned int>(hr)));
    delete pFrame;
    return hr;
  }
  // Both matrices start as identity until D3DX or the renderer writes them.
  D3DXMatrixIdentity(&pFrame->TransformationMatrix);
  D3DXMatrixIdentity(&pFrame->CombinedTransformationMatrix);
  *ppNewFrame = pFrame;
  return S_OK;
}

HRESULT XC_XFileManager::CreateMeshContainer(LPCSTR Name, const D3DXMESHDATA* pMeshData,
                                             const D3DXMATERIAL* pMaterials, const D3DXEFFECTINSTANCE*,
                                             DWORD NumMaterials, const DWORD* pAdjacency, LPD3DXSKININFO pSkinInfo,
                                             LPD3DXMESHCONTAINER* ppNewMeshContainer) {
  *ppNewMeshContainer = nullptr;
  // Only plain meshes are accepted; any other mesh type is refused with E_FAIL.
  if (pMeshData->Type != D3DXMESHTYPE_MESH) {
    XC_REPORT("Load XFile Error , does not handle patch meshe");
    return E_FAIL;
  }
  ID3DXMesh* pMesh = pMeshData->pMesh;
  // A mesh with no FVF code cannot go through CloneMeshFVF in AddNormals, so it is refused here.
  if (pMesh->GetFVF() == 0) {
    XC_REPORT("Load XFile Error , does not FVF compatible meshes");
    return E_FAIL;
  }
  // Every field starts zeroed, so DestroyMeshContainer can free a partly filled container by
  // skipping its null members.
  XS_XFileMeshContainer* pContainer = new (std::nothrow) XS_XFileMeshContainer{};
  if (!pContainer) {
    XC_REPORT("Load XFile Error , OUTOFMEMORY ");
    return E_OUTOFMEMORY;
  }
  HRESULT hr = AllocateName(Name, &pContainer->Name);
  if (FAILED(hr)) {
    XC_REPORT("Load XFile Error , AllocateName() ");
    DestroyMeshContainer(pContainer);
    return hr;
  }
  IDirect3DDevice9* pd3dDevice = nullptr;
  // GetDevice adds a reference, which is released as soon as filling ends; the device is needed
  // only for cloning.
  hr = XC_FAILED_REPORT(pMesh->GetDevice( &pd3dDevice ));
  if (SUCCEEDED(hr)) {
    hr = FillMeshContainer(pContainer, pMesh, pd3dDevice, pMaterials, NumMaterials, pAdjacency, pSkinInfo);
    pd3dDevice->Release();
  }
  // ppNewMeshContainer stays null, and the partial allocations are freed with the container.
  if (FAILED(hr)) {
    DestroyMeshContainer(pContainer);
    return hr;
  }
  *ppNewMeshContainer = pContainer;
  return S_OK;
}

HRESULT XC_XFileManager::FillMeshContainer(XS_XFileMeshContainer* pContainer, ID3DXMesh* pMesh,
                                           IDirect3DDevice9* pd3dDevice, const D3DXMATERIAL* pMaterials,
                                           DWORD NumMaterials, const DWORD* pAdjacency, LPD3DXSKININFO pSkinInfo) {
  const DWORD dwFaces = pMesh->GetNumFaces();
  // Normals come first because every later step works on the container's mesh, which may be a
  // clone, not on the mesh passed in.
  HRESULT hr = AddNormals(pContainer, pMesh, pd3dDevice);
  if (FAILED(hr)) return hr;
  const std::vector<DWORD> AttributeIds = CompactMaterials(pContainer->MeshData.pMesh);
  // There is at least one slot, so an empty attribute table still gets one default material; three
  // ranges give three.
  pContainer->NumMaterials = std::max<DWORD>(static_cast<DWORD>(AttributeIds.size()), 1);
  pContainer->pMaterials = new (std::nothrow) D3DXMATERIAL[pContainer->NumMaterials];
  // The trailing () nulls every texture slot, so slots without a texture stay null for drawing and
  // for DestroyMeshContainer.
  pContainer->m_ppTexture = new (std::nothrow) XC_Texture*[pContainer->NumMaterials]();
  // Three entries per face, one for each edge's neighbour; 1000 faces need 3000 DWORDs. The
  // product is taken in size_t.
  pContainer->pAdjacency = new (std::nothrow) DWORD[dwFaces * size_t{3}];
  if (!pContainer->pAdjacency || !pContainer->pMaterials || !pContainer->m_ppTexture) {
    XC_REPORT(" Load XFile Error , if ((pMeshContainer->pAdjacency == NULL) || (pMeshContainer->pMaterials == NULL)) ");
    return E_OUTOFMEMORY;
  }
  if (pAdjacency) {
    std::memcpy(pContainer->pAdjacency, pAdjacency, dwFaces * size_t{3} * sizeof(DWORD));
  } else {
    // 0xFFFFFFFF is the D3DX adjacency marker for an edge with no neighbour.
    std::fill_n(pContainer->pAdjacency, dwFaces * size_t{3}, 0xFFFFFFFF);
  }
  hr = CopyMaterials(pContainer, AttributeIds, pMaterials, NumMaterials);
  // Meshes without skin stop here with the result of CopyMaterials.
  if (FAILED(hr) || !pSkinInfo) return hr;
  return PrepareSkin(pContainer, pSkinInfo);
}

HRESULT XC_XFileManager::AddNormals(XS_XFileMeshContainer* pContainer, ID3DXMesh* pMesh,
                                    IDirect3DDevice9* pd3dDevice) {
  pContainer->MeshData.Type = D3DXMESHTYPE_MESH;
  // Either way the container owns one reference: the original mesh is AddRef'd because D3DX keeps
  // its own reference, and the clone arrives with one. Normals are computed only for the clone, so
  // normals already in the file are kept.
  if (pMesh->GetFVF() & D3DFVF_NORMAL) {
    pContainer->MeshData.pMesh = pMesh;
    pMesh->AddRef();
    return S_OK;
  }
  const HRESULT hr = pMesh->CloneMeshFVF(pMesh->GetOptions(), pMesh->GetFVF() | D3DFVF_NORMAL, pd3dDevice,
                                         &pContainer->MeshData.pMesh);
  if (FAILED(hr)) {
    XC_REPORT(Com_FormatString(" Load XFile Error , CloneMeshFVF() hr = %x", static_cast<unsigned int>(hr)));
    return hr;
  }
  return D3DXComputeNormals(pContainer->MeshData.pMesh, nullptr);
}

std::vector<DWORD> XC_XFileManager::CompactMaterials(ID3DXMesh* pMesh) {
  DWORD dwAttribTableSize = 0;
  // The first call only asks for the count.
  pMesh->GetAttributeTable(nullptr, &dwAttribTableSize);
  // An empty table is reported but still returns an empty list; FillMeshContainer then gives the
  // mesh one default material.
  XC_ASSERT(dwAttribTableSize > 0);
  std::vector<D3DXATTRIBUTERANGE> Ranges(dwAttribTableSize);
  pMesh->GetAttributeTable(Ranges.data(), &dwAttribTableSize);
  std::vector<DWORD> AttributeIds(dwAttribTableSize);
  for (DWORD i = 0; i < dwAttribTableSize; ++i) {
    // For example, ranges with attribute ids 2 and 5 become 0 and 1 and return {2, 5}, so subset i
    // takes the file's material AttributeIds[i].
    AttributeIds[i] = Ranges[i].AttribId;
    Ranges[i].AttribId = i;
  }
  pMesh->SetAttributeTable(Ranges.data(), dwAttribTableSize);
  return AttributeIds;
}

// A file without materials gives every subset the grey default; a subset whose attribute names
// no material of the file is refused.
HRESULT XC_XFileManager::CopyMaterials(XS_XFileMeshContainer* pContainer, const std::vector<DWORD>& AttributeIds,
                                       const D3DXMATERIAL* pMaterials, DWORD NumMaterials) {
  for (DWORD i = 0; i < pContainer->NumMaterials; ++i) {
    D3DXMATERIAL& Material = pContainer->pMaterials[i];
    Material = D3DXMATERIAL{DefaultMaterial(), nullptr};
    if (NumMaterials == 0 || !pMaterials) continue;
    // Only the single default slot of an empty table lies past the list, and it falls back to
    // material 0.
    const DWORD dwAttribute = i < AttributeIds.size() ? AttributeIds[i] : 0;
    if (dwAttribute >= NumMaterials) {
      XC_REPORT(Com_FormatString("Load XFile Error , attribute %u beyond %u materials",
                                 static_cast<unsigned int>(dwAttribute), static_cast<unsigned int>(NumMaterials)));
      return E_FAIL;
    }
    Material.MatD3D = pMaterials[dwAttribute].MatD3D;
    // Ambient is copied from diffuse so ambient light shows the material's own colour.
    Material.MatD3D.Ambient = Material.MatD3D.Diffuse;
    const char* szTexture = pMaterials[dwAttribute].pTextureFilename;
    if (szTexture && *szTexture) {
      // The name is taken relative to the X file's folder: "Model\" with "Skin.bmp" gives
      // "Model\Skin.bmp". Each texture obtained holds one reference, released in
      // DestroyMeshContainer.
      const XC_String strPath = m_strTextureFolder + szTexture;
      pContainer->m_ppTexture[i] = m_TextureManager.GetTexture(strPath.c_str());
    }
  }
  return S_OK;
}

HRESULT XC_XFileManager::PrepareSkin(XS_XFileMeshContainer* pContainer, LPD3DXSKININFO pSkinInfo) {
  // The container takes its own references to the skin info and the source mesh.
  // GenerateSkinnedMesh releases MeshData.pMesh and puts the blended mesh in its place, so without
  // the AddRef on m_pSourceMesh that release would free the source.
  pContainer->pSkinInfo = pSkinInfo;
  pSkinInfo->AddRef();
  pContainer->m_pSourceMesh = pContainer->MeshData.pMesh;
  pContainer->m_pSourceMesh->AddRef();
  const DWORD dwBones = pSkinInfo->GetNumBones();
  pContainer->pBoneOffsetMatrices = new (std::nothrow) D3DXMATRIX[dwBones];
  if (!pContainer->pBoneOffsetMatrices) {
    XC_REPORT("Load XFile Error , pMeshContainer->pBoneOffsetMatrices == NULL , hr = E_OUTOFMEMORY");
    return E_OUTOFMEMORY;
  }
  for (DWORD dwBone = 0; dwBone < dwBones; ++dwBone) {
    pContainer->pBoneOffsetMatrices[dwBone] = *pSkinInfo->GetBoneOffsetMatrix(dwBone);
  }
  const HRESULT hr = GenerateSkinnedMesh(pContainer);
  // On failure CreateMeshContainer destroys the whole container.
  if (FAILED(hr)) XC_REPORT("Load XFile Error , GenerateSkinnedMesh()");
  return hr;
}

// Hardware blending with half the device's palette (room for the normals' matrices) while the
// faces' bones fit it; software processing with a palette of every bone otherwise.
HRESULT XC_XFileManager::GenerateSkinnedMesh(XS_XFileMeshContainer* pContainer) {
  // Containers without skin are left alone, so UpdateSkinningMethod can pass every container here.
  if (!pContainer->pSkinInfo) return S_OK;
  // The previous blended mesh and combination buffer are released, so calling this again rebuilds
  // from m_pSourceMesh without a leak.
  if (pContainer->MeshData.pMesh) pContainer->MeshData.pMesh->Release();
  pContainer->MeshData.pMesh = nullptr;
  if (pContainer->m_pBoneCombinationBuffer) pContainer->m_pBoneCombinationBuffer->Release();
  pContainer->m_pBoneCombinationBuffer = nullptr;

  DWORD dwFlags = D3DXMESHOPT_VERTEXCACHE;
  IDirect3DIndexBuffer9* pIB = nullptr;
  // The index buffer is needed only to count face influences and is released straight after.
  HRESULT hr = XC_FAILED_REPORT(pContainer->m_pSourceMesh->GetIndexBuffer( &pIB ));
  if (FAILED(hr)) return hr;
  DWORD dwMaxFaceInfluences = 0;
  const DWORD dwFaces = pContainer->m_pSourceMesh->GetNumFaces();
  hr = XC_FAILED_REPORT(pContainer->pSkinInfo->GetMaxFaceInfluences( pIB , dwFaces , &dwMaxFaceInfluences ));
  pIB->Release();
  if (FAILED(hr)) return hr;
  dwMaxFaceInfluences = std::min(dwMaxFaceInfluences, XD_MaxFaceInfluences);

  const DWORD dwBones = pContainer->pSkinInfo->GetNumBones();
  const DWORD dwDeviceMatrices = g_pVar->g_D3DCaps.MaxVertexBlendMatrixIndex + 1;
  // For example, MaxVertexBlendMatrixIndex 255 gives 256 matrices and a half palette of 128; with
  // 40 bones it is 40, and 4 influences fit, so hardware is chosen. An index of 0 gives half of 1
  // = 0, which is below any influence count, so software is chosen with min(256, bones).
  const DWORD dwHalfPalette = std::min(dwDeviceMatrices / 2, dwBones);
  if (dwHalfPalette < dwMaxFaceInfluences) {
    pContainer->m_dwPaletteEntryCount = std::min(XD_MaxPaletteSize, dwBones);
    pContainer->m_bSoftwareVertexProcessing = TRUE;
    dwFlags |= D3DXMESH_SYSTEMMEM;
  } else {
    pContainer->m_dwPaletteEntryCount = dwHalfPalette;
    pContainer->m_bSoftwareVertexProcessing = FALSE;
    dwFlags |= D3DXMESH_MANAGED;
  }
  // The blended mesh replaces MeshData.pMesh, m_dwAttributeGroupCount gives the number of entries
  // in the combination buffer, and m_dwMaxInfluence gets the largest number of influences per
  // vertex.
  return pContainer->pSkinInfo->ConvertToIndexedBlendedMesh(
      pContainer->m_pSourceMesh, dwFlags, pContainer->m_dwPaletteEntryCount, pContainer->pAdjacency, nullptr,
      nullptr, nullptr, &pContainer->m_dwMaxInfluence, &pContainer->m_dwAttributeGroupCount,
      &pContainer->m_pBoneCombinationBuffer, &pContainer->MeshData.pMesh);
}

void XC_XFileManager::UpdateSkinningMethod(D3DXFRAME* pFrame) {
  // Siblings are walked in the loop and children by recursion, so the recursion goes only as deep
  // as the tree.
  for (; pFrame; pFrame = pFrame->pFrameSibling) {
    for (D3DXMESHCONTAINER* pContainer = pFrame->pMeshContainer; pContainer;
         pContainer = pContainer->pNextMeshContainer) {
      GenerateSkinnedMesh(static_cast<XS_XFileMeshContainer*>(pContainer));
    }
    UpdateSkinningMethod(pFrame->pFrameFirstChild);
  }
}

HRESULT XC_XFileManager::DestroyFrame(LPD3DXFRAME pFrameToFree) {
  delete[] pFrameToFree->Name;
  // The cast matches the type CreateFrame allocated, so delete frees the right type.
  delete static_cast<XS_XFileFrame*>(pFrameToFree);
  return S_OK;
}

HRESULT XC_XFileManager::DestroyMeshContainer(LPD3DXMESHCONTAINER pMeshContainerToFree) {
  XS_XFileMeshContainer* pContainer = static_cast<XS_XFileMeshContainer*>(pMeshContainerToFree);
  // delete[] of a null member does nothing, so containers that failed part-way are freed too.
  delete[] pContainer->Name;
  delete[] pContainer->pAdjacency;
  delete[] pContainer->pMaterials;
  delete[] pContainer->pBoneOffsetMatrices;
  if (pContainer->m_ppTexture) {
    // NumMaterials is set before m_ppTexture is allocated, so it is always the array's length
    // here.
    for (DWORD i = 0; i < pContainer->NumMaterials; ++i) {
      if (pContainer->m_ppTexture[i]) pContainer->m_ppTexture[i]->Release();
    }
    delete[] pContainer->m_ppTexture;
  }
  delete[] pContainer->m_ppBoneMatrix;
  if (pContainer->m_pBoneCombinationBuffer) pContainer->m_pBoneCombinationBuffer->Release();
  if (pContainer->MeshData.pMesh) pContainer->MeshData.pMesh->Release();
  if (pContainer->pSkinInfo) pContainer->pSkinInfo->Release();
  if (pContainer->m_pSourceMesh) pContainer->m_pSourceMesh->Release();
  delete pContainer;
  return S_OK;
}
