/*
 * Implements the mesh object over one device vertex buffer and one device index buffer. Face
 * attributes and the attribute table are kept in memory, not in a buffer. Create checks the
 * arguments and builds the object; CreateBuffers makes the buffers and zeroes them. Access is a
 * scoped lock of both buffers, and the other methods read and write vertices and indices through
 * it without caring whether indices are 16 or 32 bits wide. BuildTableFromAttributes and
 * SetAttributeTable keep m_Table and m_Attributes in step, and DrawSubset draws from the table
 * when there is one.
 */
#include "Platform/D3DX/D3DX9MeshObject.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Platform/D3DX/D3DX9MeshAdjacency.h"

namespace {

constexpr DWORD kMaxVertices16 = 0xFFFF;
// Option bits outside this set are dropped before the object is built.
constexpr DWORD kOptionBits = D3DXMESH_32BIT | D3DXMESH_DONOTCLIP | D3DXMESH_POINTS | D3DXMESH_RTPATCHES |
                              D3DXMESH_NPATCHES | D3DXMESH_SYSTEMMEM | D3DXMESH_MANAGED | D3DXMESH_WRITEONLY |
                              D3DXMESH_DYNAMIC | D3DXMESH_SOFTWAREPROCESSING | D3DXMESH_VB_SHARE |
                              D3DXMESH_USEHWONLY;

// A component is copied only when both formats have it; otherwise the target keeps the zeros from
// CreateBuffers.
void CopyComponent(const BYTE* pFrom, int nFromOffset, BYTE* pTo, int nToOffset, size_t nBytes) {
  if (nFromOffset >= 0 && nToOffset >= 0) std::memcpy(pTo + nToOffset, pFrom + nFromOffset, nBytes);
}

}  // namespace

HRESULT D3DX9MeshObject::Create(DWORD dwFaces, DWORD dwVertices, DWORD dwOptions, DWORD dwFVF,
                                IDirect3DDevice9* pDevice, D3DX9MeshObject** ppMesh) {
  if (!ppMesh) return D3DERR_INVALIDCALL;
  *ppMesh = nullptr;
  // The out pointer is nulled first, so every failure returns null.
  if (!pDevice || dwFaces == 0 || dwVertices == 0 || !D3DX9MeshFvf(dwFVF).bValid) return D3DERR_INVALIDCALL;
  // Sixteen-bit indices reach 65535 vertices at most.
  if (dwVertices > kMaxVertices16) dwOptions |= D3DXMESH_32BIT;
  // With nothrow, a failed allocation becomes E_OUTOFMEMORY instead of an exception.
  D3DX9MeshObject* pMesh =
      new (std::nothrow) D3DX9MeshObject(dwFaces, dwVertices, dwOptions & kOptionBits, dwFVF, pDevice);
  if (!pMesh) return E_OUTOFMEMORY;
  const HRESULT hr = pMesh->CreateBuffers();
  if (FAILED(hr)) {
    pMesh->Release();
    return hr;
  }
  *ppMesh = pMesh;
  return D3D_OK;
}

D3DX9MeshObject::D3DX9MeshObject(DWORD dwFaces, DWORD dwVertices, DWORD dwOptions, DWORD dwFVF,
                                 IDirect3DDevice9* pDevice)
    : m_dwFaces(dwFaces),
      m_dwVertices(dwVertices),
      m_dwOptions(dwOptions),
      m_dwFVF(dwFVF),
      m_Fvf(dwFVF),
      m_pDevice(pDevice),
      m_Attributes(dwFaces, 0) {
  // The mesh holds a device reference for its whole life, dropped in the destructor.
  m_pDevice->AddRef();
}

D3DX9MeshObject::~D3DX9MeshObject() {
  if (m_pVB) m_pVB->Release();
  if (m_pIB) m_pIB->Release();
  m_pDevice->Release();
}

