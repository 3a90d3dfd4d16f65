// The animation device test with a world camera in the environment and animation pairs: view A
// red, view B blue, each page carrying a message.
#pragma once

#include <string>

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/LightMan/XC_LightMan.h"
#include "GameProgram/Resource/XC_AnimationObject.h"
#include "tests/GameProgram/RenderingObject/RenderAnimationSupport.h"

class PerformerDeviceTest : public AnimationDeviceTest {
protected:
  void SetUp() override {
    AnimationDeviceTest::SetUp();
    m_Environment.SetWorldCameraMan(&m_Camera);
    m_Environment.SetScreenCameraMan(&m_Camera);
    m_Environment.SetWorldLightMan(&m_Light);
    m_Environment.SetScreenLightMan(&m_Light);
    m_Camera.SetPerspectiveProjection(D3DX_PI / 2.0f, 4.0f, 3.0f, 0.1f, 1000.0f);
    LookWithYaw(0.0f);
  }
  // The camera's look-at point at the origin, seen from 10 units away along the yaw.
  void LookWithYaw(float fYaw) {
    m_Camera.SetCamera(0.0f, 0.0f, 0.0f, 10.0f, fYaw, 0.0f);
    m_Camera.UpdateFrustum();
  }
  // A pair NAME"A.ant" (red) and NAME"B.ant" (blue) of nPages pages of 100 ms, page i's message
  // nFirstMessage + i.
  void WritePair(const std::string& strName, int nPages, int nFirstMessage = 1) {
    std::string strA, strB;
    for (int i = 0; i < nPages; ++i) {
      strA += Page(100, nFirstMessage + i, 1) + Pic("red.bmp");
      strB += Page(100, nFirstMessage + i, 1) + Pic("blue.bmp");
    }
    WriteAnimation((strName + "A.ant").c_str(), nPages, strA);
    WriteAnimation((strName + "B.ant").c_str(), nPages, strB);
  }
  // Whether the object shows the animation file of that name now.
  bool Shows(XC_RenderAnimation* pObject, const char* szFileName) {
    XC_AnimationObject* pShown = nullptr;
    if (FAILED(pObject->GetAnimationObject(&pShown))) return false;
    XC_AnimationObject* pFile = m_Animations.GetAnimationObject(szFileName);
    const bool bSame = pShown == pFile;
    pShown->Release();
    pFile->Release();
    return bSame;
  }

  XC_CameraMan m_Camera;
  XC_LightMan m_Light;
};
