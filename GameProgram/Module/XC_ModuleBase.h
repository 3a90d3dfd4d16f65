// One element of the module stack: a procedure, screen or dialog.  Only the top module of the
// stack is updated and sees window messages; the stack calls the hooks as modules come and go.
#pragma once

#include "Platform/Win32/Windows.h"

class XC_ModuleManager;

class XC_ModuleBase {
public:
  XC_ModuleBase();
  XC_ModuleBase(const XC_ModuleBase&) = delete;
  XC_ModuleBase& operator=(const XC_ModuleBase&) = delete;

  // A module destroyed while still in a stack is dropped from it, so the stack never calls it again.
  virtual ~XC_ModuleBase();
  virtual HRESULT SetModuleManager(XC_ModuleManager* pModuleManager);
  // The stack the module was bound to; a screen opens its sub-screens on it.
  XC_ModuleManager* GetModuleManager() const { return m_pModuleManager; }
  // Ignored (0) when the module is already in the stack.
  virtual HRESULT PushModule();
  // Ignored (0) when the module is not in the stack; refused unless it is the top.
  virtual HRESULT PopModule();
  virtual HRESULT OnPush() { return S_OK; }
  virtual HRESULT OnPop() { return S_OK; }
  virtual HRESULT OnBecomeTop() { return S_OK; }
  virtual HRESULT OnLeaveTop() { return S_OK; }
  virtual void Update(float) {}
  virtual void Render() {}
  // 0 when the module consumed the message.
  virtual LRESULT MsgProc(HWND, UINT, WPARAM, LPARAM) { return 1; }
  virtual HRESULT SetSeeThrough(BOOL bSeeThrough);
  virtual BOOL IsInStack() { return m_bInStack; }
  virtual BOOL IsTopModule() { return m_bTopModule; }
  virtual BOOL IsSeeThrough() { return m_bSeeThrough; }

private:
  friend class XC_ModuleManager;

  BOOL m_bInStack;
  BOOL m_bTopModule;
  BOOL m_bSeeThrough;
  XC_ModuleManager* m_pModuleManager;
};
