// The works that drive a camera, a light set's brightness and a sound, stepped frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/LightMan/XC_LightMan.h"
#include "GameProgram/Resource/XI_MusicManager.h"
#include "GameProgram/SpriteWork/XC_CameraManWork_Control.h"
#include "GameProgram/SpriteWork/XC_CameraManWork_ShakeCamera.h"
#include "GameProgram/SpriteWork/XC_LightManWork_BrightnessControl.h"
#include "GameProgram/SpriteWork/XC_PlaySoundWork.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

namespace {

// Whether the report log holds the text anywhere.
bool Reported(const TestSupport::ReportLog& Log, const char* szText) {
  return Log.Text().find(szText) != std::string::npos;
}

// Whether two angles point the same way.
void ExpectSameAngle(float fActual, float fExpected) {
  // Comparing cosine and sine makes angles a full turn apart equal, e.g. 350 degrees and -10
  // degrees.
  EXPECT_NEAR(std::cos(fActual), std::cos(fExpected), 1e-4f) << fActual << " vs " << fExpected;
  EXPECT_NEAR(std::sin(fActual), std::sin(fExpected), 1e-4f) << fActual << " vs " << fExpected;
}

// Steps a begun work until it is done; the number of steps it took.
template <class Work>
int RunWork(Work* pWork, float fElapsedTime, int nMaxSteps = 100000) {
  // Counts every step, including the one that reports done, and stops at nMaxSteps. A two-second
  // work at 0.01 s takes 201 steps: 200 steps reach the end and one more reports done.
  pWork->BeginWork();
  int nSteps = 1;
  while (!pWork->UpdateWork(fElapsedTime) && nSteps < nMaxSteps) ++nSteps;
  pWork->EndWork();
  return nSteps;
}

class CameraWorkTest : public testing::Test {
protected:
  // The yaw of 350 degrees is the start the yaw tests measure from.
  CameraWorkTest() { m_Camera.SetCamera(1.0f, 2.0f, 3.0f, 10.0f, D3DXToRadian(350.0f), 0.5f); }
  XC_CameraMan m_Camera;
  TestSupport::ReportLog m_Log;
};

// From 350 degrees, an absolute 10 degrees is 20 degrees ahead the short way. BeginWork turns it
// into that relative turn, and half the time applies 10 degrees, reaching 0.
TEST_F(CameraWorkTest, AnAbsoluteYawTurnsTheShortWayRound) {
  XC_CameraManWork_Control Work;
  ASSERT_TRUE(Work.SetCameraMan(&m_Camera));
  Work.SetWorkTime(1.0f);
  Work.m_bAbsYaw = TRUE;
  Work.m_fYaw = D3DXToRadian(10.0f);
  Work.BeginWork();
  EXPECT_NEAR(Work.m_fYaw, D3DXToRadian(20.0f), 1e-4f);
  Work.UpdateWork(0.5f);
  EXPECT_NEAR(Work.m_fAppliedYaw, D3DXToRadian(10.0f), 1e-4f);
  ExpectSameAngle(m_Camera.GetTargetCameraData()->fYaw, 0.0f);
  EXPECT_EQ(Work.UpdateWork(0.5f), 0u) << "landing on 1 applies the rest and ends at the next step";
  EXPECT_NEAR(Work.m_fAppliedYaw, D3DXToRadian(20.0f), 1e-4f);
  EXPECT_EQ(Work.UpdateWork(0.5f), 1u);
  EXPECT_NEAR(Work.m_fAppliedYaw, D3DXToRadian(20.0f), 1e-4f);
  ExpectSameAngle(m_Camera.GetTargetCameraData()->fYaw, D3DXToRadian(10.0f));
}

TEST_F(CameraWorkTest, AbsoluteLookAtPitchAndZoomAreReachedOverTheTime) {
  XC_CameraManWork_Control Work;
  Work.SetCameraMan(&m_Camera);
  Work.SetWorkTime(2.0f);
  Work.m_bAbsPos = Work.m_bAbsPitch = Work.m_bAbsZoom = TRUE;
  Work.m_xyzPosition = D3DXVECTOR3(5.0f, 2.0f, -1.0f);
  Work.m_fPitch = 0.25f;
  Work.m_fZoom = 20.0f;
  Work.m_fYaw = 0.1f;
  EXPECT_EQ(RunWork(&Work, 0.01f), 201);
  const XS_CameraData* pTarget = m_Camera.GetTargetCameraData();
  EXPECT_NEAR(pTarget->vLookAt.x, 5.0f, 1e-3f);
  EXPECT_NEAR(pTarget->vLookAt.y, 2.0f, 1e-3f);
  EXPECT_NEAR(pTarget->vLookAt.z, -1.0f, 1e-3f);
  EXPECT_NEAR(pTarget->fPitch, 0.25f, 1e-4f);
  EXPECT_NEAR(pTarget->fDistance, 20.0f, 1e-3f);
  ExpectSameAngle(pTarget->fYaw, D3DXToRadian(350.0f) + 0.1f);
}

// With no work time, the relative rise of 4 moves the look-at height from 2 to 6 at the first
// step, which also ends the work.
TEST_F(CameraWorkTest, NoTimeAppliesTheWholeChangeAtTheFirstStep) {
  XC_CameraManWork_Control Work;
  Work.SetCameraMan(&m_Camera);
  Work.m_xyzPosition = D3DXVECTOR3(0.0f, 4.0f, 0.0f);
  Work.BeginWork();
  EXPECT_EQ(Work.UpdateWork(0.016f), 1u);
  EXPECT_NEAR(m_Camera.GetTargetCameraData()->vLookAt.y, 6.0f, 1e-4f);
}

TEST_F(CameraWorkTest, AMissingCameraIsReportedAndTheWorkEndsByItsTime) {
  XC_CameraManWork_Control Control;
  EXPECT_FALSE(Control.SetCameraMan(nullptr));
  EXPECT_TRUE(Reported(m_Log, "pCameraMan"));
  Control.SetWorkTime(0.1f);
  // The control work, at two steps to reach its time plus one to report it, takes 3 steps. The
  // shake work ends in 2 steps.
  EXPECT_EQ(RunWork(&Control, 0.05f), 3);
  EXPECT_TRUE(Reported(m_Log, "m_pCameraMan"));
  XC_CameraManWork_ShakeCamera Shake;
  Shake.SetWorkTime(0.1f);
  EXPECT_EQ(RunWork(&Shake, 0.05f), 2);
}

// Each range of 2 gives a swing of at most 1. The shake must fade below 0.11 in the last tenth and
// end back at the origin.
TEST_F(CameraWorkTest, AShakeDiesAwayAndLeavesTheCameraWhereItWas) {
  m_Camera.SetCamera(0.0f, 0.0f, 0.0f, 10.0f, 0.0f, 0.0f);
  XC_CameraManWork_ShakeCamera Work;
  Work.SetCameraMan(&m_Camera);
  Work.SetWorkTime(1.0f);
  Work.m_fVerticalShakeFrequency1 = Work.m_fVerticalShakeFrequency2 = 10.0f;
  Work.m_fVerticalShakeRange1 = 2.0f;
  Work.m_fHorizontalShakeFrequency1 = Work.m_fHorizontalShakeFrequency2 = 10.0f;
  Work.m_fHorizontalShakeRange1 = 2.0f;
  Work.BeginWork();
  // The largest swing of the first fifth and of the last tenth of the shake.
  float fEarlyPeak = 0.0f, fLatePeak = 0.0f, fFirstY = 0.0f;
  for (int nStep = 0; !Work.UpdateWork(0.001f); ++nStep) {
    const D3DXVECTOR3& vLookAt = m_Camera.GetCurrentCameraData()->vLookAt;
    EXPECT_NEAR(m_Camera.GetTargetCameraData()->vLookAt.y, vLookAt.y, 1e-5f) << "the shake is seen at once";
    if (nStep == 0) fFirstY = vLookAt.y;
    const float fSwing = std::max(std::fabs(vLookAt.x), std::fabs(vLookAt.y));
    if (nStep < 200) fEarlyPeak = std::max(fEarlyPeak, fSwing);
    if (nStep >= 900) fLatePeak = std::max(fLatePeak, fSwing);
  }
  EXPECT_LT(fFirstY, 0.0f) << "starts falling";
  EXPECT_GT(fEarlyPeak, 0.8f);
  EXPECT_LE(fEarlyPeak, 1.0f + 1e-4f);
  EXPECT_LT(fLatePeak, 0.11f);
  const D3DXVECTOR3& vLookAt = m_Camera.GetCurrentCameraData()->vLookAt;
  EXPECT_NEAR(vLookAt.x, 0.0f, 1e-4f);
  EXPECT_NEAR(vLookAt.y, 0.0f, 1e-4f);
  EXPECT_NEAR(vLookAt.z, 0.0f, 1e-4f);
  EXPECT_NEAR(m_Camera.GetTargetCameraData()->vLookAt.y, 0.0f, 1e-4f);
}

// After BeginWork the flag reads FALSE. Halfway through, the brightness is midway between 1.0 and
// 0.2, which is 0.6.
TEST(BrightnessWorkTest, AnAbsoluteBrightnessRampsToItsTarget) {
  XC_LightMan Light;
  Light.SetBrightness(1.0f);
  XC_LightManWork_BrightnessControl Work;
  EXPECT_TRUE(Work.SetLightMan(&Light));
  Work.SetWorkTime(1.0f);
  Work.m_fBrightnessControl = 0.2f;
  Work.BeginWork();
  EXPECT_FALSE(Work.m_bAbsBrightness);
  Work.UpdateWork(0.5f);
  EXPECT_NEAR(Light.GetBrightness(), 0.6f, 1e-5f);
  EXPECT_EQ(Work.UpdateWork(0.5f), 1u);
  EXPECT_NEAR(Light.GetBrightness(), 0.2f, 1e-5f);
}

// 0.5 plus 0.8 would be 1.3, but the brightness stops at 1.0.
TEST(BrightnessWorkTest, ARelativeRampStopsAtTheEdge) {
  XC_LightMan Light;
  Light.SetBrightness(0.5f);
  XC_LightManWork_BrightnessControl Work;
  Work.SetLightMan(&Light);
  Work.SetWorkTime(1.0f);
  Work.m_bAbsBrightness = FALSE;
  Work.m_fBrightnessControl = 0.8f;
  RunWork(&Work, 0.1f);
  EXPECT_NEAR(Light.GetBrightness(), 1.0f, 1e-5f);
}

// A sound that plays for a given number of is-playing queries.
class CountedSound : public XI_MusicObj {
public:
  HRESULT Play() override {
    ++m_nPlays;
    return S_OK;
  }
  // Post-decrement: a count of 3 answers true three times and then false.
  BOOL IsPlaying() override { return m_nPlaying-- > 0; }
  int m_nPlays = 0;
  int m_nPlaying = 0;
};

// Gives its one sound for every name.
class OneSoundManager : public XI_MusicManager {
public:
  XI_MusicObj* GetMusicObj(const char*) override {
    // Adds a reference for each sound handed out, to match the one the caller releases.
    m_Sound.AddRef();
    return &m_Sound;
  }
  HRESULT SetVolume(float) override { return S_OK; }
  HRESULT CreateObjct(const char*, XC_Resource**) override { return E_FAIL; }
  HRESULT DeleteResource(XC_Resource*) override { return S_OK; }
  CountedSound m_Sound;
};

class SoundWorkTest : public testing::Test {
protected:
  SoundWorkTest() : m_pOldManager(g_pMusicManager) {
    g_pMusicManager = &m_Manager;
    // The fixture's own reference keeps the count at 1 when no work holds the sound. The sound is
    // a member and is not freed by a release.
    m_Manager.m_Sound.AddRef();
  }
  ~SoundWorkTest() override { g_pMusicManager = m_pOldManager; }
  OneSoundManager m_Manager;
  XI_MusicManager* m_pOldManager;
  TestSupport::ReportLog m_Log;
};

TEST_F(SoundWorkTest, LastsWhileTheSoundPlaysAndReleasesIt) {
  {
    XC_PlaySoundWork Work;
    Work.SetWorkTime(0.0f);
    ASSERT_EQ(Work.SetSound("hit.wav"), S_OK);
    // SetSound holds a second reference.
    EXPECT_EQ(m_Manager.m_Sound.GetRef(), 2u);
    m_Manager.m_Sound.m_nPlaying = 3;
    // Three playing answers keep the work going, and the fourth step sees the sound stopped.
    EXPECT_EQ(RunWork(&Work, 0.5f), 4);
    EXPECT_EQ(m_Manager.m_Sound.m_nPlays, 1);
  }
  // The work's destruction gives back its reference.
  EXPECT_EQ(m_Manager.m_Sound.GetRef(), 1u);
}

TEST_F(SoundWorkTest, AStoppedOrMissingSoundEndsAtTheFirstStep) {
  XC_PlaySoundWork Work;
  // With no sound set, the first step reports it and ends.
  EXPECT_EQ(RunWork(&Work, 0.5f), 1);
  EXPECT_TRUE(Reported(m_Log, "m_pSoundObj"));
  EXPECT_EQ(Work.SetSound(nullptr), E_FAIL);
  EXPECT_TRUE(Reported(m_Log, "szSoundName"));
  ASSERT_EQ(Work.SetSound("stopped.wav"), S_OK);
  // The sound's play count is 0 here, so the work ends at once.
  EXPECT_EQ(RunWork(&Work, 0.5f), 1);
  // The fixture's destructor restores the manager.
  g_pMusicManager = nullptr;
  EXPECT_EQ(Work.SetSound("any.wav"), E_FAIL);
  EXPECT_TRUE(Reported(m_Log, "g_pMusicManager"));
}

}  // namespace
