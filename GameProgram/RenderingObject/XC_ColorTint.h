// Tints what is drawn while it lives: texture stage 0 takes the colour, as texture factor, for its
// second colour and alpha arguments.  Opaque white changes no state.  On leaving, the states go
// back to what the active state blocks say.
#pragma once

#include "Platform/Win32/Windows.h"

class XC_ColorTint {
public:
  explicit XC_ColorTint(DWORD dwColor);
  ~XC_ColorTint();
  XC_ColorTint(const XC_ColorTint&) = delete;
  XC_ColorTint& operator=(const XC_ColorTint&) = delete;

private:
  bool m_bTinted;
};
