// Particle emitters loaded from definition files and run frame by frame: the loaded values and
// their limits, emission, motion, paging, hiding, the batches the device is given, and pixels
// read back from a real device (colour, point size in world space, the sample's fire).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/Common/XC_TimerManager.h"
#include "GameProgram/RenderingObject/XC_ParticleEmitter.h"
#include "GameProgram/RenderingObject/XC_RenderObjAnalyzer.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "tests/GameProgram/DirectState/GLDeviceFixture.h"
#include "tests/GameProgram/RenderingObject/DrawableTestSupport.h"
#include "tests/GameProgram/RenderingObject/PixelScene.h"
#include "tests/GameProgram/Resource/TextureTestSupport.h"

using namespace DrawableTest;

namespace {

// Default update step, close to one frame at 60 Hz; Steps uses it unless given another, and the
// emission test works its carry from it.
constexpr float kStep = 0.016f;

// A white sprite; three flat pages for the texture list.
const Leaves kBase = {{"Texture", "spark.bmp"}, {"dwSrcBlend", "2"},   {"dwDestBlend", "1"},
                      {"dwMaxParticles", "2000"}, {"fLifeTime1", "100"}, {"fLifeTime2", "100"},
                      {"fSizeStart1", "1"},       {"fSizeStart2", "1"},  {"fSizeEnd1", "1"},
                      {"fSizeEnd2", "1"}};

// The leaves with those of the change put in place (or added).
Leaves With(Leaves leaves, const Leaves& change) {
  // Each change leaf replaces the value of the first leaf with the same key, keeping its place, or
  // is appended if the key is absent; e.g. With(kBase, {{"Texture", "three.tl"}}) keeps ten leaves
  // with the first now naming the list. The leaves arrive by value, so kBase is never altered.
  for (const auto& Leaf : change) {
    auto it = std::find_if(leaves.begin(), leaves.end(), [&](const auto& l) { return l.first == Leaf.first; });
    if (it != leaves.end()) {
      it->second = Leaf.second;
    } else {
      leaves.push_back(Leaf);
    }
  }
  return leaves;
}

// Builds the text of a definition file: "[Particle]", an opening brace, one "key = value" line per
// leaf in order, then the closing brace; {{"a", "1"}} gives "[Particle]\n{\na = 1\n}\n".
std::string DefinitionText(const Leaves& leaves) {
  std::string s = "[Particle]\n{\n";
  for (const auto& Leaf : leaves) s += Leaf.first + " = " + Leaf.second + "\n";
  return s + "}\n";
}

// Length of the difference, so positions can be compared within a tolerance by checking a distance
// near 0.
float Distance(const D3DXVECTOR3& vA, const D3DXVECTOR3& vB) {
  const D3DXVECTOR3 v = vA - vB;
  return D3DXVec3Length(&v);
}

// Walks every slot from 0 to the pool's total size and keeps pointers to the live ones in slot
// order; the tests fetch them again after each update rather than keeping them across steps.
std::vector<const XS_Particle*> LiveParticles(const XC_ParticleEmitter& Emitter) {
  std::vector<const XS_Particle*> Live;
  const auto& Pool = Emitter.GetParticles();
  for (DWORD i = 0; i < Pool.GetTotalSize(); ++i) {
    if (Pool.IsAlive(i)) Live.push_back(&Pool.GetAt(i));
  }
  return Live;
}

// Replaces the global timer manager, texture manager and game-data file wrapper with the fixture's
// own for each test, and TearDown puts them back.
class ParticleEmitterTest : public GLDeviceTest {
protected:
  void SetUp() override {
    GLDeviceTest::SetUp();
    m_pOldTimerManager = g_pTimerManager;
    // Emitters set running register with m_Timers, so m_Timers.Update drives them as the hiding
    // and sample-fire tests need; Steps instead calls UpdateEmitter directly.
    g_pTimerManager = &m_Timers;
    // Each bitmap is 8 by 8 of one colour; three.tl lists the three page bitmaps in order p0, p1,
    // p2, which is the page order the drawing test counts by.
    m_Pack.Write("spark.bmp", TextureTest::Bmp24(8, 8, [](int, int) { return 0xFFFFFFu; }));
    m_Pack.Write("error.bmp", TextureTest::Bmp24(8, 8, [](int, int) { return 0xFF00FFu; }));
    m_Pack.Write("p0.bmp", TextureTest::Bmp24(8, 8, [](int, int) { return 0xFF0000u; }));
    m_Pack.Write("p1.bmp", TextureTest::Bmp24(8, 8, [](int, int) { return 0x00FF00u; }));
    m_Pack.Write("p2.bmp", TextureTest::Bmp24(8, 8, [](int, int) { return 0x0000FFu; }));
    m_Pack.Write("three.tl", "[Sys]\n{\n[List]\n{\nPage = p0.bmp\nPage = p1.bmp\nPage = p2.bmp\n}\n}\n");
    m_Pack.Write("flame.tga", TestSupport::ReadFile(TestSupport::FixturePath("../../sample/Texture/flame.tga")));
    // The manager reads from the pack, so every texture must be written before Init; it becomes
    // global only once Init succeeded.
    ASSERT_EQ(m_Textures.Init(m_Pack.Pack()), S_OK);
    m_pOldTextureManager = g_pTextureManager;
    g_pTextureManager = &m_Textures;
    m_pOldWrapper = g_pGameDataFileWrapper;
    // Definition files named by ParticleName are read through this wrapper over the temporary
    // folder that WriteData fills.
    m_pGameData.reset(Com_CreateDirectoryWrapper(m_Data.Path().c_str()));
    g_pGameDataFileWrapper = m_pGameData.get();
  }
  void TearDown() override {
    // Emitters go first, while the texture manager they loaded from is still initialised and
    // installed.
    m_Emitters.clear();
    // Unbinds stage 0's texture and stream 0 so the device refers to nothing the emitters or
    // texture manager created before they are gone.
    m_pDevice->SetTexture(0, nullptr);
    m_pDevice->SetStreamSource(0, nullptr, 0, 0);
    g_pGameDataFileWrapper = m_pOldWrapper;
    g_pTextureManager = m_pOldTextureManager;
    m_Textures.Fini();
    g_pTimerManager = m_pOldTimerManager;
    GLDeviceTest::TearDown();
  }

