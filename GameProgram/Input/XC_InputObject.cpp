#include "GameProgram/Input/XC_InputObject.h"

XC_InputObject::XC_InputObject() : m_hWnd(nullptr), m_pDirectInput(nullptr) {}

XC_InputObject::~XC_InputObject() { Fini(); }

HRESULT XC_InputObject::Init(HWND hWnd, HINSTANCE hInstance) {
  Fini();
  m_hWnd = hWnd;
  // A null instance stands for the program's own module, whose handle is null on this platform.
  return DirectInput8Create(hInstance, DIRECTINPUT_VERSION, IID_IDirectInput8, reinterpret_cast<LPVOID*>(&m_pDirectInput),
                            nullptr);
}

HRESULT XC_InputObject::Fini() {
  if (m_pDirectInput) {
    m_pDirectInput->Release();
    m_pDirectInput = nullptr;
  }
  m_hWnd = nullptr;
  return 1;
}