HRESULT D3DX9MeshObject::CreateBuffers() {
  // System memory wins over managed; with neither bit set, the default pool is used.
  auto Pool = [this](DWORD dwSystem, DWORD dwManaged) {
    if (m_dwOptions & dwSystem) return D3DPOOL_SYSTEMMEM;
    return (m_dwOptions & dwManaged) ? D3DPOOL_MANAGED : D3DPOOL_DEFAULT;
  };
  auto Usage = [this](DWORD dwWriteOnly, DWORD dwDynamic, DWORD dwSoftware) {
    DWORD dwUsage = 0;
    if (m_dwOptions & dwWriteOnly) dwUsage |= D3DUSAGE_WRITEONLY;
    if (m_dwOptions & dwDynamic) dwUsage |= D3DUSAGE_DYNAMIC;
    if (m_dwOptions & dwSoftware) dwUsage |= D3DUSAGE_SOFTWAREPROCESSING;
    if (m_dwOptions & D3DXMESH_DONOTCLIP) dwUsage |= D3DUSAGE_DONOTCLIP;
    if (m_dwOptions & D3DXMESH_POINTS) dwUsage |= D3DUSAGE_POINTS;
    return dwUsage;
  };
  // The vertex buffer size is vertices times stride; for example, 100 vertices at 32 bytes take
  // 3200 bytes.
  HRESULT hr = m_pDevice->CreateVertexBuffer(
      m_dwVertices * m_Fvf.nStride, Usage(D3DXMESH_VB_WRITEONLY, D3DXMESH_VB_DYNAMIC, D3DXMESH_VB_SOFTWAREPROCESSING),
      m_dwFVF, Pool(D3DXMESH_VB_SYSTEMMEM, D3DXMESH_VB_MANAGED), &m_pVB, nullptr);
  if (FAILED(hr)) return hr;
  // Three indices per face, each 2 or 4 bytes wide; for example, 10 faces with 16-bit indices take
  // 60 bytes.
  hr = m_pDevice->CreateIndexBuffer(
      m_dwFaces * 3 * (Is32Bit() ? 4 : 2),
      Usage(D3DXMESH_IB_WRITEONLY, D3DXMESH_IB_DYNAMIC, D3DXMESH_IB_SOFTWAREPROCESSING),
      Is32Bit() ? D3DFMT_INDEX32 : D3DFMT_INDEX16, Pool(D3DXMESH_IB_SYSTEMMEM, D3DXMESH_IB_MANAGED), &m_pIB, nullptr);
  if (FAILED(hr)) return hr;
  // New buffers hold zeros, as D3DX's new meshes do.
  Access Contents(*this, 0);
  std::memset(Contents.Vertex(0), 0, static_cast<size_t>(m_dwVertices) * m_Fvf.nStride);
  for (size_t n = 0; n < m_dwFaces * size_t{3}; ++n) Contents.SetIndex(n, 0);
  return D3D_OK;
}

D3DX9MeshObject::Access::Access(D3DX9MeshObject& Mesh, DWORD dwLockFlags)
    : m_Mesh(Mesh), m_nStride(Mesh.m_Fvf.nStride), m_b32Bit(Mesh.Is32Bit()) {
  void* pData = nullptr;
  // Only a buffer whose lock succeeded gets its pointer set, and the destructor unlocks by that
  // pointer.
  if (SUCCEEDED(Mesh.m_pVB->Lock(0, 0, &pData, dwLockFlags))) m_pVertices = static_cast<BYTE*>(pData);
  if (SUCCEEDED(Mesh.m_pIB->Lock(0, 0, &pData, dwLockFlags))) m_pIndices = static_cast<BYTE*>(pData);
}

D3DX9MeshObject::Access::~Access() {
  if (m_pVertices) m_Mesh.m_pVB->Unlock();
  if (m_pIndices) m_Mesh.m_pIB->Unlock();
}

DWORD D3DX9MeshObject::Access::Index(size_t nCorner) const {
  if (m_b32Bit) {
    DWORD dwIndex;
    std::memcpy(&dwIndex, m_pIndices + nCorner * 4, 4);
    return dwIndex;
  }
  WORD wIndex;
  std::memcpy(&wIndex, m_pIndices + nCorner * 2, 2);
  return wIndex;
}

void D3DX9MeshObject::Access::SetIndex(size_t nCorner, DWORD dwVertex) const {
  if (m_b32Bit) {
    std::memcpy(m_pIndices + nCorner * 4, &dwVertex, 4);
  } else {
    // A 16-bit index keeps only the low word. Create switches to 32 bits above 65535 vertices, so
    // in-range indices fit.
    const WORD wIndex = static_cast<WORD>(dwVertex);
    std::memcpy(m_pIndices + nCorner * 2, &wIndex, 2);
  }
}

