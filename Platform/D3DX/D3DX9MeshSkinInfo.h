// The layer's ID3DXSkinInfo: per bone a name, an offset matrix and the vertices it moves with
// their weights, for a mesh of a given vertex count and format.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Platform/Com/ComBase.h"
#include "Platform/D3DX/D3DX9Mesh.h"

// Influences are stored as the caller gives them, bone by bone. The per-vertex view is rebuilt on
// every call to VertexInfluences and never cached.
class D3DX9MeshSkinInfo : public ComObject<ID3DXSkinInfo> {
public:
  // One (bone, weight) pair for each non-zero weight of a vertex.
  typedef std::vector<std::pair<DWORD, float>> Influences;

  // Every bone starts unnamed, with no influences and an identity offset. The bone count is fixed
  // from here on.
  D3DX9MeshSkinInfo(DWORD dwVertices, DWORD dwFVF, DWORD dwBones);

  // One entry per vertex, each listing the bones with a non-zero weight for it, in bone order.
  std::vector<Influences> VertexInfluences() const;
  DWORD NumVertices() const { return m_dwVertices; }

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override { return QueryFor(riid, ppvObject, {}); }
  HRESULT SetBoneInfluence(DWORD Bone, DWORD NumInfluences, const DWORD* pVertices, const FLOAT* pWeights) override;
  DWORD GetNumBoneInfluences(DWORD Bone) override;
  HRESULT GetBoneInfluence(DWORD Bone, DWORD* pVertices, FLOAT* pWeights) override;
  HRESULT GetMaxVertexInfluences(DWORD* pMaxVertexInfluences) override;
  DWORD GetNumBones() override { return static_cast<DWORD>(m_Bones.size()); }
  HRESULT GetMaxFaceInfluences(LPDIRECT3DINDEXBUFFER9 pIB, DWORD NumFaces, DWORD* pMaxFaceInfluences) override;
  HRESULT SetBoneName(DWORD Bone, LPCSTR pName) override;
  LPCSTR GetBoneName(DWORD Bone) override;
  HRESULT SetBoneOffsetMatrix(DWORD Bone, const D3DXMATRIX* pBoneTransform) override;
  LPD3DXMATRIX GetBoneOffsetMatrix(DWORD Bone) override;
  DWORD GetFVF() override { return m_dwFVF; }
  HRESULT SetFVF(DWORD FVF) override;
  HRESULT ConvertToIndexedBlendedMesh(LPD3DXMESH pMesh, DWORD Options, DWORD paletteSize, const DWORD* pAdjacencyIn,
                                      LPDWORD pAdjacencyOut, DWORD* pFaceRemap, LPD3DXBUFFER* ppVertexRemap,
                                      DWORD* pMaxVertexInfl, DWORD* pNumBoneCombinations,
                                      LPD3DXBUFFER* ppBoneCombinationTable, LPD3DXMESH* ppMesh) override;

private:
  // Vertices and Weights run in parallel and always have the same length, because SetBoneInfluence
  // assigns both from the same count.
  struct Bone {
    std::string strName;
    // Set by SetBoneName, so that GetBoneName can return null for a bone that was never named.
    bool bNamed = false;
    D3DXMATRIX Offset;
    std::vector<DWORD> Vertices;
    std::vector<float> Weights;
  };

  // Private, so outside code can neither delete the object directly nor create it on the stack.
  ~D3DX9MeshSkinInfo() override = default;

  // Every vertex index SetBoneInfluence accepts must lie below this count.
  DWORD m_dwVertices;
  DWORD m_dwFVF;
  std::vector<Bone> m_Bones;
};
