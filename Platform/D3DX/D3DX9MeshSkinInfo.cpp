/*
 * Keeps, for a mesh of a fixed vertex count, each bone's vertex and weight lists, its name and its
 * offset matrix, and checks every bone and vertex index against the counts given at creation. The
 * data is stored bone by bone; VertexInfluences turns it round into one list per vertex, and both
 * the largest-vertex and largest-face influence queries are built on that list.
 * GetMaxFaceInfluences copies the caller's index buffer into a plain corner list and hands it to
 * D3DX9MeshBlend::MaxFaceInfluences. ConvertToIndexedBlendedMesh packs its arguments into a
 * request for D3DX9MeshBlend::Convert. D3DXCreateSkinInfoFVF rejects a null out pointer or an
 * invalid format, then creates the object.
 */
#include "Platform/D3DX/D3DX9MeshSkinInfo.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Platform/D3DX/D3DX9MeshBlend.h"
#include "Platform/D3DX/D3DX9MeshFvf.h"

D3DX9MeshSkinInfo::D3DX9MeshSkinInfo(DWORD dwVertices, DWORD dwFVF, DWORD dwBones)
    : m_dwVertices(dwVertices), m_dwFVF(dwFVF), m_Bones(dwBones) {
  // A bone whose offset is never set reports the identity matrix from GetBoneOffsetMatrix.
  for (Bone& TheBone : m_Bones) D3DXMatrixIdentity(&TheBone.Offset);
}

// Bones are walked in index order, so each vertex's pairs come out sorted by bone, and zero
// weights are left out. Example: bone 0 gives vertex 2 weight 0.5 and bone 1 gives it 0.5, so
// Result[2] is {(0, 0.5), (1, 0.5)}. SetBoneInfluence keeps every stored vertex below
// m_dwVertices, so indexing Result stays in range.
std::vector<D3DX9MeshSkinInfo::Influences> D3DX9MeshSkinInfo::VertexInfluences() const {
  std::vector<Influences> Result(m_dwVertices);
  for (DWORD dwBone = 0; dwBone < m_Bones.size(); ++dwBone) {
    const Bone& TheBone = m_Bones[dwBone];
    for (size_t i = 0; i < TheBone.Vertices.size(); ++i) {
      if (TheBone.Weights[i] != 0.0f) Result[TheBone.Vertices[i]].emplace_back(dwBone, TheBone.Weights[i]);
    }
  }
  return Result;
}

HRESULT D3DX9MeshSkinInfo::SetBoneInfluence(DWORD Bone, DWORD NumInfluences, const DWORD* pVertices,
                                            const FLOAT* pWeights) {
  // A count of zero may come with null arrays and empties the bone's lists.
  if (Bone >= m_Bones.size() || (NumInfluences > 0 && (!pVertices || !pWeights))) return D3DERR_INVALIDCALL;
  for (DWORD i = 0; i < NumInfluences; ++i) {
    // The whole list is checked before anything is assigned, so a failed call leaves the bone as
    // it was.
    if (pVertices[i] >= m_dwVertices) return D3DERR_INVALIDCALL;
  }
  // The lists are replaced, not extended. A vertex listed twice is kept twice and then shows up
  // twice in VertexInfluences.
  m_Bones[Bone].Vertices.assign(pVertices, pVertices + NumInfluences);
  m_Bones[Bone].Weights.assign(pWeights, pWeights + NumInfluences);
  return D3D_OK;
}

DWORD D3DX9MeshSkinInfo::GetNumBoneInfluences(DWORD Bone) {
  // An out-of-range bone reports 0 instead of failing.
  return Bone < m_Bones.size() ? static_cast<DWORD>(m_Bones[Bone].Vertices.size()) : 0;
}

HRESULT D3DX9MeshSkinInfo::GetBoneInfluence(DWORD Bone, DWORD* pVertices, FLOAT* pWeights) {
  if (Bone >= m_Bones.size() || !pVertices || !pWeights) return D3DERR_INVALIDCALL;
  // No size is passed in, so the caller's arrays must hold GetNumBoneInfluences(Bone) entries.
  std::copy(m_Bones[Bone].Vertices.begin(), m_Bones[Bone].Vertices.end(), pVertices);
  std::copy(m_Bones[Bone].Weights.begin(), m_Bones[Bone].Weights.end(), pWeights);
  return D3D_OK;
}

HRESULT D3DX9MeshSkinInfo::GetMaxVertexInfluences(DWORD* pMaxVertexInfluences) {
  if (!pMaxVertexInfluences) return D3DERR_INVALIDCALL;
  size_t nMax = 0;
  // Only non-zero weights count. A vertex named by three bones, one of them with weight 0, counts
  // as 2.
  for (const Influences& Vertex : VertexInfluences()) nMax = std::max(nMax, Vertex.size());
  *pMaxVertexInfluences = static_cast<DWORD>(nMax);
  return D3D_OK;
}

