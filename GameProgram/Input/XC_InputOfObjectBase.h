// One DirectInput device made from the game's input object.
#pragma once

#include "Platform/DirectInput/DirectInput.h"
#include "Platform/Win32/Windows.h"

class XC_InputObject;

class XC_InputOfObjectBase {
public:
  XC_InputOfObjectBase();
  XC_InputOfObjectBase(const XC_InputOfObjectBase&) = delete;
  XC_InputOfObjectBase& operator=(const XC_InputOfObjectBase&) = delete;

  virtual ~XC_InputOfObjectBase();
  virtual HRESULT Acquire() { return SetAcquire(TRUE); }
  virtual HRESULT Unacquire() { return SetAcquire(FALSE); }
  // 0 without a device; acquiring asks again while the device answers that input was lost.
  virtual HRESULT SetAcquire(BOOL bAcquire);

  LPDIRECTINPUTDEVICE8 GetDevice() const { return m_pDevice; }

protected:
  void ReleaseDevice();

  XC_InputObject* m_pInputObject;
  LPDIRECTINPUTDEVICE8 m_pDevice;
};
