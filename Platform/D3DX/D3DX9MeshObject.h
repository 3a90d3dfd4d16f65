// The layer's ID3DXMesh: a vertex buffer of one flexible vertex format and an index buffer of
// triangle-list indices (16 or 32 bits) on the device, one attribute per face and an optional
// attribute table.
#pragma once

#include <vector>

#include "Platform/Com/ComBase.h"
#include "Platform/D3DX/D3DX9Mesh.h"
#include "Platform/D3DX/D3DX9MeshFvf.h"

class D3DX9MeshObject : public ComObject<ID3DXMesh> {
public:
  // D3DERR_INVALIDCALL for a null device, no faces or vertices, or a format that is not one.
  static HRESULT Create(DWORD dwFaces, DWORD dwVertices, DWORD dwOptions, DWORD dwFVF, IDirect3DDevice9* pDevice,
                        D3DX9MeshObject** ppMesh);

  // The vertices and indices, locked while it lives, for the layer's own mesh functions.
  class Access {
  public:
    Access(D3DX9MeshObject& Mesh, DWORD dwLockFlags);
    ~Access();
    Access(const Access&) = delete;
    Access& operator=(const Access&) = delete;

    BYTE* Vertex(DWORD dwVertex) const { return m_pVertices + static_cast<size_t>(dwVertex) * m_nStride; }
    D3DXVECTOR3& Position(DWORD dwVertex) const { return *reinterpret_cast<D3DXVECTOR3*>(Vertex(dwVertex)); }
    DWORD Index(size_t nCorner) const;
    void SetIndex(size_t nCorner, DWORD dwVertex) const;

  private:
    D3DX9MeshObject& m_Mesh;
    BYTE* m_pVertices = nullptr;
    BYTE* m_pIndices = nullptr;
    UINT m_nStride;
    bool m_b32Bit;
  };

  const D3DX9MeshFvf& Fvf() const { return m_Fvf; }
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
  HRESULT UnlockVertexBuffer() override { return m_pVB->Unlock(); }
  HRESULT LockIndexBuffer(DWORD Flags, LPVOID* ppData) override;
  HRESULT UnlockIndexBuffer() override { return m_pIB->Unlock(); }
  HRESULT GetAttributeTable(D3DXATTRIBUTERANGE* pAttribTable, DWORD* pAttribTableSize) override;
  HRESULT GenerateAdjacency(FLOAT Epsilon, DWORD* pAdjacency) override;
  HRESULT LockAttributeBuffer(DWORD Flags, DWORD** ppData) override;
  HRESULT UnlockAttributeBuffer() override { return D3D_OK; }
  HRESULT SetAttributeTable(const D3DXATTRIBUTERANGE* pAttribTable, DWORD cAttribTableSize) override;

private:
  D3DX9MeshObject(DWORD dwFaces, DWORD dwVertices, DWORD dwOptions, DWORD dwFVF, IDirect3DDevice9* pDevice);
  ~D3DX9MeshObject() override;
  // The vertex and index buffers in the pools and with the usage the options ask for.
  HRESULT CreateBuffers();

  bool Is32Bit() const { return (m_dwOptions & D3DXMESH_32BIT) != 0; }
  HRESULT DrawFaces(DWORD dwFaceStart, DWORD dwFaceCount, DWORD dwVertexStart, DWORD dwVertexCount);

  DWORD m_dwFaces;
  DWORD m_dwVertices;
  DWORD m_dwOptions;
  DWORD m_dwFVF;
  D3DX9MeshFvf m_Fvf;
  IDirect3DDevice9* m_pDevice;
  IDirect3DVertexBuffer9* m_pVB = nullptr;
  IDirect3DIndexBuffer9* m_pIB = nullptr;
  std::vector<DWORD> m_Attributes;
  std::vector<D3DXATTRIBUTERANGE> m_Table;
};
