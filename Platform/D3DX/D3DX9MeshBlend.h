// Conversion of a skinned mesh into an indexed blended mesh: faces grouped into bone
// combinations that fit the matrix palette, vertices with up to four weights and palette indices.
#pragma once

#include <vector>

#include "Platform/D3DX/D3DX9MeshSkinInfo.h"

class D3DX9MeshBlend {
public:
  struct Request {
    DWORD dwOptions;
    DWORD dwPaletteSize;
    const DWORD* pAdjacencyIn;
    DWORD* pAdjacencyOut;
    DWORD* pFaceRemap;
    ID3DXBuffer** ppVertexRemap;
    DWORD* pMaxVertexInfl;
    DWORD* pNumBoneCombinations;
    ID3DXBuffer** ppBoneCombinationTable;
    ID3DXMesh** ppMesh;
  };

  // The most bones the three vertices of one face (Corners: three per face) are moved by; false
  // when a corner is not a vertex of the influences.
  static bool MaxFaceInfluences(const std::vector<D3DX9MeshSkinInfo::Influences>& Vertices,
                                const std::vector<DWORD>& Corners, DWORD& dwMax);
  static HRESULT Convert(const D3DX9MeshSkinInfo& Skin, ID3DXMesh* pMesh, const Request& Request);
};
