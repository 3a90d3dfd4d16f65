// The DirectInput 8 object of the game's window, from which the input devices are made.
#pragma once

#include "Platform/DirectInput/DirectInput.h"
#include "Platform/Win32/Windows.h"

class XC_InputObject {
public:
  XC_InputObject();
  ~XC_InputObject();
  XC_InputObject(const XC_InputObject&) = delete;
  XC_InputObject& operator=(const XC_InputObject&) = delete;

  // Gives the result of creating the DirectInput object.
  HRESULT Init(HWND hWnd, HINSTANCE hInstance);
  // Returns 1.
  HRESULT Fini();

  HWND GetWindow() const { return m_hWnd; }
  LPDIRECTINPUT8 GetDirectInput() const { return m_pDirectInput; }

private:
  HWND m_hWnd;
  LPDIRECTINPUT8 m_pDirectInput;
};
