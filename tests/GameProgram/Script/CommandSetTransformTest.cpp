// The commands that scale and turn nodes, pose and turn figures, drive animations, leave
// after-images and play sounds: scripts run frame by frame for their effect, single actions for
// the fields their keys fill and for their failure reports.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameProgram/Resource/XI_MusicManager.h"
#include "GameProgram/SpecialEfficacy/XC_ResidualImage.h"
#include "GameProgram/SpriteWork/XC_AniWork_SetAniPlay.h"
#include "GameProgram/SpriteWork/XC_PerformerWork_Direction.h"
#include "GameProgram/SpriteWork/XC_PersonWork_SetPose.h"
#include "GameProgram/SpriteWork/XC_PlaySoundWork.h"
#include "GameProgram/SpriteWork/XC_RenderNodeWork_SetScale.h"
#include "GameProgram/SpriteWork/XC_SpriteWork_ShowAni.h"
#include "tests/GameProgram/Script/CommandTestSupport.h"

using namespace ScriptTest;

namespace {

// A silent sound that has stopped at once; the manager notes the names asked for.
class QuietSound : public XI_MusicObj {
public:
  // Play succeeds and IsPlaying is always FALSE, so a sound work sees its sound finished at once.
  HRESULT Play() override { return S_OK; }
  BOOL IsPlaying() override { return FALSE; }
};

// Stands in for the sound manager while it lives.
class NamingSoundManager : public XI_MusicManager {
public:
  // Installs itself as g_pMusicManager for its lifetime and restores the previous manager on
  // destruction. The reference added here is the manager's own, kept beyond the one added for each
  // GetMusicObj.
  NamingSoundManager() : m_pOldManager(g_pMusicManager) {
    g_pMusicManager = this;
    m_Sound.AddRef();
  }
  ~NamingSoundManager() override { g_pMusicManager = m_pOldManager; }
  // Copying is deleted: each object swaps the global pointer, so a copy would restore it a second
  // time.
  NamingSoundManager(const NamingSoundManager&) = delete;
  NamingSoundManager& operator=(const NamingSoundManager&) = delete;
  // Records each name asked for, in order, and hands out the one member sound with a reference
  // added.
  XI_MusicObj* GetMusicObj(const char* szFileName) override {
    m_Names.push_back(szFileName);
    m_Sound.AddRef();
    return &m_Sound;
  }
  HRESULT SetVolume(float) override { return S_OK; }
  // Creating a resource always fails, so nothing is loaded from files.
  HRESULT CreateObjct(const char*, XC_Resource**) override { return E_FAIL; }
  HRESULT DeleteResource(XC_Resource*) override { return S_OK; }
  QuietSound m_Sound;
  std::vector<std::string> m_Names;
  XI_MusicManager* m_pOldManager;
};

class CommandSetTransformTest : public CommandFixture {};

// Six actions but only four works: [Ghost] names no node and [NodeMoved] targets the bare node
// Pivot, so both report and build nothing.
TEST_F(CommandSetTransformTest, TransformScriptScalesAndTurnsItsObjectsAndSkipsWhatItCannotFind) {
  XC_Script* pScript = Run(Action("[Grow]", {{"Type", "SetScale"}, {"Object", "Plate"}, {"bAbsScale", "TRUE"},
                                             {"xyzScale", "2 , 3 , 4"}, {"fWorkTime", "1"}}) +
                           Action("[Widen]", {{"Type", "SetScale"}, {"Object", "Pivot"}, {"xyzScale", "1 , 0 , 0"},
                                              {"fWorkTime", "1"}}) +
                           Action("[Slide]", {{"Type", "SetPosition"}, {"Object", "Plate"}, {"xyzPosition", "5 , 0 , 0"},
                                              {"fWorkTime", "1"}}) +
                           Action("[Face]", {{"Type", "SetMoveRotation"}, {"Object", "Plate"}, {"fWorkTime", "1"}}) +
                           Action("[Ghost]", {{"Type", "SetScale"}, {"Object", "Ghost"}}) +
                           Action("[NodeMoved]", {{"Type", "SetPosition"}, {"Object", "Pivot"}}));
  EXPECT_EQ(pScript->GetWorkCount(), 4u);
  EXPECT_TRUE(Reported("找不到繪圖節點 名稱 Ghost "));
  EXPECT_TRUE(Reported("找不到資源 名稱 Pivot ")) << "a position is set on rendering objects only";

  // Halfway through, SetMoveRotation turns Plate to face its slide along +x, a yaw of pi/2. Six
  // more frames carry the clock to 1.1 s, past every 1 s work.
  Frame(0.5f);
  EXPECT_NEAR(m_Plate.GetLocalRotation().y, XD_PI_2, 1e-4f) << "facing +x while it slides that way";
  for (int i = 0; i < 6; ++i) Frame(0.1f);
  EXPECT_EQ(pScript->GetWorkCount(), 0u);
  // bAbsScale TRUE makes 2, 3, 4 the scale itself.
  const D3DXVECTOR3 vScale = m_Plate.GetLocalScale();
  EXPECT_NEAR(vScale.x, 2.0f, 1e-4f);
  EXPECT_NEAR(vScale.y, 3.0f, 1e-4f);
  EXPECT_NEAR(vScale.z, 4.0f, 1e-4f);
  EXPECT_NEAR(m_Pivot.GetLocalScale().x, 2.0f, 1e-4f) << "a change is added to the scale";
  EXPECT_NEAR(m_Plate.GetLocalRotation().y, 0.0f, 1e-4f) << "its own rotation comes back";
}

TEST_F(CommandSetTransformTest, AScaleWithoutItsVectorIsZero) {
  // A SetScale without xyzScale carries a zero vector and a relative scale, so as a change it adds
  // nothing.
  auto pWork = Built<XC_RenderNodeWork_SetScale>({{"Type", "SetScale"}, {"Object", "Child"}});
  ASSERT_TRUE(pWork);
  EXPECT_EQ(pWork->m_xyzScale, D3DXVECTOR3(0.0f, 0.0f, 0.0f));
  EXPECT_FALSE(pWork->m_bAbsScale);
  EXPECT_TRUE(Fails({{"Type", "SetMoveRotation"}, {"Object", "Ghost"}}, "找不到繪圖節點 名稱 Ghost "));
}

TEST_F(CommandSetTransformTest, FigureScriptTurnsAPersonAbsoluteThenByQuarterTurns) {
  // Hero starts facing 1. [Turn], with dwAdjustDirection 1, sets direction 3 at once. Its child
  // [Then] gives no dwAdjustDirection, so it adds two quarter turns after the parent's 0.5 s, and
  // 3 + 2 wraps to 1.
  m_Hero.SetDirection(1);
  XC_Script* pScript = Run(Action("[Turn]",
                                  {{"Type", "PersonChangeDirection"}, {"Object", "Hero"}, {"dwAdjustDirection", "1"},
                                   {"dwDirection", "3"}, {"fWorkTime", "0.5"}},
                                  Action("[Then]", {{"Type", "PersonChangeDirection"}, {"Object", "Hero"},
                                                    {"dwDirection", "2"}, {"fWorkTime", "0.5"}})) +
                           Action("[NotAFigure]", {{"Type", "PersonChangeDirection"}, {"Object", "Plate"}}));
  EXPECT_EQ(m_Hero.GetFaceDirection(), 3u);
  // Plate is not a person, so [NotAFigure] fails, and the report names the event and the action's
  // full path.
  EXPECT_TRUE(Reported("\"[Main]\" DoEvent \"[root] [Main] [ActionList] [Init] [NotAFigure] \" error"));
  Frame(0.6f);
  EXPECT_EQ(m_Hero.GetFaceDirection(), 1u) << "two quarter turns on from 3";
  // The second 0.6 s passes the child's own 0.5 s.
  Frame(0.6f);
  EXPECT_EQ(pScript->GetWorkCount(), 0u);
}

TEST_F(CommandSetTransformTest, DirectionsOutOfRangeAreReportedAndKept) {
  // Out-of-range values are only reported: the work is still built, dwAdjustDirection 7 still
  // makes it absolute and dwDirection 5 is stored as given.
  auto pWork = Built<XC_PerformerWork_Direction>({{"Type", "PersonChangeDirection"}, {"Object", "Hero"},
                                                  {"dwAdjustDirection", "7"}, {"dwDirection", "5"},
                                                  {"bRestoreWhenFinishWork", "TRUE"}});
  ASSERT_TRUE(pWork);
  EXPECT_TRUE(pWork->m_bAbsDirection);
  EXPECT_EQ(pWork->m_dwDirection, 5u);
  EXPECT_TRUE(pWork->m_bRestoreWhenFinishWork);
  EXPECT_TRUE(Reported("( dwAdjustDirection <= 1 ) failed \r\nPersonChangeDirection 參數 dwAdjustDirection 錯誤"));
  EXPECT_TRUE(Reported("( dwDirection <= 3 ) failed \r\nPersonChangeDirection 參數 dwDirection 錯誤"));
}

TEST_F(CommandSetTransformTest, PosesAreReadByNameAndNeedAPersonAndAPose) {
  // Pose s5 is read as pose 5 with XD_NamedPoseBits set; m_dwReplayType is 2 although no key names
  // it.
  auto pWork = Built<XC_PersonWork_SetPose>({{"Type", "SetPose"}, {"Object", "Hero"}, {"Pose", "s5"},
                                             {"bLastPageEnd", "TRUE"}});
  ASSERT_TRUE(pWork);
  EXPECT_EQ(pWork->m_dwPose, 5u | XD_NamedPoseBits);
  EXPECT_EQ(pWork->m_pPerson, &m_Hero);
  EXPECT_TRUE(pWork->m_bLastPageEnd);
  EXPECT_FALSE(pWork->m_bRestoreWhenFinishWork);
  EXPECT_EQ(pWork->m_dwReplayType, 2u);

  // Three failures: Plate is not a person, the Pose leaf is missing, or Object is missing. A
  // missing Object also reports that no object named by empty text was found.
  EXPECT_TRUE(Fails({{"Type", "SetPose"}, {"Object", "Plate"}, {"Pose", "s1"}}, "SetPose Can't Find Object \"Plate\" "));
  EXPECT_TRUE(Fails({{"Type", "SetPose"}, {"Object", "Hero"}}, "設定姿勢工作錯誤 找不到 參數 Pose "));
  EXPECT_TRUE(Fails({{"Type", "SetPose"}, {"Pose", "s1"}}, "( !strObject.empty() ) failed"));
  EXPECT_TRUE(Reported("SetPose Can't Find Object \"\" "));
}

TEST_F(CommandSetTransformTest, PlaybackSettingsReplaceTheWorksOwnDefaults) {
  // With only Object given, the play flag, the speed and the set flag keep their zero defaults.
  auto pDefaults = Built<XC_AniWork_SetAniPlay>({{"Type", "SetAniPlay"}, {"Object", "Hero"}});
  ASSERT_TRUE(pDefaults);
  EXPECT_FALSE(pDefaults->m_bPlay);
  EXPECT_EQ(pDefaults->m_fPlaySpeed, 0.0f);
  EXPECT_FALSE(pDefaults->m_bSetPlay);

  // Only bSetCurrentPage and bSetMirror are given, so only those set flags are true, yet the
  // values of bPlay, dwBeginPage, dwEndPage and fPlaySpeed are still read. dwEndPage 0x9 is read
  // as hexadecimal.
  auto pWork = Built<XC_AniWork_SetAniPlay>(
      {{"Type", "SetAniPlay"}, {"Object", "Hero"}, {"bSetCurrentPage", "1"}, {"bSetMirror", "TRUE"},
       {"dwCurrentPage", "4"}, {"bPlay", "TRUE"}, {"dwBeginPage", "1"}, {"dwEndPage", "0x9"}, {"fPlaySpeed", "1.5"},
       {"bMirror", "TRUE"}, {"bRestoreWhenFinishWork", "TRUE"}});
  ASSERT_TRUE(pWork);
  EXPECT_TRUE(pWork->m_bSetCurrentPage && pWork->m_bSetMirror);
  EXPECT_FALSE(pWork->m_bSetRePlay || pWork->m_bSetPlay || pWork->m_bSetBeginPage || pWork->m_bSetEndPage ||
               pWork->m_bSetPlaySpeed);
  EXPECT_EQ(pWork->m_dwCurrentPage, 4u);
  EXPECT_TRUE(pWork->m_bPlay && pWork->m_bMirror && pWork->m_bRestoreWhenFinishWork);
  EXPECT_EQ(pWork->m_dwBeginPage, 1u);
  EXPECT_EQ(pWork->m_dwEndPage, 9u);
  EXPECT_FLOAT_EQ(pWork->m_fPlaySpeed, 1.5f);
  // Pivot is a bare node, not a resource object, so SetAniPlay cannot find it.
  EXPECT_TRUE(Fails({{"Type", "SetAniPlay"}, {"Object", "Pivot"}}, "找不到資源 名稱 Pivot "));
}

// One row: the action type, the bLastPageEnd text, the fWorkTime text, the start condition of a
// second child (null adds no children), and the fWorkTime leaf text expected after analysis.
struct LastPageCase {
  const char* szType;
  const char* szLastPageEnd;
  const char* szWorkTime;
  const char* szChildCondition;  // null: no child
  const char* szResult;
};

TEST_F(CommandSetTransformTest, AWorkThatEndsByItsLastPageWaitsForItWhenChildrenWaitForCodes) {
  // The time is rewritten to 9999.0 only in the first two rows, where bLastPageEnd is TRUE, the
  // time is 2 and a child waits for code 1 or 0xD. With a time of 0.5, bLastPageEnd FALSE,
  // condition 0 or no children, the leaf keeps its own text, so 2 stays 2 rather than becoming
  // 2.000000.
  const LastPageCase Cases[] = {
      {"SetPose", "TRUE", "2", "1", "9999.0"},   {"SetAniPlay", "TRUE", "2", "0xD", "9999.0"},
      {"SetPose", "TRUE", "0.5", "1", "0.5"},    {"SetAniPlay", "FALSE", "2", "1", "2"},
      {"SetPose", "TRUE", "2", "0", "2"},        {"SetAniPlay", "TRUE", "2", nullptr, "2"},
  };
  for (const LastPageCase& Case : Cases) {
    auto pNode = DrawableTest::MakeNode({{"Type", Case.szType}, {"Object", "Hero"}, {"Pose", "s1"},
                                         {"bLastPageEnd", Case.szLastPageEnd}, {"fWorkTime", Case.szWorkTime}});
    if (Case.szChildCondition) {
      // A plain child beside the one with a start condition.
      DrawableTest::AddChild(pNode.get(), "[Plain]", {{"Type", "Nothing"}});
      DrawableTest::AddChild(pNode.get(), "[OnCode]", {{"Type", "Nothing"}, {"dwConditionOfStart", Case.szChildCondition}});
    }
    HRESULT hr = E_FAIL;
    const auto pWork = Analyze(pNode.get(), &hr);
    ASSERT_EQ(hr, S_OK);
    EXPECT_STREQ(pNode->GetLeafStr("fWorkTime", ""), Case.szResult) << Case.szType << " " << Case.szWorkTime;
    // The work's time matches the leaf, so in the first two rows 9999.0 is the time the work runs.
    EXPECT_FLOAT_EQ(pWork->GetWorkTime(), std::stof(Case.szResult));
  }
}

TEST_F(CommandSetTransformTest, EffectScriptLeavesATrailThatOutlivesItsTimeAndPlaysASound) {
  NamingSoundManager Manager;
  // Each trail copy lives 0.5 s; the work samples 10 times a second and works for 1 s with
  // bWaitEveryResidualImageDeath. The sound is asked for as soon as the script runs.
  XC_Script* pScript = Run(Action("[Trail]", {{"Type", "ResidualImage"}, {"Object", "Plate"}, {"bWaitEveryResidualImageDeath", "TRUE"},
                                              {"fLifeTime", "0.5"}, {"fSamplingFrequency", "10"},
                                              {"dwColorStart", "0xFFFFFFFF"}, {"fWorkTime", "1"}}) +
                           Action("[Hit]", {{"Type", "PlaySound"}, {"SoundName", "hit.wav"}}) +
                           Action("[Lost]", {{"Type", "ResidualImage"}, {"Object", "Ghost"}}));
  EXPECT_EQ(Manager.m_Names, std::vector<std::string>{"hit.wav"});
  EXPECT_TRUE(Reported("\"[Main]\" DoEvent \"[root] [Main] [ActionList] [Init] [Lost] \" error"));
  auto* pTrail = dynamic_cast<XC_ResidualImage*>(pScript->GetSprite()->FindWork("[Trail]"));
  ASSERT_NE(pTrail, nullptr);
  // After 1.2 s the work's own time is over, but copies taken near its end still live. 0.6 s more
  // makes 1.8 s in all, past 1 s plus a 0.5 s life, and the work ends.
  for (int i = 0; i < 12; ++i) Frame(0.1f);
  EXPECT_GT(pTrail->GetResidualImageCount(), 0u) << "the work waits for its copies past its own time";
  for (int i = 0; i < 6; ++i) Frame(0.1f);
  EXPECT_EQ(pScript->GetWorkCount(), 0u);
}

TEST_F(CommandSetTransformTest, AnAfterImageTrailTakesItsColoursAndRenderStatesFromTheAction) {
  // bAlphaBlen TRUE makes dwSrcBlend and dwDestBlend set the blend states, then each
  // SetDirectState leaf is applied in order. Nonsense reports a failure, but the work is still
  // built.
  auto pWork = Built<XC_ResidualImage>(
      {{"Type", "ResidualImage"}, {"Object", "Plate"}, {"fLifeTime", "0.3"}, {"fSamplingFrequency", "20"},
       {"dwColorStart", "0xFF102030"}, {"bAlphaBlen", "TRUE"}, {"dwSrcBlend", "5"}, {"dwDestBlend", "2"},
       {"SetDirectState", "SetRenderState 20 6"}, {"SetDirectState", "SetRenderState 137 0"},
       {"SetDirectState", "Nonsense"}});
  ASSERT_TRUE(pWork);
  EXPECT_FALSE(pWork->bWaitEveryResidualImageDeath);
  EXPECT_FLOAT_EQ(pWork->fLifeTime, 0.3f);
  EXPECT_FLOAT_EQ(pWork->fSamplingFrequency, 20.0f);
  EXPECT_EQ(pWork->dwColorStart, 0xFF102030u);
  // dwColorEnd is not given and stays 0.
  EXPECT_EQ(pWork->dwColorEnd, 0u);
  DWORD dwValue = 0;
  EXPECT_EQ(pWork->m_SetDirectState.GetRenderState(D3DRS_ALPHABLENDENABLE, &dwValue), S_OK);
  EXPECT_EQ(dwValue, 1u);
  EXPECT_EQ(pWork->m_SetDirectState.GetRenderState(D3DRS_SRCBLEND, &dwValue), S_OK);
  EXPECT_EQ(dwValue, 5u);
  // The leaf that sets state 20 to 6 overrides the dwDestBlend of 2, as this D3DRS_DESTBLEND check
  // expects.
  EXPECT_EQ(pWork->m_SetDirectState.GetRenderState(D3DRS_DESTBLEND, &dwValue), S_OK);
  EXPECT_EQ(dwValue, 6u) << "the leaves come after the blend keys";
  EXPECT_EQ(pWork->m_SetDirectState.GetRenderState(D3DRS_LIGHTING, &dwValue), S_OK);
  EXPECT_EQ(dwValue, 0u);
  EXPECT_TRUE(Reported("( pSetDirectState->ScriptSetDirectState( pTLeafSet->GetStr() ) ) failed , hr = 80004005 "));

  // Without bAlphaBlen, dwSrcBlend 5 is not read, so the state matches that of a freshly built
  // XC_SetDirectState.
  auto pPlain = Built<XC_ResidualImage>({{"Type", "ResidualImage"}, {"Object", "Plate"}, {"dwSrcBlend", "5"}});
  ASSERT_TRUE(pPlain);
  XC_SetDirectState Fresh;
  DWORD dwFresh = 0;
  pPlain->m_SetDirectState.GetRenderState(D3DRS_SRCBLEND, &dwValue);
  Fresh.GetRenderState(D3DRS_SRCBLEND, &dwFresh);
  EXPECT_EQ(dwValue, dwFresh) << "without bAlphaBlen the blend keys are not read";
  EXPECT_TRUE(Fails({{"Type", "ResidualImage"}, {"Object", "Ghost"}}, "找不到資源 名稱 Ghost "));
}

TEST_F(CommandSetTransformTest, SoundsComeFromTheSoundManagerByName) {
  NamingSoundManager Manager;
  EXPECT_TRUE(Built<XC_PlaySoundWork>({{"Type", "PlaySound"}, {"SoundName", "hit.wav"}}));
  EXPECT_EQ(Manager.m_Names, std::vector<std::string>{"hit.wav"});
  // Clearing the global makes PlaySound fail; Manager's destructor then restores the manager saved
  // before it was installed.
  g_pMusicManager = nullptr;
  EXPECT_TRUE(Fails({{"Type", "PlaySound"}, {"SoundName", "hit.wav"}}, "( g_pMusicManager ) failed"));
}

TEST_F(CommandSetTransformTest, AShownAnimationTakesOnlyTheSetLeaves) {
  // AniName is not applied as a setting: the position's x comes from the Set leaf, 3 rather than
  // 9. Each Set leaf is applied, and Nonsense is reported without stopping the build.
  auto pWork = Built<XC_SpriteWork_ShowAni>({{"Type", "ShowAni"}, {"AniName", "RenderNode SetPositionX 9"},
                                             {"Set", "RenderNode SetPositionX 3"}, {"Set", "RenderNode SetScaleY 2"},
                                             {"Set", "Nonsense"}, {"fWorkTime", "1"}});
  ASSERT_TRUE(pWork);
  XC_RenderAnimation* pAnimation = pWork->GetRenderAnimation();
  EXPECT_EQ(pAnimation->GetLocalPosition(), D3DXVECTOR3(3.0f, 0.0f, 0.0f));
  EXPECT_EQ(pAnimation->GetLocalScale(), D3DXVECTOR3(1.0f, 2.0f, 1.0f));
  EXPECT_TRUE(Reported("( ((XC_RenderingObject*)pRA_Object)->AnalyzeScript( pTLeafSet->GetStr() ) ) failed"));
}

}  // namespace
