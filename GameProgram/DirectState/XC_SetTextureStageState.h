// A texture-stage state of a state block.
#pragma once

#include "GameProgram/DirectState/XC_SetState.h"

class XC_SetTextureStageState : public XC_SetState {
public:
  // Stores the stage, type and value only; nothing reaches the device before the block begins.
  XC_SetTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType, DWORD dwValue)
      : m_dwStage(dwStage), m_eType(eType), m_dwValue(dwValue) {}

  HRESULT Apply() override;
  // Reverts through the predecessor; no old value is kept.
  HRESULT Restore(XI_DirectState* pPredecessor) override;

  DWORD m_dwStage;
  D3DTEXTURESTAGESTATETYPE m_eType;
  DWORD m_dwValue;
};
