/*
 * Loads the shared X file sample in text and binary form through the D3DX animation loader. It
 * then checks the controller's frames against poses computed directly from the sample's key lists.
 * ExpectPoses compares each animated frame with ExpectedPose, which uses Between to interpolate
 * keys linearly. The tests drive the controller with AdvanceTime, ResetTime, track calls and
 * cloning before checking the frames. A last test builds a small file inline to cover keys written
 * out of order and kinds of key that an animation leaves out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Platform/D3DX/D3DX9Anim.h"
#include "tests/Platform/D3DX/D3DXMeshTestSupport.h"
#include "tests/Platform/Direct3D9/DrawTestDevice.h"
#include "tools/XFileSample.h"

using D3DXMeshTest::ExpectMatrixNear;
using D3DXMeshTest::Loaded;

namespace {

// Where a list of keys stands at a tick: the value interpolated between its neighbours.
template <class Key, class Value>
float Between(const std::vector<Key>& Keys, double dTicks, Value ValueOf) {
  // Keys must be non-empty and ascending in nTicks. A tick at or before the first key takes that
  // key's value, and one past the last key takes the last value. Example: keys at 0 and 100 with
  // values 0 and 2 at tick 50 give dShare 0.5 and the value 1.
  if (dTicks <= Keys.front().nTicks) return ValueOf(Keys.front());
  for (size_t i = 1; i < Keys.size(); ++i) {
    if (dTicks < Keys[i].nTicks) {
      const double dShare = (dTicks - Keys[i - 1].nTicks) / (Keys[i].nTicks - Keys[i - 1].nTicks);
      return static_cast<float>(ValueOf(Keys[i - 1]) + dShare * (ValueOf(Keys[i]) - ValueOf(Keys[i - 1])));
    }
  }
  return ValueOf(Keys.back());
}

// The frame matrix of an animated bone at a time, straight from the sample's keys: scale, then
// the turn about z, then translation; a bone without scale keys keeps its frame's scale of 1.
D3DXMATRIX ExpectedPose(const XFileSample::BoneAnimation& Animation, double dSeconds) {
  // Wraps the time to its fractional second before converting to ticks, so 1.65 s is looked up at
  // 0.65 s and the controller is expected to loop with a period of one second.
  const double dTicks = std::fmod(dSeconds, 1.0) * XFileSample::kTicksPerSecond;
  const float fDegrees = Between(Animation.Rotations, dTicks, [](const auto& Key) { return Key.fDegrees; });
  D3DXVECTOR3 Scale(1, 1, 1);
  D3DXVECTOR3 Translation;
  for (int i = 0; i < 3; ++i) {
    auto Component = [i](const auto& Key) { return Key.v[i]; };
    // Translation keys are read with no emptiness check, so every animated bone must have them.
    if (!Animation.Scales.empty()) Scale[i] = Between(Animation.Scales, dTicks, Component);
    Translation[i] = Between(Animation.Translations, dTicks, Component);
  }
  D3DXMATRIX S, R, T;
  D3DXMatrixScaling(&S, Scale.x, Scale.y, Scale.z);
  D3DXMatrixRotationZ(&R, D3DXToRadian(fDegrees));
  D3DXMatrixTranslation(&T, Translation.x, Translation.y, Translation.z);
  // D3DX uses row vectors, so the left factor applies first.
  return S * R * T;
}

void ExpectPoses(const Loaded& File, double dSeconds) {
  for (const XFileSample::BoneAnimation& Animation : XFileSample::Animations()) {
    // Names the frame and the time in any failure message.
    SCOPED_TRACE(std::string(Animation.szFrame) + " at " + std::to_string(dSeconds));
    ExpectMatrixNear(File.Frame(Animation.szFrame)->TransformationMatrix, ExpectedPose(Animation, dSeconds));
  }
}

// Runs each TEST_P on the binary sample when the parameter is true and on the text sample
// otherwise.
class D3DX9AnimTest : public DrawTest::DeviceTest, public testing::WithParamInterface<bool> {
protected:
  std::string SampleFile() const { return GetParam() ? XFileSample::Binary() : XFileSample::Text(); }
};

}  // namespace

TEST_P(D3DX9AnimTest, AdvancingWritesTheFramesFromTheKeysAndLoops) {
  Loaded File(Device(), SampleFile());
  ASSERT_EQ(File.hr, S_OK);
  ASSERT_NE(File.pController, nullptr);
  // Nothing moves before the first advance: the frames hold the file's matrices.
  EXPECT_EQ(File.Frame("Bone1")->TransformationMatrix._42, 1.0f);
  double dTime = 0.0;
  // The running times are 0, 0.25, 0.75, 0.95, 1.25 and 1.65: a zero step, then two times past one
  // second, where the poses must wrap.
  for (double dStep : {0.0, 0.25, 0.5, 0.2, 0.3, 0.4}) {
    ASSERT_EQ(File.pController->AdvanceTime(dStep, nullptr), S_OK);
    dTime += dStep;
    EXPECT_DOUBLE_EQ(File.pController->GetTime(), dTime);
    ExpectPoses(File, dTime);
  }
  // Frames no key names are left alone.
  EXPECT_TRUE(D3DXMatrixIsIdentity(&File.Frame("Body")->TransformationMatrix));
}

TEST_P(D3DX9AnimTest, ResetTimeKeepsTheTrackAndClonesPlayOnTheirOwn) {
  Loaded File(Device(), SampleFile());
  ASSERT_NE(File.pController, nullptr);
  ID3DXAnimationController* pController = File.pController;
  ASSERT_EQ(pController->AdvanceTime(0.6, nullptr), S_OK);
  // ResetTime puts the global time back to 0 but leaves the track at 0.6, so advancing 0.1 gives
  // the track 0.7 while GetTime reads 0.1.
  ASSERT_EQ(pController->ResetTime(), S_OK);
  EXPECT_EQ(pController->GetTime(), 0.0);
  D3DXTRACK_DESC Track;
  ASSERT_EQ(pController->GetTrackDesc(0, &Track), S_OK);
  EXPECT_DOUBLE_EQ(Track.Position, 0.6);
  ASSERT_EQ(pController->AdvanceTime(0.1, nullptr), S_OK);
  ExpectPoses(File, 0.7);

  ID3DXAnimationController* pClone = nullptr;
  // The clone is sized by the original's own maxima and copies its time of 0.1.
  ASSERT_EQ(pController->CloneAnimationController(pController->GetMaxNumAnimationOutputs(),
                                                  pController->GetMaxNumAnimationSets(),
                                                  pController->GetMaxNumTracks(), pController->GetMaxNumEvents(),
                                                  &pClone),
            S_OK);
  EXPECT_DOUBLE_EQ(pClone->GetTime(), 0.1);
  // Setting the track to 0 with speed 2 and advancing 0.2 moves the clone's track to 0.4. The
  // clone drives the same frames, so they match 0.4, while the original's time stays 0.1.
  ASSERT_EQ(pClone->SetTrackPosition(0, 0.0), S_OK);
  ASSERT_EQ(pClone->SetTrackSpeed(0, 2.0f), S_OK);
  ASSERT_EQ(pClone->AdvanceTime(0.2, nullptr), S_OK);
  ExpectPoses(File, 0.4);
  EXPECT_DOUBLE_EQ(pController->GetTime(), 0.1);
  ID3DXAnimationSet* pSet = nullptr;
  ASSERT_EQ(pClone->GetTrackAnimationSet(0, &pSet), S_OK);
  EXPECT_STREQ(pSet->GetName(), "Sway");
  // A negative position wraps into the one-second period: -0.25 becomes 0.75.
  EXPECT_DOUBLE_EQ(pSet->GetPeriodicPosition(-0.25), 0.75);
  pSet->Release();
  // The clone keeps the sets alive after the original has gone.
  pClone->Release();
}

class D3DX9AnimMadeTest : public DrawTest::DeviceTest {};

// Instantiates the suite with false and true, named Text and Binary.
INSTANTIATE_TEST_SUITE_P(TextAndBinary, D3DX9AnimTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& Info) { return Info.param ? "Binary" : "Text"; });

TEST_F(D3DX9AnimMadeTest, KeysOutOfOrderAndMissingKindsFromTheFrame) {
  // The frame is scaled by 2 and has translation keys only, the later one written first.
  const std::string strFile =
      "xof 0303txt 0032\n"
      "AnimTicksPerSecond { 100; }\n"
      "Frame Mover { FrameTransformMatrix { 2,0,0,0, 0,2,0,0, 0,0,2,0, 5,5,5,1;; } }\n"
      "AnimationSet Slide { Animation { { Mover } AnimationKey { 2; 2; 100;3;2,0,0;;, 0;3;0,0,0;;; } } }\n";
  Loaded File(Device(), strFile);
  ASSERT_EQ(File.hr, S_OK);
  // At 100 ticks per second, 0.5 s is tick 50, halfway between the keys at 0 and 100, so x moves
  // to 1. With no scale or rotation keys the frame keeps its scale of 2, and the keyed translation
  // replaces the frame's 5, 5, 5.
  ASSERT_EQ(File.pController->AdvanceTime(0.5, nullptr), S_OK);
  D3DXMATRIX Expected;
  D3DXMatrixScaling(&Expected, 2, 2, 2);
  Expected._41 = 1.0f;
  ExpectMatrixNear(File.pRoot->TransformationMatrix, Expected);
}