// First pass: consecutive faces with equal attributes form one range. An attribute in separated
// runs gets several ranges; for example, [0,0,1,0] gives (0: faces 0–1), (1: face 2), (0: face 3).
// Second pass: each range's vertex span comes from its lowest and highest index. For example,
// indices from 4 to 9 give VertexStart 4 and VertexCount 6.
void D3DX9MeshObject::BuildTableFromAttributes() {
  m_Table.clear();
  for (DWORD dwFace = 0; dwFace < m_dwFaces; ++dwFace) {
    if (m_Table.empty() || m_Table.back().AttribId != m_Attributes[dwFace]) {
      m_Table.push_back(D3DXATTRIBUTERANGE{m_Attributes[dwFace], dwFace, 0, 0, 0});
    }
    ++m_Table.back().FaceCount;
  }
  const Access Contents(*this, D3DLOCK_READONLY);
  for (D3DXATTRIBUTERANGE& Range : m_Table) {
    DWORD dwLow = m_dwVertices;
    DWORD dwHigh = 0;
    for (size_t n = Range.FaceStart * size_t{3}; n < (Range.FaceStart + Range.FaceCount) * size_t{3}; ++n) {
      dwLow = std::min(dwLow, Contents.Index(n));
      dwHigh = std::max(dwHigh, Contents.Index(n));
    }
    Range.VertexStart = dwLow;
    Range.VertexCount = dwHigh - dwLow + 1;
  }
}

// Every range with this attribute is drawn, so an attribute split into several runs takes several
// draw calls.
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
    // After the inner loop, dwFace is the first face not matching, and the outer increment skips
    // it safely, since it does not match anyway.
    const DWORD dwStart = dwFace;
    while (dwFace < m_dwFaces && m_Attributes[dwFace] == AttribId) ++dwFace;
    const HRESULT hr = DrawFaces(dwStart, dwFace - dwStart, 0, m_dwVertices);
    if (FAILED(hr)) return hr;
  }
  return D3D_OK;
}

HRESULT D3DX9MeshObject::DrawFaces(DWORD dwFaceStart, DWORD dwFaceCount, DWORD dwVertexStart, DWORD dwVertexCount) {
  // The stream, indices and FVF are set on each call, so the draw does not depend on device state
  // left from earlier calls.
  HRESULT hr = m_pDevice->SetStreamSource(0, m_pVB, 0, m_Fvf.nStride);
  if (SUCCEEDED(hr)) hr = m_pDevice->SetIndices(m_pIB);
  if (SUCCEEDED(hr)) hr = m_pDevice->SetFVF(m_dwFVF);
  if (FAILED(hr)) return hr;
  return m_pDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, dwVertexStart, dwVertexCount, dwFaceStart * 3,
                                         dwFaceCount);
}

HRESULT D3DX9MeshObject::GetDevice(LPDIRECT3DDEVICE9* ppDevice) {
  if (!ppDevice) return D3DERR_INVALIDCALL;
  // The caller gets its own device reference and must release it.
  m_pDevice->AddRef();
  *ppDevice = m_pDevice;
  return D3D_OK;
}

HRESULT D3DX9MeshObject::CloneMeshFVF(DWORD Options, DWORD FVF, LPDIRECT3DDEVICE9 pD3DDevice,
                                      LPD3DXMESH* ppCloneMesh) {
  if (!ppCloneMesh) return D3DERR_INVALIDCALL;
  *ppCloneMesh = nullptr;
  D3DX9MeshObject* pClone = nullptr;
  // The clone is made on pD3DDevice with the caller's options and format, and gets its own
  // buffers.
  const HRESULT hr = Create(m_dwFaces, m_dwVertices, Options, FVF, pD3DDevice, &pClone);
  if (FAILED(hr)) return hr;
  const D3DX9MeshFvf& To = pClone->m_Fvf;
  const Access Source(*this, D3DLOCK_READONLY);
  const Access Target(*pClone, 0);
  for (DWORD dwVertex = 0; dwVertex < m_dwVertices; ++dwVertex) {
    const BYTE* pFrom = Source.Vertex(dwVertex);
    BYTE* pTo = Target.Vertex(dwVertex);
    // Position is the first 12 bytes in both formats. Betas are not copied.
    std::memcpy(pTo, pFrom, 12);
    CopyComponent(pFrom, m_Fvf.nNormal, pTo, To.nNormal, 12);
    CopyComponent(pFrom, m_Fvf.nPointSize, pTo, To.nPointSize, 4);
    CopyComponent(pFrom, m_Fvf.nDiffuse, pTo, To.nDiffuse, 4);
    CopyComponent(pFrom, m_Fvf.nSpecular, pTo, To.nSpecular, 4);
    for (UINT i = 0; i < std::min(m_Fvf.nTexCount, To.nTexCount); ++i) {
      // A texture set copies the smaller of the two sizes. For example, a 2D set copied into a 3D
      // set gives 8 bytes copied, and the third float stays 0.
      CopyComponent(pFrom, m_Fvf.TexOffsets[i], pTo, To.TexOffsets[i], std::min(m_Fvf.TexBytes[i], To.TexBytes[i]));
    }
  }
  // Index goes through Source's width and SetIndex through Target's width, so 16- and 32-bit
  // meshes convert either way.
  for (size_t n = 0; n < m_dwFaces * size_t{3}; ++n) Target.SetIndex(n, Source.Index(n));
  pClone->m_Attributes = m_Attributes;
  pClone->m_Table = m_Table;
  *ppCloneMesh = pClone;
  return D3D_OK;
}

