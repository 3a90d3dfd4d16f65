// One setting of a state block: written to the device when its block begins, and put back from
// the block's predecessor chain when the block ends.
#pragma once

#include "Platform/Direct3D9/D3D9.h"
#include "Platform/Win32/Windows.h"

class XI_DirectState;

class XC_SetState {
public:
  XC_SetState() = default;
  XC_SetState(const XC_SetState&) = delete;
  XC_SetState& operator=(const XC_SetState&) = delete;
  virtual ~XC_SetState() = default;

  virtual HRESULT Apply() = 0;
  virtual HRESULT Restore(XI_DirectState* pPredecessor) = 0;

protected:
  // The device the items write to; reported and null while there is none.
  static IDirect3DDevice9* GetDevice();
};