  // Writes into the folder the game-data wrapper reads.
  void WriteData(const std::string& strName, const std::string& strText) {
    TestSupport::WriteFile(m_Data / strName, strText);
  }
  // An emitter of the definition in the scene's environment; its load result in *phr.
  XC_ParticleEmitter* Load(const Leaves& definition, Leaves object = {}, HRESULT* phr = nullptr) {
    // Every call rewrites test.par, so an emitter loaded earlier keeps what it read from the old
    // text.
    WriteData("test.par", DefinitionText(definition));
    object.push_back({"ParticleName", "test.par"});
    m_Emitters.push_back(std::make_unique<XC_ParticleEmitter>());
    XC_ParticleEmitter* pEmitter = m_Emitters.back().get();
    pEmitter->SetEnvironmentOfRender(&m_Scene.m_Environment);
    // The object node is temporary and is destroyed once the analysis returns; the emitter stays
    // owned by m_Emitters until TearDown.
    const HRESULT hr = pEmitter->AnalyzeDataFromNode(MakeNode(object).get());
    // With phr given, a failure is left for the caller to check; otherwise anything but S_OK fails
    // the test.
    if (phr) {
      *phr = hr;
    } else {
      EXPECT_EQ(hr, S_OK);
    }
    return pEmitter;
  }
  // Shown, with its timer running.
  XC_ParticleEmitter* Run(const Leaves& definition, Leaves object = {}) {
    // Showing must start the emitter's timer; the tests that place the emitter before showing it
    // call Load and SetShow themselves instead.
    XC_ParticleEmitter* pEmitter = Load(definition, std::move(object));
    pEmitter->SetShow(TRUE);
    EXPECT_TRUE(pEmitter->IsRunning());
    return pEmitter;
  }
  static void Steps(XC_ParticleEmitter* pEmitter, int nSteps, float fStep = kStep) {
    // Calls UpdateEmitter directly, bypassing m_Timers.
    for (int i = 0; i < nSteps; ++i) pEmitter->UpdateEmitter(fStep);
  }
  // The emitter drawn with its own block begun, seen from the origin down +z (90 degrees high).
  void DrawFrame(XC_ParticleEmitter* pEmitter) {
    Clear();
    D3DXMATRIX matProjection;
    // Aspect kWidth/kHeight, near 0.1, far 100; with the identity view a point at z 5 lies
    // straight ahead of the eye.
    D3DXMatrixPerspectiveFovLH(&matProjection, D3DX_PI / 2.0f, static_cast<float>(kWidth) / kHeight, 0.1f, 100.0f);
    m_pDevice->SetTransform(D3DTS_VIEW, &g_pVar->g_matIdentity);
    m_pDevice->SetTransform(D3DTS_PROJECTION, &matProjection);
    m_pDevice->BeginScene();
    // The emitter's own state block brackets Draw so its render states apply only to this draw.
    pEmitter->GetSetDirectStateObj()->Begin();
    pEmitter->Draw();
    pEmitter->GetSetDirectStateObj()->End();
    m_pDevice->EndScene();
  }

