/*
 * Tests the texture manager against a folder pack that each test fills with BMP and texture-list
 * files. The tests cover loading by name and sharing references, texture sizes and formats, the
 * cache of released textures, loading through a pack chain, reports at shutdown and the error.bmp
 * fallback. They also cover .tl lists that page through pictures on the global timer, and drawing
 * and hit testing a picture's quad. The fixture starts the manager before each test and finishes
 * it afterwards, and the device comes from the global environment.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameProgram/Common/XC_TimerManager.h"
#include "GameProgram/Resource/PackFile/XC_MultiPackFile.h"
#include "GameProgram/Resource/XC_TextureList.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "tests/GameProgram/Resource/TextureTestSupport.h"
#include "tests/ReportLog.h"

using testing::HasSubstr;
using namespace TextureTest;

namespace {

// Colours are 0xRRGGBB, the form Bmp24 takes.
constexpr DWORD kRed = 0xFF0000, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

ImageFixtures::Bytes SolidBmp(int nWidth, int nHeight, DWORD dwColor) {
  return Bmp24(nWidth, nHeight, [dwColor](int, int) { return dwColor; });
}

// A manager over a folder pack that is also g_pTextureManager (texture lists take pages there).
class TextureManagerTest : public testing::Test {
protected:
  // If Init fails, ASSERT_EQ ends the test before the global is set, so no test reaches a manager
  // that did not start.
  void SetUp() override {
    ASSERT_EQ(m_Manager.Init(m_Pack.Pack()), S_OK);
    g_pTextureManager = &m_Manager;
  }
  // Fini runs even when a test already called it, and clearing the global keeps later code from
  // reaching a finished manager.
  void TearDown() override {
    m_Manager.Fini();
    g_pTextureManager = nullptr;
  }

  // Members are destroyed in reverse order, so the manager goes before the pack it reads from.
  FolderPack m_Pack;
  XC_TextureManager m_Manager;
};

// Names match whatever their case, and each GetTexture adds one reference, so it takes two Release
// calls to drop the texture. With no cache set, the last Release removes it at once. A 100 x 60
// picture gets a 128 x 64 texture, and a 24-bit picture loads as A8R8G8B8.
TEST_F(TextureManagerTest, LoadsByNameSharedByReference) {
  m_Pack.Write("a.bmp", SolidBmp(100, 60, kRed));
  XC_Texture* pFirst = m_Manager.GetTexture("a.bmp");
  ASSERT_NE(pFirst, nullptr);
  EXPECT_EQ(m_Manager.GetTexture("A.BMP"), pFirst);
  EXPECT_EQ(pFirst->GetRef(), 2u);
  EXPECT_EQ(pFirst->GetImageWidth(), 100.0f);
  EXPECT_EQ(pFirst->GetImageHeight(), 60.0f);
  EXPECT_EQ(pFirst->GetTextureWidth(), 128.0f);
  EXPECT_EQ(pFirst->GetTextureHeight(), 64.0f);
  D3DSURFACE_DESC Desc;
  pFirst->GetTexture()->GetLevelDesc(0, &Desc);
  EXPECT_EQ(Desc.Format, D3DFMT_A8R8G8B8);
  pFirst->Release();
  pFirst->Release();
  EXPECT_EQ(m_Manager.GetResourceCount(), 0u);
}

// A 16-bit source picture loads into a format with one bit of alpha.
TEST_F(TextureManagerTest, SixteenBitPicturesLoadWithOneBitAlpha) {
  ImageFixtures::BmpSpec Spec;
  Spec.width = 2;
  Spec.bitCount = 16;
  Spec.rows = {ImageFixtures::Row16({0x7C00, 0x03E0})};
  m_Pack.Write("b16.bmp", ImageFixtures::Bmp(Spec));
  XC_Texture* pTexture = m_Manager.GetTexture("b16.bmp");
  ASSERT_NE(pTexture, nullptr);
  D3DSURFACE_DESC Desc;
  pTexture->GetTexture()->GetLevelDesc(0, &Desc);
  EXPECT_EQ(Desc.Format, D3DFMT_A1R5G5B5);
  pTexture->Release();
}

// With a cache of one, a released texture stays on the delete list. Removing its file then shows
// that the second request is served from the cache and not reloaded. Releasing b makes two cached
// textures, one more than the bound, so a is freed and only b remains.
TEST_F(TextureManagerTest, ReleasedTexturesWaitInTheCacheAndAreTakenBackWithoutReloading) {
  m_Manager.SetCache(1);
  m_Pack.Write("a.bmp", SolidBmp(4, 4, kRed));
  m_Pack.Write("b.bmp", SolidBmp(4, 4, kBlue));
  XC_Texture* pA = m_Manager.GetTexture("a.bmp");
  pA->Release();
  EXPECT_EQ(m_Manager.GetDeleteListCount(), 1u);
  m_Pack.Remove("a.bmp");  // a reload would now fail
  EXPECT_EQ(m_Manager.GetTexture("a.bmp"), pA);
  pA->Release();
  XC_Texture* pB = m_Manager.GetTexture("b.bmp");
  pB->Release();  // past the bound: a goes
  EXPECT_EQ(m_Manager.GetResourceCount(), 1u);
  EXPECT_EQ(m_Manager.FindResource("b.bmp"), pB);
  pB->Release();
}

// The first pack lacks deep.bmp, so the file is found in the second pack of the chain. This
// manager is local and separate from the global, so it needs its own Fini.
TEST_F(TextureManagerTest, LoadsThroughAPackChain) {
  FolderPack Second("Second");
  Second.Write("deep.bmp", SolidBmp(2, 2, kBlue));
  XC_MultiPackFile Chain;
  Chain.AddPackFile(m_Pack.Pack());
  Chain.AddPackFile(Second.Pack());
  XC_TextureManager Manager;
  ASSERT_EQ(Manager.Init(&Chain), S_OK);
  XC_Texture* pTexture = Manager.GetTexture("deep.bmp");
  ASSERT_NE(pTexture, nullptr);
  EXPECT_EQ(pTexture->GetImageWidth(), 2.0f);
  pTexture->Release();
  Manager.Fini();
}

// The texture is never released, so Fini reports its name and reference count and still empties
// the manager.
TEST_F(TextureManagerTest, StillHeldTexturesAreReportedAtShutdown) {
  m_Pack.Write("held.bmp", SolidBmp(2, 2, kRed));
  TestSupport::ReportLog Log;
  ASSERT_NE(m_Manager.GetTexture("held.bmp"), nullptr);
  m_Manager.Fini();
  EXPECT_THAT(Log.Text(), HasSubstr("XC_TextureManager 資源 held.bmp 未釋放 , ref = 1"));
  EXPECT_EQ(m_Manager.GetResourceCount(), 0u);
}

// A missing picture is reported by name, and the manager hands out error.bmp in its place.
TEST_F(TextureManagerTest, MissingPicturesFallBackToErrorBmp) {
  m_Pack.Write("error.bmp", SolidBmp(2, 2, kRed));
  TestSupport::ReportLog Log;
  XC_Texture* pTexture = m_Manager.GetTexture("missing.bmp");
  ASSERT_NE(pTexture, nullptr);
  EXPECT_STREQ(pTexture->GetName(), "error.bmp");
  EXPECT_THAT(Log.Text(), HasSubstr("missing.bmp"));
  pTexture->Release();
}

// With error.bmp missing as well, the request gives null, the failure to read error.bmp is
// reported only once, and nothing is left registered.
TEST_F(TextureManagerTest, MissingErrorBmpIsReportedOnceAndGivesNothing) {
  TestSupport::ReportLog Log;
  EXPECT_EQ(m_Manager.GetTexture("missing.bmp"), nullptr);
  EXPECT_EQ(CountOf(Log.Text(), "讀取檔案失敗 error.bmp"), 1);
  EXPECT_EQ(m_Manager.GetResourceCount(), 0u);
}

// Bad files never crash: each is reported and the placeholder is handed out.
TEST_F(TextureManagerTest, BadFilesAreReportedAndReplaced) {
  // error.bmp exists here, so each bad file can be replaced and the test never gets null back.
  m_Pack.Write("error.bmp", SolidBmp(2, 2, kWhite));
  ImageFixtures::Bytes Good = SolidBmp(8, 8, kRed);
  // The header claims a width of 0x7FFFFFFF, but only two short rows of data follow.
  const ImageFixtures::Bytes Lying = LyingBmp(0x7FFFFFFF, 2);
  const ImageFixtures::Bytes Absurd = LyingBmp(100000, 100000);
  const struct {
    const char* szName;
    std::string strBytes;
  } Cases[] = {
      {"truncated.bmp", std::string(Good.begin(), Good.begin() + 20)},
      {"lying.bmp", std::string(Lying.begin(), Lying.end())},
      {"absurd.bmp", std::string(Absurd.begin(), Absurd.end())},
      {"noise.bmp", std::string("not a picture at all")},
      {"empty.bmp", std::string()},
      {"backwards.tl", "[Sys]\n{\nTextureBatch = p(*).bmp , 5 ~ 2 , 1\n}\n"},
      {"nomarker.tl", "[Sys]\n{\nTextureBatch = p.bmp , 1 ~ 3 , 1\n}\n"},
      {"huge.tl", "[Sys]\n{\nTextureBatch = p(*).bmp , 0 ~ 4000000000 , 1\n}\n"},
      {"nosys.tl", "[Other]\n{\n}\n"},
      {"garbage.tl", std::string("\0\xFF[[{{", 6)},
  };
  // Each case gets its own log, so the check for a non-empty log belongs to that case alone.
  // Releasing the texture each time returns error.bmp's count.
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.szName);
    m_Pack.Write(Case.szName, Case.strBytes);
    TestSupport::ReportLog Log;
    XC_Texture* pTexture = m_Manager.GetTexture(Case.szName);
    ASSERT_NE(pTexture, nullptr);
    EXPECT_STREQ(pTexture->GetName(), "error.bmp");
    EXPECT_FALSE(Log.Text().empty());
    pTexture->Release();
  }
}

// Writes three numbered pages and error.bmp, so lists can name pages p1 to p3 and have a picture
// for any page that fails to load.
class TextureListTest : public TextureManagerTest {
protected:
  void SetUp() override {
    TextureManagerTest::SetUp();
    m_Pack.Write("p1.bmp", SolidBmp(6, 4, kRed));
    m_Pack.Write("p2.bmp", SolidBmp(2, 2, kBlue));
    m_Pack.Write("p3.bmp", SolidBmp(2, 2, kWhite));
    m_Pack.Write("error.bmp", SolidBmp(2, 2, kGreenKey));
  }
  // GetTexture adds a reference and Release drops it again. The returned pointer stays valid only
  // while something else, here the list, still holds the page.
  LPDIRECT3DTEXTURE9 Page(const char* szName) {
    XC_Texture* pTexture = m_Manager.GetTexture(szName);
    pTexture->Release();
    return pTexture->GetTexture();
  }
};

// Page 0 stays after 0.05 s and turns at 0.11 s. An update of 0.25 s moves only one page, and the
// next one wraps back to page 0. The time queries divide by the frame time: 0.35 gives page 3,
// which wraps to 0 (p1), and 0.15 gives page 1 (p2).
TEST_F(TextureListTest, ThreePagesFlipAtTheirFrameTime) {
  m_Pack.Write("fire.tl", "[Sys]\n{\nfFrameTime = 0.1\nTextureBatch = p(*).bmp , 1 ~ 3 , 1\n}\n");
  auto* pList = dynamic_cast<XC_TextureList*>(m_Manager.GetTexture("fire.tl"));
  ASSERT_NE(pList, nullptr);
  EXPECT_EQ(pList->GetPageCount(), 3u);
  EXPECT_FLOAT_EQ(pList->GetFrameTime(), 0.1f);
  EXPECT_EQ(pList->GetImageWidth(), 6.0f);
  EXPECT_EQ(pList->GetTexture(), Page("p1.bmp"));
  g_pTimerManager->Update(0.05f);
  EXPECT_EQ(pList->GetCurrentPage(), 0u);
  g_pTimerManager->Update(0.06f);
  EXPECT_EQ(pList->GetTexture(), Page("p2.bmp"));
  g_pTimerManager->Update(0.25f);  // one page a frame, the rest of the time dropped
  EXPECT_EQ(pList->GetCurrentPage(), 2u);
  EXPECT_EQ(pList->GetTime(), 0.0f);
  g_pTimerManager->Update(0.25f);
  EXPECT_EQ(pList->GetCurrentPage(), 0u);
  EXPECT_EQ(pList->GetTextureAtTime(0.35f), Page("p1.bmp"));
  EXPECT_EQ(pList->GetTextureAtTime(0.15f), Page("p2.bmp"));
  EXPECT_EQ(pList->GetTextureOfPage(2), Page("p3.bmp"));
  XC_Resource* pPage = m_Manager.FindResource("p1.bmp");
  EXPECT_EQ(pPage->GetRef(), 2u);  // the list's and the look-up's
  pPage->Release();
  pList->Release();
  EXPECT_EQ(m_Manager.GetResourceCount(), 0u);
}

// The [List] leaves replace the batch, giving p3 then p1, and without fFrameTime the frame time is
// 0.04. Two requests for the list get two separate objects, unlike pictures, and one 0.05 s update
// moves both to page 1.
TEST_F(TextureListTest, ListLeavesWinOverTheBatchAndEveryRequestIsItsOwn) {
  m_Pack.Write("two.tl", "[Sys]\n{\nTextureBatch = p(*).bmp , 1 ~ 3 , 1\n[List]\n{\na = p3.bmp\nb = p1.bmp\n}\n}\n");
  XC_Texture* pFirst = m_Manager.GetTexture("two.tl");
  XC_Texture* pSecond = m_Manager.GetTexture("Two.tl");
  auto* pList = dynamic_cast<XC_TextureList*>(pFirst);
  ASSERT_NE(pList, nullptr);
  ASSERT_NE(pSecond, nullptr);
  EXPECT_NE(pFirst, pSecond);
  EXPECT_EQ(pList->GetPageCount(), 2u);
  EXPECT_EQ(pList->GetTextureOfPage(0), Page("p3.bmp"));
  EXPECT_FLOAT_EQ(pList->GetFrameTime(), 0.04f);
  g_pTimerManager->Update(0.05f);
  EXPECT_EQ(pList->GetCurrentPage(), 1u);
  pFirst->Release();
  EXPECT_EQ(static_cast<XC_TextureList*>(pSecond)->GetCurrentPage(), 1u);
  pSecond->Release();
}

// Only a lower-case .tl is read as a list, so FIRE.TL fails as a picture and error.bmp comes back.
TEST_F(TextureListTest, OnlyTheLowerCaseTlIsAList) {
  m_Pack.Write("FIRE.TL", "[Sys]\n{\nTextureBatch = p(*).bmp , 1 ~ 3 , 1\n}\n");
  XC_Texture* pTexture = m_Manager.GetTexture("FIRE.TL");
  ASSERT_NE(pTexture, nullptr);
  EXPECT_EQ(dynamic_cast<XC_TextureList*>(pTexture), nullptr);
  EXPECT_STREQ(pTexture->GetName(), "error.bmp");
  pTexture->Release();
}

// gone.bmp is never written, so page 1 of the list holds error.bmp.
TEST_F(TextureListTest, UnloadablePagesBecomeErrorBmp) {
  m_Pack.Write("gap.tl", "[Sys]\n{\n[List]\n{\na = p1.bmp\nb = gone.bmp\n}\n}\n");
  auto* pList = dynamic_cast<XC_TextureList*>(m_Manager.GetTexture("gap.tl"));
  ASSERT_NE(pList, nullptr);
  EXPECT_EQ(pList->GetTextureOfPage(1), Page("error.bmp"));
  pList->Release();
}

// The picture's quad is drawn picture-sized, centred on the origin, texel for pixel.
TEST_F(TextureManagerTest, RendersThePictureSizedQuad) {
  // The 8 x 4 picture is red at the top left, blue at the bottom left and white on its right half.
  // The expected pixels put its centre at screen (128, 128), so it covers x 124 to 131 and y 126
  // to 129.
  m_Pack.Write("quad.bmp", Bmp24(8, 4, [](int x, int y) { return x < 4 ? (y < 2 ? kRed : kBlue) : kWhite; }));
  XC_Texture* pTexture = m_Manager.GetTexture("quad.bmp");
  ASSERT_NE(pTexture, nullptr);
  BeginPixelFrame();
  D3DXMATRIX matWorld;
  D3DXMatrixIdentity(&matWorld);
  pTexture->Render(matWorld);
  EndPixelFrame();
  EXPECT_EQ(Pixel(124, 126), kRed);
  EXPECT_EQ(Pixel(127, 129), kBlue);
  EXPECT_EQ(Pixel(131, 126), kWhite);
  // One pixel past each edge keeps the cleared black.
  EXPECT_EQ(Pixel(123, 126), 0u);
  EXPECT_EQ(Pixel(132, 129), 0u);
  EXPECT_EQ(Pixel(128, 130), 0u);
  pTexture->Release();
}

// The left half is the key colour and loads clear. Moved by (10, 0, 5), the 8 x 8 quad spans x 6
// to 14 and y -4 to 4 at z 5, so a ray down from z 0 hits at distance 5. At x 8 the ray meets the
// clear half: with the alpha test on the result is E_FAIL, and with it off the hit counts. Points
// at x 14.5 and y -4.5 fall outside the quad.
TEST_F(TextureManagerTest, HitTestsTheQuadWithAndWithoutTheAlphaTest) {
  m_Pack.Write("half.bmp", Bmp24(8, 8, [](int x, int) { return x < 4 ? kGreenKey : kRed; }));
  XC_Texture* pTexture = m_Manager.GetTexture("half.bmp");
  ASSERT_NE(pTexture, nullptr);
  D3DXMATRIX matWorld;
  D3DXMatrixTranslation(&matWorld, 10.0f, 0.0f, 5.0f);
  const D3DXVECTOR3 vDown(0.0f, 0.0f, 1.0f);
  float fDistance = 0.0f;
  EXPECT_EQ(pTexture->HitTest(D3DXVECTOR3(12.0f, 1.0f, 0.0f), vDown, matWorld, TRUE, &fDistance), 1);
  EXPECT_FLOAT_EQ(fDistance, 5.0f);
  EXPECT_EQ(pTexture->HitTest(D3DXVECTOR3(8.0f, 1.0f, 0.0f), vDown, matWorld, TRUE, &fDistance), E_FAIL);
  EXPECT_EQ(pTexture->HitTest(D3DXVECTOR3(8.0f, 1.0f, 0.0f), vDown, matWorld, FALSE, &fDistance), 1);
  EXPECT_EQ(pTexture->HitTest(D3DXVECTOR3(14.5f, 1.0f, 0.0f), vDown, matWorld, FALSE, &fDistance), 0);
  EXPECT_EQ(pTexture->HitTest(D3DXVECTOR3(12.0f, -4.5f, 0.0f), vDown, matWorld, FALSE, &fDistance), 0);
  pTexture->Release();
}

// Init without a pack fails and reports the missing parameter by name.
TEST(TextureManager, InitNeedsAPackFile) {
  TestSupport::ReportLog Log;
  XC_TextureManager Manager;
  EXPECT_EQ(Manager.Init(nullptr), E_FAIL);
  EXPECT_THAT(Log.Text(), HasSubstr("pPackFile"));
}

}  // namespace
