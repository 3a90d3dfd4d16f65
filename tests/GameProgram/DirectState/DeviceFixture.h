// Puts a recording device behind g_pVar for one test and sends reports to a log of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/DirectState/XC_DirectState.h"
#include "GameProgram/DirectState/XC_SetDirectState.h"
#include "RecordingDevice.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

// Swaps g_pVar's device for m_Device during each test and resets the direct-state shadow, so every
// test starts from the same state values.
class RecordingDeviceTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pOldDevice = g_pVar->g_pD3DDevice;
    g_pVar->g_pD3DDevice = &m_Device;
    // Runs after the swap, so anything it sends reaches the recording device.
    g_pDirectState->InitDefaultStates();
  }
  void TearDown() override {
    // Every Begin must be matched by an End; otherwise the chain is left on a block that outlives
    // the test.
    EXPECT_EQ(g_pActiveDirectStateObj, g_pDirectState) << "a test left a block begun";
    g_pVar->g_pD3DDevice = m_pOldDevice;
  }

  bool Reported(const std::string& strText) const { return m_Log.Text().find(strText) != std::string::npos; }
  // A key the device never received reads as 0, since the device's maps add it on lookup.
  DWORD DeviceRenderState(DWORD dwType) { return m_Device.m_RenderState[dwType]; }
  DWORD DeviceStageState(DWORD dwStage, DWORD dwType) { return m_Device.m_TextureStageState[{dwStage, dwType}]; }

  RecordingDevice m_Device;
  TestSupport::ReportLog m_Log;

private:
  IDirect3DDevice9* m_pOldDevice = nullptr;
};