  XC_TimerManager m_Timers;
  XC_TimerManager* m_pOldTimerManager = nullptr;
  TextureTest::FolderPack m_Pack;
  XC_TextureManager m_Textures;
  XC_TextureManager* m_pOldTextureManager = nullptr;
  TestSupport::TempFolder m_Data;
  std::unique_ptr<IFileWrapper> m_pGameData;
  IFileWrapper* m_pOldWrapper = nullptr;
  Scene m_Scene;
  std::vector<std::unique_ptr<XC_ParticleEmitter>> m_Emitters;
};

// ---- The pool ----

TEST(RecyclingArrayTest, HandsOutFreeSlotsFromTheLastUsedOneAndRefusesWhenFull) {
  CRecyclingArray<int, 3> Pool;
  int* apSlots[3];
  // Each of the three slots is taken and set to 7, so the later check can see that a reused slot
  // was refilled.
  for (int*& p : apSlots) *(p = Pool.New()) = 7;
  EXPECT_EQ(Pool.GetUsedCount(), 3u);
  // A fourth New on a pool of 3 throws std::out_of_range; the message is checked word for word.
  try {
    Pool.New();
    ADD_FAILURE() << "a full pool gave a slot";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "CRecyclingArray::New: too many objects!");
  }
  int nOutside = 0;
  // Delete answers true only for a used slot of this pool: a second delete and a pointer outside
  // it both give false.
  EXPECT_TRUE(Pool.Delete(apSlots[1]));
  EXPECT_FALSE(Pool.Delete(apSlots[1])) << "already free";
  EXPECT_FALSE(Pool.Delete(&nOutside));
  // The only free slot is 1, and the search for a free one comes round to it.
  EXPECT_EQ(Pool.New(), apSlots[1]) << "the search wraps round from the last slot used";
  // A reused slot holds the template value 0, not the 7 written before.
  EXPECT_EQ(*apSlots[1], 0) << "filled with the template";
  Pool.DeleteAll();
  EXPECT_FALSE(Pool.Delete(apSlots[0])) << "an empty pool frees nothing";
}

// ---- Loading ----

TEST_F(ParticleEmitterTest, AMissingKeyTakesItsDefaultAndValuesAreKeptInTheirLimits) {
  // Only a texture: the budget is 0, sizes 0.01 and colours opaque white.
  XC_ParticleEmitter* pBare = Run({{"Texture", "spark.bmp"}});
  EXPECT_EQ(pBare->GetMaxParticles(), 0u);
  EXPECT_FLOAT_EQ(pBare->GetSizeStart().fBound1, 0.01f);
  EXPECT_FLOAT_EQ(pBare->GetSizeEnd().fBound2, 0.01f);
  EXPECT_FLOAT_EQ(pBare->GetColorStart().Bound1.r, 1.0f);
  EXPECT_FLOAT_EQ(pBare->GetColorStart().Bound2.a, 1.0f);
  EXPECT_FALSE(pBare->IsTextureListMode());
  // 200 steps of 0.1 s, twenty seconds, emit nothing with budget and rate both 0.
  Steps(pBare, 200, 0.1f);
  EXPECT_EQ(pBare->GetParticles().GetUsedCount(), 0u) << "no budget, no rate: nothing is emitted";

  // Limits: a budget of 5000 falls to 2000, a start size of 900 to 500, and sizes of -3 and 0 rise
  // to 0.01; a colour of only two components still loads, since Load expects S_OK.
  XC_ParticleEmitter* pClamped = Load(With(kBase, {{"dwMaxParticles", "5000"}, {"fSizeStart1", "900"},
                                                   {"fSizeStart2", "-3"}, {"fSizeEnd2", "0"},
                                                   {"rgbaColorEnd1", "7 , 8"}}));
  EXPECT_EQ(pClamped->GetMaxParticles(), 2000u);
  EXPECT_FLOAT_EQ(pClamped->GetSizeStart().fBound1, 500.0f);
  EXPECT_FLOAT_EQ(pClamped->GetSizeStart().fBound2, 0.01f);
  EXPECT_FLOAT_EQ(pClamped->GetSizeEnd().fBound2, 0.01f);
}

TEST_F(ParticleEmitterTest, TheBoundingSphereReachesTheFarthestStartOrEnd) {
  const Leaves kRanges = {{"xyzEmitPos", "1 , 2 , 3"},     {"xyzPosStart1", "0 , 0 , 0"}, {"xyzPosStart2", "1 , 0 , 0"},
                          {"xyzPosEnd1", "0 , 5 , 0"},     {"xyzPosEnd2", "0 , 3 , 0"}};
  const struct {
    const char* szEndIsDir;
    float fRadius;
  } aCases[] = {{"1", 5.0f}, {"0", std::sqrt(26.0f)}};
  for (const auto& c : aCases) {
    XC_ParticleEmitter* pEmitter = Load(With(With(kBase, kRanges), {{"bPosEndIsDir", c.szEndIsDir}}));
    const XS_Sphere& Sphere = pEmitter->GetLocalBoundingSphere();
    EXPECT_NEAR(Sphere.fRadius, c.fRadius, 1e-4f) << c.szEndIsDir;
    EXPECT_EQ(Sphere.vCenter, D3DXVECTOR3(1.0f, 2.0f, 3.0f));
  }
}

