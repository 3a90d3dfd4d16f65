/*
 * A reference-counted, zero-filled block of bytes whose size is fixed when D3DXCreateBuffer makes
 * it.
 */
#include "Platform/D3DX/D3DX9Buffer.h"

#include <new>
#include <vector>

namespace {

class D3DXBuffer : public ComObject<ID3DXBuffer> {
public:
  explicit D3DXBuffer(DWORD dwSize) : m_Bytes(dwSize, 0) {}

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override {
    return QueryFor(riid, ppvObject, {IID_ID3DXBuffer});
  }
  // An empty buffer hands out null rather than a pointer to no bytes.
  void* GetBufferPointer() override { return m_Bytes.empty() ? nullptr : m_Bytes.data(); }
  DWORD GetBufferSize() override { return static_cast<DWORD>(m_Bytes.size()); }

private:
  std::vector<BYTE> m_Bytes;
};

}  // namespace

HRESULT D3DXCreateBuffer(DWORD NumBytes, LPD3DXBUFFER* ppBuffer) {
  if (!ppBuffer) return E_POINTER;
  *ppBuffer = new (std::nothrow) D3DXBuffer(NumBytes);
  // On allocation failure *ppBuffer is null and E_OUTOFMEMORY is returned.
  return *ppBuffer ? S_OK : E_OUTOFMEMORY;
}
