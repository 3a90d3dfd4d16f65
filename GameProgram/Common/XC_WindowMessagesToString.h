// Keeps the last window messages as text lines for the debug overlay.
#pragma once

#include "Platform/Win32/Win32Types.h"

class XC_WindowMessagesToString {
public:
  XC_WindowMessagesToString();
  virtual ~XC_WindowMessagesToString();
  XC_WindowMessagesToString(const XC_WindowMessagesToString&) = delete;
  XC_WindowMessagesToString& operator=(const XC_WindowMessagesToString&) = delete;

  HRESULT Initiate(DWORD dwLineCount);
  void AddMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
  // Age 0 is the newest line.
  const char* GetMessageString(DWORD dwAge) const;

private:
  void FreeLines();
  static bool IsIgnored(UINT uMsg);
  static const char* MessageName(UINT uMsg);

  DWORD m_dwLineCount;
  char** m_ppLines;
  DWORD m_dwNextLine;
};
