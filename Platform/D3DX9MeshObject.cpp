/*
 * Implements the layer's ID3DXMesh entirely in memory. Vertices, indices and per-face attributes
 * live in vectors sized once at creation, and drawing passes pointers into them to
 * DrawIndexedPrimitiveUP, so no device vertex or index buffers exist. The Lock methods return
 * pointers straight into the vectors, which is why unlocking has nothing to do. Index and SetIndex
 * hide whether indices are 16 or 32 bits wide. The attribute table, when present, decides what
 * DrawSubset draws. SetAttributeTable writes the per-face attributes from the table, and
 * BuildTableFromAttributes derives a table from the attributes.
 */
#include "Platform/D3DX9MeshObject.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Platform/D3DX9MeshAdjacency.h"

namespace {

constexpr DWORD kMaxVertices16 = 0xFFFF;
// Create masks the caller's options with this set, so any other flag bits are dropped and
// GetOptions never reports them.
constexpr DWORD kOptionBits = D3DXMESH_32BIT | D3DXMESH_DONOTCLIP | D3DXMESH_POINTS | D3DXMESH_RTPATCHES |
                              D3DXMESH_NPATCHES | D3DXMESH_SYSTEMMEM | D3DXMESH_MANAGED | D3DXMESH_WRITEONLY |
                              D3DXMESH_DYNAMIC | D3DXMESH_SOFTWAREPROCESSING | D3DXMESH_VB_SHARE |
                              D3DXMESH_USEHWONLY;

// A negative offset marks a component that a format lacks. Then nothing is copied and the target
// keeps the zero fill it got at construction.
void CopyComponent(const BYTE* pFrom, int nFromOffset, BYTE* pTo, int nToOffset, size_t nBytes) {
  if (nFromOffset >= 0 && nToOffset >= 0) std::memcpy(pTo + nToOffset, pFrom + nFromOffset, nBytes);
}

}  // namespace

HRESULT D3DX9MeshObject::Create(DWORD dwFaces, DWORD dwVertices, DWORD dwOptions, DWORD dwFVF,
                                IDirect3DDevice9* pDevice, D3DX9MeshObject** ppMesh) {
  if (!ppMesh) return D3DERR_INVALIDCALL;
  *ppMesh = nullptr;
  // The out pointer is cleared before any other check, so callers see null on every failure.
  if (!pDevice || dwFaces == 0 || dwVertices == 0 || !D3DX9MeshFvf(dwFVF).bValid) return D3DERR_INVALIDCALL;
  // Sixteen-bit indices reach 65535 vertices at most.
  if (dwVertices > kMaxVertices16) dwOptions |= D3DXMESH_32BIT;
  *ppMesh = new (std::nothrow) D3DX9MeshObject(dwFaces, dwVertices, dwOptions & kOptionBits, dwFVF, pDevice);
  return *ppMesh ? D3D_OK : E_OUTOFMEMORY;
}

// m_Fvf and m_dwOptions are used to size the vertex and index vectors, so they must stay declared
// before those vectors in the class. For example, 100 faces with 16-bit indices take 100 × 3 × 2 =
// 600 index bytes. Every buffer starts zero-filled.
D3DX9MeshObject::D3DX9MeshObject(DWORD dwFaces, DWORD dwVertices, DWORD dwOptions, DWORD dwFVF,
                                 IDirect3DDevice9* pDevice)
    : m_dwFaces(dwFaces),
      m_dwVertices(dwVertices),
      m_dwOptions(dwOptions),
      m_dwFVF(dwFVF),
      m_Fvf(dwFVF),
      m_pDevice(pDevice),
      m_Vertices(static_cast<size_t>(dwVertices) * m_Fvf.nStride, 0),
      m_Indices(static_cast<size_t>(dwFaces) * 3 * (Is32Bit() ? 4 : 2), 0),
      m_Attributes(dwFaces, 0) {
  // The mesh keeps its device alive until the destructor's Release.
  m_pDevice->AddRef();
}

