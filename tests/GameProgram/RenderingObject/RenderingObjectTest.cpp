#include <gtest/gtest.h>

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/LightMan/XC_LightMan.h"
#include "GameProgram/Painter/XC_EnvironmentOfRender.h"
#include "GameProgram/RenderingObject/XC_RenderingObject.h"
#include "tests/GameProgram/DirectState/DeviceFixture.h"

namespace {

// Notes the device's lighting and the active light manager while it draws.
class ProbeObject : public XC_RenderingObject {
public:
  explicit ProbeObject(RecordingDevice* pDevice) : m_pDevice(pDevice) {}
  void Draw() override {
    dwLightingWhileDrawing = m_pDevice->m_RenderState[D3DRS_LIGHTING];
    pLightManWhileDrawing = g_pActiveLightMan;
  }

  DWORD dwLightingWhileDrawing = 0;
  XC_LightMan* pLightManWhileDrawing = nullptr;

private:
  RecordingDevice* m_pDevice;
};

using RenderingObjectTest = RecordingDeviceTest;

TEST_F(RenderingObjectTest, RenderPutsUpTheLightsAndTheStateBlockAroundDrawing) {
  XC_CameraMan CameraMan;
  // Holds the device from the drawing on; its destruction gives it back.
  XC_LightMan LightMan;
  XC_EnvironmentOfRender Environment;
  Environment.SetWorldCameraMan(&CameraMan);
  Environment.SetWorldLightMan(&LightMan);
  ProbeObject Object(&m_Device);
  Object.SetEnvironmentOfRender(&Environment);
  Object.GetSetDirectStateObj()->SetRenderState(D3DRS_LIGHTING, TRUE);
  // As the application starts the device.
  g_pDirectState->SetDeviceRenderState(D3DRS_LIGHTING, FALSE);

  Object.Render();

  EXPECT_EQ(Object.dwLightingWhileDrawing, TRUE);
  EXPECT_EQ(Object.pLightManWhileDrawing, &LightMan);
  EXPECT_EQ(DeviceRenderState(D3DRS_LIGHTING), FALSE) << "the block is ended after drawing";
}

TEST_F(RenderingObjectTest, AnObjectBlendsOnlyWhenItsOwnBlockSaysSo) {
  XC_SetDirectState Beneath;
  Beneath.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  Beneath.Begin();
  struct XS_Case {
    const char* szName;
    int nAlphaBlend;  // -1: the object's block does not set it
    BOOL bExpected;
  };
  for (const XS_Case& Case : {XS_Case{"not set, though a block beneath sets it", -1, FALSE},
                              XS_Case{"set off", 0, FALSE}, XS_Case{"set on", 1, TRUE}}) {
    SCOPED_TRACE(Case.szName);
    ProbeObject Object(&m_Device);
    if (Case.nAlphaBlend >= 0)
      Object.GetSetDirectStateObj()->SetRenderState(D3DRS_ALPHABLENDENABLE, static_cast<DWORD>(Case.nAlphaBlend));
    EXPECT_EQ(Object.IsAlphaBlend(), Case.bExpected);
  }
  Beneath.End();
}

}  // namespace
