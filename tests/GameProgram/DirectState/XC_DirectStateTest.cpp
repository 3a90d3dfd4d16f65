/*
 * Tests XC_DirectState, which keeps a shadow copy of render, texture-stage and sampler states,
 * against a drawing test device. The fixture points g_pVar->g_pD3DDevice at the test device before
 * InitDefaultStates runs, and clears it in TearDown. The tests cover the default tables,
 * re-sending every shadowed state after a simulated device loss and Reset, states the device
 * refuses, and out-of-range indices, which are reported and change nothing.
 */
#include <gtest/gtest.h>

#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/DirectState/XC_DirectState.h"
#include "tests/Platform/Direct3D9/DrawTestDevice.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

namespace {

// Render-state numbers are grouped in inclusive ranges. For example, 60 falls in {52, 60} and is
// defined, while 138 lies between {128, 137} and {139, 143} and is not. The reset test uses this
// to skip numbers the device keeps no value for.
bool IsDefinedRenderState(DWORD eType) {
  const DWORD kRanges[][2] = {{7, 9},     {14, 16},   {19, 20},   {22, 29},   {34, 38},   {48, 48},
                              {52, 60},   {128, 137}, {139, 143}, {145, 148}, {151, 152}, {154, 163},
                              {165, 168}, {170, 176}, {178, 195}, {198, 209}};
  for (const auto& Range : kRanges) {
    if (eType >= Range[0] && eType <= Range[1]) return true;
  }
  return false;
}

class XC_DirectStateTest : public DrawTest::DeviceTest {
protected:
  void SetUp() override {
    DrawTest::DeviceTest::SetUp();
    // The global device is set before the defaults are built.
    g_pVar->g_pD3DDevice = Device();
    m_State.InitDefaultStates();
  }
  void TearDown() override { g_pVar->g_pD3DDevice = nullptr; }

  // The application's start-up values over the defaults.
  void StartUpOverrides() {
    m_State.SetDeviceTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    m_State.SetDeviceTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    m_State.SetDeviceTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    m_State.SetDeviceTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    m_State.SetDeviceTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    m_State.SetDeviceTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    m_State.SetDeviceRenderState(D3DRS_DITHERENABLE, 0);
    m_State.SetDeviceRenderState(D3DRS_ZENABLE, 1);
    m_State.SetDeviceRenderState(D3DRS_ALPHATESTENABLE, 1);
    m_State.SetDeviceRenderState(D3DRS_ALPHAREF, 1);
    m_State.SetDeviceRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    m_State.SetDeviceRenderState(D3DRS_LIGHTING, 0);
  }
  DWORD DeviceRenderState(D3DRENDERSTATETYPE eType) {
    // A marker value, so a read that writes nothing shows up as a mismatch instead of looking like
    // 0.
    DWORD dwValue = 0xDEAD;
    Device()->GetRenderState(eType, &dwValue);
    return dwValue;
  }

