// Reference counting shared by the layer's COM objects: Release deletes the object at zero.
#pragma once

#include <atomic>

#include "Platform/Unknwn.h"

// Reference-counted base for one interface: the count starts at one and changes atomically,
// Release deletes the object at zero, QueryInterface answers only IID_IUnknown with an added
// reference, and the constructors are protected with copying deleted.
template <class Interface>
class ComObject : public Interface {
public:
  HRESULT QueryInterface(REFIID riid, void** ppvObject) override {
    if (!ppvObject) return E_POINTER;
    if (riid != IID_IUnknown) {
      *ppvObject = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    *ppvObject = static_cast<IUnknown*>(this);
    return S_OK;
  }
  ULONG AddRef() override { return ++m_nRefCount; }
  ULONG Release() override {
    const ULONG nCount = --m_nRefCount;
    if (nCount == 0) delete this;
    return nCount;
  }

protected:
  ComObject() = default;
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

private:
  std::atomic<ULONG> m_nRefCount{1};
};
