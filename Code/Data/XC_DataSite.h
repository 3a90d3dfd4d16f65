// A site of a town: a button of the city screen, its view and the Lua file run on entering it.
#pragma once

#include <cstdint>

#include "Code/Data/XC_DataBase.h"
#include "GameProgram/Common/EasyString.h"

class XC_DataSite : public XC_DataBase {
public:
  XC_DataSite();

  int32_t GetID() const override { return nID; }

  int32_t nID = 0;
  // A closed site's button is disabled and its label greyed.
  BOOL bOpen = 0;
  EasyString strName;
  EasyString strIcon;
  EasyString strExplain;
  float fPosX = 0.0f;
  float fPosY = 0.0f;
  float fPosZ = 0.0f;
  float fPitch = 0.0f;
  float fYaw = 0.0f;
  // Queued when the site is entered while no mission is current.
  EasyString strSiteScript;
};
