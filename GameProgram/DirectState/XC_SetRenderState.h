// A render state of a state block.
#pragma once

#include "GameProgram/DirectState/XC_SetState.h"

class XC_SetRenderState : public XC_SetState {
public:
  XC_SetRenderState(D3DRENDERSTATETYPE eType, DWORD dwValue) : m_eType(eType), m_dwValue(dwValue) {}

  HRESULT Apply() override;
  HRESULT Restore(XI_DirectState* pPredecessor) override;

  D3DRENDERSTATETYPE m_eType;
  DWORD m_dwValue;
};
