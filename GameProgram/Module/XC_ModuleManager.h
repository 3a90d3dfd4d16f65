// The module stack.  Modules are pushed on top at any time; only the top one may be removed.  The
// top module alone gets the per-frame update and window messages; drawing starts at the lowest
// module that shows and goes up.  After each push and each removal the notify window is sent
// message 0x600.  A module that becomes top by a push or a removal never reads the mouse or key
// event that made it top: the frame's events are dropped before it hears of it.  The manager never
// creates or deletes modules.
#pragma once

#include <list>

#include "Platform/Win32/Windows.h"

class XC_ModuleBase;

// Sent to the notify window after every change of the stack.
#define XM_MODULE_STACK_CHANGED 0x600

class XC_ModuleManager {
public:
  XC_ModuleManager();
  XC_ModuleManager(const XC_ModuleManager&) = delete;
  XC_ModuleManager& operator=(const XC_ModuleManager&) = delete;

  // Forgets the modules without calling their hooks.
  virtual ~XC_ModuleManager();
  virtual HRESULT SetNotifyWindow(HWND hWnd);
  virtual void Render();
  // 1 (not consumed) with an empty stack, else the top module's answer.
  virtual LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
  // Repeated in the same frame while the update pushes or removes modules.
  virtual void Update(float fElapsedTime);
  // Every module leaves, top first; no message is sent.
  virtual HRESULT RemoveAllModules();
  virtual HRESULT AddModule(XC_ModuleBase* pModuleObj);
  virtual HRESULT RemoveModule(XC_ModuleBase* pModuleObj);

  DWORD GetModuleCount() const { return static_cast<DWORD>(m_Modules.size()); }
  XC_ModuleBase* GetTopModule() const { return m_Modules.empty() ? nullptr : m_Modules.front(); }
  // The stack, top first.
  const std::list<XC_ModuleBase*>& GetModules() const { return m_Modules; }

private:
  friend class XC_ModuleBase;

  // A module being destroyed while in the stack: dropped without hooks or message.
  void ForgetModule(XC_ModuleBase* pModuleObj);
  void NotifyStackChanged();
  // The frame's mouse and key events go; positions and held buttons and keys stay.
  static void DropFrameEvents();

  HWND m_hWndNotify;
  std::list<XC_ModuleBase*> m_Modules;  // the front is the top
  BOOL m_bStackChanged;
};