TEST_F(ParticleEmitterTest, ATextureListTurnsOnPagesAndRotationIsReadOnlyWhenEnabled) {
  const Leaves kTurn = {{"fRotateParticleAngle", "90"}, {"xyzRotateParticleAxial", "0 , 1 , 0"}};
  // A .tl texture switches on list mode with one page per listed entry; the 90 degree angle is
  // held in radians, 1.5708.
  XC_ParticleEmitter* pList = Load(With(kBase, {{"Texture", "three.tl"}}), With(kTurn, {{"bRotateParticleEnable", "1"}}));
  EXPECT_TRUE(pList->IsTextureListMode());
  EXPECT_EQ(pList->GetPageCount(), 3u);
  EXPECT_NEAR(pList->GetRotateAngle(), 1.5708f, 1e-4f);
  // Without bRotateParticleEnable the angle is not read and stays 0.
  XC_ParticleEmitter* pPlain = Load(kBase, kTurn);
  EXPECT_FALSE(pPlain->IsTextureListMode());
  EXPECT_EQ(pPlain->GetRotateAngle(), 0.0f);
  // Mode 2 is refused with FALSE and list mode stays off.
  EXPECT_FALSE(pPlain->SetTextureMode(2));
  EXPECT_FALSE(pPlain->IsTextureListMode()) << "an unknown mode changes nothing";
}

TEST_F(ParticleEmitterTest, FailedLoadsAreReportedAndTheFactoryDiscardsThem) {
  {
    // Each block captures its own report text, so one block's messages cannot satisfy another's
    // checks.
    TestSupport::ReportLog Log;
    auto pEmitter = std::make_unique<XC_ParticleEmitter>();
    // A node with no ParticleName fails, and the report names the values that were missing.
    EXPECT_EQ(pEmitter->AnalyzeDataFromNode(MakeNode({}).get()), E_FAIL);
    EXPECT_NE(Log.Text().find("lpctstrGetStr"), std::string::npos);
    EXPECT_NE(Log.Text().find("lpctstrFileName"), std::string::npos);
  }
  {
    TestSupport::ReportLog Log;
    HRESULT hr = S_OK;
    // A definition without Texture fails to load; phr keeps Load from expecting S_OK.
    Load({{"dwMaxParticles", "10"}}, {}, &hr);
    EXPECT_EQ(hr, E_FAIL);
    EXPECT_NE(Log.Text().find("載入分子失敗 找不到Texture資料"), std::string::npos);
  }
  {
    TestSupport::ReportLog Log;
    auto pEmitter = std::make_unique<XC_ParticleEmitter>();
    // A file that does not exist and an empty file both fail, each with its own report text.
    EXPECT_EQ(pEmitter->AnalyzeDataFromNode(MakeNode({{"ParticleName", "none.par"}}).get()), E_FAIL);
    EXPECT_NE(Log.Text().find("GetFileMemory( lpctstrFileName , &pBuffer , &dwSize )"), std::string::npos);
    WriteData("empty.par", "");
    EXPECT_EQ(pEmitter->AnalyzeDataFromNode(MakeNode({{"ParticleName", "empty.par"}}).get()), E_FAIL);
    EXPECT_NE(Log.Text().find("pTNode"), std::string::npos);
    // Saving is not done: both overloads give S_FALSE and report.
    EXPECT_EQ(pEmitter->Save(static_cast<XC_TextNode*>(nullptr)), S_FALSE);
    EXPECT_EQ(pEmitter->Save("fire.par"), S_FALSE);
    EXPECT_NE(Log.Text().find("XC_ParticleEmitter::Save 還沒寫"), std::string::npos);
  }
  WriteData("good.par", DefinitionText(kBase));
  // The factory reads Type and builds an emitter from a definition that loads.
  std::unique_ptr<XC_RenderingObject> pMade(
      XC_RenderObjAnalyzer::GetInstance()->AnalyzeRenderObj(MakeNode({{"Type", "Particle"}, {"ParticleName", "good.par"}}).get()));
  EXPECT_NE(dynamic_cast<XC_ParticleEmitter*>(pMade.get()), nullptr);
  TestSupport::ReportLog Log;
  // With a definition file that does not exist, the factory hands back null.
  std::unique_ptr<XC_RenderingObject> pBad(
      XC_RenderObjAnalyzer::GetInstance()->AnalyzeRenderObj(MakeNode({{"Type", "particle"}, {"ParticleName", "none.par"}}).get()));
  EXPECT_EQ(pBad, nullptr);
}

// ---- Emission and motion ----

