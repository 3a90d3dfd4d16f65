// One open place of the world map: its shape in the world and its point on the small map.
#pragma once

#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"
#include "Platform/Win32/Windows.h"

struct XS_MapPlace {
  XS_MapPlace() = default;
  XS_MapPlace(const XS_MapPlace&) = delete;
  XS_MapPlace& operator=(const XS_MapPlace&) = delete;
  ~XS_MapPlace() { delete m_pRA_PointOnSmallMap; }

  // The place's row in the map record's place table.
  LONG nIndex = -1;
  // The place's shape (scene elements), a child of its part's node.
  XC_RenderObjManager ObjManager;
  XC_RenderAnimation* m_pRA_PointOnSmallMap = nullptr;
};
