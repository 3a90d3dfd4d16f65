// Vertex and index buffers: their bytes are kept in memory as well as in GL (GLBufferData).
#pragma once

#include "Platform/Direct3D9/GLBufferData.h"
#include "Platform/Direct3D9/GLResource9.h"

// Shared body of the vertex and index buffer interfaces: kType is what GetType reports, and Desc
// is the description GetDesc returns unchanged.
template <class Interface, class Desc, D3DRESOURCETYPE kType>
class GLBuffer9 : public GLResource9<Interface> {
public:
  // The byte store takes its size and pool from the description; if memory runs out it holds no
  // bytes, though GetDesc still reports the requested Size.
  GLBuffer9(GLDevice9& Device, IDirect3DDevice9* pDevice, const Desc& Description)
      : GLResource9<Interface>(pDevice), m_Desc(Description), m_Data(Device, Description.Size, Description.Pool) {}

  D3DRESOURCETYPE GetType() override { return kType; }
  HRESULT Lock(UINT OffsetToLock, UINT SizeToLock, void** ppbData, DWORD Flags) override {
    return m_Data.Lock(OffsetToLock, SizeToLock, ppbData, Flags);
  }
  HRESULT Unlock() override { return m_Data.Unlock(); }
  HRESULT GetDesc(Desc* pDesc) override {
    if (!pDesc) return D3DERR_INVALIDCALL;
    *pDesc = m_Desc;
    return D3D_OK;
  }

  const Desc& Description() const { return m_Desc; }
  GLBufferData& Data() { return m_Data; }

private:
  Desc m_Desc;
  GLBufferData m_Data;
};

// Vertex and index buffers differ only in interface, description type and resource type.
typedef GLBuffer9<IDirect3DVertexBuffer9, D3DVERTEXBUFFER_DESC, D3DRTYPE_VERTEXBUFFER> GLVertexBuffer9;
typedef GLBuffer9<IDirect3DIndexBuffer9, D3DINDEXBUFFER_DESC, D3DRTYPE_INDEXBUFFER> GLIndexBuffer9;
