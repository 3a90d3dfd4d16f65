// One part of the world map: its scene and the places lying in it, all hanging under one node that
// stands at the origin of the world copy in which the part is shown.
#pragma once

#include <vector>

#include "Code/Map/XC_MapScene.h"
#include "Code/Map/XS_MapPlace.h"
#include "GameProgram/D3DCommon/XC_RenderNode.h"
#include "Platform/Win32/Windows.h"

struct XS_MapPart {
  XS_MapPart() = default;
  XS_MapPart(const XS_MapPart&) = delete;
  XS_MapPart& operator=(const XS_MapPart&) = delete;
  ~XS_MapPart() {
    for (XS_MapPlace* pPlace : PlaceList) delete pPlace;
  }

  LONG nIndex = 0;
  XC_RenderNode Node;
  // Owned.
  std::vector<XS_MapPlace*> PlaceList;
  XC_MapScene SceneObj;
};