TEST_F(ParticleEmitterTest, TheCarryEmitsWholeParticlesWithinTheBudget) {
  // 10 per second at 0.016 s a step carries 0.16 a step: 0.96 after six steps, 1.12 after seven,
  // so the first particle comes on step 7 and the second on step 13 (2.08); with a life of 100 s
  // none die.
  XC_ParticleEmitter* pSlow = Run(With(kBase, {{"fEmitRate1", "10"}, {"fEmitRate2", "10"}}));
  std::vector<DWORD> Counts;
  for (int i = 0; i < 13; ++i) {
    pSlow->UpdateEmitter(kStep);
    Counts.push_back(pSlow->GetParticles().GetUsedCount());
  }
  EXPECT_EQ(Counts, (std::vector<DWORD>{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2}));

  // 1000 per second over 0.1 s would be 100 a step, but the budget of 3 caps the count every step.
  XC_ParticleEmitter* pSmall = Run(With(kBase, {{"dwMaxParticles", "3"}, {"fEmitRate1", "1000"}, {"fEmitRate2", "1000"}}));
  for (int i = 0; i < 5; ++i) {
    pSmall->UpdateEmitter(0.1f);
    EXPECT_EQ(pSmall->GetParticles().GetUsedCount(), 3u);
  }
  // A budget of 5000 is held to 2000, and 10,000 a step fills it on the first.
  XC_ParticleEmitter* pFull = Run(With(kBase, {{"dwMaxParticles", "5000"}, {"fEmitRate1", "100000"}, {"fEmitRate2", "100000"}}));
  Steps(pFull, 3, 0.1f);
  EXPECT_EQ(pFull->GetParticles().GetUsedCount(), 2000u) << "the pool's 2,000 slots fill up";

  // Rates no integer holds emit within the pool, never an undefined count (the sanitizer run).
  const std::pair<const char*, DWORD> kWildRates[] = {{"1e30", 3}, {"-1e30", 0}, {"inf", 3}, {"nan", 3}};
  // -1e30 must emit nothing; the others at most the budget of 3.
  for (const auto& [szRate, dwMost] : kWildRates) {
    XC_ParticleEmitter* pWild = Run(With(kBase, {{"dwMaxParticles", "3"}, {"fEmitRate1", szRate}, {"fEmitRate2", szRate}}));
    Steps(pWild, 3, 0.1f);
    EXPECT_LE(pWild->GetParticles().GetUsedCount(), dwMost) << szRate;
  }
}

TEST_F(ParticleEmitterTest, ParticlesTravelTheirEndRangeUnderGravity) {
  // One particle, emitted in the first step, with a life of 2 s; then aged in steps of 0.25 s.
  const Leaves kOne = With(kBase, {{"dwMaxParticles", "1"}, {"fEmitRate1", "1000"}, {"fEmitRate2", "1000"},
                                   {"fLifeTime1", "2"}, {"fLifeTime2", "2"}, {"xyzPosStart1", "1 , 0 , 0"},
                                   {"xyzPosStart2", "1 , 0 , 0"}, {"xyzPosEnd1", "0 , 10 , 0"},
                                   {"xyzPosEnd2", "0 , 10 , 0"}});
  const struct {
    Leaves change;
    D3DXVECTOR3 vAtOne, vAtTwo;
  } aCases[] = {
      {{{"bPosEndIsDir", "1"}}, {4, 5, 0}, {4, 10, 0}},                                  // travels (0, 10, 0)
      {{{"bPosEndIsDir", "1"}, {"xyzGravity", "0 , -9.8 , 0"}}, {4, 0.1f, 0}, {4, -9.6f, 0}},  // 4.9 lower at age 1
      {{{"bPosEndIsDir", "0"}}, {3.5f, 5, 0}, {3, 10, 0}},                               // reaches emitter + (0, 10, 0)
  };
  for (const auto& c : aCases) {
    XC_ParticleEmitter* pEmitter = Load(With(kOne, c.change));
    pEmitter->SetPosition(3.0f, 0.0f, 0.0f);
    pEmitter->SetShow(TRUE);
    // A tiny first step emits the one particle, so the four quarter-second steps after it age it
    // by one second.
    pEmitter->UpdateEmitter(0.001f);
    Steps(pEmitter, 4, 0.25f);
    auto Live = LiveParticles(*pEmitter);
    ASSERT_EQ(Live.size(), 1u);
    EXPECT_NEAR(Distance(Live[0]->vPosition, c.vAtOne), 0.0f, 1e-4f);
    Steps(pEmitter, 4, 0.25f);
    Live = LiveParticles(*pEmitter);
    ASSERT_EQ(Live.size(), 1u) << "a particle whose age equals its life is still alive";
    EXPECT_NEAR(Distance(Live[0]->vPosition, c.vAtTwo), 0.0f, 1e-4f);
    // The next update frees the particle whose age passed its life, and the same update emits into
    // the freed slot, so the count is still 1.
    pEmitter->UpdateEmitter(0.001f);
    EXPECT_EQ(pEmitter->GetParticles().GetUsedCount(), 1u) << "the dead one gave its slot to a new one";
  }
}

TEST_F(ParticleEmitterTest, AMovedEmitterSpreadsItsNewParticlesAlongThePath) {
  // 6000 per second over 0.016 s gives 96 particles a step.
  XC_ParticleEmitter* pEmitter = Run(With(kBase, {{"fEmitRate1", "6000"}, {"fEmitRate2", "6000"}}));
  pEmitter->UpdateEmitter(kStep);
  // Age exactly 0 marks particles emitted by the latest update, as the test uses it.
  const auto At = [](const XS_Particle* p) { return p->fAge == 0.0f; };
  for (const XS_Particle* p : LiveParticles(*pEmitter)) EXPECT_EQ(p->vPositionStart.x, 0.0f) << "at rest: no spread";
  // The emitter jumps 10 along x; particles of the next update start spread over the path from 0
  // to 10 rather than all at the new point.
  pEmitter->SetPosition(10.0f, 0.0f, 0.0f);
  pEmitter->UpdateEmitter(kStep);
  float fMin = 100.0f, fMax = -100.0f;
  int nNew = 0;
  for (const XS_Particle* p : LiveParticles(*pEmitter)) {
    if (!At(p)) continue;
    ++nNew;
    fMin = std::min(fMin, p->vPositionStart.x);
    fMax = std::max(fMax, p->vPositionStart.x);
  }
  EXPECT_GT(nNew, 50);
  EXPECT_GE(fMin, 0.1f - 1e-4f);
  EXPECT_LE(fMax, 10.0f);
  EXPECT_LT(fMin, 3.0f);
  EXPECT_GT(fMax, 7.0f);
  // The emitter has not moved since, so new particles all start at 10.
  pEmitter->UpdateEmitter(kStep);
  for (const XS_Particle* p : LiveParticles(*pEmitter)) {
    if (At(p)) {
      EXPECT_EQ(p->vPositionStart.x, 10.0f);
    }
  }
}