D3DX9MeshObject::~D3DX9MeshObject() { m_pDevice->Release(); }

// Corner n is corner n % 3 of face n / 3. memcpy reads the packed bytes whatever their alignment.
DWORD D3DX9MeshObject::Index(size_t nCorner) const {
  if (Is32Bit()) {
    DWORD dwIndex;
    std::memcpy(&dwIndex, m_Indices.data() + nCorner * 4, 4);
    return dwIndex;
  }
  WORD wIndex;
  std::memcpy(&wIndex, m_Indices.data() + nCorner * 2, 2);
  return wIndex;
}

void D3DX9MeshObject::SetIndex(size_t nCorner, DWORD dwVertex) {
  if (Is32Bit()) {
    std::memcpy(m_Indices.data() + nCorner * 4, &dwVertex, 4);
  } else {
    // A 16-bit mesh keeps only the low 16 bits, so 70000 would be stored as 4464. Vertex numbers
    // must stay below 65536 there.
    const WORD wIndex = static_cast<WORD>(dwVertex);
    std::memcpy(m_Indices.data() + nCorner * 2, &wIndex, 2);
  }
}

// Each run of equal attributes becomes one range. Attributes 0,0,1,1,1 give {0, faces 0–1} and {1,
// faces 2–4}; unsorted attributes give several ranges for one id. A range's vertex span runs from
// its lowest index to its highest, so indices 4 to 9 give start 4, count 6.
void D3DX9MeshObject::BuildTableFromAttributes() {
  m_Table.clear();
  for (DWORD dwFace = 0; dwFace < m_dwFaces; ++dwFace) {
    if (m_Table.empty() || m_Table.back().AttribId != m_Attributes[dwFace]) {
      m_Table.push_back(D3DXATTRIBUTERANGE{m_Attributes[dwFace], dwFace, 0, 0, 0});
    }
    ++m_Table.back().FaceCount;
  }
  for (D3DXATTRIBUTERANGE& Range : m_Table) {
    DWORD dwLow = m_dwVertices;
    DWORD dwHigh = 0;
    for (size_t n = Range.FaceStart * size_t{3}; n < (Range.FaceStart + Range.FaceCount) * size_t{3}; ++n) {
      dwLow = std::min(dwLow, Index(n));
      dwHigh = std::max(dwHigh, Index(n));
    }
    Range.VertexStart = dwLow;
    Range.VertexCount = dwHigh - dwLow + 1;
  }
}

// An id may own several ranges; each is drawn in turn, empty ones are skipped, and the first
// failure ends the call.
HRESULT D3DX9MeshObject::DrawSubset(DWORD AttribId) {
  if (!m_Table.empty()) {
    for (const D3DXATTRIBUTERANGE& Range : m_Table) {
      if (Range.AttribId != AttribId || Range.FaceCount == 0) continue;
      const HRESULT hr = DrawFaces(Range.FaceStart, Range.FaceCount, Range.VertexStart, Range.VertexCount);
      if (FAILED(hr)) return hr;
    }
    return D3D_OK;
  }
  // Without a table each run of faces of the attribute is drawn by itself.
  for (DWORD dwFace = 0; dwFace < m_dwFaces; ++dwFace) {
    if (m_Attributes[dwFace] != AttribId) continue;
    // After the inner loop dwFace holds the first face with another attribute. The for loop's
    // increment skips that face, which cannot match anyway.
    const DWORD dwStart = dwFace;
    while (dwFace < m_dwFaces && m_Attributes[dwFace] == AttribId) ++dwFace;
    const HRESULT hr = DrawFaces(dwStart, dwFace - dwStart, 0, m_dwVertices);
    if (FAILED(hr)) return hr;
  }
  return D3D_OK;
}

