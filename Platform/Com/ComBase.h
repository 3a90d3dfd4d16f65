// COM basics for the layer's objects: GUIDs, IUnknown, reference counting, CoInitialize and
// CoCreateInstance over a table of classes that each part of the layer registers.
#pragma once

#include <atomic>
#include <initializer_list>

#include "Platform/Win32/Win32Types.h"

struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];

  friend bool operator==(const GUID&, const GUID&) = default;
};
typedef GUID IID;
typedef GUID CLSID;
typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;

inline BOOL IsEqualGUID(REFGUID a, REFGUID b) { return a == b ? TRUE : FALSE; }

inline constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

#define STDMETHODCALLTYPE
#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_INPROC_HANDLER 0x2
#define CLSCTX_INPROC (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)
#define CLSCTX_ALL 0x17

#define CO_E_NOTINITIALIZED (static_cast<HRESULT>(0x800401F0u))
#define REGDB_E_CLASSNOTREG (static_cast<HRESULT>(0x80040154u))
#define CLASS_E_NOAGGREGATION (static_cast<HRESULT>(0x80040110u))

class IUnknown {
public:
  virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

protected:
  ~IUnknown() = default;
};
typedef IUnknown* LPUNKNOWN;

// QueryInterface of an object seen through one chain of interfaces, answering for IUnknown and
// the given interface ids.
template <class Interface>
HRESULT ComQueryFor(Interface* pObject, REFIID riid, void** ppvObject, std::initializer_list<IID> ids) {
  if (!ppvObject) return E_POINTER;
  bool bKnown = riid == IID_IUnknown;
  for (const IID& id : ids) bKnown = bKnown || riid == id;
  if (!bKnown) {
    *ppvObject = nullptr;
    return E_NOINTERFACE;
  }
  *ppvObject = pObject;
  pObject->AddRef();
  return S_OK;
}

// Implements IUnknown for an object seen through one chain of interfaces; the object starts with
// one reference and deletes itself when the last one goes.
template <class Interface>
class ComObject : public Interface {
public:
  ULONG AddRef() override { return ++m_nReferences; }
  ULONG Release() override {
    const ULONG nLeft = --m_nReferences;
    if (nLeft == 0) delete this;
    return nLeft;
  }

protected:
  virtual ~ComObject() = default;

  // QueryInterface answering for IUnknown and the given interface ids.
  HRESULT QueryFor(REFIID riid, void** ppvObject, std::initializer_list<IID> ids) {
    return ComQueryFor<Interface>(this, riid, ppvObject, ids);
  }

private:
  std::atomic<ULONG> m_nReferences{1};
};

// A new object of the layer, asked for riid; it is gone again when it does not have riid.
template <class Object>
HRESULT ComCreateObject(REFIID riid, void** ppv) {
  Object* pObject = new Object;
  const HRESULT hr = pObject->QueryInterface(riid, ppv);
  pObject->Release();
  return hr;
}

// Per thread: S_OK the first time, S_FALSE when the thread is already initialised.
HRESULT CoInitialize(LPVOID pvReserved);
void CoUninitialize();
// Needs CoInitialize on the calling thread; aggregation is not supported.
HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv);

// Makes a new object of a registered class and asks it for riid.
typedef HRESULT (*ComClassFactory)(REFIID riid, void** ppv);
// Called by the part of the layer that implements the class (from a static initialiser).
bool ComRegisterClass(REFCLSID rclsid, ComClassFactory pFactory);