TEST_F(ParticleEmitterTest, PagesTurnWhenTheirTimeIsUpAndWrapAround) {
  XC_ParticleEmitter* pEmitter = Run(With(kBase, {{"Texture", "three.tl"}, {"dwMaxParticles", "1"},
                                                  {"fEmitRate1", "1000"}, {"fEmitRate2", "1000"}}));
  // The first tiny step emits the single particle, which the loop then follows.
  pEmitter->UpdateEmitter(0.001f);
  std::vector<DWORD> Pages;
  for (int i = 0; i < 30; ++i) {
    pEmitter->UpdateEmitter(kStep);
    Pages.push_back(LiveParticles(*pEmitter).at(0)->dwPage);
  }
  std::vector<size_t> Turns;
  for (size_t i = 1; i < Pages.size(); ++i) {
    if (Pages[i] == Pages[i - 1]) continue;
    // A change of page always goes to the next one, and page 2 wraps to 0.
    EXPECT_EQ(Pages[i], (Pages[i - 1] + 1) % 3);
    Turns.push_back(i);
  }
  ASSERT_GE(Turns.size(), 8u);
  // At least 8 turns, each exactly three steps of 0.016 s after the one before.
  for (size_t i = 1; i < Turns.size(); ++i) EXPECT_EQ(Turns[i] - Turns[i - 1], 3u) << "one page every third step";
}

TEST_F(ParticleEmitterTest, ParticlesTurnAboutTheAxisThroughTheirEmitterPoint) {
  // Quarter turns a second about y: a particle started 1 to the right of the emitter point (at
  // x 3) lies on the z axis through it after one second.
  XC_ParticleEmitter* pEmitter = Load(With(kBase, {{"dwMaxParticles", "1"}, {"fEmitRate1", "1000"}, {"fEmitRate2", "1000"},
                                                   {"xyzPosStart1", "1 , 0 , 0"}, {"xyzPosStart2", "1 , 0 , 0"}}),
                                      {{"bRotateParticleEnable", "1"}, {"fRotateParticleAngle", "90"},
                                       {"xyzRotateParticleAxial", "0 , 1 , 0"}});
  pEmitter->SetPosition(3.0f, 0.0f, 0.0f);
  pEmitter->SetShow(TRUE);
  // The tiny step emits the particle at (4, 0, 0); the next second turns it a quarter round the
  // vertical line through (3, 0, 0).
  pEmitter->UpdateEmitter(0.001f);
  Steps(pEmitter, 4, 0.25f);
  const XS_Particle* p = LiveParticles(*pEmitter).at(0);
  EXPECT_NEAR(p->vPosition.x, 3.0f, 1e-4f);
  // Only the distance from the axis is checked, not which side of z the turn ends on.
  EXPECT_NEAR(std::fabs(p->vPosition.z), 1.0f, 1e-4f);
}

// ---- Showing, hiding, reloading ----

TEST_F(ParticleEmitterTest, AHiddenEmitterDiesOutAndThenLeavesThePainter) {
  XC_ParticleEmitter* pEmitter = Run(With(kBase, {{"dwMaxParticles", "30"}, {"fEmitRate1", "1000"}, {"fEmitRate2", "1000"},
                                                  {"fLifeTime1", "1"}, {"fLifeTime2", "1"}}));
  pEmitter->SetName("fire");
  // The timers drive the emitter here: 100 are due in 0.1 s, so the budget of 30 fills at once.
  m_Timers.Update(0.1f);
  ASSERT_EQ(pEmitter->GetParticles().GetUsedCount(), 30u);
  // Drops the earlier entries so the log compared below holds only what hiding caused.
  m_Scene.m_Painter.TakeLog();
  // Show value 2 stops emission but lets the live particles age and stays in the painter while any
  // live.
  pEmitter->SetShow(2);
  for (int i = 0; i < 9; ++i) {
    // Nine steps of 0.1 s leave the particles within their 1 s life.
    m_Timers.Update(0.1f);
    EXPECT_EQ(pEmitter->GetParticles().GetUsedCount(), 30u) << "none emitted, none dead yet";
    EXPECT_TRUE(m_Scene.m_Painter.Has(pEmitter));
  }
  // A further 0.2 s passes their life and all die; the emitter leaves the painter on the following
  // update.
  m_Timers.Update(0.2f);
  EXPECT_EQ(pEmitter->GetParticles().GetUsedCount(), 0u);
  EXPECT_TRUE(m_Scene.m_Painter.Has(pEmitter)) << "the frame the last one died";
  m_Timers.Update(0.1f);
  EXPECT_FALSE(m_Scene.m_Painter.Has(pEmitter));
  EXPECT_FALSE(pEmitter->IsShow());
  EXPECT_FALSE(pEmitter->IsRunning());
  // Hiding out ends in a single removal and no add.
  EXPECT_EQ(m_Scene.m_Painter.TakeLog(), (std::vector<std::string>{"remove fire"}));
  pEmitter->SetShow(TRUE);
  m_Timers.Update(0.1f);
  EXPECT_EQ(pEmitter->GetParticles().GetUsedCount(), 30u) << "shown again, it emits again";
}

