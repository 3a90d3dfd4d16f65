// Mesh creation and vertex normals.
#include <cmath>
#include <cstring>
#include <vector>

#include "Platform/D3DX/D3DX9MeshAdjacency.h"
#include "Platform/D3DX/D3DX9MeshObject.h"

namespace {

// Returns the angle at At between its edges to To1 and To2. The dot product is clamped because
// rounding can push it just past ±1, outside acos's domain. A right-angled corner gives π/2.
float CornerAngle(const D3DXVECTOR3& At, const D3DXVECTOR3& To1, const D3DXVECTOR3& To2) {
  D3DXVECTOR3 a = To1 - At;
  D3DXVECTOR3 b = To2 - At;
  D3DXVec3Normalize(&a, &a);
  D3DXVec3Normalize(&b, &b);
  return std::acos(std::fmax(-1.0f, std::fmin(1.0f, D3DXVec3Dot(&a, &b))));
}

}  // namespace

HRESULT D3DXCreateMeshFVF(DWORD NumFaces, DWORD NumVertices, DWORD Options, DWORD FVF, LPDIRECT3DDEVICE9 pD3DDevice,
                          LPD3DXMESH* ppMesh) {
  if (!ppMesh) return D3DERR_INVALIDCALL;
  D3DX9MeshObject* pMesh = nullptr;
  const HRESULT hr = D3DX9MeshObject::Create(NumFaces, NumVertices, Options, FVF, pD3DDevice, &pMesh);
  *ppMesh = pMesh;
  return hr;
}

HRESULT D3DXComputeNormals(LPD3DXMESH pMesh, const DWORD* pAdjacency) {
  D3DX9MeshObject* pOurs = dynamic_cast<D3DX9MeshObject*>(pMesh);
  // Only meshes of this library's own type, with a normal in their format, are accepted.
  if (!pOurs || pOurs->Fvf().nNormal < 0) return D3DERR_INVALIDCALL;
  D3DX9MeshObject& Mesh = *pOurs;
  const DWORD dwVertices = Mesh.GetNumVertices();
  const D3DX9MeshObject::Access Contents(Mesh, 0);
  std::vector<D3DXVECTOR3> Positions(dwVertices);
  for (DWORD v = 0; v < dwVertices; ++v) Positions[v] = Contents.Position(v);
  // With adjacency the vertices of one point share their normal.
  std::vector<DWORD> Reps = D3DX9MeshAdjacency::PointReps(Positions, 0.0f);
  // Only whether pAdjacency is null matters; its entries are never read. Without it, each vertex
  // is its own representative, so vertices at one point keep separate normals.
  if (!pAdjacency) {
    for (DWORD v = 0; v < dwVertices; ++v) Reps[v] = v;
  }
  std::vector<D3DXVECTOR3> Sums(dwVertices, D3DXVECTOR3(0.0f, 0.0f, 0.0f));
  for (size_t f = 0; f < Mesh.GetNumFaces(); ++f) {
    const DWORD Corners[3] = {Contents.Index(f * 3), Contents.Index(f * 3 + 1), Contents.Index(f * 3 + 2)};
    const D3DXVECTOR3 Edge1 = Positions[Corners[1]] - Positions[Corners[0]];
    const D3DXVECTOR3 Edge2 = Positions[Corners[2]] - Positions[Corners[0]];
    D3DXVECTOR3 Normal;
    D3DXVec3Normalize(&Normal, D3DXVec3Cross(&Normal, &Edge1, &Edge2));
    for (int c = 0; c < 3; ++c) {
      const float fAngle = CornerAngle(Positions[Corners[c]], Positions[Corners[(c + 1) % 3]],
                                       Positions[Corners[(c + 2) % 3]]);
      // Each face adds its unit normal to each corner, weighted by that corner's angle. For
      // example, a cube corner gets three perpendicular normals, each weighted π/2.
      Sums[Reps[Corners[c]]] += Normal * fAngle;
    }
  }
  for (DWORD v = 0; v < dwVertices; ++v) {
    D3DXVECTOR3 Normal;
    // Vertices sharing a representative read the same sum, so they get identical normals.
    D3DXVec3Normalize(&Normal, &Sums[Reps[v]]);
    std::memcpy(Contents.Vertex(v) + Mesh.Fvf().nNormal, &Normal, sizeof(Normal));
  }
  return D3D_OK;
}
