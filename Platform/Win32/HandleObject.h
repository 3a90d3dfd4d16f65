// Base of every object the layer hands out as a HANDLE, so that CloseHandle can free any of them.
#pragma once

#include "Platform/Win32/Win32Types.h"

class HandleObject {
public:
  virtual ~HandleObject() = default;

  static HANDLE ToHandle(HandleObject* pObject) { return static_cast<HANDLE>(pObject); }
  // Null for a null or invalid handle and for a handle of another kind.
  template <class T>
  static T* FromHandle(HANDLE h) {
    if (!h || h == INVALID_HANDLE_VALUE) return nullptr;
    return dynamic_cast<T*>(static_cast<HandleObject*>(h));
  }
};
