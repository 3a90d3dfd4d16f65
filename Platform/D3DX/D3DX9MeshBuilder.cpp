/*
 * Turns one X-file mesh into a D3DX9MeshObject, filling a D3DX9MeshBuilt with the mesh, its
 * adjacency, its materials and, for skinned meshes, its skin information. Builder::Run fixes the
 * order of steps. SplitVertices settles the vertex count and the corner indices, and SortFaces
 * orders the faces by material. The mesh is then created and filled through m_Origin (the file
 * vertex behind each mesh vertex) and m_Order (the file triangle behind each face). Adjacency and
 * skin are derived last, because both depend on the final vertices and indices.
 */
#include "Platform/D3DX/D3DX9MeshBuilder.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "Platform/D3DX/D3DX9MeshAdjacency.h"

// Releases only what Build created. A mesh and skin handed to a mesh container lose this reference
// when the D3DX9MeshBuilt goes out of scope, so an allocator that keeps them must take its own.
D3DX9MeshBuilt::~D3DX9MeshBuilt() {
  if (pMesh) pMesh->Release();
  if (pSkin) pSkin->Release();
}

namespace {

class Builder {
public:
  Builder(const XFileMesh& Source, D3DX9MeshBuilt& Built) : m_Source(Source), m_Built(Built) {}

  HRESULT Run(DWORD dwOptions, IDirect3DDevice9* pDevice) {
    SplitVertices();
    SortFaces();
    const DWORD dwFaces = static_cast<DWORD>(m_Order.size());
    // The vertex count includes the copies made by SplitVertices.
    HRESULT hr = D3DX9MeshObject::Create(dwFaces, static_cast<DWORD>(m_Origin.size()), dwOptions, FVF(), pDevice,
                                         &m_Built.pMesh);
    // Create nulls pMesh before it can fail, so on failure Built holds no mesh and none of the
    // later steps run.
    if (FAILED(hr)) return hr;
    FillVertices();
    FillFaces();
    MakeAdjacency();
    MakeMaterials();
    return MakeSkin();
  }

private:
  bool HasNormals() const { return !m_Source.TriangleNormals.empty(); }

  // Normals follow TriangleNormals, the per-corner normal indices, not the Normals list. For
  // example, positions, colours and texture coordinates without normals give XYZ|DIFFUSE|TEX1, a
  // 24-byte vertex (12 + 4 + 8).
  DWORD FVF() const {
    return D3DFVF_XYZ | (HasNormals() ? D3DFVF_NORMAL : 0) | (m_Source.Colours.empty() ? 0 : D3DFVF_DIFFUSE) |
           (m_Source.TexCoords.empty() ? 0 : D3DFVF_TEX1);
  }

  // A vertex whose faces give it different normals is copied once per further normal; the
  // copies follow the file's vertices.
  void SplitVertices() {
    const size_t nVertices = m_Source.Positions.size();
    m_Origin.resize(nVertices);
    std::iota(m_Origin.begin(), m_Origin.end(), 0u);
    m_Corners = m_Source.Triangles;
    // Without normals no vertex is split, and m_Normals stays empty; FillVertices never reads it
    // then, because the format has no normal.
    if (!HasNormals()) return;
    m_Normals.resize(nVertices);
    m_CopiesOf.resize(nVertices);
    std::vector<bool> Assigned(nVertices, false);
    for (size_t n = 0; n < m_Corners.size(); ++n) {
      const DWORD dwVertex = m_Corners[n];
      const D3DXVECTOR3& Normal = m_Source.Normals[m_Source.TriangleNormals[n]];
      // The first corner to use a vertex gives it its normal, and later corners with a different
      // normal go to a copy. For example, if vertex 5 is used with normal A and then twice with
      // normal B, both B corners get the same new index.
      if (!Assigned[dwVertex]) {
        Assigned[dwVertex] = true;
        m_Normals[dwVertex] = Normal;
      } else if (m_Normals[dwVertex] != Normal) {
        m_Corners[n] = CopyOf(dwVertex, Normal);
      }
    }
  }

  // dwVertex is always a file vertex, because each corner is read before it is replaced, so
  // m_CopiesOf needs entries only for those. Normals are compared component by component, exactly.
  DWORD CopyOf(DWORD dwVertex, const D3DXVECTOR3& Normal) {
    for (DWORD dwCopy : m_CopiesOf[dwVertex]) {
      if (m_Normals[dwCopy] == Normal) return dwCopy;
    }
    const DWORD dwCopy = static_cast<DWORD>(m_Origin.size());
    m_Origin.push_back(dwVertex);
    m_Normals.push_back(Normal);
    m_CopiesOf[dwVertex].push_back(dwCopy);
    return dwCopy;
  }

  void SortFaces() {
    m_Order.resize(m_Corners.size() / 3);
    std::iota(m_Order.begin(), m_Order.end(), 0u);
    const std::vector<DWORD>& Materials = m_Source.TriangleMaterials;
    // A stable sort keeps the file's order among faces of one material. For example, materials
    // [2,0,2,1] give the order [1,3,0,2], so each material becomes one contiguous run in the
    // attribute table.
    std::stable_sort(m_Order.begin(), m_Order.end(), [&](DWORD a, DWORD b) { return Materials[a] < Materials[b]; });
  }