// The format is set on every draw because other drawing may have changed the device's format in
// between. Face 10 of a 16-bit mesh starts at index byte 10 × 3 × 2 = 60. The indices stay
// absolute into the whole vertex array, and the vertex start and count only bound the span used.
HRESULT D3DX9MeshObject::DrawFaces(DWORD dwFaceStart, DWORD dwFaceCount, DWORD dwVertexStart, DWORD dwVertexCount) {
  HRESULT hr = m_pDevice->SetFVF(m_dwFVF);
  if (FAILED(hr)) return hr;
  const size_t nIndexBytes = Is32Bit() ? 4 : 2;
  return m_pDevice->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, dwVertexStart, dwVertexCount, dwFaceCount,
                                           m_Indices.data() + dwFaceStart * 3 * nIndexBytes,
                                           Is32Bit() ? D3DFMT_INDEX32 : D3DFMT_INDEX16, m_Vertices.data(),
                                           m_Fvf.nStride);
}

HRESULT D3DX9MeshObject::GetDevice(LPDIRECT3DDEVICE9* ppDevice) {
  if (!ppDevice) return D3DERR_INVALIDCALL;
  // Following COM, the caller gets its own reference and must release it.
  m_pDevice->AddRef();
  *ppDevice = m_pDevice;
  return D3D_OK;
}

// The clone keeps the face and vertex counts but takes the new options and format; more than 65535
// vertices still forces 32-bit indices through Create. Components that both formats have are
// copied. A texture set is copied up to the smaller of the two sizes, so 2D coordinates cloned
// into 3D ones copy 8 bytes and leave the third value at zero.
HRESULT D3DX9MeshObject::CloneMeshFVF(DWORD Options, DWORD FVF, LPDIRECT3DDEVICE9 pD3DDevice,
                                      LPD3DXMESH* ppCloneMesh) {
  if (!ppCloneMesh) return D3DERR_INVALIDCALL;
  *ppCloneMesh = nullptr;
  D3DX9MeshObject* pClone = nullptr;
  const HRESULT hr = Create(m_dwFaces, m_dwVertices, Options, FVF, pD3DDevice, &pClone);
  if (FAILED(hr)) return hr;
  const D3DX9MeshFvf& To = pClone->m_Fvf;
  for (DWORD dwVertex = 0; dwVertex < m_dwVertices; ++dwVertex) {
    const BYTE* pFrom = Vertex(dwVertex);
    BYTE* pTo = pClone->Vertex(dwVertex);
    // The first 12 bytes, the position that Position() also reads at offset 0, are copied in every
    // case.
    std::memcpy(pTo, pFrom, 12);
    CopyComponent(pFrom, m_Fvf.nNormal, pTo, To.nNormal, 12);
    CopyComponent(pFrom, m_Fvf.nPointSize, pTo, To.nPointSize, 4);
    CopyComponent(pFrom, m_Fvf.nDiffuse, pTo, To.nDiffuse, 4);
    CopyComponent(pFrom, m_Fvf.nSpecular, pTo, To.nSpecular, 4);
    for (UINT i = 0; i < std::min(m_Fvf.nTexCount, To.nTexCount); ++i) {
      CopyComponent(pFrom, m_Fvf.TexOffsets[i], pTo, To.TexOffsets[i], std::min(m_Fvf.TexBytes[i], To.TexBytes[i]));
    }
  }
  // Going through Index and SetIndex converts between 16- and 32-bit indices when the widths
  // differ.
  for (size_t n = 0; n < m_dwFaces * size_t{3}; ++n) pClone->SetIndex(n, Index(n));
  pClone->m_Attributes = m_Attributes;
  pClone->m_Table = m_Table;
  *ppCloneMesh = pClone;
  return D3D_OK;
}

HRESULT D3DX9MeshObject::GetVertexBuffer(LPDIRECT3DVERTEXBUFFER9* ppVB) {
  // No device buffer exists behind this mesh, so the call always fails with a null result; the
  // Lock methods give access instead.
  if (ppVB) *ppVB = nullptr;
  return D3DERR_INVALIDCALL;
}