TEST_F(ParticleEmitterTest, ReloadingEmptiesThePool) {
  // 1000 per second for three steps of 0.1 s gives 300.
  XC_ParticleEmitter* pEmitter = Run(With(kBase, {{"fEmitRate1", "1000"}, {"fEmitRate2", "1000"}}));
  Steps(pEmitter, 3, 0.1f);
  ASSERT_EQ(pEmitter->GetParticles().GetUsedCount(), 300u);
  WriteData("test.par", DefinitionText(With(kBase, {{"Texture", "three.tl"}})));
  // Analysing again clears the pool even though the emitter was running.
  ASSERT_EQ(pEmitter->AnalyzeDataFromNode(MakeNode({{"ParticleName", "test.par"}}).get()), S_OK);
  EXPECT_EQ(pEmitter->GetParticles().GetUsedCount(), 0u);
}

// ---- Drawing ----

TEST_F(ParticleEmitterTest, LiveParticlesAreDrawnInBatchesOfFifty) {
  // One step of 0.016 s would emit 1600, so the budget of 120 fills.
  const Leaves kHundredTwenty = With(kBase, {{"dwMaxParticles", "120"}, {"fEmitRate1", "100000"}, {"fEmitRate2", "100000"}});
  XC_ParticleEmitter* pSingle = Run(kHundredTwenty);
  pSingle->UpdateEmitter(kStep);
  std::vector<UINT> Draws;
  D3D9TestHooks::LogDraws(m_pDevice, &Draws);
  DrawFrame(pSingle);
  // Each entry is the count of one draw call: 120 particles go as 50, 50 and 20.
  EXPECT_EQ(Draws, (std::vector<UINT>{50, 50, 20}));

  XC_ParticleEmitter* pPages = Run(With(kHundredTwenty, {{"Texture", "three.tl"}}));
  pPages->UpdateEmitter(kStep);
  Draws.clear();
  DrawFrame(pPages);
  // Detaches the draw log before Expected is built.
  D3D9TestHooks::LogDraws(m_pDevice, nullptr);
  std::vector<UINT> Expected;
  // In list mode the expected calls are worked out per page, in page order, each page's count
  // split into calls of at most 50, since how the particles fall on pages is not fixed by the
  // test.
  for (DWORD dwPage = 0; dwPage < 3; ++dwPage) {
    UINT n = 0;
    for (const XS_Particle* p : LiveParticles(*pPages)) n += p->dwPage == dwPage ? 1 : 0;
    for (; n > 50; n -= 50) Expected.push_back(50);
    if (n > 0) Expected.push_back(n);
  }
  EXPECT_EQ(Draws, Expected);
}

TEST_F(ParticleEmitterTest, ASpriteHasItsScaledSizeAndTheColourTimesTheObjectColour) {
  // One particle straight ahead at distance 5 with size 2.5: 120 x 2.5 / 5 = 60 pixels.  Colour
  // (255, 128, 0) under an object colour of alpha 128 gives alpha 128, blended by it over black.
  XC_ParticleEmitter* pEmitter = Load(With(kBase, {{"dwMaxParticles", "1"}, {"fEmitRate1", "1000"}, {"fEmitRate2", "1000"},
                                                  {"dwSrcBlend", "5"}, {"dwDestBlend", "1"},
                                                  {"fSizeStart1", "2.5"}, {"fSizeStart2", "2.5"},
                                                  {"fSizeEnd1", "2.5"}, {"fSizeEnd2", "2.5"},
                                                  {"rgbaColorStart1", "255 , 128 , 0 , 255"},
                                                  {"rgbaColorStart2", "255 , 128 , 0 , 255"},
                                                  {"rgbaColorEnd1", "255 , 128 , 0 , 255"},
                                                  {"rgbaColorEnd2", "255 , 128 , 0 , 255"}}));
  // Straight ahead of the eye DrawFrame sets, at distance 5.
  pEmitter->SetPosition(0.0f, 0.0f, 5.0f);
  pEmitter->SetShow(TRUE);
  // Object alpha 0x80 (128) scales the particle's alpha 255 to 128.
  pEmitter->SetColor(0x80FFFFFF);
  XC_SetDirectState* pStates = pEmitter->GetSetDirectStateObj();
  // Lighting off and alpha modulate let the vertex colour and its alpha reach the frame as set.
  pStates->SetRenderState(D3DRS_LIGHTING, FALSE);
  pStates->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  pEmitter->UpdateEmitter(kStep);
  DrawFrame(pEmitter);
  int nWide = 0;
  // Counts lit pixels along the middle row, the sprite's width.
  for (UINT x = 0; x < kWidth; ++x) nWide += (Pixel(x, kHeight / 2) & 0xFFFFFF) != 0 ? 1 : 0;
  EXPECT_NEAR(nWide, 60, 1);
  // Source blend 5 (D3DBLEND_SRCALPHA) with destination blend 1 (D3DBLEND_ZERO) scales the colour
  // by 128/255: red 255 becomes 0x80, green 128 becomes 0x40.
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), 0xFF804000)) << std::hex << Pixel(kWidth / 2, kHeight / 2);
  // After the state block ends, alpha blending and point sprites read back FALSE on the device.
  DWORD dwValue = 0;
  m_pDevice->GetRenderState(D3DRS_ALPHABLENDENABLE, &dwValue);
  EXPECT_EQ(dwValue, static_cast<DWORD>(FALSE));
  m_pDevice->GetRenderState(D3DRS_POINTSPRITEENABLE, &dwValue);
  EXPECT_EQ(dwValue, static_cast<DWORD>(FALSE));
}

