// The resource manager of X-file meshes: loads a file's frame hierarchy through D3DX, being the
// hierarchy's allocator itself, so that every mesh gains normals, compact materials with textures
// of its own texture manager and, when skinned, an indexed blended mesh sized to the device.
#pragma once

#include <vector>

#include "GameProgram/Common/XC_String.h"
#include "GameProgram/Resource/PackFile/XI_PackFile.h"
#include "GameProgram/Resource/XC_ResourceManager.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "GameProgram/Resource/XC_XFileObject.h"
#include "Platform/D3DX/D3DX9Mesh.h"

class XC_XFileManager : public XC_ResourceManager, public ID3DXAllocateHierarchy {
public:
  XC_XFileManager();
  ~XC_XFileManager() override = default;

  // Keeps the pack file and starts the texture manager on it.
  HRESULT Init(XI_PackFile* pPackFile);
  // Deletes every mesh, then finishes the texture manager.
  HRESULT Fini();
  // The mesh of the file with one reference for the caller; null when it cannot be loaded.
  XC_XFileObject* GetXFileObject(const char* szFileName);

  HRESULT CreateObjct(const char* szResourceName, XC_Resource** ppResourceObj) override;
  HRESULT DeleteResource(XC_Resource* pResourceObj) override;
  // Loads the object's file again into the same object.
  virtual HRESULT ReloadObject(XC_XFileObject* pXFileObj);

  // A new character array with a copy of the name (null for null).
  static HRESULT AllocateName(LPCSTR Name, LPSTR* ppNewName);

  HRESULT CreateFrame(LPCSTR Name, LPD3DXFRAME* ppNewFrame) override;
  HRESULT CreateMeshContainer(LPCSTR Name, const D3DXMESHDATA* pMeshData, const D3DXMATERIAL* pMaterials,
                              const D3DXEFFECTINSTANCE* pEffectInstances, DWORD NumMaterials, const DWORD* pAdjacency,
                              LPD3DXSKININFO pSkinInfo, LPD3DXMESHCONTAINER* ppNewMeshContainer) override;
  HRESULT DestroyFrame(LPD3DXFRAME pFrameToFree) override;
  HRESULT DestroyMeshContainer(LPD3DXMESHCONTAINER pMeshContainerToFree) override;

private:
  // The file's hierarchy and controller, read through the pack file; 0x80004005 after a report.
  HRESULT LoadHierarchy(const char* szResourceName, bool bReload, D3DXFRAME** ppFrameRoot,
                        ID3DXAnimationController** ppAnimController);
  HRESULT FillMeshContainer(XS_XFileMeshContainer* pContainer, ID3DXMesh* pMesh, IDirect3DDevice9* pd3dDevice,
                            const D3DXMATERIAL* pMaterials, DWORD NumMaterials, const DWORD* pAdjacency,
                            LPD3DXSKININFO pSkinInfo);
  HRESULT AddNormals(XS_XFileMeshContainer* pContainer, ID3DXMesh* pMesh, IDirect3DDevice9* pd3dDevice);
  // Renumbers the attribute ranges 0, 1, 2 ... and gives the attribute each range had.
  std::vector<DWORD> CompactMaterials(ID3DXMesh* pMesh);
  HRESULT CopyMaterials(XS_XFileMeshContainer* pContainer, const std::vector<DWORD>& AttributeIds,
                        const D3DXMATERIAL* pMaterials, DWORD NumMaterials);
  HRESULT PrepareSkin(XS_XFileMeshContainer* pContainer, LPD3DXSKININFO pSkinInfo);
  HRESULT GenerateSkinnedMesh(XS_XFileMeshContainer* pContainer);
  void UpdateSkinningMethod(D3DXFRAME* pFrame);
  // Destroys the object's hierarchy and releases its controller, leaving it empty.
  void FreeHierarchy(XC_XFileObject* pXFileObj);

  // The folder of the X file being loaded, ending in a backslash (empty without one).
  XC_String m_strTextureFolder;
  XI_PackFile* m_pPackFile;
  XC_TextureManager m_TextureManager;
};

extern XC_XFileManager* g_pXFileManager;
