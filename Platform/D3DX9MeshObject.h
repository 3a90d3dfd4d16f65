// The layer's ID3DXMesh: vertices of one flexible vertex format, triangle-list indices (16 or
// 32 bits), one attribute per face and an optional attribute table.
#pragma once

#include <vector>

#include "Platform/ComBase.h"
#include "Platform/D3DX9Mesh.h"
#include "Platform/D3DX9MeshFvf.h"

class D3DX9MeshObject : public ComObject<ID3DXMesh> {
public:
  // D3DERR_INVALIDCALL for a null device, no faces or vertices, or a format that is not one.
  static HRESULT Create(DWORD dwFaces, DWORD dwVertices, DWORD dwOptions, DWORD dwFVF, IDirect3DDevice9* pDevice,
                        D3DX9MeshObject** ppMesh);

  // Direct access for the layer's own mesh functions.
  BYTE* Vertex(DWORD dwVertex) { return m_Vertices.data() + static_cast<size_t>(dwVertex) * m_Fvf.nStride; }
  D3DXVECTOR3& Position(DWORD dwVertex) { return *reinterpret_cast<D3DXVECTOR3*>(Vertex(dwVertex)); }
  const D3DX9MeshFvf& Fvf() const { return m_Fvf; }
  DWORD Index(size_t nCorner) const;
  void SetIndex(size_t nCorner, DWORD dwVertex);
  std::vector<DWORD>& Attributes() { return m_Attributes; }
  const std::vector<D3DXATTRIBUTERANGE>& Table() const { return m_Table; }
  // The ranges of the faces sorted by attribute (faces must be sorted already).
  void BuildTableFromAttributes();

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override { return QueryFor(riid, ppvObject, {}); }
  HRESULT DrawSubset(DWORD AttribId) override;
  DWORD GetNumFaces() override { return m_dwFaces; }
  DWORD GetNumVertices() override { return m_dwVertices; }
  DWORD GetFVF() override { return m_dwFVF; }
  DWORD GetNumBytesPerVertex() override { return m_Fvf.nStride; }
  DWORD GetOptions() override { return m_dwOptions; }
  HRESULT GetDevice(LPDIRECT3DDEVICE9* ppDevice) override;
  HRESULT CloneMeshFVF(DWORD Options, DWORD FVF, LPDIRECT3DDEVICE9 pD3DDevice, LPD3DXMESH* ppCloneMesh) override;
  HRESULT GetVertexBuffer(LPDIRECT3DVERTEXBUFFER9* ppVB) override;
  HRESULT GetIndexBuffer(LPDIRECT3DINDEXBUFFER9* ppIB) override;
  HRESULT LockVertexBuffer(DWORD Flags, LPVOID* ppData) override;
  HRESULT UnlockVertexBuffer() override { return D3D_OK; }
  HRESULT LockIndexBuffer(DWORD Flags, LPVOID* ppData) override;
  HRESULT UnlockIndexBuffer() override { return D3D_OK; }
  HRESULT GetAttributeTable(D3DXATTRIBUTERANGE* pAttribTable, DWORD* pAttribTableSize) override;
  HRESULT GenerateAdjacency(FLOAT Epsilon, DWORD* pAdjacency) override;
  HRESULT LockAttributeBuffer(DWORD Flags, DWORD** ppData) override;
  HRESULT UnlockAttributeBuffer() override { return D3D_OK; }
  HRESULT SetAttributeTable(const D3DXATTRIBUTERANGE* pAttribTable, DWORD cAttribTableSize) override;

private:
  D3DX9MeshObject(DWORD dwFaces, DWORD dwVertices, DWORD dwOptions, DWORD dwFVF, IDirect3DDevice9* pDevice);
  ~D3DX9MeshObject() override;

  bool Is32Bit() const { return (m_dwOptions & D3DXMESH_32BIT) != 0; }
  HRESULT DrawFaces(DWORD dwFaceStart, DWORD dwFaceCount, DWORD dwVertexStart, DWORD dwVertexCount);

  DWORD m_dwFaces;
  DWORD m_dwVertices;
  DWORD m_dwOptions;
  DWORD m_dwFVF;
  D3DX9MeshFvf m_Fvf;
  IDirect3DDevice9* m_pDevice;
  std::vector<BYTE> m_Vertices;
  std::vector<BYTE> m_Indices;
  std::vector<DWORD> m_Attributes;
  std::vector<D3DXATTRIBUTERANGE> m_Table;
};
