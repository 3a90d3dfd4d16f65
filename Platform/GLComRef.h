// A counted reference to a COM object: copies add a reference, destruction releases it.  The
// device's bindings (textures, streams, indices) and the state blocks that capture them hold
// their objects through it, as Direct3D 9's bindings do.
#pragma once

#include <utility>

template <class T>
class GLComRef {
public:
  GLComRef() = default;
  explicit GLComRef(T* p) : m_p(p) {
    if (m_p) m_p->AddRef();
  }
  GLComRef(const GLComRef& Other) : GLComRef(Other.m_p) {}
  GLComRef(GLComRef&& Other) noexcept : m_p(std::exchange(Other.m_p, nullptr)) {}
  GLComRef& operator=(const GLComRef& Other) {
    Reset(Other.m_p);
    return *this;
  }
  GLComRef& operator=(GLComRef&& Other) noexcept {
    if (this != &Other) {
      if (m_p) m_p->Release();
      m_p = std::exchange(Other.m_p, nullptr);
    }
    return *this;
  }
  ~GLComRef() {
    if (m_p) m_p->Release();
  }

  void Reset(T* p = nullptr) {
    if (p) p->AddRef();
    if (m_p) m_p->Release();
    m_p = p;
  }
  T* Get() const { return m_p; }
  // A new reference for a Get* call of the interface; null stays null.
  T* Share() const {
    if (m_p) m_p->AddRef();
    return m_p;
  }

private:
  T* m_p = nullptr;
};
