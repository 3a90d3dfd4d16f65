// Base of the device's resources.  As in Direct3D 9, a resource holds a reference to its device
// while the program holds references to it, so a device whose resources the program still holds is
// not freed by its last Release.  The device's bindings and the state blocks that capture them
// hold binding references instead (GLBindingRef): a resource the program has released but that
// is still bound keeps its memory until it is unbound or the device goes, but no longer holds the
// device.  Both counts live in one atomic word, so the last of either to go frees the resource.
#pragma once

#include <atomic>
#include <cstdint>

#include "Platform/Com/ComBase.h"
#include "Platform/Direct3D9/D3D9.h"
#include "Platform/Direct3D9/GLBindable9.h"

template <class Interface>
class GLResource9 : public Interface, public GLBindable9 {
public:
  HRESULT QueryInterface(REFIID riid, void** ppvObject) override {
    return ComQueryFor<Interface>(this, riid, ppvObject, {});
  }
  ULONG AddRef() override {
    const ULONG nBefore = ProgramCount(m_uCounts.fetch_add(1));
    // Taken back from a binding (GetTexture and the like): the resource holds its device again.
    if (nBefore == 0) m_pDevice->AddRef();
    return nBefore + 1;
  }
  ULONG Release() override {
    IDirect3DDevice9* pDevice = m_pDevice;  // read first: a binding's release may free this at once
    const uint64_t uLeft = m_uCounts.fetch_sub(1) - 1;
    const ULONG nLeft = ProgramCount(uLeft);
    if (nLeft > 0) return nLeft;
    // Freed before the device is let go: the destructor still reaches the device.  When bindings
    // remain, the device's own end may free the resource, so it is not touched after.
    if (uLeft == 0) delete this;
    pDevice->Release();
    return 0;
  }
  void AddBinding() override { m_uCounts.fetch_add(kBinding); }
  bool BelongsTo(const IDirect3DDevice9* pDevice) const override { return pDevice == m_pDevice; }
  void ReleaseBinding() override {
    // Without references of the program the resource no longer holds the device.
    if (m_uCounts.fetch_sub(kBinding) == kBinding) delete this;
  }

  HRESULT GetDevice(IDirect3DDevice9** ppDevice) override {
    if (!ppDevice) return D3DERR_INVALIDCALL;
    m_pDevice->AddRef();
    *ppDevice = m_pDevice;
    return D3D_OK;
  }
  DWORD SetPriority(DWORD PriorityNew) override {
    const DWORD dwOld = m_dwPriority;
    m_dwPriority = PriorityNew;
    return dwOld;
  }
  DWORD GetPriority() override { return m_dwPriority; }
  void PreLoad() override {}

protected:
  explicit GLResource9(IDirect3DDevice9* pDevice) : m_pDevice(pDevice) { m_pDevice->AddRef(); }
  virtual ~GLResource9() = default;

private:
  // The program's references in the low half of the word, binding references in the high half.
  static constexpr uint64_t kBinding = uint64_t{1} << 32;
  static ULONG ProgramCount(uint64_t uCounts) { return static_cast<ULONG>(uCounts & 0xFFFFFFFFu); }

  IDirect3DDevice9* const m_pDevice;
  std::atomic<uint64_t> m_uCounts{1};
  DWORD m_dwPriority = 0;
};
