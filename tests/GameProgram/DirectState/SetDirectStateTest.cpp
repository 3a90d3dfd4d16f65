/*
 * Checks XC_SetDirectState blocks against a recording device. A block holds render, texture stage
 * and sampler states; Begin pushes it onto a chain headed by g_pActiveDirectStateObj and sends its
 * values. End pops it and sends back the value each of its keys has further down, ending at the
 * g_pDirectState shadow. Tests cover nesting, misuse of Begin and End, destruction of begun
 * blocks, apply order, and the script and file forms that fill a block, comparing the exact calls
 * the device logged.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DeviceFixture.h"
#include "GameProgram/DirectState/XC_SetDirectState.h"

namespace {

using Calls = std::vector<std::string>;

class SetDirectStateTest : public RecordingDeviceTest {
protected:
  void SetUp() override {
    RecordingDeviceTest::SetUp();
    // The shadow's values beneath every chain.
    g_pDirectState->SetDeviceRenderState(D3DRS_ALPHABLENDENABLE, 0);
    g_pDirectState->SetDeviceRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    g_pDirectState->SetDeviceTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    // Drops these setup calls so each test's call list starts empty.
    m_Device.TakeCalls();
  }
};

TEST_F(SetDirectStateTest, NestedBlocksRestoreTheOuterValueThenTheShadows) {
  XC_SetDirectState outer, inner;
  outer.SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  outer.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  inner.SetRenderState(D3DRS_ALPHABLENDENABLE, 7);
  inner.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);

  outer.Begin();
  inner.Begin();
  EXPECT_EQ(g_pActiveDirectStateObj, &inner);
  // Inner's 7 wins over outer's 1 for the key both set.
  EXPECT_EQ(DeviceRenderState(D3DRS_ALPHABLENDENABLE), 7u);
  EXPECT_EQ(DeviceRenderState(D3DRS_SRCBLEND), DWORD(D3DBLEND_SRCALPHA)) << "a key only the outer block sets stays";
  DWORD dwValue = 0;
  inner.GetRenderState(D3DRS_SRCBLEND, &dwValue);
  EXPECT_EQ(dwValue, DWORD(D3DBLEND_SRCALPHA)) << "look-ups go down the chain";

  m_Device.TakeCalls();
  inner.End();
  // Inner's End restores each of its keys from below: alpha blending to outer's 1, and colour op
  // to the shadow's modulate, logged as 4.
  EXPECT_EQ(m_Device.TakeCalls(), (Calls{"RS 27 1", "TSS 0 1 4"}));
  EXPECT_EQ(g_pActiveDirectStateObj, &outer);
  outer.End();
  // Outer's End restores the shadow: alpha blending 0 and source blend one, logged as 2.
  EXPECT_EQ(m_Device.TakeCalls(), (Calls{"RS 27 0", "RS 19 2"}));
  EXPECT_EQ(g_pActiveDirectStateObj, g_pDirectState);
  EXPECT_FALSE(outer.IsBegun());
}

TEST_F(SetDirectStateTest, ValueChangedWhileBegunReachesTheDeviceAtTheNextBegin) {
  XC_SetDirectState block;
  block.SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  block.Begin();
  block.SetRenderState(D3DRS_ALPHABLENDENABLE, 2);
  // The new value 2 is held but not sent while the block is begun.
  EXPECT_EQ(DeviceRenderState(D3DRS_ALPHABLENDENABLE), 1u);
  block.End();
  block.Begin();
  EXPECT_EQ(DeviceRenderState(D3DRS_ALPHABLENDENABLE), 2u);
  block.End();
}

TEST_F(SetDirectStateTest, EndingABlockNeverBegunLeavesTheChainWhole) {
  XC_SetDirectState outer, stray;
  outer.SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  stray.SetRenderState(D3DRS_ALPHABLENDENABLE, 9);
  outer.Begin();
  m_Device.TakeCalls();

  // A block never begun has no predecessor, so End fails, sends nothing and leaves outer on top.
  EXPECT_EQ(stray.End(), E_FAIL);
  EXPECT_TRUE(m_Device.TakeCalls().empty());
  EXPECT_EQ(g_pActiveDirectStateObj, &outer);
  EXPECT_TRUE(Reported("( g_pPredecessor ) failed"));

  outer.End();
  EXPECT_EQ(g_pActiveDirectStateObj, g_pDirectState);
  EXPECT_EQ(DeviceRenderState(D3DRS_ALPHABLENDENABLE), 0u);
}

TEST_F(SetDirectStateTest, ABlockIsNeverBegunTwiceAtOnce) {
  XC_SetDirectState outer, inner;
  outer.Begin();
  EXPECT_EQ(outer.Begin(), E_FAIL);
  inner.Begin();
  // Outer is no longer on top but is still in the chain, and Begin refuses it there too.
  EXPECT_EQ(outer.Begin(), E_FAIL) << "begun deeper in the chain";
  EXPECT_TRUE(Reported("( this != g_pActiveDirectStateObj ) failed"));
  inner.End();
  outer.End();
  EXPECT_EQ(g_pActiveDirectStateObj, g_pDirectState);
}

TEST_F(SetDirectStateTest, EndingOutOfOrderIsReportedAndTheChainSkipsTheEndedBlock) {
  XC_SetDirectState outer, inner;
  outer.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
  inner.SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  outer.Begin();
  inner.Begin();
  // Ending outer while inner is on top is reported; inner stays on top and outer drops out beneath
  // it.
  outer.End();
  EXPECT_TRUE(Reported("( this == g_pActiveDirectStateObj ) failed \r\n死定了 重大錯誤"));
  EXPECT_EQ(g_pActiveDirectStateObj, &inner);
  inner.End();
  EXPECT_EQ(g_pActiveDirectStateObj, g_pDirectState);
  // Both keys go back to the shadow, so outer's source blend zero is not left on the device.
  EXPECT_EQ(DeviceRenderState(D3DRS_ALPHABLENDENABLE), 0u);
  EXPECT_EQ(DeviceRenderState(D3DRS_SRCBLEND), DWORD(D3DBLEND_ONE));
}

TEST_F(SetDirectStateTest, DestroyingBegunBlocksNeverLeavesTheChainOnThem) {
  XC_SetDirectState outer;
  {
    XC_SetDirectState active;
    active.Begin();
  }
  // Leaving scope ends the begun block, so the chain returns to the shadow.
  EXPECT_EQ(g_pActiveDirectStateObj, g_pDirectState);

  outer.SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  XC_SetDirectState inner;
  outer.Begin();
  {
    XC_SetDirectState middle;
    middle.SetRenderState(D3DRS_ALPHABLENDENABLE, 5);
    middle.Begin();
    inner.Begin();
  }
  // Middle was destroyed while inner rested on it.
  DWORD dwValue = 0;
  inner.GetRenderState(D3DRS_ALPHABLENDENABLE, &dwValue);
  EXPECT_EQ(dwValue, 1u) << "the block begun on the destroyed one now rests on its predecessor";
  inner.End();
  outer.End();
}

TEST_F(SetDirectStateTest, SettingAKeyAgainKeepsItsPlaceInTheApplyOrder) {
  XC_SetDirectState block;
  block.SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  block.SetSamplerState(1, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  block.SetRenderState(D3DRS_ALPHABLENDENABLE, 3);
  // Setting alpha blending again changes its value but adds no entry.
  EXPECT_EQ(block.GetStateCount(), 2u);
  m_Device.TakeCalls();
  block.Begin();
  EXPECT_EQ(m_Device.TakeCalls(), (Calls{"RS 27 3", "SS 1 6 2"}));
  block.End();
  // End restores the same keys in the same order, with the shadow's values.
  EXPECT_EQ(m_Device.TakeCalls(), (Calls{"RS 27 0", "SS 1 6 0"}));
}

TEST_F(SetDirectStateTest, RemoveTakesOnlyThatKey) {
  XC_SetDirectState block;
  block.SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  block.SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADD);
  block.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
  EXPECT_EQ(block.RemoveRenderState(D3DRS_ALPHABLENDENABLE), S_OK);
  EXPECT_EQ(block.RemoveRenderState(D3DRS_ALPHABLENDENABLE), S_OK) << "an absent key is no failure";
  // Removing keys the block never held succeeds and changes nothing.
  EXPECT_EQ(block.RemoveTextureStageState(0, D3DTSS_COLOROP), S_OK);
  EXPECT_EQ(block.RemoveSamplerState(0, D3DSAMP_MINFILTER), S_OK);
  EXPECT_EQ(block.RemoveTexture(0), S_OK);
  m_Device.TakeCalls();
  block.Begin();
  // Only the two keys left are sent, in the order they were set: colour op add as 7 and source
  // blend zero as 1.
  EXPECT_EQ(m_Device.TakeCalls(), (Calls{"TSS 1 1 7", "RS 19 1"}));
  block.End();
  block.Clear();
  EXPECT_EQ(block.GetStateCount(), 0u);
}

TEST_F(SetDirectStateTest, AddReplacesKeysAndCopyTakesExactlyTheOthersSettings) {
  XC_SetDirectState source, target;
  source.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_ADD);
  source.SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  target.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
  target.SetRenderState(D3DRS_ALPHABLENDENABLE, 4);

  // Add overwrites alpha blending with source's 1 in its existing place and appends the colour op,
  // giving three keys.
  target.Add(&source);
  EXPECT_EQ(target.GetStateCount(), 3u);
  m_Device.TakeCalls();
  target.Begin();
  EXPECT_EQ(m_Device.TakeCalls(), (Calls{"RS 19 1", "RS 27 1", "TSS 0 1 7"}));
  target.End();

  // Copy drops the target's own source blend and takes source's keys alone.
  target.Copy(&source);
  m_Device.TakeCalls();
  target.Begin();
  EXPECT_EQ(m_Device.TakeCalls(), (Calls{"RS 27 1", "TSS 0 1 7"})) << "render states first, as the other block lists them";
  target.End();
  EXPECT_EQ(target.Add(nullptr), E_FAIL);
}

struct ScriptCase {
  const char* szScript;
  HRESULT hrExpected;
  const char* szReport;      // what the report must hold, or null for none
  Calls beginCalls;          // what a Begin then sends
};

class StateScriptTest : public SetDirectStateTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(StateScriptTest, OneLine) {
  const ScriptCase& scriptCase = GetParam();
  XC_SetDirectState block;
  EXPECT_EQ(block.ScriptSetDirectState(scriptCase.szScript), scriptCase.hrExpected);
  // A case with no report expected must leave the log completely empty.
  if (scriptCase.szReport) {
    EXPECT_TRUE(Reported(scriptCase.szReport)) << m_Log.Text();
  } else {
    EXPECT_EQ(m_Log.Text(), "");
  }
  m_Device.TakeCalls();
  block.Begin();
  EXPECT_EQ(m_Device.TakeCalls(), scriptCase.beginCalls);
  block.End();
}

// Per these cases, 0X1B with an upper-case X reads as 0, "abc" reads as 0, a lower-case command
// name is not found, and -1 as a sampler type fails its range check.
INSTANTIATE_TEST_SUITE_P(
    Lines, StateScriptTest,
    ::testing::Values(
        ScriptCase{"SetRenderState 27 1", S_OK, nullptr, {"RS 27 1"}},
        ScriptCase{"SetRenderState( 0x1B , 1 )", S_OK, nullptr, {"RS 27 1"}},
        ScriptCase{"SetRenderState 0X1B 1", S_OK, nullptr, {"RS 0 1"}},
        ScriptCase{"SetRenderState\t19,abc", S_OK, nullptr, {"RS 19 0"}},
        ScriptCase{"SetTextureStageState (1, 4, 0x2)", S_OK, nullptr, {"TSS 1 4 2"}},
        ScriptCase{"SetSamplerState 0 5 2", S_OK, nullptr, {"SS 0 5 2"}},
        ScriptCase{"RemoveRenderState 27", S_OK, nullptr, {}},
        ScriptCase{"", E_FAIL, "( szToken ) failed", {}},
        ScriptCase{"   ", E_FAIL, "( szToken ) failed", {}},
        ScriptCase{"setrenderstate 27 1", E_FAIL, "ScriptSetDirectState Can't Find Token", {}},
        ScriptCase{"SetRenderState 27", E_FAIL, "( pStrtok->HasToken() ) failed", {}},
        ScriptCase{"SetTexture", E_FAIL, "( pStrtok->HasToken() ) failed", {}},
        ScriptCase{"SetRenderState 250 1", E_FAIL, "( eType < XD_InitialRenderStateMax ) failed", {}},
        ScriptCase{"SetTextureStageState 2 1 4", E_FAIL, "( dwStage < XD_TextureStageMax ) failed", {}},
        ScriptCase{"SetTextureStageState 0 100 4", E_FAIL, "( eType < XD_InitialTextureStageStateMax ) failed", {}},
        ScriptCase{"SetSamplerState 0x7FFFFFFF 1 1", E_FAIL, "( dwSampler < XD_TextureStageMax ) failed", {}},
        ScriptCase{"SetSamplerState 1 -1 1", E_FAIL, "( eType < XD_InitialSamplerStateMax ) failed", {}}));

TEST_F(SetDirectStateTest, SectionFormsAndRemovesFollowTheirCommands) {
  XC_SetDirectState block;
  // The section forms take only the arguments, without the command name.
  EXPECT_EQ(block.ScriptSetRenderState("19 , 2"), S_OK);
  EXPECT_EQ(block.ScriptSetTextureStageState("0 1 7"), S_OK);
  EXPECT_EQ(block.ScriptSetSamplerState("1 6 2"), S_OK);
  EXPECT_EQ(block.ScriptSetDirectState("RemoveTextureStageState 0 1"), S_OK);
  EXPECT_EQ(block.ScriptSetDirectState("RemoveSamplerState (1, 6)"), S_OK);
  EXPECT_EQ(block.ScriptSetDirectState("RemoveTexture 0"), S_OK);
  // Only the render state is left after the three removes.
  EXPECT_EQ(block.GetStateCount(), 1u);
  EXPECT_EQ(block.ScriptRemoveRenderState("19"), S_OK);
  EXPECT_EQ(block.GetStateCount(), 0u);
}

TEST_F(SetDirectStateTest, StateFileLoadsItsSectionsAndReportsWhatItSkips) {
  const std::string strFile =
      "[SetRenderState]\r\n{\r\n\ta = 27 , 1\r\n\tb = 400 1\r\n\tc = 19\r\n\td = 20 (2)\r\n}\r\n"
      "[SetRenderstate]\r\n{\r\n\ta = 60 1\r\n}\r\n"
      "[SetTextureStageState]\r\n{\r\n\tx = (0, 1, 2)\r\n}\r\n"
      "[SetSamplerState]\r\n{\r\n\tx = 1 5 2\r\n\ty\r\n}\r\n";
  XC_SetDirectState block;
  // The load succeeds as a whole even though some lines fail: "c = 19" lacks a value and is
  // reported, and the section spelt with a lower-case s is skipped whole as unknown. Neither 400
  // nor the sampler line y reaches the block, so four values are sent.
  EXPECT_EQ(block.LoadMem(strFile.data(), static_cast<DWORD>(strFile.size())), S_OK);
  EXPECT_TRUE(Reported("Unknow SetStateType \"[SetRenderstate]\""));
  EXPECT_TRUE(Reported("( ScriptSetRenderState( pLeaf->GetStr() ) ) failed , hr = 80004005"));
  m_Device.TakeCalls();
  block.Begin();
  EXPECT_EQ(m_Device.TakeCalls(), (Calls{"RS 27 1", "RS 20 2", "TSS 0 1 2", "SS 1 5 2"}));
  block.End();

  EXPECT_EQ(block.LoadMem(nullptr, 4), E_FAIL);
  EXPECT_EQ(block.LoadMem(strFile.data(), 0), E_FAIL);
  EXPECT_EQ(block.Load(nullptr), E_FAIL);
  EXPECT_EQ(block.GetStateCount(), 4u) << "failed loads leave what the block holds";
}

TEST_F(SetDirectStateTest, GarbageNeverBreaksALoad) {
  const char* files[] = {"[SetRenderState]", "}}}}", "[SetTexture]\n{\n = \n a = 0\n}", "\x81[\x81}=\xff",
                         "[SetRenderState]\n{\n=\n==\n(((\n,,,\n}"};
  // Each garbage file loads with S_OK and yields no states.
  for (const char* szFile : files) {
    XC_SetDirectState block;
    EXPECT_EQ(block.LoadMem(szFile, static_cast<DWORD>(strlen(szFile))), S_OK) << szFile;
    EXPECT_EQ(block.GetStateCount(), 0u) << szFile;
  }
}

}  // namespace
