/*
 * Holds one DirectInput device and whether it is acquired. Subclasses create the device into
 * m_pDevice. ReleaseDevice unacquires and releases it, and the destructor runs it too.
 */
#include "GameProgram/Input/XC_InputOfObjectBase.h"

XC_InputOfObjectBase::XC_InputOfObjectBase() : m_pInputObject(nullptr), m_pDevice(nullptr) {}

XC_InputOfObjectBase::~XC_InputOfObjectBase() { ReleaseDevice(); }

HRESULT XC_InputOfObjectBase::SetAcquire(BOOL bAcquire) {
  if (!m_pDevice) return S_OK;
  if (!bAcquire) return m_pDevice->Unacquire();
  HRESULT hr = m_pDevice->Acquire();
  while (hr == DIERR_INPUTLOST) hr = m_pDevice->Acquire();
  return hr;
}

void XC_InputOfObjectBase::ReleaseDevice() {
  if (!m_pDevice) return;
  m_pDevice->Unacquire();
  m_pDevice->Release();
  m_pDevice = nullptr;
}
