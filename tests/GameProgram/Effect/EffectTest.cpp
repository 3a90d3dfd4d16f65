/*
 * Tests XC_EffectManager and XC_Effect against a recording device that logs calls as strings such
 * as "RS", "TSS" and "XF" entries. Effect files are written to a temporary folder and loaded
 * through a directory wrapper. The manager keeps one shared resource per name regardless of case
 * and frees it when the last reference goes. Each test runs Begin/End and checks the recorded
 * calls, the texture matrices or the device states, and file errors fail the whole effect with
 * reports. SetUp drains the call log last, so every test sees only its own calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../DirectState/DeviceFixture.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_TimerManager.h"
#include "GameProgram/Effect/XC_EffectManager.h"

namespace {

using Calls = std::vector<std::string>;

class EffectTest : public RecordingDeviceTest {
protected:
  void SetUp() override {
    RecordingDeviceTest::SetUp();
    // Set through the shadow so that End has known values to restore; for example, stage 1 returns
    // to the 1 set here.
    g_pDirectState->SetDeviceTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    g_pDirectState->SetDeviceTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    g_pDirectState->SetDeviceTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    m_pWrapper.reset(Com_CreateDirectoryWrapper(m_Folder.Path().c_str()));
    m_Manager.Init(m_pWrapper.get());
    m_Camera.SetCurrentYaw(0.0f);
    m_Camera.SetTransformToDevice();
    g_pVar->g_fElapsedTime = 1.0f / 60.0f;
    // Drops the calls that SetUp itself recorded.
    m_Device.TakeCalls();
  }
  void TearDown() override {
    // The manager is shut down while the device fixture is still alive.
    m_Manager.Fini();
    RecordingDeviceTest::TearDown();
  }

  // The returned effect carries a reference the caller must Release.
  XC_Effect* Effect(const std::string& strName, const std::string& strText) {
    TestSupport::WriteFile(m_Folder / strName, strText);
    return m_Manager.GetEffect(strName.c_str());
  }
  // The texture transform of a stage sits at D3DTS_TEXTURE0 plus the stage number.
  D3DMATRIX TextureMatrix(DWORD dwStage) { return m_Device.m_Transform[D3DTS_TEXTURE0 + dwStage]; }

  TestSupport::TempFolder m_Folder;
  std::unique_ptr<IFileWrapper> m_pWrapper;
  XC_EffectManager m_Manager;
  XC_CameraMan m_Camera;
};

// The loader takes the Type spelled CheageUV; "ChangeUV" is reported as unknown in the bad-file
// cases.
const char kScrollU[] = "[TextureSpecialEffect]\r\n{\r\n\tType = CheageUV\r\n\tdwStage = 1\r\n\tfDeltaU = 0.5\r\n}\r\n";

TEST_F(EffectTest, ManagerLoadsEachFileOnceAndSharesIt) {
  XC_Effect* pEffect = Effect("scroll.txt", kScrollU);
  ASSERT_NE(pEffect, nullptr);
  // An upper-case name finds the same resource and adds a second reference.
  XC_Effect* pAgain = m_Manager.GetEffect("SCROLL.TXT");
  EXPECT_EQ(pAgain, pEffect);
  EXPECT_EQ(pEffect->GetRef(), 2u);
  pAgain->Release();
  pEffect->Release();
  // Both references are gone, so the manager has freed the effect.
  EXPECT_EQ(m_Manager.GetResourceCount(), 0u);

  EXPECT_EQ(m_Manager.GetEffect("missing.txt"), nullptr);
  EXPECT_TRUE(Reported("m_pFileWrapper->GetFileMemory( szResourceName , &pBuffer , &dwSize )"));
  XC_EffectManager bare;
  // Without a wrapper Init fails, and a later GetEffect reports the missing wrapper and returns
  // null.
  EXPECT_EQ(bare.Init(nullptr), E_FAIL);
  EXPECT_EQ(bare.GetEffect("scroll.txt"), nullptr);
  EXPECT_TRUE(Reported("( m_pFileWrapper ) failed"));
}

TEST_F(EffectTest, PlainStateFileBehavesAsAStateBlock) {
  XC_Effect* pEffect = Effect("plain.txt", "[SetRenderState]\r\n{\r\n\ta = 27 1\r\n}\r\n");
  ASSERT_NE(pEffect, nullptr);
  pEffect->Begin();
  pEffect->End();
  // Begin sends the file's value, and End sends back the value the shadow held before.
  EXPECT_EQ(m_Device.TakeCalls(), (Calls{"RS 27 1", "RS 27 0"}));
  pEffect->Release();
}

TEST_F(EffectTest, ScrollingUVGrowsWithTimeWithoutWrapping) {
  XC_Effect* pEffect = Effect("scroll.txt", kScrollU);
  ASSERT_NE(pEffect, nullptr);
  // Three seconds at 0.5 per second give a U offset of 1.5; the offset keeps growing rather than
  // wrapping at 1.
  for (int i = 0; i < 3; ++i) g_pTimerManager->Update(1.0f);
  pEffect->Begin();
  EXPECT_EQ(m_Device.TakeCalls(), (Calls{"TSS 1 24 2", "XF 17"}));
  const D3DMATRIX matrix = TextureMatrix(1);
  EXPECT_FLOAT_EQ(matrix._31, 1.5f);
  EXPECT_FLOAT_EQ(matrix._32, 0.0f);
  EXPECT_FLOAT_EQ(matrix._11, 1.0f);
  pEffect->End();
  // End resets the flags and sends an identity transform for the stage.
  EXPECT_EQ(m_Device.TakeCalls(), (Calls{"TSS 1 24 0", "XF 17"}));
  EXPECT_FLOAT_EQ(TextureMatrix(1)._31, 0.0f) << "the stage's transform is the identity again";
  pEffect->Release();
}

TEST_F(EffectTest, SpinAndCircleFollowTheirSpeeds) {
  XC_Effect* pSpin = Effect("spin.txt",
                            "[TextureSpecialEffect]\r\n{\r\n\tType = CheageUV\r\n\tfRotateTexture_Angle = 90\r\n}\r\n");
  XC_Effect* pCircle = Effect("circle.txt",
                              "[TextureSpecialEffect]\r\n{\r\n\tType = CheageUV\r\n\tfRotateUV_Angle = 90\r\n"
                              "\tfRotateUV_Radius = 0.1\r\n\tfRotateUV_RateV = 2\r\n}\r\n");
  ASSERT_TRUE(pSpin && pCircle);
  // One second, so each 90-degree rate has turned a quarter.
  g_pTimerManager->Update(1.0f);

  pSpin->Begin();
  D3DMATRIX matrix = TextureMatrix(0);
  // A quarter turn about (0.5, 0.5), not shifted back by the centre.
  EXPECT_NEAR(matrix._11, 0.0f, 1e-5f);
  EXPECT_NEAR(matrix._12, 1.0f, 1e-5f);
  EXPECT_NEAR(matrix._21, -1.0f, 1e-5f);
  EXPECT_NEAR(matrix._31, 0.5f, 1e-5f);
  EXPECT_NEAR(matrix._32, -0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(matrix._41, 0.0f);
  pSpin->End();

  pCircle->Begin();
  matrix = TextureMatrix(0);
  // After a quarter turn, U is 0 and V is -0.2: the 0.1 radius scaled by fRotateUV_RateV 2.
  EXPECT_NEAR(matrix._31, 0.0f, 1e-5f);
  EXPECT_NEAR(matrix._32, -0.2f, 1e-5f);
  pCircle->End();
  pSpin->Release();
  pCircle->Release();
}

TEST_F(EffectTest, StillUVIsReportedEveryFrameAndKeepsTheIdentity) {
  XC_Effect* pEffect = Effect("still.txt", "[TextureSpecialEffect]\r\n{\r\n\tType = CheageUV\r\n}\r\n");
  ASSERT_NE(pEffect, nullptr);
  g_pTimerManager->Update(0.5f);
  // An item whose four movements are all zero is reported on the timer update.
  EXPECT_TRUE(Reported("!(m_fdeltaU == 0.0f && m_fdeltaV == 0.0f && m_fRotateUV_Angle == 0.0f && "
                       "m_fRotateTexture_Angle == 0.0f )"));
  pEffect->Begin();
  // With nothing to move, the texture transform stays the identity.
  EXPECT_TRUE(D3DXMatrixIsIdentity(reinterpret_cast<D3DXMATRIX*>(&m_Device.m_Transform[D3DTS_TEXTURE0])));
  pEffect->End();
  pEffect->Release();
}

TEST_F(EffectTest, GeneratedCoordinatesSetAndRestoreTheirStage) {
  XC_Effect* pEffect = Effect("generated.txt",
                              "[TextureSpecialEffect]\r\n{\r\n\tType = CubicEnvironmentMap\r\n}\r\n"
                              "[TextureSpecialEffect]\r\n{\r\n\tType = ProjectiveTexturing\r\n\tdwStage = 1\r\n}\r\n");
  ASSERT_NE(pEffect, nullptr);
  pEffect->Begin();
  // Each item sets its own stage: the first has no dwStage and lands on stage 0, and the second
  // names stage 1.
  EXPECT_EQ(m_Device.TakeCalls(), (Calls{"TSS 0 11 196608", "TSS 0 24 3", "TSS 1 11 131072", "TSS 1 24 259"}));
  pEffect->End();
  // Each stage gets back its shadowed values, such as stage 1's coordinate index of 1 from SetUp.
  EXPECT_EQ(m_Device.TakeCalls(), (Calls{"TSS 0 11 0", "TSS 0 24 0", "TSS 1 11 1", "TSS 1 24 0"}));
  pEffect->Release();
}

TEST_F(EffectTest, SkyScrollsWithTheCameraAndItsOwnTurn) {
  XC_Effect* pSky = Effect("sky.txt", "[Sky]\r\n{\r\n\tfRotateFollowCamera = 1\r\n}\r\n");
  ASSERT_NE(pSky, nullptr);
  const float yaws[] = {0.0f, 1.5707964f, 3.1415927f, 6.2831855f};
  // The U shift is the yaw divided by pi: a quarter turn gives 0.5 and a full turn gives 2, with
  // no wrap.
  const float shifts[] = {0.0f, 0.5f, 1.0f, 2.0f};
  for (int i = 0; i < 4; ++i) {
    m_Camera.SetCurrentYaw(yaws[i]);
    pSky->Begin();
    EXPECT_NEAR(TextureMatrix(0)._31, shifts[i], 1e-5f) << "yaw " << yaws[i];
    pSky->End();
  }
  pSky->Release();

  XC_Effect* pTurning = Effect("turning.txt", "[Sky]\r\n{\r\n\tfRotateAngleOneself = 180\r\n}\r\n");
  ASSERT_NE(pTurning, nullptr);
  m_Camera.SetCurrentYaw(0.0f);
  g_pVar->g_fElapsedTime = 0.5f;
  pTurning->Begin();
  EXPECT_EQ(DeviceStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS), DWORD(D3DTTFF_COUNT2));
  EXPECT_FLOAT_EQ(TextureMatrix(0)._31, 0.0f) << "a loaded sky without fRotateFollowCamera does not scroll";
  pTurning->End();
  pTurning->Release();
}

TEST_F(EffectTest, VisibleAngleFadesByTheCameraDirection) {
  XC_Effect* pHidden = Effect("hidden.txt", "[VisibleAngle]\r\n{\r\n\tfDirect = 0\r\n}\r\n");
  ASSERT_NE(pHidden, nullptr);
  pHidden->Begin();
  // Only the alpha byte is set, at 0.7 of 255 truncated to 178, and the RGB bytes are 0.
  EXPECT_EQ(DeviceRenderState(D3DRS_TEXTUREFACTOR), 178u << 24) << "alpha 1.0 times 0.7";
  EXPECT_EQ(DeviceStageState(0, D3DTSS_ALPHAARG2), DWORD(D3DTA_TFACTOR));
  EXPECT_EQ(DeviceRenderState(D3DRS_ALPHABLENDENABLE), 1u);
  EXPECT_EQ(DeviceRenderState(D3DRS_SRCBLEND), DWORD(D3DBLEND_SRCALPHA));
  EXPECT_EQ(DeviceRenderState(D3DRS_DESTBLEND), DWORD(D3DBLEND_INVSRCALPHA));
  pHidden->End();
  EXPECT_EQ(DeviceStageState(0, D3DTSS_ALPHAARG2), DWORD(D3DTA_DIFFUSE));
  EXPECT_EQ(DeviceRenderState(D3DRS_ALPHABLENDENABLE), 0u);
  // The factor is left at 0.7, so the next Begin fades from there to 0.49, which is 124 after
  // truncation.
  EXPECT_EQ(DeviceRenderState(D3DRS_TEXTUREFACTOR), 178u << 24) << "the texture factor is not restored";
  pHidden->Begin();
  EXPECT_EQ(DeviceRenderState(D3DRS_TEXTUREFACTOR), 124u << 24) << "0.49 after two sixtieths";
  pHidden->End();
  pHidden->Release();

  XC_Effect* pFacing = Effect("facing.txt", "[VisibleAngle]\r\n{\r\n\tfDirect = 350\r\n\tfAngle = 40\r\n}\r\n");
  ASSERT_NE(pFacing, nullptr);
  m_Camera.SetCurrentYaw(0.1f);  // 15.7 degrees from 350 the short way: within 20
  // A whole second per Begin from here on.
  g_pVar->g_fElapsedTime = 1.0f;
  pFacing->Begin();
  EXPECT_EQ(DeviceRenderState(D3DRS_TEXTUREFACTOR), 255u << 24);
  pFacing->End();
  m_Camera.SetCurrentYaw(0.4f);
  pFacing->Begin();
  // Yaw 0.4 is about 22.9 degrees, or 32.9 from 350 the short way, which is past the 20 on each
  // side, so the fade reaches 0 in the one second.
  EXPECT_EQ(DeviceRenderState(D3DRS_TEXTUREFACTOR), 0u) << "out of range for a whole second";
  pFacing->End();
  pFacing->Release();
}

TEST_F(EffectTest, EffectItemsApplyInFileOrderWithTheStateItems) {
  XC_Effect* pEffect = Effect("mixed.txt",
                              "[SetRenderState]\r\n{\r\n\ta = 27 1\r\n}\r\n"
                              "[TextureSpecialEffect]\r\n{\r\n\tType = CubicEnvironmentMap\r\n}\r\n"
                              "[SetTextureStageState]\r\n{\r\n\ta = 0 1 7\r\n}\r\n");
  ASSERT_NE(pEffect, nullptr);
  pEffect->Begin();
  // Effect items and plain state items are applied in the order they appear in the file.
  EXPECT_EQ(m_Device.TakeCalls(), (Calls{"RS 27 1", "TSS 0 11 196608", "TSS 0 24 3", "TSS 0 1 7"}));
  pEffect->End();
  pEffect->Release();
}

// A bad file's text and the report its loading must log.
struct BadEffect {
  const char* szText;
  const char* szReport;
};

class BadEffectTest : public EffectTest, public ::testing::WithParamInterface<BadEffect> {};

// Any bad item makes GetEffect return null, logs the load error, and leaves no resource in the
// manager.
TEST_P(BadEffectTest, FailsTheWholeEffect) {
  EXPECT_EQ(Effect("bad.txt", GetParam().szText), nullptr);
  EXPECT_TRUE(Reported(GetParam().szReport)) << m_Log.Text();
  EXPECT_TRUE(Reported("LoadResource Error , bad.txt"));
  EXPECT_EQ(m_Manager.GetResourceCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadEffectTest,
    ::testing::Values(
        BadEffect{"[SetRenderState]\r\n{\r\n\ta = 27 1\r\n}\r\n[Skye]\r\n{\r\n}\r\n", "Unknow EffectType \"[Skye]\""},
        BadEffect{"[TextureSpecialEffect]\r\n{\r\n\tdwStage = 0\r\n}\r\n", "( lpctstrType ) failed"},
        BadEffect{"[TextureSpecialEffect]\r\n{\r\n\tType = ChangeUV\r\n}\r\n",
                  "Unknow TextureSpecialEffect Type \"ChangeUV\""},
        BadEffect{"[TextureSpecialEffect]\r\n{\r\n\tType = CheageUV\r\n\tdwStage = 2\r\n\tfDeltaU = 1\r\n}\r\n",
                  "( *pdwStage < XD_TextureStageMax ) failed"},
        BadEffect{"[TextureSpecialEffect]\r\n{\r\n\tType = ProjectiveTexturing\r\n\tdwStage = -1\r\n}\r\n",
                  "( *pdwStage < XD_TextureStageMax ) failed"},
        BadEffect{"", "( dwSize > 0 ) failed"},
        BadEffect{"\x81[\xff\r\n", "Effect Load Error"}));

}  // namespace