HRESULT D3DX9MeshObject::GetIndexBuffer(LPDIRECT3DINDEXBUFFER9* ppIB) {
  if (ppIB) *ppIB = nullptr;
  return D3DERR_INVALIDCALL;
}

HRESULT D3DX9MeshObject::LockVertexBuffer(DWORD, LPVOID* ppData) {
  if (!ppData) return D3DERR_INVALIDCALL;
  *ppData = m_Vertices.data();
  return D3D_OK;
}

HRESULT D3DX9MeshObject::LockIndexBuffer(DWORD, LPVOID* ppData) {
  if (!ppData) return D3DERR_INVALIDCALL;
  *ppData = m_Indices.data();
  return D3D_OK;
}

HRESULT D3DX9MeshObject::LockAttributeBuffer(DWORD, DWORD** ppData) {
  if (!ppData) return D3DERR_INVALIDCALL;
  *ppData = m_Attributes.data();
  return D3D_OK;
}

HRESULT D3DX9MeshObject::GetAttributeTable(D3DXATTRIBUTERANGE* pAttribTable, DWORD* pAttribTableSize) {
  if (!pAttribTableSize) return D3DERR_INVALIDCALL;
  // Calling with a null table returns just the count, so the caller can size a buffer for a second
  // call.
  if (pAttribTable) std::copy(m_Table.begin(), m_Table.end(), pAttribTable);
  *pAttribTableSize = static_cast<DWORD>(m_Table.size());
  return D3D_OK;
}

HRESULT D3DX9MeshObject::SetAttributeTable(const D3DXATTRIBUTERANGE* pAttribTable, DWORD cAttribTableSize) {
  if (!pAttribTable && cAttribTableSize > 0) return D3DERR_INVALIDCALL;
  for (DWORD i = 0; i < cAttribTableSize; ++i) {
    const D3DXATTRIBUTERANGE& Range = pAttribTable[i];
    // Written as a subtraction so that start plus count cannot wrap. With 10 faces, start 8 and
    // count 3 fails because 3 > 10 − 8. Every range is checked before anything changes, so a
    // rejected table leaves the mesh as it was.
    if (Range.FaceStart > m_dwFaces || Range.FaceCount > m_dwFaces - Range.FaceStart) return D3DERR_INVALIDCALL;
    if (Range.VertexStart > m_dwVertices || Range.VertexCount > m_dwVertices - Range.VertexStart) {
      return D3DERR_INVALIDCALL;
    }
  }
  m_Table.assign(pAttribTable, pAttribTable + cAttribTableSize);
  for (const D3DXATTRIBUTERANGE& Range : m_Table) {
    // Where ranges overlap, the later one's id wins. A table of size 0 clears the table, and
    // DrawSubset then falls back to runs of the face attributes.
    std::fill_n(m_Attributes.begin() + Range.FaceStart, Range.FaceCount, Range.AttribId);
  }
  return D3D_OK;
}

HRESULT D3DX9MeshObject::GenerateAdjacency(FLOAT Epsilon, DWORD* pAdjacency) {
  if (!pAdjacency || Epsilon < 0.0f) return D3DERR_INVALIDCALL;
  // Positions and the three corner indices of each face are gathered into plain vectors and handed
  // to D3DX9MeshAdjacency with Epsilon.
  std::vector<D3DXVECTOR3> Positions(m_dwVertices);
  for (DWORD dwVertex = 0; dwVertex < m_dwVertices; ++dwVertex) Positions[dwVertex] = Position(dwVertex);
  std::vector<DWORD> Corners(m_dwFaces * size_t{3});
  for (size_t n = 0; n < Corners.size(); ++n) Corners[n] = Index(n);
  D3DX9MeshAdjacency::Generate(D3DX9MeshAdjacency::PointReps(Positions, Epsilon), Corners, pAdjacency);
  return D3D_OK;
}