  void FillVertices() {
    D3DX9MeshObject& Mesh = *m_Built.pMesh;
    const D3DX9MeshFvf& Fvf = Mesh.Fvf();
    const D3DX9MeshObject::Access Contents(Mesh, 0);
    for (DWORD v = 0; v < m_Origin.size(); ++v) {
      const DWORD dwFrom = m_Origin[v];
      // Colours and texture coordinates are read through the file vertex, so copies share them
      // with their original. The byte sizes 12, 4 and 8 match the components FVF() chose.
      BYTE* pVertex = Contents.Vertex(v);
      Contents.Position(v) = m_Source.Positions[dwFrom];
      if (Fvf.nNormal >= 0) std::memcpy(pVertex + Fvf.nNormal, &m_Normals[v], 12);
      if (Fvf.nDiffuse >= 0) std::memcpy(pVertex + Fvf.nDiffuse, &m_Source.Colours[dwFrom], 4);
      if (Fvf.TexOffsets[0] >= 0) std::memcpy(pVertex + Fvf.TexOffsets[0], &m_Source.TexCoords[dwFrom], 8);
    }
  }

  void FillFaces() {
    D3DX9MeshObject& Mesh = *m_Built.pMesh;
    const D3DX9MeshObject::Access Contents(Mesh, 0);
    for (size_t f = 0; f < m_Order.size(); ++f) {
      for (size_t c = 0; c < 3; ++c) Contents.SetIndex(f * 3 + c, m_Corners[m_Order[f] * size_t{3} + c]);
      Mesh.Attributes()[f] = m_Source.TriangleMaterials[m_Order[f]];
    }
    // The table's vertex ranges are read from the index buffer, so this must come after all
    // indices are written.
    Mesh.BuildTableFromAttributes();
  }

  void MakeAdjacency() {
    D3DX9MeshObject& Mesh = *m_Built.pMesh;
    m_Built.Adjacency.resize(m_Order.size() * 3);
    // With epsilon 0, only equal positions count as one point. A vertex and its copies therefore
    // still join their faces as neighbours.
    Mesh.GenerateAdjacency(0.0f, m_Built.Adjacency.data());
  }

  // The file's materials; ambient stays black, as D3DX leaves it.
  void MakeMaterials() {
    for (const XFileMaterial& Material : m_Source.Materials) {
      // The const_cast only fits D3DXMATERIAL's non-const field; the name must not be written
      // through it.
      LPSTR pTexture = Material.bHasTexture ? const_cast<LPSTR>(Material.strTexture.c_str()) : nullptr;
      m_Built.Materials.push_back(D3DXMATERIAL{Material.Material, pTexture});
    }
  }

  // Copies of a vertex are moved by the bones of the vertex they were copied from.
  HRESULT MakeSkin() {
    if (m_Source.Skin.empty()) return D3D_OK;
    const DWORD dwBones = static_cast<DWORD>(m_Source.Skin.size());
    m_Built.pSkin = new D3DX9MeshSkinInfo(static_cast<DWORD>(m_Origin.size()), m_Built.pMesh->GetFVF(), dwBones);
    // Each file vertex lists itself (the first entries of m_Origin are the identity) and then its
    // copies. For example, if vertex 5 was copied to 12, a weight of 0.3 on vertex 5 becomes a
    // weight of 0.3 on both 5 and 12.
    std::vector<std::vector<DWORD>> Copies(m_Source.Positions.size());
    for (DWORD v = 0; v < m_Origin.size(); ++v) Copies[m_Origin[v]].push_back(v);
    for (DWORD dwBone = 0; dwBone < dwBones; ++dwBone) {
      const XFileSkinWeights& Weights = m_Source.Skin[dwBone];
      std::vector<DWORD> Vertices;
      std::vector<float> Values;
      for (size_t i = 0; i < Weights.Vertices.size(); ++i) {
        for (DWORD dwCopy : Copies[Weights.Vertices[i]]) {
          Vertices.push_back(dwCopy);
          Values.push_back(Weights.Weights[i]);
        }
      }
      m_Built.pSkin->SetBoneName(dwBone, Weights.strBone.c_str());
      m_Built.pSkin->SetBoneOffsetMatrix(dwBone, &Weights.Offset);
      // The first failing bone ends the loop, and pSkin keeps the bones already set; Built
      // releases it either way.
      const HRESULT hr = m_Built.pSkin->SetBoneInfluence(dwBone, static_cast<DWORD>(Vertices.size()),
                                                         Vertices.data(), Values.data());
      if (FAILED(hr)) return hr;
    }
    return D3D_OK;
  }

  const XFileMesh& m_Source;
  D3DX9MeshBuilt& m_Built;
  // The file's vertex of each vertex, and each vertex's normal.
  std::vector<DWORD> m_Origin;
  std::vector<D3DXVECTOR3> m_Normals;
  // For each file vertex, the indices of its copies; empty when the source has no normals.
  std::vector<std::vector<DWORD>> m_CopiesOf;
  // Triangle corners after the split, in the file's face order.
  std::vector<DWORD> m_Corners;
  // The file's triangle of each face of the mesh.
  std::vector<DWORD> m_Order;
};

}  // namespace

HRESULT D3DX9MeshBuilder::Build(const XFileMesh& Source, DWORD dwOptions, IDirect3DDevice9* pDevice,
                                D3DX9MeshBuilt& Built) {
  // On failure, Built holds whatever was made so far, and its destructor releases it.
  return Builder(Source, Built).Run(dwOptions, pDevice);
}
