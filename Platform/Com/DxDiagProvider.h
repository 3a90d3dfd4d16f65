// The diagnostics provider of the COM class table; its tree is built by Initialize.
#pragma once

#include "Platform/Com/DxDiagContainer.h"

class DxDiagProvider : public ComObject<IDxDiagProvider> {
public:
  DxDiagProvider();

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
  HRESULT Initialize(DXDIAG_INIT_PARAMS* pParams) override;
  HRESULT GetRootContainer(IDxDiagContainer** ppInstance) override;

private:
  ~DxDiagProvider() override;

  DxDiagContainer* m_pRoot;
};
