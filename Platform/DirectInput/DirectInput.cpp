/*
 * Implements the DirectInput 8 entry point and a keyboard-only device on top of the layer's
 * InputState. DirectInput8Create makes the DirectInput object, and its CreateDevice hands out a
 * new KeyboardDevice. The device needs SetDataFormat before Acquire, and Acquire before
 * GetDeviceState. A foreground device records InputState's focus serial at Acquire and compares it
 * on each read, so any focus change since then ends the acquisition.
 */
#include "Platform/DirectInput/DirectInput.h"

#include <cstring>

#include "Platform/Win32/InputState.h"
#include "Platform/Win32/Win32Window.h"

// These are the identifiers that QueryFor and CreateDevice compare against.
const IID IID_IDirectInput8A = {0xBF798030, 0x483A, 0x4DA2, {0xAA, 0x99, 0x5D, 0x64, 0xED, 0x36, 0x97, 0x00}};
const IID IID_IDirectInputDevice8A = {0x54D41080, 0xDC15, 0x4833, {0xA4, 0x1B, 0x74, 0x8F, 0x73, 0xA3, 0x81, 0x79}};
const GUID GUID_SysKeyboard = {0x6F1D2B61, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID GUID_SysMouse = {0x6F1D2B60, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

namespace {

constexpr DWORD kKeyboardStateSize = 256;
constexpr DWORD kDataFormatRelativeAxes = 0x00000002;  // DIDF_RELAXIS

}  // namespace

// SetDataFormat checks only dwDataSize here, and the object list is empty.
const DIDATAFORMAT c_dfDIKeyboard = {sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), kDataFormatRelativeAxes,
                                     kKeyboardStateSize, 0, nullptr};

namespace {

class KeyboardDevice : public ComObject<IDirectInputDevice8A> {
public:
  HRESULT QueryInterface(REFIID riid, void** ppvObject) override {
    return QueryFor(riid, ppvObject, {IID_IDirectInputDevice8A});
  }

  HRESULT SetDataFormat(LPCDIDATAFORMAT lpdf) override {
    // Any format whose data size is 256 is accepted; none of its other fields are read.
    if (!lpdf || lpdf->dwDataSize != kKeyboardStateSize) return DIERR_INVALIDPARAM;
    if (m_bAcquired) return DIERR_ACQUIRED;
    m_bFormatSet = true;
    return DI_OK;
  }

  HRESULT SetCooperativeLevel(HWND hwnd, DWORD dwFlags) override {
    const DWORD dwAccess = dwFlags & (DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE);
    const DWORD dwPlace = dwFlags & (DISCL_FOREGROUND | DISCL_BACKGROUND);
    // Exactly one access flag and exactly one place flag must be set. For example, 0x5 (exclusive
    // and foreground) passes, while 0x3 fails.
    if (dwAccess == 0 || dwAccess == (DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE)) return DIERR_INVALIDPARAM;
    if (dwPlace == 0 || dwPlace == (DISCL_FOREGROUND | DISCL_BACKGROUND)) return DIERR_INVALIDPARAM;
    if (dwAccess == DISCL_EXCLUSIVE && dwPlace == DISCL_BACKGROUND) return DIERR_UNSUPPORTED;
    // Only a foreground device needs a real window, because Acquire compares that window with the
    // focus window.
    if (dwPlace == DISCL_FOREGROUND && !IsWindow(hwnd)) return DIERR_INVALIDHANDLE;
    m_hWnd = hwnd;
    m_bForeground = dwPlace == DISCL_FOREGROUND;
    return DI_OK;
  }

  HRESULT Acquire() override {
    if (!m_bFormatSet) return DIERR_INVALIDPARAM;
    if (m_bAcquired) return DI_NOEFFECT;
    // A foreground device can be acquired only while its window holds the focus.
    if (m_bForeground && InputState::GetFocusWindow() != m_hWnd) return DIERR_OTHERAPPHASPRIO;
    m_bAcquired = true;
    // A snapshot of the focus serial; GetDeviceState treats any later change as lost focus.
    m_dwFocusSerial = InputState::GetFocusSerial();
    return DI_OK;
  }

  HRESULT Unacquire() override {
    if (!m_bAcquired) return DI_NOEFFECT;
    m_bAcquired = false;
    return DI_OK;
  }

  HRESULT GetDeviceState(DWORD cbData, LPVOID lpvData) override {
    if (!lpvData || cbData != kKeyboardStateSize) return DIERR_INVALIDPARAM;
    if (!m_bAcquired) return DIERR_NOTACQUIRED;
    if (m_bForeground && InputState::GetFocusSerial() != m_dwFocusSerial) {
      // The device is unacquired so that the loss is reported only once. The caller must call
      // Acquire again, which checks the focus anew.
      m_bAcquired = false;
      return DIERR_INPUTLOST;
    }
    BYTE abyState[kKeyboardStateSize];
    InputState::GetDirectInputState(abyState);
    std::memcpy(lpvData, abyState, kKeyboardStateSize);
    return DI_OK;
  }

private:
  bool m_bFormatSet = false;
  bool m_bAcquired = false;
  bool m_bForeground = false;
  HWND m_hWnd = nullptr;
  DWORD m_dwFocusSerial = 0;
};

class DirectInput : public ComObject<IDirectInput8A> {
public:
  HRESULT QueryInterface(REFIID riid, void** ppvObject) override {
    return QueryFor(riid, ppvObject, {IID_IDirectInput8A});
  }

  HRESULT CreateDevice(REFGUID rguid, LPDIRECTINPUTDEVICE8A* lplpDirectInputDevice, LPUNKNOWN pUnkOuter) override {
    if (!lplpDirectInputDevice) return E_POINTER;
    *lplpDirectInputDevice = nullptr;
    if (pUnkOuter) return DIERR_NOAGGREGATION;
    // Only the keyboard GUID makes a device; the mouse GUID and any other GUID get
    // DIERR_DEVICENOTREG.
    if (rguid != GUID_SysKeyboard) return DIERR_DEVICENOTREG;
    *lplpDirectInputDevice = new KeyboardDevice;
    return DI_OK;
  }
};

}  // namespace

HRESULT DirectInput8Create(HINSTANCE, DWORD dwVersion, REFIID riidltf, LPVOID* ppvOut, LPUNKNOWN punkOuter) {
  if (!ppvOut) return E_POINTER;
  *ppvOut = nullptr;
  if (punkOuter) return DIERR_NOAGGREGATION;
  // Only exactly 0x0800 is accepted: a lower value is reported as too old, a higher one as a beta
  // version.
  if (dwVersion < DIRECTINPUT_VERSION) return DIERR_OLDDIRECTINPUTVERSION;
  if (dwVersion > DIRECTINPUT_VERSION) return DIERR_BETADIRECTINPUTVERSION;
  return ComCreateObject<DirectInput>(riidltf, ppvOut);
}
