// What a rendering object registers with while it is shown.
#pragma once

#include "Platform/Win32/Windows.h"

class XC_RenderingObject;

class XI_Painter {
public:
  virtual ~XI_Painter() = default;
  // 1 on success, 0 on failure.
  virtual BOOL AddRenderObj(XC_RenderingObject* pRenderObj) = 0;
  virtual BOOL RemoveRenderObj(XC_RenderingObject* pRenderObj) = 0;
};
