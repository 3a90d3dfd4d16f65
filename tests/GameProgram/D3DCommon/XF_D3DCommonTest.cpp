/*
 * Checks the shared Direct3D helpers in two groups. Pure math covers ray-triangle hits, vector
 * comparison, quaternion to Euler angles, sphere transforms, material modulation and random
 * ranges. Device work runs on a real test device: reading a texel's colour, saving the back buffer
 * as a bitmap, and drawing a texture in screen space. Failure paths are checked through return
 * codes and through a report log opened in each test. ExpectFrameBitmap decodes the saved file's
 * header and pixels itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/D3DCommon/XF_D3DCommon.h"
#include "GameProgram/D3DCommon/XS_Sphere.h"
#include "tests/Platform/Direct3D9/DrawTestDevice.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

namespace {

TEST(XF_D3DCommonMathTest, RayTriangleHits) {
  // A right triangle in the plane z = 5, with B - A along x and C - A along y, so u and v read as
  // x and y on it.
  const D3DXVECTOR3 A(0, 0, 5), B(1, 0, 5), C(0, 1, 5);
  struct Case {
    D3DXVECTOR3 vOrigin, vDirection;
    bool bHit;
  };
  const Case kCases[] = {
      {{0.25f, 0.25f, 0}, {0, 0, 1}, true},   // through the middle
      {{0.0f, 0.5f, 0}, {0, 0, 1}, true},     // on the edge u = 0
      {{0.25f, 0.25f, 10}, {0, 0, -1}, true}, // from the back
      {{0.25f, 0.25f, 6}, {0, 0, 1}, false},  // triangle behind the origin
      {{0.25f, 0.25f, 0}, {1, 0, 0}, false},  // parallel
      {{0.9f, 0.9f, 0}, {0, 0, 1}, false},    // beside it
  };
  for (const Case& c : kCases) {
    float t = -1, u = -1, v = -1;
    EXPECT_EQ(XF_IntersectTriangle(c.vOrigin, c.vDirection, A, B, C, &t, &u, &v), c.bHit)
        << c.vOrigin.x << "," << c.vOrigin.y << "," << c.vOrigin.z;
  }
  float t = 0, u = 0, v = 0;
  ASSERT_TRUE(XF_IntersectTriangle(D3DXVECTOR3(0.25f, 0.5f, 1), D3DXVECTOR3(0, 0, 1), A, B, C, &t, &u, &v));
  // t = 4 is the distance from z = 1 to z = 5; u = 0.25 and v = 0.5 are the hit's x and y.
  EXPECT_FLOAT_EQ(t, 4.0f);
  EXPECT_FLOAT_EQ(u, 0.25f);
  EXPECT_FLOAT_EQ(v, 0.5f);
  // Null outputs are allowed; only the hit result is returned.
  EXPECT_TRUE(XF_IntersectTriangle(D3DXVECTOR3(0.25f, 0.5f, 1), D3DXVECTOR3(0, 0, 1), A, B, C, nullptr, nullptr, nullptr));
}

TEST(XF_D3DCommonMathTest, VectorsAnglesAndEulerAngles) {
  // Equality allows a difference of 0.0009 per component but not 0.002.
  EXPECT_TRUE(XF_AreVectorsEqual(D3DXVECTOR3(1, 2, 3), D3DXVECTOR3(1.0009f, 2, 3)));
  EXPECT_FALSE(XF_AreVectorsEqual(D3DXVECTOR3(1, 2, 3), D3DXVECTOR3(1.002f, 2, 3)));
  // A 3-4-5 right triangle.
  EXPECT_FLOAT_EQ(XF_Distance(D3DXVECTOR3(1, 2, 3), D3DXVECTOR3(4, 6, 3)), 5.0f);
  EXPECT_NEAR(XF_AngleBetweenVectors(D3DXVECTOR3(1, 0, 0), D3DXVECTOR3(0, 2, 0)), D3DX_PI / 2, 1e-6);
  EXPECT_NEAR(XF_AngleBetweenVectors(D3DXVECTOR3(1, 1, 0), D3DXVECTOR3(2, 2, 0)), 0.0f, 1e-3);

  D3DXVECTOR3 vAngles(9, 9, 9);
  const D3DXQUATERNION Identity(0, 0, 0, 1);
  XF_QuaternionToEuler(&vAngles, &Identity);
  EXPECT_TRUE(XF_AreVectorsEqual(vAngles, D3DXVECTOR3(0, 0, 0)));
  // A quarter turn about y, with the half angle pi/4 in its sine and cosine.
  const D3DXQUATERNION QuarterY(0, std::sin(D3DX_PI / 4), 0, std::cos(D3DX_PI / 4));
  XF_QuaternionToEuler(&vAngles, &QuarterY);
  EXPECT_NEAR(vAngles.y, D3DX_PI / 2, 1e-5);
  // Straight down: x at its limit.
  const D3DXQUATERNION Down(std::sin(D3DX_PI / 4), 0, 0, std::cos(D3DX_PI / 4));
  XF_QuaternionToEuler(&vAngles, &Down);
  EXPECT_NEAR(vAngles.x, D3DX_PI / 2, 1e-5);
  // At the limit, the z angle comes out exactly 0.
  EXPECT_EQ(vAngles.z, 0.0f);

  D3DXMATRIX Move;
  D3DXMatrixTranslation(&Move, 1, 2, 3);
  XS_Sphere Sphere{D3DXVECTOR3(1, 1, 1), 2.0f};
  // The centre moves by the translation to (2, 3, 4). The radius 2 becomes 6, which is 2 times 3,
  // the largest scale component.
  Sphere.Transform(Move, D3DXVECTOR3(1, 3, 2));
  EXPECT_TRUE(XF_AreVectorsEqual(Sphere.vCenter, D3DXVECTOR3(2, 3, 4)));
  EXPECT_FLOAT_EQ(Sphere.fRadius, 6.0f);

  D3DMATERIAL9 Material{};
  Material.Diffuse = D3DCOLORVALUE{1, 1, 1, 1};
  Material.Specular = D3DCOLORVALUE{1, 1, 1, 1};
  // 0x80FF0000 is alpha 128, red 255, green and blue 0. The diffuse colour is multiplied by it and
  // the specular is left alone.
  XF_ModulateMaterial(&Material, 0x80FF0000);
  EXPECT_FLOAT_EQ(Material.Diffuse.r, 1.0f);
  EXPECT_FLOAT_EQ(Material.Diffuse.g, 0.0f);
  EXPECT_NEAR(Material.Diffuse.a, 128 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(Material.Specular.g, 1.0f);
}

TEST(XF_D3DCommonMathTest, RandomValuesLieBetweenTheirBounds) {
  // A fixed seed makes the drawn values repeatable.
  srand(7);
  D3DXVECTOR3 v;
  XF_RandomVector(&v, D3DXVECTOR3(0, 10, -5), D3DXVECTOR3(1, 20, -4));
  EXPECT_TRUE(v.x >= 0 && v.x <= 1 && v.y >= 10 && v.y <= 20 && v.z >= -5 && v.z <= -4);
  D3DXCOLOR c;
  XF_RandomColorValue(&c, D3DXCOLOR(0, 0, 0, 0.5f), D3DXCOLOR(1, 0, 0, 0.5f));
  // Equal bounds pin a component: green stays 0 and alpha stays 0.5.
  EXPECT_TRUE(c.r >= 0 && c.r <= 1 && c.g == 0 && c.a == 0.5f);
}

class XF_D3DCommonDeviceTest : public DrawTest::DeviceTest {
protected:
  // Makes a 4 x 4 single-level texture and writes one texel of nBytes at column 1, row 2, finding
  // the row through Pitch.
  IDirect3DTexture9* TextureOf(D3DFORMAT Format, const void* pTexel, UINT nBytes) {
    IDirect3DTexture9* pTexture = nullptr;
    Device()->CreateTexture(4, 4, 1, 0, Format, D3DPOOL_MANAGED, &pTexture, nullptr);
    D3DLOCKED_RECT Locked;
    pTexture->LockRect(0, &Locked, nullptr, 0);
    std::memcpy(static_cast<BYTE*>(Locked.pBits) + 2 * Locked.Pitch + 1 * nBytes, pTexel, nBytes);
    pTexture->UnlockRect(0);
    return pTexture;
  }
};

TEST_F(XF_D3DCommonDeviceTest, TexelColorsByFormat) {
  struct Case {
    D3DFORMAT Format;
    DWORD dwTexel;
    UINT nBytes;
    DWORD dwExpected;
  };
  // 5-bit colours and the 1-bit alpha widen to 8 bits, so 0x7C00 is full red with alpha clear.
  // 4-bit channels repeat their nibble, so 0x8F31 gives 0x88FF3311.
  const Case kCases[] = {{D3DFMT_A1R5G5B5, 0xFFFF, 2, 0xFFFFFFFF},
                         {D3DFMT_A1R5G5B5, 0x7C00, 2, 0x00FF0000},
                         {D3DFMT_A4R4G4B4, 0x8F31, 2, 0x88FF3311},
                         {D3DFMT_A8R8G8B8, 0x12345678, 4, 0x12345678}};
  for (const Case& c : kCases) {
    IDirect3DTexture9* pTexture = TextureOf(c.Format, &c.dwTexel, c.nBytes);
    DWORD dwColor = 0;
    // u = 0.25 and v = 0.5 on 4 texels pick column 1 and row 2, the texel that was written.
    EXPECT_EQ(XF_GetPixelColorFromTexture(pTexture, 0.25f, 0.5f, &dwColor), S_OK);
    EXPECT_EQ(dwColor, c.dwExpected) << std::hex << c.dwTexel;
    pTexture->Release();
  }
}

TEST_F(XF_D3DCommonDeviceTest, TexelReadsReportWhatTheyCannotRead) {
  TestSupport::ReportLog Log;
  DWORD dwColor = 0;
  EXPECT_EQ(XF_GetPixelColorFromTexture(nullptr, 0, 0, &dwColor), E_FAIL);
  const DWORD dwTexel = 0xFF;
  IDirect3DTexture9* pTexture = TextureOf(D3DFMT_X8R8G8B8, &dwTexel, 4);
  // An X8R8G8B8 texture is refused as an unsupported format.
  EXPECT_EQ(XF_GetPixelColorFromTexture(pTexture, 0.5f, 0.5f, &dwColor), E_FAIL);
  pTexture->Release();
  pTexture = TextureOf(D3DFMT_A8R8G8B8, &dwTexel, 4);
  // A negative u, and v = 1.0, fall outside the texture and fail.
  EXPECT_EQ(XF_GetPixelColorFromTexture(pTexture, -0.5f, 0.5f, &dwColor), E_FAIL);
  EXPECT_EQ(XF_GetPixelColorFromTexture(pTexture, 0.5f, 1.0f, &dwColor), E_FAIL);
  pTexture->Release();
  const std::string strLog = Log.Text();
  EXPECT_NE(strLog.find("XF_GetPixelColorFromTexture , pTexture == NULL"), std::string::npos);
  EXPECT_NE(strLog.find("XF_GetPixelColorFromTexture , Don't support TextureFormat 16 "), std::string::npos);
  EXPECT_NE(strLog.find("( iU >= 0 ) failed"), std::string::npos);
}

// Checks a file's bytes as a 24-bit bottom-up bitmap of the test frame: the top-left quarter
// green, the rest black.
void ExpectFrameBitmap(const std::string& strBmp, int nWidth, int nHeight) {
  // 54 bytes covers the bitmap file header plus the info header.
  ASSERT_GE(strBmp.size(), 54u);
  auto U32 = [&](size_t n) {
    return static_cast<uint32_t>(static_cast<uint8_t>(strBmp[n]) | static_cast<uint8_t>(strBmp[n + 1]) << 8 |
                                 static_cast<uint8_t>(strBmp[n + 2]) << 16 | static_cast<uint8_t>(strBmp[n + 3]) << 24);
  };
  EXPECT_EQ(strBmp.substr(0, 2), "BM");
  // Offsets 10, 18, 22 and 28 hold the pixel data start, width, height and bits per pixel.
  EXPECT_EQ(static_cast<int32_t>(U32(18)), nWidth);
  EXPECT_EQ(static_cast<int32_t>(U32(22)), nHeight);  // positive: bottom-up
  EXPECT_EQ(static_cast<uint8_t>(strBmp[28]), 24);
  // Rows are padded to a multiple of 4 bytes: a width of 5 takes 15 bytes, padded to 16.
  const size_t uStride = (static_cast<size_t>(nWidth) * 3 + 3) & ~size_t{3};
  ASSERT_EQ(strBmp.size(), U32(10) + uStride * nHeight);
  auto Pixel = [&](int x, int y) {  // y counted from the top of the picture
    const size_t n = U32(10) + uStride * (nHeight - 1 - y) + x * 3;
    // Pixel bytes are stored blue, green, red.
    return (static_cast<uint8_t>(strBmp[n + 2]) << 16) | (static_cast<uint8_t>(strBmp[n + 1]) << 8) |
           static_cast<uint8_t>(strBmp[n]);
  };
  // Samples at one eighth and seven eighths stay clear of the quad's edge.
  EXPECT_EQ(Pixel(nWidth / 8, nHeight / 8), 0x00FF00);
  EXPECT_EQ(Pixel(nWidth * 7 / 8, nHeight / 8), 0x000000);
  EXPECT_EQ(Pixel(nWidth / 8, nHeight * 7 / 8), 0x000000);
}

TEST_F(XF_D3DCommonDeviceTest, BackBufferSavedAsBottomUpBitmapAtAnyTime) {
  TestSupport::TempFolder Folder;
  // With lighting off and stage 0 passing the diffuse colour, the quad shows exactly its vertex
  // colour.
  Device()->SetRenderState(D3DRS_LIGHTING, FALSE);
  Device()->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  Device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  Device()->BeginScene();
  DrawRhwQuad(0, 0, DrawTest::kWidth / 2, DrawTest::kHeight / 2, 0xFF00FF00);
  const std::string strFile = Folder / "Shot.bmp";
  // The same picture must come out mid-scene, after EndScene and after Present.
  for (int nTime = 0; nTime < 3; ++nTime) {
    SCOPED_TRACE(nTime);
    if (nTime == 1) Device()->EndScene();
    if (nTime == 2) Device()->Present(nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(XF_SaveBackBufferToFile(Device(), strFile.c_str(), D3DFMT_UNKNOWN, 0, 0), S_OK);
    ExpectFrameBitmap(TestSupport::ReadFile(strFile), DrawTest::kWidth, DrawTest::kHeight);
  }
  // The save-record picture: 128 x 128 in R8G8B8, into memory.
  LPD3DXBUFFER pBuffer = nullptr;
  ASSERT_EQ(XF_SaveBackBufferToFileMemory(Device(), &pBuffer, D3DFMT_R8G8B8, 128, 128), S_OK);
  ExpectFrameBitmap(std::string(static_cast<const char*>(pBuffer->GetBufferPointer()), pBuffer->GetBufferSize()), 128,
                    128);
  pBuffer->Release();
}

TEST_F(XF_D3DCommonDeviceTest, SavingReportsAMissingDeviceOrName) {
  TestSupport::ReportLog Log;
  LPD3DXBUFFER pBuffer = nullptr;
  EXPECT_EQ(XF_SaveBackBufferToFileMemory(nullptr, &pBuffer, D3DFMT_UNKNOWN, 0, 0), E_FAIL);
  // Each missing argument returns E_FAIL and logs its own failed check.
  EXPECT_EQ(XF_SaveBackBufferToFile(Device(), nullptr, D3DFMT_UNKNOWN, 0, 0), E_FAIL);
  EXPECT_NE(Log.Text().find("( pD3DDevice ) failed"), std::string::npos);
  EXPECT_NE(Log.Text().find("( szFileName ) failed"), std::string::npos);
}

TEST_F(XF_D3DCommonDeviceTest, TextureDrawnAtItsSizeInTheCorner) {
  IDirect3DTexture9* pTexture = SolidTexture(D3DFMT_A8R8G8B8, 64, 0xFFFF8000);
  Device()->SetRenderState(D3DRS_LIGHTING, FALSE);
  Device()->SetRenderState(D3DRS_ZENABLE, FALSE);
  EXPECT_EQ(XF_RenderTextureRHW(pTexture), S_OK);
  // The 64-texel texture covers pixels 0..63, so (32, 32) is inside and (70, 32) must stay exactly
  // black.
  EXPECT_TRUE(ColorNear(32, 32, 0xFFFF8000));
  EXPECT_TRUE(ColorNear(70, 32, 0xFF000000, 0));
  DWORD dwValue = 0;
  Device()->GetRenderState(D3DRS_ZENABLE, &dwValue);
  EXPECT_EQ(dwValue, 1u);  // z test on again, whatever it was
  Device()->SetTexture(0, nullptr);
  pTexture->Release();
}

}  // namespace