HRESULT D3DX9MeshSkinInfo::GetMaxFaceInfluences(LPDIRECT3DINDEXBUFFER9 pIB, DWORD NumFaces,
                                                DWORD* pMaxFaceInfluences) {
  D3DINDEXBUFFER_DESC Desc;
  if (!pIB || !pMaxFaceInfluences || FAILED(pIB->GetDesc(&Desc))) return D3DERR_INVALIDCALL;
  const size_t nIndexBytes = Desc.Format == D3DFMT_INDEX32 ? 4 : 2;
  // The buffer must hold three indices per face. Example: 100 faces of 16-bit indices need 600
  // bytes.
  if (NumFaces * size_t{3} * nIndexBytes > Desc.Size) return D3DERR_INVALIDCALL;
  void* pData = nullptr;
  if (FAILED(pIB->Lock(0, 0, &pData, D3DLOCK_READONLY))) return D3DERR_INVALIDCALL;
  std::vector<DWORD> Corners(NumFaces * size_t{3});
  for (size_t n = 0; n < Corners.size(); ++n) {
    WORD wIndex = 0;
    if (nIndexBytes == 4) {
      // Copying with memcpy reads each index without any alignment requirement on the locked data.
      std::memcpy(&Corners[n], static_cast<const BYTE*>(pData) + n * 4, 4);
    } else {
      std::memcpy(&wIndex, static_cast<const BYTE*>(pData) + n * 2, 2);
      Corners[n] = wIndex;
    }
  }
  // The buffer is unlocked before the counting, so it is never left locked on any path after a
  // successful lock.
  pIB->Unlock();
  DWORD dwMax = 0;
  if (!D3DX9MeshBlend::MaxFaceInfluences(VertexInfluences(), Corners, dwMax)) return D3DERR_INVALIDCALL;
  *pMaxFaceInfluences = dwMax;
  return D3D_OK;
}

HRESULT D3DX9MeshSkinInfo::SetBoneName(DWORD Bone, LPCSTR pName) {
  if (Bone >= m_Bones.size() || !pName) return D3DERR_INVALIDCALL;
  m_Bones[Bone].strName = pName;
  // bNamed tells a name set to "" apart from a bone that was never named.
  m_Bones[Bone].bNamed = true;
  return D3D_OK;
}

LPCSTR D3DX9MeshSkinInfo::GetBoneName(DWORD Bone) {
  // The pointer points into the bone's own string and changes when SetBoneName is called again.
  return Bone < m_Bones.size() && m_Bones[Bone].bNamed ? m_Bones[Bone].strName.c_str() : nullptr;
}

HRESULT D3DX9MeshSkinInfo::SetBoneOffsetMatrix(DWORD Bone, const D3DXMATRIX* pBoneTransform) {
  if (Bone >= m_Bones.size() || !pBoneTransform) return D3DERR_INVALIDCALL;
  m_Bones[Bone].Offset = *pBoneTransform;
  return D3D_OK;
}

LPD3DXMATRIX D3DX9MeshSkinInfo::GetBoneOffsetMatrix(DWORD Bone) {
  // The pointer lets the caller change the stored offset. m_Bones is never resized after
  // construction, so the pointer stays valid for the object's life.
  return Bone < m_Bones.size() ? &m_Bones[Bone].Offset : nullptr;
}

HRESULT D3DX9MeshSkinInfo::SetFVF(DWORD FVF) {
  // Only the recorded format changes. The influences are left as they are.
  if (!D3DX9MeshFvf(FVF).bValid) return D3DERR_INVALIDCALL;
  m_dwFVF = FVF;
  return D3D_OK;
}

HRESULT D3DX9MeshSkinInfo::ConvertToIndexedBlendedMesh(LPD3DXMESH pMesh, DWORD Options, DWORD paletteSize,
                                                       const DWORD* pAdjacencyIn, LPDWORD pAdjacencyOut,
                                                       DWORD* pFaceRemap, LPD3DXBUFFER* ppVertexRemap,
                                                       DWORD* pMaxVertexInfl, DWORD* pNumBoneCombinations,
                                                       LPD3DXBUFFER* ppBoneCombinationTable, LPD3DXMESH* ppMesh) {
  // Aggregate initialisation, so the order of these arguments must follow the member order of the
  // request.
  D3DX9MeshBlend::Request Request{Options, paletteSize, pAdjacencyIn, pAdjacencyOut, pFaceRemap, ppVertexRemap,
                                  pMaxVertexInfl, pNumBoneCombinations, ppBoneCombinationTable, ppMesh};
  return D3DX9MeshBlend::Convert(*this, pMesh, Request);
}

HRESULT D3DXCreateSkinInfoFVF(DWORD NumVertices, DWORD FVF, DWORD NumBones, LPD3DXSKININFO* ppSkinInfo) {
  // The vertex and bone counts are not checked, so zero is accepted for either.
  if (!ppSkinInfo || !D3DX9MeshFvf(FVF).bValid) return D3DERR_INVALIDCALL;
  *ppSkinInfo = new (std::nothrow) D3DX9MeshSkinInfo(NumVertices, FVF, NumBones);
  return *ppSkinInfo ? D3D_OK : E_OUTOFMEMORY;
}
