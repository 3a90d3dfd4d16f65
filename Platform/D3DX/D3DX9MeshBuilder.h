// A mesh of an X file made into what D3DX hands an allocation hierarchy: the mesh (a vertex
// split where its faces give it different normals, faces sorted by material, an attribute table),
// its adjacency, its materials and its skin information.
#pragma once

#include <vector>

#include "Platform/D3DX/D3DX9MeshObject.h"
#include "Platform/D3DX/D3DX9MeshSkinInfo.h"
#include "Platform/D3DX/D3DX9MeshXFileContent.h"

struct D3DX9MeshBuilt {
  D3DX9MeshBuilt() = default;
  D3DX9MeshBuilt(const D3DX9MeshBuilt&) = delete;
  D3DX9MeshBuilt& operator=(const D3DX9MeshBuilt&) = delete;
  ~D3DX9MeshBuilt();

  D3DX9MeshObject* pMesh = nullptr;
  // Null for a mesh without skin weights.
  D3DX9MeshSkinInfo* pSkin = nullptr;
  std::vector<DWORD> Adjacency;
  // Texture names point into the X-file mesh.
  std::vector<D3DXMATERIAL> Materials;
};

class D3DX9MeshBuilder {
public:
  static HRESULT Build(const XFileMesh& Source, DWORD dwOptions, IDirect3DDevice9* pDevice, D3DX9MeshBuilt& Built);
};
