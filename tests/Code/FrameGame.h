// The game object without window or set-up, whose frame the test steps itself: the controller's
// queued scripts, the top module and the clocks get the elapsed time as the real frame hands it
// on.  The frame needs the cameras and a world light manager (it moves the fog with the zoom).
#pragma once

#include "Code/XC_Game.h"
#include "GameProgram/LightMan/XC_LightMan.h"
#include "tests/GameProgram/Painter/RenderGlobals.h"

class FrameGame : public XC_Game {
public:
  void Frame(float fElapsedTime) {
    m_fElapsedTime = fElapsedTime;
    FrameMove();
  }
};

class FrameGlobals : public RenderGlobals {
public:
  FrameGlobals() { g_pWorldLightMan = &m_WorldLight; }

  XC_LightMan m_WorldLight;
};