HRESULT D3DX9MeshObject::GetVertexBuffer(LPDIRECT3DVERTEXBUFFER9* ppVB) {
  if (!ppVB) return D3DERR_INVALIDCALL;
  // The returned buffer carries a new reference, which the caller must release.
  m_pVB->AddRef();
  *ppVB = m_pVB;
  return D3D_OK;
}

HRESULT D3DX9MeshObject::GetIndexBuffer(LPDIRECT3DINDEXBUFFER9* ppIB) {
  if (!ppIB) return D3DERR_INVALIDCALL;
  m_pIB->AddRef();
  *ppIB = m_pIB;
  return D3D_OK;
}

HRESULT D3DX9MeshObject::LockVertexBuffer(DWORD Flags, LPVOID* ppData) {
  if (!ppData) return D3DERR_INVALIDCALL;
  // The whole buffer is locked, and the caller must unlock it through the mesh.
  return m_pVB->Lock(0, 0, ppData, Flags);
}

HRESULT D3DX9MeshObject::LockIndexBuffer(DWORD Flags, LPVOID* ppData) {
  if (!ppData) return D3DERR_INVALIDCALL;
  return m_pIB->Lock(0, 0, ppData, Flags);
}

// The lock flags are ignored. The pointer is into m_Attributes, so writes take effect at once, but
// the table is not rebuilt from them.
HRESULT D3DX9MeshObject::LockAttributeBuffer(DWORD, DWORD** ppData) {
  if (!ppData) return D3DERR_INVALIDCALL;
  *ppData = m_Attributes.data();
  return D3D_OK;
}

HRESULT D3DX9MeshObject::GetAttributeTable(D3DXATTRIBUTERANGE* pAttribTable, DWORD* pAttribTableSize) {
  if (!pAttribTableSize) return D3DERR_INVALIDCALL;
  // A null table only reports the count; otherwise the array must hold that many entries.
  if (pAttribTable) std::copy(m_Table.begin(), m_Table.end(), pAttribTable);
  *pAttribTableSize = static_cast<DWORD>(m_Table.size());
  return D3D_OK;
}

HRESULT D3DX9MeshObject::SetAttributeTable(const D3DXATTRIBUTERANGE* pAttribTable, DWORD cAttribTableSize) {
  if (!pAttribTable && cAttribTableSize > 0) return D3DERR_INVALIDCALL;
  for (DWORD i = 0; i < cAttribTableSize; ++i) {
    const D3DXATTRIBUTERANGE& Range = pAttribTable[i];
    // Every range is checked before anything changes. The comparisons subtract instead of adding,
    // so large counts cannot overflow.
    if (Range.FaceStart > m_dwFaces || Range.FaceCount > m_dwFaces - Range.FaceStart) return D3DERR_INVALIDCALL;
    if (Range.VertexStart > m_dwVertices || Range.VertexCount > m_dwVertices - Range.VertexStart) {
      return D3DERR_INVALIDCALL;
    }
  }
  m_Table.assign(pAttribTable, pAttribTable + cAttribTableSize);
  for (const D3DXATTRIBUTERANGE& Range : m_Table) {
    // Later ranges overwrite earlier ones where they overlap; faces outside every range keep their
    // attributes.
    std::fill_n(m_Attributes.begin() + Range.FaceStart, Range.FaceCount, Range.AttribId);
  }
  return D3D_OK;
}

HRESULT D3DX9MeshObject::GenerateAdjacency(FLOAT Epsilon, DWORD* pAdjacency) {
  if (!pAdjacency || Epsilon < 0.0f) return D3DERR_INVALIDCALL;
  const Access Contents(*this, D3DLOCK_READONLY);
  std::vector<D3DXVECTOR3> Positions(m_dwVertices);
  for (DWORD dwVertex = 0; dwVertex < m_dwVertices; ++dwVertex) Positions[dwVertex] = Contents.Position(dwVertex);
  std::vector<DWORD> Corners(m_dwFaces * size_t{3});
  for (size_t n = 0; n < Corners.size(); ++n) Corners[n] = Contents.Index(n);
  // Positions within Epsilon of each other share a point representative, and three entries per
  // face are written to pAdjacency.
  D3DX9MeshAdjacency::Generate(D3DX9MeshAdjacency::PointReps(Positions, Epsilon), Corners, pAdjacency);
  return D3D_OK;
}
