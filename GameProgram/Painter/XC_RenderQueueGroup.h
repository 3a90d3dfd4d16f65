// The objects of one painter layer (one group id in one coordinate system).  Each frame the
// visible ones are sorted into an opaque queue, drawn near to far, and an alpha-blended queue,
// drawn far to near; both share the frame's draw window.  Objects of one sort key keep the order
// they joined in (the same on every run, unlike their addresses).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>

#include "Platform/Win32/Windows.h"

class XC_RenderingObject;

class XC_RenderQueueGroup {
public:
  XC_RenderQueueGroup();
  XC_RenderQueueGroup(const XC_RenderQueueGroup&) = delete;
  XC_RenderQueueGroup& operator=(const XC_RenderQueueGroup&) = delete;

  // Reports every object still registered; the objects are not deleted.
  virtual ~XC_RenderQueueGroup();
  // A second registration of the same object changes nothing.
  virtual BOOL AddRenderObj(XC_RenderingObject* pRenderObj);
  virtual BOOL RemoveRenderObj(XC_RenderingObject* pRenderObj);
  virtual DWORD GetRenderObjCount_Total();
  // The objects queued by the last BuildRenderQueue.
  virtual DWORD GetRenderObjCount_Render();
  // Every registered object in the order it joined; for XC_Painter::ForEachRenderObj alone.
  void ForEachRenderObj(const std::function<void(XC_RenderingObject*)>& Visit) const;
  // 1 when any object is to be drawn this frame.
  virtual BOOL BuildRenderQueue();
  virtual void Render();

private:
  // False once the frame's draw window is used up.
  static bool DrawInWindow(XC_RenderingObject* pRenderObj);

  // The objects by the order they joined in, and that order by object.
  std::map<uint64_t, XC_RenderingObject*> m_ROMap_Joined;
  std::unordered_map<XC_RenderingObject*, uint64_t> m_JoinOrder;
  uint64_t m_nNextJoin = 0;
  std::multimap<float, XC_RenderingObject*> m_ROMMap_NoAlpha;
  std::multimap<float, XC_RenderingObject*> m_ROMMap_Alpha;
};
