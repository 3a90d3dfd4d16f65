// Point sprites with per-vertex sizes and point scaling, read back: a sprite's side on screen is
// viewport height x size x sqrt(1 / (A + B d + C d^2)) kept between the minimum and the maximum,
// also far beyond GL's own largest point; triangles filled as points take the point size.
#include <cmath>

#include "Platform/D3DX/D3DX9Math.h"
#include "tests/Platform/Direct3D9/DrawTestDevice.h"

namespace DrawTest {
namespace {

constexpr D3DCOLOR kPureGreen = 0xFF00FF00;
constexpr D3DCOLOR kBlack = 0xFF000000;

struct SizedPoint {
  float x, y, z;
  float fSize;
  D3DCOLOR Color;
};
constexpr DWORD kSizedFVF = D3DFVF_XYZ | D3DFVF_PSIZE | D3DFVF_DIFFUSE;

class PointSpriteTest : public DeviceTest {
protected:
  void SetUp() override {
    DeviceTest::SetUp();
    Device()->SetRenderState(D3DRS_LIGHTING, FALSE);
    D3DXMATRIX matProjection;
    D3DXMatrixPerspectiveFovLH(&matProjection, D3DX_PI / 2.0f, 1.0f, 0.1f, 100.0f);
    const D3DMATRIX matIdentity = Identity();
    Device()->SetTransform(D3DTS_WORLD, &matIdentity);
    Device()->SetTransform(D3DTS_VIEW, &matIdentity);
    Device()->SetTransform(D3DTS_PROJECTION, &matProjection);
    Device()->SetRenderState(D3DRS_POINTSPRITEENABLE, TRUE);
    Device()->SetRenderState(D3DRS_POINTSCALEENABLE, TRUE);
    Device()->SetRenderState(D3DRS_POINTSIZE_MIN, FloatBits(0.0f));
    Device()->SetRenderState(D3DRS_POINTSIZE_MAX, FloatBits(500.0f));
    Device()->SetRenderState(D3DRS_POINTSCALE_A, FloatBits(0.0f));
    Device()->SetRenderState(D3DRS_POINTSCALE_B, FloatBits(0.0f));
    Device()->SetRenderState(D3DRS_POINTSCALE_C, FloatBits(1.0f));
  }
  // The points through a system-memory vertex buffer, as the particle emitters draw them.
  static void DrawPoints(const std::vector<SizedPoint>& Points) {
    IDirect3DVertexBuffer9* pBuffer = nullptr;
    const UINT nBytes = static_cast<UINT>(Points.size() * sizeof(SizedPoint));
    ASSERT_EQ(Device()->CreateVertexBuffer(nBytes, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY | D3DUSAGE_POINTS, kSizedFVF,
                                           D3DPOOL_SYSTEMMEM, &pBuffer, nullptr),
              D3D_OK);
    void* pData = nullptr;
    pBuffer->Lock(0, 0, &pData, 0);
    std::memcpy(pData, Points.data(), nBytes);
    pBuffer->Unlock();
    Device()->SetFVF(kSizedFVF);
    Device()->SetStreamSource(0, pBuffer, 0, sizeof(SizedPoint));
    EXPECT_EQ(Device()->DrawPrimitive(D3DPT_POINTLIST, 0, static_cast<UINT>(Points.size())), D3D_OK);
    Device()->SetStreamSource(0, nullptr, 0, 0);
    pBuffer->Release();
  }
  static int GreenInRow(UINT y, UINT x0, UINT x1) {
    int n = 0;
    for (UINT x = x0; x < x1; ++x) n += Pixel(x, y) == kPureGreen ? 1 : 0;
    return n;
  }
  static int GreenInColumn(UINT x, UINT y0, UINT y1) {
    int n = 0;
    for (UINT y = y0; y < y1; ++y) n += Pixel(x, y) == kPureGreen ? 1 : 0;
    return n;
  }
  // The side the scaling rule gives a point of that size at eye distance d.
  static float ScaledSide(float fSize, float d, float a, float b, float c) {
    return static_cast<float>(kHeight) * fSize * std::sqrt(1.0f / (a + b * d + c * d * d));
  }
};

TEST_F(PointSpriteTest, PerVertexSizesScaleWithTheirEyeDistance) {
  // Left: at screen x 64, distance sqrt(20); right: at screen x 160, distance sqrt(68), twice the size.
  DrawPoints({{-2.0f, 0.0f, 4.0f, 1.0f, kPureGreen}, {2.0f, 0.0f, 8.0f, 2.0f, kPureGreen}});
  const float fLeft = ScaledSide(1.0f, std::sqrt(20.0f), 0.0f, 0.0f, 1.0f);
  const float fRight = ScaledSide(2.0f, std::sqrt(68.0f), 0.0f, 0.0f, 1.0f);
  EXPECT_NEAR(GreenInRow(128, 0, 112), fLeft, 1.0f);
  EXPECT_NEAR(GreenInColumn(64, 0, kHeight), fLeft, 1.0f);
  EXPECT_NEAR(GreenInRow(128, 112, kWidth), fRight, 1.0f);
  EXPECT_NEAR(GreenInColumn(160, 0, kHeight), fRight, 1.0f);
}

TEST_F(PointSpriteTest, TheScaleFactorsAndTheLimitsDecideTheSide) {
  struct Case {
    float a, b, c, fMax, fSize, fExpected;
  };
  const float d = 4.0f;
  const Case aCases[] = {
      {1.0f, 0.0f, 0.0f, 500.0f, 0.25f, 64.0f},                             // constant: height x size
      {0.0f, 1.0f, 0.0f, 500.0f, 0.5f, ScaledSide(0.5f, d, 0.0f, 1.0f, 0.0f)},  // 1 / sqrt(d)
      {0.0f, 0.0f, 1.0f, 40.0f, 1.0f, 40.0f},                               // kept to the maximum
  };
  for (const Case& c : aCases) {
    Device()->Clear(0, nullptr, D3DCLEAR_TARGET, kBlack, 1.0f, 0);
    Device()->SetRenderState(D3DRS_POINTSCALE_A, FloatBits(c.a));
    Device()->SetRenderState(D3DRS_POINTSCALE_B, FloatBits(c.b));
    Device()->SetRenderState(D3DRS_POINTSCALE_C, FloatBits(c.c));
    Device()->SetRenderState(D3DRS_POINTSIZE_MAX, FloatBits(c.fMax));
    DrawPoints({{0.0f, 0.0f, d, c.fSize, kPureGreen}});
    EXPECT_NEAR(GreenInRow(128, 0, kWidth), c.fExpected, 1.0f) << c.a << " " << c.b << " " << c.c;
  }
}

TEST_F(PointSpriteTest, ASpriteOfThreeHundredPixelsIsThreeHundredPixels) {
  // Centred on the frame's top left corner, so a quarter of it (150 x 150) is on screen.
  const float d = std::sqrt(48.0f);
  const float fSize = 300.0f * d / static_cast<float>(kHeight);
  ASSERT_NEAR(ScaledSide(fSize, d, 0.0f, 0.0f, 1.0f), 300.0f, 0.01f);
  DrawPoints({{-4.0f, 4.0f, 4.0f, fSize, kPureGreen}});
  EXPECT_NEAR(GreenInRow(10, 0, kWidth), 150, 1);
  EXPECT_NEAR(GreenInColumn(10, 0, kHeight), 150, 1);
  D3DCAPS9 Caps;
  Device()->GetDeviceCaps(&Caps);
  EXPECT_GE(Caps.MaxPointSize, 500.0f);
}

TEST_F(PointSpriteTest, TrianglesFilledAsPointsTakeThePointSize) {
  Device()->SetRenderState(D3DRS_POINTSPRITEENABLE, FALSE);
  Device()->SetRenderState(D3DRS_POINTSCALEENABLE, FALSE);
  Device()->SetRenderState(D3DRS_POINTSIZE, FloatBits(9.0f));
  Device()->SetRenderState(D3DRS_FILLMODE, D3DFILL_POINT);
  const RhwVertex Triangle[3] = {{60.0f, 60.0f, 0.5f, 1.0f, kPureGreen, 0.0f, 0.0f},
                                 {200.0f, 60.0f, 0.5f, 1.0f, kPureGreen, 0.0f, 0.0f},
                                 {60.0f, 200.0f, 0.5f, 1.0f, kPureGreen, 0.0f, 0.0f}};
  Device()->SetFVF(kRhwFVF);
  ASSERT_EQ(Device()->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, Triangle, sizeof(RhwVertex)), D3D_OK);
  EXPECT_EQ(GreenInRow(60, 40, 80), 9);
  EXPECT_EQ(GreenInColumn(200, 40, 80), 9);
  EXPECT_TRUE(ColorNear(100, 100, kBlack, 0)) << "the inside stays empty";
}

}  // namespace
}  // namespace DrawTest
