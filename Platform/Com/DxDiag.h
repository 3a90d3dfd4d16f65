// The DirectX diagnostics provider: a tree of containers whose properties describe the
// installation.  The layer's provider knows one child of the root, "DxDiag_SystemInfo", with the
// version the Direct3D stand-in implements: 9, 0, "c".
#pragma once

#include "Platform/Com/ComBase.h"
#include "Platform/Com/OleAuto.h"

#define DXDIAG_DX9_SDK_VERSION 111

struct DXDIAG_INIT_PARAMS {
  DWORD dwSize;
  DWORD dwDxDiagHeaderVersion;
  BOOL bAllowWHQLChecks;
  LPVOID pReserved;
};

class IDxDiagContainer : public IUnknown {
public:
  // E_INVALIDARG for a name the container does not hold.
  virtual HRESULT GetChildContainer(LPCWSTR pwszContainer, IDxDiagContainer** ppInstance) = 0;
  // pvarProp must be initialised; it is cleared before it is filled.
  virtual HRESULT GetProp(LPCWSTR pwszPropName, VARIANT* pvarProp) = 0;

protected:
  ~IDxDiagContainer() = default;
};

class IDxDiagProvider : public IUnknown {
public:
  // dwSize must be the structure's size and the header version DXDIAG_DX9_SDK_VERSION.
  virtual HRESULT Initialize(DXDIAG_INIT_PARAMS* pParams) = 0;
  // CO_E_NOTINITIALIZED before Initialize.
  virtual HRESULT GetRootContainer(IDxDiagContainer** ppInstance) = 0;

protected:
  ~IDxDiagProvider() = default;
};

extern const CLSID CLSID_DxDiagProvider;
extern const IID IID_IDxDiagProvider;
extern const IID IID_IDxDiagContainer;
