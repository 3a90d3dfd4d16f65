/*
 * Checks how the 2D texture manager cuts images into tiles, packs them into slots of shared
 * buffers, and then draws, hit tests and frees them. The fixture writes a 37 x 21 bitmap into a
 * folder pack and inits the manager with 64-pixel buffers of 16-pixel slots; the texel checks show
 * each slot holds a 14-pixel tile plus a one-pixel border. An image from Get2DTexture carries a
 * linked list of runs, each naming its buffer, its slot count and its slot indices. Each test
 * releases every image it gets, so slot counts can be checked afterwards, and drawn output is read
 * back between BeginPixelFrame and EndPixelFrame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameProgram/Resource/XC_2DTextureManager.h"
#include "tests/GameProgram/Resource/TextureTestSupport.h"
#include "tests/ReportLog.h"

using testing::HasSubstr;
using namespace TextureTest;

namespace {

// 37 x 21, every pixel its own colour, with a few keyed pixels and one tile (column 1, row 1 of
// 14-pixel tiles) wholly keyed out.
bool IsKeyed(int x, int y) { return (x == 5 && y == 5) || (x >= 14 && x < 28 && y >= 14) || (x == 36 && y == 0); }
// Unkeyed pixels get red 6x, green 12y and blue 0x40. The largest, x 36 and y 20, give 216 and
// 240, so every channel stays within its byte and no two pixels share a colour.
DWORD ColorAt(int x, int y) {
  return IsKeyed(x, y) ? kGreenKey : (static_cast<DWORD>(x * 6) << 16) | (static_cast<DWORD>(y * 12) << 8) | 0x40;
}
// The half sizes round up: 37 gives 19 and 21 gives 11, so image column 0 starts 19 units left of
// the origin.
constexpr int kWidth = 37, kHeight = 21, kHalfWidth = 19, kHalfHeight = 11;

// World point at the centre of image pixel (x, y) when drawn with the identity matrix.
D3DXVECTOR3 PixelCentre(int x, int y) {
  // Pixel (0, 0) gives (-18.5, 10.5, -1), one unit in front of the image plane along +z, which is
  // why the hit distance checked below is 1.
  return D3DXVECTOR3(-kHalfWidth + x + 0.5f, kHalfHeight - y - 0.5f, -1.0f);
}

D3DXMATRIX Identity() {
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  return m;
}

class TwoDTextureTest : public testing::Test {
protected:
  void SetUp() override {
    m_Pack.Write("odd.bmp", Bmp24(kWidth, kHeight, ColorAt));
    // Slots of 16 in a 64 buffer make 4 x 4 = 16 slots a buffer. With the last argument TRUE, the
    // failing-loader test's report names D3DFMT_A8R8G8B8 for a bitmap; with FALSE, the format
    // test's bitmap lands in D3DFMT_A1R5G5B5.
    ASSERT_EQ(m_Manager.Init(m_Pack.Pack(), 64, 16, TRUE), S_OK);
  }

  // Every buffer's slots free.
  static bool AllSlotsFree(XC_2DTextureManager& Manager) {
    // True when no buffer exists at all; otherwise each buffer's free count must equal the
    // packer's slots per buffer.
    for (DWORD i = 0; i < Manager.GetTextureBufferCount(); ++i) {
      if (Manager.GetTextureBuffer(i)->dwFreeSlotCount != Manager.GetPacker().GetTextureSlotCount()) return false;
    }
    return true;
  }

  FolderPack m_Pack;
  XC_2DTextureManager m_Manager;
};

TEST_F(TwoDTextureTest, OddImagesDrawPixelExactWithTheKeyOut) {
  XC_2DTexture* pImage = m_Manager.Get2DTexture("odd.bmp");
  ASSERT_NE(pImage, nullptr);
  EXPECT_EQ(pImage->GetWidth(), 37.0f);
  EXPECT_EQ(pImage->GetHeight(), 21.0f);
  DWORD dwRuns = 0, dwTiles = 0;
  // Walks the run list, counting the runs and summing the slots each run holds.
  for (XS_2DTextureInfo* p = pImage->Get2DTextureInfo(); p; p = p->pNext, ++dwRuns) dwTiles += p->dwSlotCount;
  EXPECT_EQ(dwRuns, 1u);
  EXPECT_EQ(dwTiles, 5u);  // 3 x 2 tiles, one of them invisible
  BeginPixelFrame();
  pImage->Render(Identity());
  EndPixelFrame();
  int nWrong = 0;
  // The loops run one pixel past each side of the image, so a tile bleeding outside its rectangle
  // is caught; pixels outside the image and keyed pixels must stay 0.
  for (int y = -1; y <= kHeight; ++y) {
    for (int x = -1; x <= kWidth; ++x) {
      const bool bInside = x >= 0 && y >= 0 && x < kWidth && y < kHeight;
      const DWORD dwExpected = bInside && !IsKeyed(x, y) ? ColorAt(x, y) : 0;
      // The image is centred on screen pixel 128, so image pixel (0, 0) lands at (109, 117). Only
      // the first four wrong pixels are reported, but every one is counted.
      if (Pixel(128 - kHalfWidth + x, 128 - kHalfHeight + y) != dwExpected && ++nWrong < 5) {
        ADD_FAILURE() << "pixel " << x << ", " << y;
      }
    }
  }
  EXPECT_EQ(nWrong, 0);
  pImage->Release();
}

TEST_F(TwoDTextureTest, SlotsCarryABorderOfTheirNeighbours) {
  XC_2DTexture* pImage = m_Manager.Get2DTexture("odd.bmp");
  ASSERT_NE(pImage, nullptr);
  XS_2DTextureInfo* pInfo = pImage->Get2DTextureInfo();
  // A fresh manager hands the first tile slot 0, so the texel coordinates below are the slot's
  // own.
  ASSERT_EQ(pInfo->pSlotIndexList[0], 0u);
  D3DLOCKED_RECT Locked;
  ASSERT_EQ(pInfo->m_pTexture->LockRect(0, &Locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  // Pitch is in bytes, so it is divided by four to step whole 32-bit texels.
  auto Texel = [&](int x, int y) { return static_cast<const DWORD*>(Locked.pBits)[y * Locked.Pitch / 4 + x]; };
  EXPECT_EQ(Texel(0, 0), 0xFF000000 | ColorAt(0, 0));    // the image's edge repeats
  EXPECT_EQ(Texel(1, 1), 0xFF000000 | ColorAt(0, 0));
  // The slot's interior holds image columns 0 to 13 at texels 1 to 14, so texel 15, the right
  // border, takes column 14 from the next tile.
  EXPECT_EQ(Texel(15, 1), 0xFF000000 | ColorAt(14, 0));  // the right neighbour's first column
  EXPECT_EQ(Texel(3, 15), 0xFF000000 | ColorAt(2, 14));  // the lower neighbour's first row
  EXPECT_EQ(Texel(6, 6) >> 24, 0u);                     // keyed: transparent
  pInfo->m_pTexture->UnlockRect(0);
  const BYTE* pKey = pInfo->pTextureBuffer->pColorKeyBuffer;
  // The key mask has one bit per buffer texel in row-major order. Texel (6, 6) is bit 6 * 64 + 6 =
  // 390, which is byte 48, bit 6. The next texel is image pixel (6, 5), which is not keyed.
  const DWORD dwKeyed = 6 * 64 + 6, dwOpaque = 6 * 64 + 7;
  EXPECT_TRUE(pKey[dwKeyed / 8] & (1u << (dwKeyed % 8)));
  EXPECT_FALSE(pKey[dwOpaque / 8] & (1u << (dwOpaque % 8)));
  pImage->Release();
}

TEST_F(TwoDTextureTest, DebugViewDrawsAWholeBuffer) {
  XC_2DTexture* pImage = m_Manager.Get2DTexture("odd.bmp");
  ASSERT_NE(pImage, nullptr);
  BeginPixelFrame();
  // Buffer 0 is drawn texel for texel from the screen's corner, so pixel (1, 1) shows slot 0's
  // first interior texel.
  EXPECT_EQ(m_Manager.RenderTextureBuffer(0), S_OK);
  EndPixelFrame();
  EXPECT_EQ(Pixel(1, 1), ColorAt(0, 0));
  EXPECT_EQ(Pixel(17, 1), ColorAt(14, 0));  // slot 1 holds the second tile
  TestSupport::ReportLog Log;
  // Only one buffer exists, so index 1 is refused and the report mentions ps2DTextureBuffer.
  EXPECT_EQ(m_Manager.RenderTextureBuffer(1), E_FAIL);
  EXPECT_THAT(Log.Text(), HasSubstr("ps2DTextureBuffer"));
  pImage->Release();
}

TEST_F(TwoDTextureTest, HitTestsByRectangleAndByPixel) {
  XC_2DTexture* pImage = m_Manager.Get2DTexture("odd.bmp");
  ASSERT_NE(pImage, nullptr);
  const D3DXVECTOR3 vDir(0.0f, 0.0f, 1.0f);
  float fDistance = 0.0f;
  // Each case is a pixel centre with the answers for the rectangle test and the per-pixel test.
  // The rectangle covers the whole image, while the per-pixel test also misses keyed pixels and
  // the tile that was never stored.
  const struct {
    int x, y;
    BOOL bRect, bPixel;
  } Cases[] = {
      {6, 5, TRUE, TRUE},     // visible
      {5, 5, TRUE, FALSE},    // keyed pixel
      {20, 17, TRUE, FALSE},  // the tile never stored
      {36, 20, TRUE, TRUE},   // last pixel
      {36, 0, TRUE, FALSE},   // keyed corner
      {-1, 3, FALSE, FALSE},  // left of the image
      {10, 22, FALSE, FALSE}, // below it
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(testing::Message() << Case.x << ", " << Case.y);
    // The fourth argument selects the per-pixel test; both calls cast a ray along +z from one unit
    // in front of the image.
    EXPECT_EQ(pImage->HitTest(PixelCentre(Case.x, Case.y), vDir, Identity(), FALSE, &fDistance), Case.bRect);
    EXPECT_EQ(pImage->HitTest(PixelCentre(Case.x, Case.y), vDir, Identity(), TRUE, &fDistance), Case.bPixel);
  }
  EXPECT_TRUE(pImage->HitTestPixel(PixelCentre(6, 5), vDir, Identity(), &fDistance));
  // The ray starts at z = -1 and meets the image one unit further on.
  EXPECT_FLOAT_EQ(fDistance, 1.0f);
  pImage->Release();
}

TEST_F(TwoDTextureTest, ImagesShareBuffersAndFreedSlotsAreTakenFirst) {
  // A 5 x 3 image is one tile, and odd.bmp already holds slots 0 to 4, so the small image takes
  // slot 5 of the same buffer.
  m_Pack.Write("small.bmp", Bmp24(5, 3, [](int, int) { return 0x123456u; }));
  XC_2DTexture* pOdd = m_Manager.Get2DTexture("odd.bmp");
  XC_2DTexture* pSmall = m_Manager.Get2DTexture("small.bmp");
  ASSERT_NE(pSmall, nullptr);
  EXPECT_EQ(m_Manager.GetTextureBufferCount(), 1u);
  EXPECT_EQ(pSmall->Get2DTextureInfo()->pSlotIndexList[0], 5u);
  // Releasing odd.bmp frees slots 0 to 4 while slot 5 stays taken.
  pOdd->Release();
  XC_2DTexture* pAgain = m_Manager.Get2DTexture("Small2.bmp");  // absent, no error.bmp: nothing
  EXPECT_EQ(pAgain, nullptr);
  m_Pack.Write("third.bmp", Bmp24(3, 3, [](int, int) { return 0x654321u; }));
  XC_2DTexture* pThird = m_Manager.Get2DTexture("third.bmp");
  ASSERT_NE(pThird, nullptr);
  // The lowest freed slot is reused before any untouched slot such as 6.
  EXPECT_EQ(pThird->Get2DTextureInfo()->pSlotIndexList[0], 0u);
  pThird->Release();
  pSmall->Release();
  EXPECT_TRUE(AllSlotsFree(m_Manager));
  EXPECT_EQ(m_Manager.GetTextureBufferCount(), 1u);  // empty buffers stay until asked
  // With 0, every empty buffer goes; the wide test's counts below fit the argument being the
  // number of empty buffers kept.
  m_Manager.ReleaseEmptyBuffers(0);
  EXPECT_EQ(m_Manager.GetTextureBufferCount(), 0u);
}

TEST_F(TwoDTextureTest, LargeImagesSplitIntoRunsOfOneBufferEach) {
  XC_2DTextureManager Manager;
  ASSERT_EQ(Manager.Init(m_Pack.Pack(), 32, 16, TRUE), S_OK);  // 4 slots a buffer
  // 50 x 20 pixels make 4 x 2 tiles of 14, none keyed. That is 8 slots, so two runs of four, each
  // filling a buffer of its own.
  m_Pack.Write("wide.bmp", Bmp24(50, 20, [](int x, int) { return 0x100 * static_cast<DWORD>(x) + 1; }));
  XC_2DTexture* pImage = Manager.Get2DTexture("wide.bmp");
  ASSERT_NE(pImage, nullptr);
  XS_2DTextureInfo* pFirst = pImage->Get2DTextureInfo();
  ASSERT_NE(pFirst->pNext, nullptr);
  EXPECT_EQ(pFirst->dwSlotCount, 4u);
  EXPECT_EQ(pFirst->pNext->dwSlotCount, 4u);
  EXPECT_NE(pFirst->pTextureBuffer, pFirst->pNext->pTextureBuffer);
  EXPECT_EQ(Manager.GetTextureBufferCount(), 2u);
  pImage->Release();
  Manager.ReleaseEmptyBuffers(3);  // more than there are: nothing
  EXPECT_EQ(Manager.GetTextureBufferCount(), 2u);
  // With two empty buffers and a limit of 1, one buffer is left.
  Manager.ReleaseEmptyBuffers(1);
  EXPECT_EQ(Manager.GetTextureBufferCount(), 1u);
  Manager.Fini();
}

TEST_F(TwoDTextureTest, SixteenAndThirtyTwoBitImagesNeverShareABuffer) {
  XC_2DTextureManager Manager;
  // With FALSE the bitmap goes to a 16-bit buffer while the PNG with an alpha channel gets 32
  // bits, so the two formats take a buffer each.
  ASSERT_EQ(Manager.Init(m_Pack.Pack(), 64, 16, FALSE), S_OK);
  // Two pixels of four channel bytes each, matching the Png call's 2 x 1 size and 4 channels.
  const ImageFixtures::Bytes Rgba = {0xFF, 0, 0, 0x80, 0, 0, 0xFF, 0xFF};
  m_Pack.Write("alpha.png", ImageFixtures::Png(2, 1, 4, Rgba));
  XC_2DTexture* pOdd = Manager.Get2DTexture("odd.bmp");
  XC_2DTexture* pAlpha = Manager.Get2DTexture("alpha.png");
  ASSERT_NE(pOdd, nullptr);
  ASSERT_NE(pAlpha, nullptr);
  EXPECT_EQ(pOdd->Get2DTextureInfo()->pTextureBuffer->Format, D3DFMT_A1R5G5B5);
  EXPECT_EQ(pAlpha->Get2DTextureInfo()->pTextureBuffer->Format, D3DFMT_A8R8G8B8);
  EXPECT_EQ(Manager.GetTextureBufferCount(), 2u);
  const D3DXVECTOR3 vDir(0.0f, 0.0f, 1.0f);
  float fDistance = 0.0f;
  // The one-bit alpha of the 16-bit format still carries the key, so pixel (5, 5) misses while its
  // neighbour hits.
  EXPECT_FALSE(pOdd->HitTestPixel(PixelCentre(5, 5), vDir, Identity(), &fDistance));
  EXPECT_TRUE(pOdd->HitTestPixel(PixelCentre(6, 5), vDir, Identity(), &fDistance));
  pOdd->Release();
  pAlpha->Release();
  Manager.Fini();
}

TEST_F(TwoDTextureTest, TransparentImagesKeepTheirSizeAndNeverHit) {
  // Every pixel is the key, so no tile is stored: the image keeps its 9-pixel width but has no run
  // list, takes no buffer and is never hit.
  m_Pack.Write("clear.bmp", Bmp24(9, 7, [](int, int) { return kGreenKey; }));
  XC_2DTexture* pImage = m_Manager.Get2DTexture("clear.bmp");
  ASSERT_NE(pImage, nullptr);
  EXPECT_EQ(pImage->GetWidth(), 9.0f);
  EXPECT_EQ(pImage->Get2DTextureInfo(), nullptr);
  float fDistance = 0.0f;
  EXPECT_FALSE(pImage->HitTestPixel(D3DXVECTOR3(0, 0, -1), D3DXVECTOR3(0, 0, 1), Identity(), &fDistance));
  EXPECT_EQ(m_Manager.GetTextureBufferCount(), 0u);
  pImage->Release();
}

// Fails the search for the second run's buffer.
class SecondRunFails : public XC_2DTextureManager {
public:
  // The wide image needs two runs and so two searches. Failing the second leaves the first run's
  // slots taken at the moment the load gives up.
  HRESULT _FindTextureBufferUsability(DWORD dwLoadCount, D3DFORMAT Format, DWORD& dwTextureBufferID) override {
    if (++m_nCalls == 2) return E_FAIL;
    return XC_2DTextureManager::_FindTextureBufferUsability(dwLoadCount, Format, dwTextureBufferID);
  }
  int m_nCalls = 0;
};

TEST_F(TwoDTextureTest, ALoaderFailingHalfWayGivesBackWhatItTook) {
  SecondRunFails Manager;
  ASSERT_EQ(Manager.Init(m_Pack.Pack(), 32, 16, TRUE), S_OK);
  m_Pack.Write("wide.bmp", Bmp24(50, 20, [](int, int) { return 0x445566u; }));
  TestSupport::ReportLog Log;
  EXPECT_EQ(Manager.Get2DTexture("wide.bmp"), nullptr);
  // The report quotes the failed call along with the format it asked for.
  EXPECT_THAT(Log.Text(), HasSubstr("_FindTextureBufferUsability( dwLoadCount , D3DFMT_A8R8G8B8 , dwTextureBufferID )"));
  // The failed image is not kept as a resource, and the first run's slots are free again.
  EXPECT_EQ(Manager.GetResourceCount(), 0u);
  EXPECT_TRUE(AllSlotsFree(Manager));
  XC_2DTexture* pImage = Manager.Get2DTexture("odd.bmp");  // nothing left locked
  ASSERT_NE(pImage, nullptr);
  // odd.bmp getting slot 0 shows that the slots taken by the failed load were returned.
  EXPECT_EQ(pImage->Get2DTextureInfo()->pSlotIndexList[0], 0u);
  pImage->Release();
  Manager.Fini();
}

TEST_F(TwoDTextureTest, BadImagesAreReportedAndRefused) {
  const ImageFixtures::Bytes Good = Bmp24(8, 8, [](int, int) { return 0x808080u; });
  // A row of 1025 pixels is refused while one of 1024 loads, so 1024 is the widest side accepted.
  const ImageFixtures::Bytes Wide = Bmp24(1025, 1, [](int, int) { return 0x808080u; });
  const ImageFixtures::Bytes Widest = Bmp24(1024, 1, [](int, int) { return 0x808080u; });
  // LyingBmp builds headers claiming a width of 0x7FFFFFFF, and a size of 100000 x 100000; both
  // are refused.
  const ImageFixtures::Bytes Lying = LyingBmp(0x7FFFFFFF, 2), Absurd = LyingBmp(100000, 100000);
  const struct {
    const char* szName;
    ImageFixtures::Bytes Bytes;
    bool bLoads;
  } Cases[] = {
      {"truncated.bmp", ImageFixtures::Bytes(Good.begin(), Good.begin() + 30), false},
      {"lying.bmp", Lying, false},
      {"absurd.bmp", Absurd, false},
      {"wide.bmp", Wide, false},
      {"widest.bmp", Widest, true},
      {"empty.bmp", ImageFixtures::Bytes(), false},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.szName);
    m_Pack.Write(Case.szName, Case.Bytes);
    TestSupport::ReportLog Log;
    XC_2DTexture* pImage = m_Manager.Get2DTexture(Case.szName);
    EXPECT_EQ(pImage != nullptr, Case.bLoads);
    // A load that succeeds writes nothing to the report log, and each refused load writes
    // something.
    EXPECT_EQ(Log.Text().empty(), Case.bLoads);
    if (pImage) pImage->Release();
  }
  // No refused image may keep a slot.
  EXPECT_TRUE(AllSlotsFree(m_Manager));
}

TEST(TwoDTextureManager, InitRoundsSizesAndRefusesTooLarge) {
  FolderPack Pack;
  XC_2DTextureManager Manager;
  // A buffer size of 1000 is raised to 1024.
  EXPECT_EQ(Manager.Init(Pack.Pack(), 1000, 16, FALSE), S_OK);
  EXPECT_EQ(Manager.GetPacker().GetTextureWidth(), 1024u);
  TestSupport::ReportLog Log;
  // A buffer of 1025 is refused, a 128 slot does not fit a 64 buffer, and a null pack is refused
  // with a report naming pPackFile.
  EXPECT_EQ(Manager.Init(Pack.Pack(), 1025, 16, FALSE), E_FAIL);
  EXPECT_EQ(Manager.Init(Pack.Pack(), 64, 128, FALSE), E_FAIL);
  EXPECT_EQ(Manager.Init(nullptr, 64, 16, FALSE), E_FAIL);
  EXPECT_THAT(Log.Text(), HasSubstr("pPackFile"));
}

TEST_F(TwoDTextureTest, MissingImagesFallBackToErrorBmp) {
  // With error.bmp in the pack, a missing name yields the error image and a report quoting the
  // missing name.
  m_Pack.Write("error.bmp", Bmp24(2, 2, [](int, int) { return 0xFF0000u; }));
  TestSupport::ReportLog Log;
  XC_2DTexture* pImage = m_Manager.Get2DTexture("nowhere.bmp");
  ASSERT_NE(pImage, nullptr);
  EXPECT_STREQ(pImage->GetName(), "error.bmp");
  EXPECT_THAT(Log.Text(), HasSubstr("Load \"nowhere.bmp\" Error"));
  pImage->Release();
}

}  // namespace
