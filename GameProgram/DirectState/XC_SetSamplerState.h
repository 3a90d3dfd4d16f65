// A sampler state of a state block.
#pragma once

#include "GameProgram/DirectState/XC_SetState.h"

class XC_SetSamplerState : public XC_SetState {
public:
  // Only records the key and value; the device sees them when the owning block begins.
  XC_SetSamplerState(DWORD dwSampler, D3DSAMPLERSTATETYPE eType, DWORD dwValue)
      : m_dwSampler(dwSampler), m_eType(eType), m_dwValue(dwValue) {}

  HRESULT Apply() override;
  // Reverts by asking the predecessor, not from a saved value.
  HRESULT Restore(XI_DirectState* pPredecessor) override;

  DWORD m_dwSampler;
  D3DSAMPLERSTATETYPE m_eType;
  DWORD m_dwValue;
};
