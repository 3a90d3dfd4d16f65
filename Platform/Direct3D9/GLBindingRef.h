// What a binding of the device (texture stage, stream, indices) or a state block holds: a binding
// reference to one of the layer's resources, so the resource stays alive while bound without
// counting as the program's.  An object from outside the layer is held by an ordinary reference.
#pragma once

#include "Platform/Direct3D9/GLBindable9.h"

template <class T>
class GLBindingRef {
public:
  GLBindingRef() = default;
  GLBindingRef(const GLBindingRef& Other) { Reset(Other.m_p); }
  GLBindingRef& operator=(const GLBindingRef& Other) {
    Reset(Other.m_p);
    return *this;
  }
  ~GLBindingRef() { Reset(); }

  void Reset(T* p = nullptr) {
    GLBindable9* pBindable = dynamic_cast<GLBindable9*>(p);
    if (pBindable) {
      pBindable->AddBinding();
    } else if (p) {
      p->AddRef();
    }
    // Letting go last: the old object may be the new one, and its going may reach the device.
    T* pOld = m_p;
    GLBindable9* pOldBindable = m_pBindable;
    m_p = p;
    m_pBindable = pBindable;
    if (pOldBindable) {
      pOldBindable->ReleaseBinding();
    } else if (pOld) {
      pOld->Release();
    }
  }
  T* Get() const { return m_p; }
  // A reference of the program's own for a Get* call of the device; null stays null.
  T* Share() const {
    if (m_p) m_p->AddRef();
    return m_p;
  }

private:
  T* m_p = nullptr;
  GLBindable9* m_pBindable = nullptr;
};
