// One device light as a light section describes it: type, colours, place, aim in degrees and
// attenuation, and the Direct3D light record built from them.
#pragma once

#include "Platform/Direct3D9/D3D9Types.h"
#include "Platform/Win32/Windows.h"

class XC_LightBulb {
public:
  // A disabled white directional light along +z.
  XC_LightBulb();
  XC_LightBulb(const XC_LightBulb&) = default;
  XC_LightBulb& operator=(const XC_LightBulb&) = default;
  virtual ~XC_LightBulb() = default;

  // Builds the device record from the fields; an unknown type is reported and keeps the old one.
  virtual void UpdateD3DLight();

  D3DLIGHT9 m_D3DLight;
  DWORD bEnable;
  DWORD dwLightType;  // 0 point, 1 spot, 2 directional
  float fDiffuseRed;
  float fDiffuseGreen;
  float fDiffuseBlue;
  float fSpecularRed;
  float fSpecularGreen;
  float fSpecularBlue;
  float fAmbientRed;
  float fAmbientGreen;
  float fAmbientBlue;
  float fPositionX;
  float fPositionY;
  float fPositionZ;
  float fLightYaw;    // degrees
  float fLightPitch;  // degrees
  float fRange;
  float fFalloff;
  float fAttenuation0;
  float fAttenuation1;
  float fAttenuation2;
  float fTheta;  // degrees
  float fPhi;    // degrees
};