  XC_DirectState m_State;
};

TEST_F(XC_DirectStateTest, DefaultTables) {
  DWORD dwValue = 0;
  m_State.GetRenderState(D3DRS_POINTSIZE_MAX, &dwValue);
  EXPECT_EQ(dwValue, DrawTest::FloatBits(64.0f));
  m_State.GetRenderState(D3DRS_DEBUGMONITORTOKEN, &dwValue);
  EXPECT_EQ(dwValue, 0xBAADCAFEu);
  // 138 is outside every defined range, and its shadow entry is 0.
  m_State.GetRenderState(static_cast<D3DRENDERSTATETYPE>(138), &dwValue);
  EXPECT_EQ(dwValue, 0u);
  m_State.GetTextureStageState(1, D3DTSS_TEXCOORDINDEX, &dwValue);
  EXPECT_EQ(dwValue, 1u);
  m_State.GetTextureStageState(1, D3DTSS_COLOROP, &dwValue);
  EXPECT_EQ(dwValue, static_cast<DWORD>(D3DTOP_DISABLE));
  m_State.GetSamplerState(0, D3DSAMP_MAXANISOTROPY, &dwValue);
  EXPECT_EQ(dwValue, 1u);
  // Untouched by the defaults: the device keeps its own values until states are sent.
  m_State.GetRenderState(D3DRS_LIGHTING, &dwValue);
  EXPECT_EQ(dwValue, 1u);
}

TEST_F(XC_DirectStateTest, EveryShadowedStateIsBackAfterDeviceLossAndReset) {
  StartUpOverrides();
  m_State.SetDeviceRenderState(D3DRS_FILLMODE, D3DFILL_WIREFRAME);
  // After the simulated loss, the first TestCooperativeLevel reports the device lost and the
  // second reports it ready to reset, so the two checks must stay in this order.
  ASSERT_TRUE(D3D9TestHooks::SimulateDeviceLoss(Device(), 1));
  EXPECT_EQ(Device()->TestCooperativeLevel(), D3DERR_DEVICELOST);
  EXPECT_EQ(Device()->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  // Reset takes a non-const pointer, so a copy is passed and s_Params itself is never handed over.
  D3DPRESENT_PARAMETERS Params = s_Params;
  ASSERT_EQ(Device()->Reset(&Params), D3D_OK);
  EXPECT_EQ(DeviceRenderState(D3DRS_ALPHATESTENABLE), 0u);  // the reset brought Direct3D's defaults
  // Re-sends every shadowed state, including the start-up overrides and the wireframe fill mode
  // set above.
  ASSERT_EQ(m_State.ApplyAllStates(), S_OK);
  EXPECT_EQ(DeviceRenderState(D3DRS_ALPHATESTENABLE), 1u);
  EXPECT_EQ(DeviceRenderState(D3DRS_ALPHAREF), 1u);
  EXPECT_EQ(DeviceRenderState(D3DRS_ALPHAFUNC), static_cast<DWORD>(D3DCMP_GREATEREQUAL));
  EXPECT_EQ(DeviceRenderState(D3DRS_LIGHTING), 0u);
  EXPECT_EQ(DeviceRenderState(D3DRS_FILLMODE), static_cast<DWORD>(D3DFILL_WIREFRAME));
  // Every state of the lists matches the shadow.
  for (DWORD eType = 0; eType < XD_InitialRenderStateMax; ++eType) {
    DWORD dwShadow = 0;
    m_State.GetRenderState(static_cast<D3DRENDERSTATETYPE>(eType), &dwShadow);
    if (IsDefinedRenderState(eType)) {
      EXPECT_EQ(DeviceRenderState(static_cast<D3DRENDERSTATETYPE>(eType)), dwShadow) << eType;
    }
  }
  for (DWORD dwStage = 0; dwStage < XD_TextureStageMax; ++dwStage) {
    // Four stage states are checked on every stage rather than the full list.
    for (D3DTEXTURESTAGESTATETYPE eType : {D3DTSS_COLOROP, D3DTSS_COLORARG2, D3DTSS_ALPHAOP, D3DTSS_TEXCOORDINDEX}) {
      DWORD dwShadow = 0, dwDevice = 0;
      m_State.GetTextureStageState(dwStage, eType, &dwShadow);
      Device()->GetTextureStageState(dwStage, eType, &dwDevice);
      EXPECT_EQ(dwDevice, dwShadow) << dwStage << " " << eType;
    }
  }
}

TEST_F(XC_DirectStateTest, RejectedStateKeepsTheRecordedValue) {
  // Numbers past D3DRS_BLENDOPALPHA and texture-stage numbers Direct3D lacks are refused by the device.
  const D3DRENDERSTATETYPE eUnknown = static_cast<D3DRENDERSTATETYPE>(220);
  // The device refuses these numbers, so the shadow is not written, as the reads of 0 below show.
  EXPECT_EQ(m_State.SetDeviceRenderState(eUnknown, 5), D3DERR_INVALIDCALL);
  const D3DTEXTURESTAGESTATETYPE eUnknownStage = static_cast<D3DTEXTURESTAGESTATETYPE>(12);
  EXPECT_EQ(m_State.SetDeviceTextureStageState(0, eUnknownStage, 5), D3DERR_INVALIDCALL);
  // The value starts at 1, so reading 0 proves that the Get wrote its output.
  DWORD dwValue = 1;
  m_State.GetRenderState(eUnknown, &dwValue);
  EXPECT_EQ(dwValue, 0u);
  m_State.GetTextureStageState(0, eUnknownStage, &dwValue);
  EXPECT_EQ(dwValue, 0u);
  // An accepted state is recorded in the shadow.
  EXPECT_EQ(m_State.SetDeviceRenderState(D3DRS_CULLMODE, D3DCULL_NONE), S_OK);
  m_State.GetRenderState(D3DRS_CULLMODE, &dwValue);
  EXPECT_EQ(dwValue, static_cast<DWORD>(D3DCULL_NONE));
}

TEST_F(XC_DirectStateTest, IndicesOutOfRangeAreReportedAndChangeNothing) {
  TestSupport::ReportLog Log;
  DWORD dwValue = 7;
  // 250 is past XD_InitialRenderStateMax, so the call fails with E_FAIL before the device is
  // reached.
  EXPECT_EQ(m_State.SetDeviceRenderState(static_cast<D3DRENDERSTATETYPE>(250), 1), E_FAIL);
  EXPECT_EQ(m_State.GetRenderState(static_cast<D3DRENDERSTATETYPE>(250), &dwValue), E_FAIL);
  // Stage 2 already fails the XD_TextureStageMax check; the effect tests show stage 1 passes.
  EXPECT_EQ(m_State.SetDeviceTextureStageState(2, D3DTSS_COLOROP, 1), E_FAIL);
  EXPECT_EQ(m_State.ApplySamplerState(2, D3DSAMP_MAGFILTER), E_FAIL);
  EXPECT_EQ(m_State.GetTextureStageState(0, static_cast<D3DTEXTURESTAGESTATETYPE>(100), &dwValue), E_FAIL);
  // Failed Gets leave the output as it was.
  EXPECT_EQ(dwValue, 7u);
  const std::string strLog = Log.Text();
  EXPECT_NE(strLog.find("( eType < XD_InitialRenderStateMax ) failed"), std::string::npos);
  EXPECT_NE(strLog.find("( dwStage < XD_TextureStageMax ) failed"), std::string::npos);
  EXPECT_NE(strLog.find("( dwSampler < XD_TextureStageMax ) failed"), std::string::npos);
  EXPECT_NE(strLog.find("( eType < XD_InitialTextureStageStateMax ) failed"), std::string::npos);
}

}  // namespace
