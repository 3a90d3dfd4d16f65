// The keyboard, read from the DirectInput keyboard device once a frame: which keys are down, which
// went down or up since the last read, and whether any key changed.
#pragma once

#include "GameProgram/Input/XC_InputOfObjectBase.h"

// Init's answer when there is no input object or the device cannot be acquired yet (positive, so
// callers that only test for failures go on; the device is acquired again on the next read).
#define XD_InputNotReady static_cast<HRESULT>(0x08000000)

class XC_InputOfKeyboard : public XC_InputOfObjectBase {
public:
  static constexpr DWORD XD_KeyStateSize = 256;

  XC_InputOfKeyboard();
  ~XC_InputOfKeyboard() override;

  HRESULT Init(XC_InputObject* pInputObject);
  // Returns 1.
  HRESULT Fini();
  // The frame's read; 1, or 0 when there is no device or the state cannot be read.
  BOOL Update();
  void ClearState();
  // The read's presses, releases and change go; the keys held stay.
  void ClearEvents();
  // dwKey is a DirectInput key code (DIK_*).
  BOOL IsKeyPressed(DWORD dwKey) const { return dwKey < XD_KeyStateSize ? m_abPressed[dwKey] : FALSE; }
  BOOL IsKeyReleased(DWORD dwKey) const { return dwKey < XD_KeyStateSize ? m_abReleased[dwKey] : FALSE; }
  BOOL IsKeyDown(DWORD dwKey) const { return dwKey < XD_KeyStateSize && (m_pCurrent[dwKey] & 0x80) ? TRUE : FALSE; }
  BOOL IsAnyKeyChanged() const { return m_bAnyKeyChanged; }

private:
  BOOL ReadState();

  BYTE m_abyKeyState[2][XD_KeyStateSize];
  DWORD m_dwCurrentBuffer;
  BYTE* m_pCurrent;
  BYTE* m_pPrevious;
  BOOL m_abPressed[XD_KeyStateSize];
  BOOL m_abReleased[XD_KeyStateSize];
  BOOL m_bAnyKeyChanged;
};

extern XC_InputOfKeyboard* g_pInputOfKeyboardObj;