// ---- The sample's fire ----

TEST_F(ParticleEmitterTest, TheSampleFireBurnsFrameAfterFrame) {
  // The sample must load and run with no report at all, checked at the end.
  TestSupport::ReportLog Log;
  std::unique_ptr<IFileWrapper> pSample(Com_CreateDirectoryWrapper(TestSupport::FixturePath("../../sample/GameData").c_str()));
  // Replaces the fixture's wrapper with one over the sample's data, put back before the test ends.
  g_pGameDataFileWrapper = pSample.get();
  PixelScene Pixels;
  Pixels.m_WorldCamera.SetPerspectiveProjection(D3DX_PI / 4.0f, static_cast<float>(kWidth), static_cast<float>(kHeight), 1.0f, 100.0f);
  Pixels.m_WorldCamera.SetCamera(0.0f, 1.5f, 0.0f, 8.0f, 0.0f, 0.0f);
  // Sends the camera's matrices to this device while the sample renders.
  XC_CameraMan::SetDeviceTransformFunction([this](const D3DMATRIX* pProjection, const D3DMATRIX* pView) {
    m_pDevice->SetTransform(D3DTS_PROJECTION, pProjection);
    m_pDevice->SetTransform(D3DTS_VIEW, pView);
  });
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  ASSERT_EQ(pSample->GetFileMemory("Particle\\FireObject.txt", &pBuffer, &dwSize), S_OK);
  XC_TextTree Tree;
  Tree.LoadMem(pBuffer, dwSize);
  // The buffer from GetFileMemory is the caller's to delete once the tree has been loaded from it.
  delete[] pBuffer;
  ASSERT_EQ(Pixels.m_Objects.LoadRenderingObjects(&Tree), S_OK);
  auto* pFire = dynamic_cast<XC_ParticleEmitter*>(Pixels.m_Objects.FindRenderingObject("Fire"));
  ASSERT_NE(pFire, nullptr);
  pFire->SetShow(TRUE);
  // 3000 frames at 1/60 s, fifty seconds of burning, rendered and checked only at frames 1000,
  // 2000 and 3000.
  for (int nFrame = 1; nFrame <= 3000; ++nFrame) {
    m_Timers.Update(1.0f / 60.0f);
    if (nFrame % 1000 != 0) continue;
    Clear();
    m_pDevice->BeginScene();
    XC_Painter::BeginFrame();
    Pixels.m_Painter.Render();
    m_pDevice->EndScene();
    // Flames: bright red over green over blue, above the emitter, none in the top corners.
    int nFlame = 0;
    // Searches a 40-pixel-wide column about the centre, leaving out 10 rows at top and bottom, for
    // pixels with red over 120 and red, green and blue in falling order.
    for (UINT y = 10; y < kHeight - 10; ++y) {
      for (UINT x = kWidth / 2 - 20; x < kWidth / 2 + 20; ++x) {
        const DWORD c = Pixel(x, y);
        const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        nFlame += r > 120 && r >= g && g >= b ? 1 : 0;
      }
    }
    EXPECT_GT(nFlame, 300) << "frame " << nFrame;
    // The top corners stay black.
    EXPECT_EQ(Pixel(2, 2) & 0xFFFFFF, 0u);
    EXPECT_EQ(Pixel(kWidth - 3, 2) & 0xFFFFFF, 0u);
    EXPECT_GT(pFire->GetParticles().GetUsedCount(), 100u);
  }
  // Undoes the transform hook, the loaded objects and the wrapper before the report text is
  // checked.
  XC_CameraMan::SetDeviceTransformFunction(nullptr);
  Pixels.m_Objects.ClearAll();
  g_pGameDataFileWrapper = m_pGameData.get();
  EXPECT_EQ(Log.Text(), "");
}

}  // namespace
