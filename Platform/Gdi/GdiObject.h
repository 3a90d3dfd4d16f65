// Base of everything the GDI stand-in hands out as a handle, and of the selectable objects.
#pragma once

class GdiHandle {
public:
  virtual ~GdiHandle() = default;
};

// A bitmap or font.  While selected into a context it stays alive: deleting it then only marks
// it, and the context's letting go frees it.
class GdiObject : public GdiHandle {
public:
  bool IsStock() const { return m_bStock; }
  void MakeStock() { m_bStock = true; }
  bool IsSelected() const { return m_nSelections > 0; }
  void MarkDeleted() { m_bDeleted = true; }

  static void Select(GdiObject* pObject) {
    if (pObject) ++pObject->m_nSelections;
  }
  static void Unselect(GdiObject* pObject) {
    if (!pObject) return;
    if (--pObject->m_nSelections == 0 && pObject->m_bDeleted) delete pObject;
  }

private:
  bool m_bStock = false;
  bool m_bDeleted = false;
  int m_nSelections = 0;
};
