/*
 * Turns a skinned mesh into an indexed blended mesh. Convert checks the request and hands it to
 * Converter::Run, which copies out the face corners, keeps the four strongest normalised
 * influences of each vertex, and groups faces by attribute into bone combinations that fit the
 * palette. It then gives every combination its own vertex copies, creates the new mesh, and fills
 * in vertices, weights, palette slots, indices and attributes. Finally it writes the optional
 * outputs the request asks for. FormGroups must run before PlaceVertices, and both must run before
 * Create, which needs the new vertex count.
 */
#include "Platform/D3DX/D3DX9MeshBlend.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "Platform/D3DX/D3DX9MeshObject.h"

namespace {

// Four palette indices fit the UBYTE4 of a blended vertex.
constexpr size_t kMaxInfluences = 4;
// Palette slots are stored as bytes, so no more than 256 bones can be addressed.
constexpr DWORD kMaxPalette = 256;
constexpr DWORD kUnused = 0xFFFFFFFF;

typedef D3DX9MeshSkinInfo::Influences Influences;

// The strongest four influences of each vertex, weights scaled to add up to 1.
std::vector<Influences> BlendInfluences(const D3DX9MeshSkinInfo& Skin) {
  std::vector<Influences> Vertices = Skin.VertexInfluences();
  for (Influences& Vertex : Vertices) {
    std::stable_sort(Vertex.begin(), Vertex.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    if (Vertex.size() > kMaxInfluences) Vertex.resize(kMaxInfluences);
    float fSum = 0.0f;
    for (const auto& Influence : Vertex) fSum += Influence.second;
    // A vertex with no influences, or with only zero weights, is left as it is. e.g. weights 0.5,
    // 0.3, 0.1, 0.05, 0.05 lose the later 0.05, sum to 0.95, and become about 0.526, 0.316, 0.105,
    // 0.053.
    if (fSum > 0.0f) {
      for (auto& Influence : Vertex) Influence.second /= fSum;
    }
  }
  return Vertices;
}

// The sorted bones of one face.
std::vector<DWORD> FaceBones(const std::vector<Influences>& Vertices, const DWORD* pCorners) {
  std::vector<DWORD> Bones;
  for (int i = 0; i < 3; ++i) {
    for (const auto& Influence : Vertices[pCorners[i]]) Bones.push_back(Influence.first);
  }
  std::sort(Bones.begin(), Bones.end());
  Bones.erase(std::unique(Bones.begin(), Bones.end()), Bones.end());
  return Bones;
}

// A bone combination under construction. Bones stays sorted (palette slot k holds Bones[k]), Faces
// lists old faces, and the two starts are its first new face and vertex.
struct Group {
  DWORD dwAttribute;
  std::vector<DWORD> Bones;
  std::vector<DWORD> Faces;
  // Old vertex to new vertex, for the vertices of this group's faces.
  std::vector<std::pair<DWORD, DWORD>> VertexMap;
  DWORD dwFaceStart = 0;
  DWORD dwVertexStart = 0;

  // The binary search relies on PlaceVertices filling VertexMap in increasing old order; dwOld
  // must be one of this group's vertices.
  DWORD NewVertex(DWORD dwOld) const {
    return std::lower_bound(VertexMap.begin(), VertexMap.end(), std::make_pair(dwOld, DWORD{0}))->second;
  }
  // A bone's slot is its position in the sorted Bones, which is below 256 because Bones never
  // grows past the palette size.
  BYTE Slot(DWORD dwBone) const {
    return static_cast<BYTE>(std::lower_bound(Bones.begin(), Bones.end(), dwBone) - Bones.begin());
  }
};

class Converter {
public:
  Converter(const D3DX9MeshSkinInfo& Skin, D3DX9MeshObject& Mesh, const D3DX9MeshBlend::Request& Request)
      : m_Mesh(Mesh), m_Request(Request), m_Vertices(BlendInfluences(Skin)) {}

  HRESULT Run() {
    const DWORD dwFaces = m_Mesh.GetNumFaces();
    m_Corners.resize(dwFaces * size_t{3});
    {
      const D3DX9MeshObject::Access Source(m_Mesh, D3DLOCK_READONLY);
      for (size_t n = 0; n < m_Corners.size(); ++n) m_Corners[n] = Source.Index(n);
    }
    DWORD dwMaxFace = 0;
    D3DX9MeshBlend::MaxFaceInfluences(m_Vertices, m_Corners, dwMaxFace);
    // A face whose three vertices need more distinct bones than the palette holds could fit into
    // no combination.
    if (dwMaxFace > m_Request.dwPaletteSize) return D3DERR_INVALIDCALL;
    for (const Influences& Vertex : m_Vertices) m_dwMaxInfluences = std::max<DWORD>(m_dwMaxInfluences, Vertex.size());
    // Keeps at least one beta, so a mesh whose vertices have no influences still gets a
    // palette-slot field.
    m_dwMaxInfluences = std::max<DWORD>(m_dwMaxInfluences, 1);
    FormGroups();
    PlaceVertices();
    D3DX9MeshObject* pBlended = nullptr;
    // The new mesh has as many faces as the old one, but may have more vertices, because vertices
    // used by several combinations are duplicated.
    HRESULT hr = D3DX9MeshObject::Create(dwFaces, m_dwNewVertices, m_Request.dwOptions, BlendedFVF(),
                                         DeviceOf(m_Mesh), &pBlended);
    if (FAILED(hr)) return hr;
    FillMesh(*pBlended);
    hr = HandOut(*pBlended);
    if (FAILED(hr)) {
      pBlended->Release();
      return hr;
    }
    *m_Request.ppMesh = pBlended;
    return D3D_OK;
  }

private:
  static IDirect3DDevice9* DeviceOf(D3DX9MeshObject& Mesh) {
    IDirect3DDevice9* pDevice = nullptr;
    Mesh.GetDevice(&pDevice);
    // The reference added by GetDevice is dropped at once; the pointer is only borrowed for
    // Create.
    pDevice->Release();
    return pDevice;
  }

  DWORD BlendedFVF() const {
    const DWORD dwRest = m_Mesh.GetFVF() & ~(D3DFVF_POSITION_MASK | D3DFVF_LASTBETA_UBYTE4 | D3DFVF_LASTBETA_D3DCOLOR);
    // D3DFVF_XYZRHW plus two per influence gives D3DFVF_XYZBn, e.g. three influences give
    // D3DFVF_XYZB3. With LASTBETA_UBYTE4 the last beta holds the four palette slots, leaving n-1
    // betas for weights.
    return dwRest | (D3DFVF_XYZRHW + 2 * m_dwMaxInfluences) | D3DFVF_LASTBETA_UBYTE4;
  }

  // Faces by attribute, each into the first combination of its attribute that its bones fit.
  void FormGroups() {
    const std::vector<DWORD>& Attributes = m_Mesh.Attributes();
    std::vector<DWORD> Order(Attributes.size());
    std::iota(Order.begin(), Order.end(), 0u);
    std::stable_sort(Order.begin(), Order.end(), [&](DWORD a, DWORD b) { return Attributes[a] < Attributes[b]; });
    size_t nFirstOfAttribute = 0;
    for (DWORD dwFace : Order) {
      // When a new attribute starts, only groups created after this point are searched, so no
      // combination mixes attributes.
      if (m_Groups.empty() || m_Groups.back().dwAttribute != Attributes[dwFace]) nFirstOfAttribute = m_Groups.size();
      const std::vector<DWORD> Bones = FaceBones(m_Vertices, &m_Corners[dwFace * size_t{3}]);
      Group* pGroup = nullptr;
      for (size_t i = nFirstOfAttribute; i < m_Groups.size() && !pGroup; ++i) {
        std::vector<DWORD> Union;
        std::set_union(m_Groups[i].Bones.begin(), m_Groups[i].Bones.end(), Bones.begin(), Bones.end(),
                       std::back_inserter(Union));
        // e.g. with a palette of 4, bones {1,2,3} and a face needing {3,4} merge into four bones
        // and fit. A later face needing {5} would make five, so it tries the next group or starts
        // a new one.
        if (Union.size() > m_Request.dwPaletteSize) continue;
        pGroup = &m_Groups[i];
        pGroup->Bones = Union;
      }
      if (!pGroup) {
        m_Groups.push_back(Group{Attributes[dwFace], Bones, {}, {}});
        pGroup = &m_Groups.back();
      }
      pGroup->Faces.push_back(dwFace);
    }
  }

  // Each combination has its own copies of its vertices, in the old order.
  void PlaceVertices() {
    DWORD dwFace = 0;
    for (Group& TheGroup : m_Groups) {
      TheGroup.dwFaceStart = dwFace;
      dwFace += static_cast<DWORD>(TheGroup.Faces.size());
      std::vector<DWORD> Old;
      for (DWORD dwOldFace : TheGroup.Faces) {
        Old.insert(Old.end(), &m_Corners[dwOldFace * size_t{3}], &m_Corners[dwOldFace * size_t{3}] + 3);
      }
      std::sort(Old.begin(), Old.end());
      Old.erase(std::unique(Old.begin(), Old.end()), Old.end());
      TheGroup.dwVertexStart = m_dwNewVertices;
      // Because Old is sorted, VertexMap ends up ordered by old vertex, as NewVertex needs. A
      // vertex used by two groups gets two new numbers.
      for (DWORD dwOld : Old) TheGroup.VertexMap.emplace_back(dwOld, m_dwNewVertices++);
    }
  }

  void FillMesh(D3DX9MeshObject& Blended) {
    const D3DX9MeshFvf& From = m_Mesh.Fvf();
    const D3DX9MeshFvf& To = Blended.Fvf();
    std::vector<DWORD>& NewAttributes = Blended.Attributes();
    const D3DX9MeshObject::Access Source(m_Mesh, D3DLOCK_READONLY);
    const D3DX9MeshObject::Access Target(Blended, 0);
    for (DWORD dwGroup = 0; dwGroup < m_Groups.size(); ++dwGroup) {
      const Group& TheGroup = m_Groups[dwGroup];
      for (const auto& [dwOld, dwNew] : TheGroup.VertexMap) {
        BYTE* pTo = Target.Vertex(dwNew);
        const BYTE* pFrom = Source.Vertex(dwOld);
        // The first 12 bytes (three floats of position) match in both formats. Everything after
        // the source's position block is copied to just after the target's, since both formats
        // share the remaining FVF bits.
        std::memcpy(pTo, pFrom, 12);
        std::memcpy(pTo + To.nPositionBytes, pFrom + From.nPositionBytes, From.nStride - From.nPositionBytes);
        WriteBlend(TheGroup, m_Vertices[dwOld], pTo);
      }
      for (size_t i = 0; i < TheGroup.Faces.size(); ++i) {
        const size_t nNewFace = TheGroup.dwFaceStart + i;
        // Each face's attribute is set to its group number, so subset i of the blended mesh is
        // combination i.
        NewAttributes[nNewFace] = dwGroup;
        for (size_t c = 0; c < 3; ++c) {
          Target.SetIndex(nNewFace * 3 + c, TheGroup.NewVertex(m_Corners[TheGroup.Faces[i] * size_t{3} + c]));
        }
      }
    }
    Blended.BuildTableFromAttributes();
  }

  // Weights of all influences but the last (which takes the rest of 1), then the palette slots.
  void WriteBlend(const Group& TheGroup, const Influences& Vertex, BYTE* pVertex) const {
    float* pWeights = reinterpret_cast<float*>(pVertex + 12);
    BYTE Slots[4] = {0, 0, 0, 0};
    for (size_t k = 0; k < Vertex.size(); ++k) {
      // With n = m_dwMaxInfluences, only n-1 weights are stored. e.g. for n = 3, a vertex with one
      // influence of weight 1.0 gets weights 1.0, 0.0 and slots {s,0,0,0}; the unused slots carry
      // zero weight.
      if (k + 1 < m_dwMaxInfluences) pWeights[k] = Vertex[k].second;
      Slots[k] = TheGroup.Slot(Vertex[k].first);
    }
    for (size_t k = Vertex.size(); k + 1 < m_dwMaxInfluences; ++k) pWeights[k] = 0.0f;
    std::memcpy(pVertex + 12 + 4 * (m_dwMaxInfluences - 1), Slots, 4);
  }

  HRESULT HandOut(D3DX9MeshObject& Blended) {
    if (m_Request.ppBoneCombinationTable) {
      const HRESULT hr = MakeCombinations(Blended, m_Request.ppBoneCombinationTable);
      if (FAILED(hr)) return hr;
    }
    std::vector<DWORD> FaceRemap(Blended.GetNumFaces());
    for (const Group& TheGroup : m_Groups) {
      std::copy(TheGroup.Faces.begin(), TheGroup.Faces.end(), FaceRemap.begin() + TheGroup.dwFaceStart);
    }
    if (m_Request.ppVertexRemap) {
      const HRESULT hr = D3DXCreateBuffer(m_dwNewVertices * 4, m_Request.ppVertexRemap);
      if (FAILED(hr)) return hr;
      DWORD* pRemap = static_cast<DWORD*>((*m_Request.ppVertexRemap)->GetBufferPointer());
      for (const Group& TheGroup : m_Groups) {
        for (const auto& [dwOld, dwNew] : TheGroup.VertexMap) pRemap[dwNew] = dwOld;
      }
    }
    if (m_Request.pFaceRemap) std::copy(FaceRemap.begin(), FaceRemap.end(), m_Request.pFaceRemap);
    if (m_Request.pAdjacencyOut) WriteAdjacency(Blended, FaceRemap);
    if (m_Request.pMaxVertexInfl) *m_Request.pMaxVertexInfl = m_dwMaxInfluences;
    if (m_Request.pNumBoneCombinations) *m_Request.pNumBoneCombinations = static_cast<DWORD>(m_Groups.size());
    return D3D_OK;
  }

  // The combinations followed by their palettes, in one buffer.
  HRESULT MakeCombinations(D3DX9MeshObject& Blended, ID3DXBuffer** ppBuffer) {
    const DWORD dwPalette = m_Request.dwPaletteSize;
    // Each group takes one D3DXBONECOMBINATION at the front and dwPalette DWORDs of palette after
    // all of the structures. BoneId points into this buffer, so it is valid only while the buffer
    // lives.
    const size_t nBytes = m_Groups.size() * (sizeof(D3DXBONECOMBINATION) + dwPalette * sizeof(DWORD));
    const HRESULT hr = D3DXCreateBuffer(static_cast<DWORD>(nBytes), ppBuffer);
    if (FAILED(hr)) return hr;
    BYTE* pBytes = static_cast<BYTE*>((*ppBuffer)->GetBufferPointer());
    D3DXBONECOMBINATION* pCombinations = reinterpret_cast<D3DXBONECOMBINATION*>(pBytes);
    DWORD* pBoneIds = reinterpret_cast<DWORD*>(pBytes + m_Groups.size() * sizeof(D3DXBONECOMBINATION));
    for (size_t i = 0; i < m_Groups.size(); ++i) {
      // Range i is taken as the range of combination i, whose faces FillMesh gave attribute i.
      const D3DXATTRIBUTERANGE& Range = Blended.Table()[i];
      D3DXBONECOMBINATION& Combination = pCombinations[i];
      Combination = D3DXBONECOMBINATION{m_Groups[i].dwAttribute, Range.FaceStart, Range.FaceCount,
                                        Range.VertexStart, Range.VertexCount, pBoneIds + i * dwPalette};
      std::fill_n(Combination.BoneId, dwPalette, kUnused);
      std::copy(m_Groups[i].Bones.begin(), m_Groups[i].Bones.end(), Combination.BoneId);
    }
    return D3D_OK;
  }

  void WriteAdjacency(D3DX9MeshObject& Blended, const std::vector<DWORD>& FaceRemap) {
    if (!m_Request.pAdjacencyIn) {
      Blended.GenerateAdjacency(0.0f, m_Request.pAdjacencyOut);
      return;
    }
    std::vector<DWORD> NewFace(FaceRemap.size());
    for (DWORD i = 0; i < FaceRemap.size(); ++i) NewFace[FaceRemap[i]] = i;
    for (size_t i = 0; i < FaceRemap.size() * 3; ++i) {
      const DWORD dwOld = m_Request.pAdjacencyIn[FaceRemap[i / 3] * size_t{3} + i % 3];
      // Each new face copies the three entries of its old face and renumbers them. e.g. new face 0
      // comes from old face 5, whose side 1 borders old face 2, now new face 3, so 3 is written
      // there. Entries of UINT_MAX or any other out-of-range value become UINT_MAX.
      m_Request.pAdjacencyOut[i] = dwOld < NewFace.size() ? NewFace[dwOld] : kUnused;
    }
  }

  D3DX9MeshObject& m_Mesh;
  const D3DX9MeshBlend::Request& m_Request;
  std::vector<Influences> m_Vertices;
  std::vector<DWORD> m_Corners;
  std::vector<Group> m_Groups;
  DWORD m_dwMaxInfluences = 0;
  DWORD m_dwNewVertices = 0;
};

}  // namespace

bool D3DX9MeshBlend::MaxFaceInfluences(const std::vector<Influences>& Vertices, const std::vector<DWORD>& Corners,
                                       DWORD& dwMax) {
  dwMax = 0;
  // e.g. a face whose corners are influenced by bones {1,2}, {2,3} and {4} counts 4. A corner
  // beyond Vertices returns false, leaving the maximum over the faces before it.
  for (size_t n = 0; n + 2 < Corners.size(); n += 3) {
    if (Corners[n] >= Vertices.size() || Corners[n + 1] >= Vertices.size() || Corners[n + 2] >= Vertices.size()) {
      return false;
    }
    dwMax = std::max<DWORD>(dwMax, FaceBones(Vertices, &Corners[n]).size());
  }
  return true;
}

HRESULT D3DX9MeshBlend::Convert(const D3DX9MeshSkinInfo& Skin, ID3DXMesh* pMesh, const Request& Request) {
  if (!Request.ppMesh) return D3DERR_INVALIDCALL;
  *Request.ppMesh = nullptr;
  // Only meshes of this layer's own type are accepted, because their buffers and attributes are
  // read directly.
  D3DX9MeshObject* pSource = dynamic_cast<D3DX9MeshObject*>(pMesh);
  if (!pSource || pSource->GetNumVertices() != Skin.NumVertices()) return D3DERR_INVALIDCALL;
  // A palette must hold at least one bone and at most 256, the most a byte slot can address.
  if (Request.dwPaletteSize == 0 || Request.dwPaletteSize > kMaxPalette) return D3DERR_INVALIDCALL;
  return Converter(Skin, *pSource, Request).Run();
}
