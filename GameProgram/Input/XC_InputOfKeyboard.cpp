/*
 * Reads the DirectInput keyboard into one of two 256-byte buffers each frame and compares it with
 * the other buffer to mark which keys went down or up. The two buffers swap roles on every Update,
 * so the previous frame's state is kept without a copy. Init needs the input object to have made
 * its DirectInput object first, and Fini releases the device.
 */
#include "GameProgram/Input/XC_InputOfKeyboard.h"

#include <cstring>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_InputObject.h"

XC_InputOfKeyboard* g_pInputOfKeyboardObj = nullptr;

namespace {

// Non-exclusive, while the window is in front, Windows key disabled.
constexpr DWORD kCooperativeLevel = DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY;

}  // namespace

// The pointers start on buffers 0 and 1, which matches m_dwCurrentBuffer being 0.
XC_InputOfKeyboard::XC_InputOfKeyboard()
    : m_dwCurrentBuffer(0), m_pCurrent(m_abyKeyState[0]), m_pPrevious(m_abyKeyState[1]) {
  ClearState();
}

XC_InputOfKeyboard::~XC_InputOfKeyboard() { Fini(); }

HRESULT XC_InputOfKeyboard::Init(XC_InputObject* pInputObject) {
  Fini();
  m_pInputObject = pInputObject;
  // Without a DirectInput object no device is made. XD_InputNotReady is positive, so callers that
  // test only for failure go on.
  if (!m_pInputObject || !m_pInputObject->GetDirectInput()) return XD_InputNotReady;
  LPDIRECTINPUT8 pDirectInput = m_pInputObject->GetDirectInput();
  XC_FAILED_RETURN(pDirectInput->CreateDevice(GUID_SysKeyboard, &m_pDevice, nullptr));
  XC_FAILED_RETURN(m_pDevice->SetDataFormat(&c_dfDIKeyboard));
  XC_FAILED_RETURN(m_pDevice->SetCooperativeLevel(m_pInputObject->GetWindow(), kCooperativeLevel));
  // A device that cannot be acquired yet is kept. Init returns early, and ReadState tries to
  // acquire again on each Update.
  if (FAILED(Acquire())) return XD_InputNotReady;
  // Both buffers are zeroed here, so the first Update reports every key already held as newly
  // pressed.
  ClearState();
  return S_OK;
}

HRESULT XC_InputOfKeyboard::Fini() {
  ReleaseDevice();
  return 1;
}

BOOL XC_InputOfKeyboard::Update() {
  if (!m_pDevice) return FALSE;
  // The buffers alternate each call: if buffer 0 was current, buffer 1 becomes current and buffer
  // 0 becomes previous, and the next call swaps them back.
  m_dwCurrentBuffer = (m_dwCurrentBuffer + 1) % 2;
  m_pCurrent = m_abyKeyState[m_dwCurrentBuffer];
  m_pPrevious = m_abyKeyState[(m_dwCurrentBuffer + 1) % 2];
  std::memset(m_abPressed, 0, sizeof(m_abPressed));
  std::memset(m_abReleased, 0, sizeof(m_abReleased));
  // The new current buffer is cleared first, so a failed read leaves every key up and no events
  // set.
  std::memset(m_pCurrent, 0, XD_KeyStateSize);
  m_bAnyKeyChanged = FALSE;
  if (!ReadState()) return FALSE;
  for (DWORD dwKey = 0; dwKey < XD_KeyStateSize; ++dwKey) {
    if (m_pCurrent[dwKey] == m_pPrevious[dwKey]) continue;
    // Bit 0x80 of a DirectInput key byte marks the key as down.
    if (m_pCurrent[dwKey] & 0x80) {
      m_abPressed[dwKey] = TRUE;
    } else {
      m_abReleased[dwKey] = TRUE;
    }
    m_bAnyKeyChanged = TRUE;
  }
  return TRUE;
}

// Once more after acquiring when the device lost the keyboard (the window went to the back).
BOOL XC_InputOfKeyboard::ReadState() {
  if (SUCCEEDED(m_pDevice->GetDeviceState(XD_KeyStateSize, m_pCurrent))) return TRUE;
  if (FAILED(Acquire())) return FALSE;
  return SUCCEEDED(m_pDevice->GetDeviceState(XD_KeyStateSize, m_pCurrent));
}

void XC_InputOfKeyboard::ClearState() {
  std::memset(m_abyKeyState, 0, sizeof(m_abyKeyState));
  ClearEvents();
}

void XC_InputOfKeyboard::ClearEvents() {
  std::memset(m_abPressed, 0, sizeof(m_abPressed));
  std::memset(m_abReleased, 0, sizeof(m_abReleased));
  m_bAnyKeyChanged = FALSE;
}
