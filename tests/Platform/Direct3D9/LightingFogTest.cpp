// Lighting and fog of world-space shapes against Direct3D's formulas.
#include <cmath>

#include "Platform/D3DX/D3DX9Math.h"
#include "tests/Platform/Direct3D9/DrawTestDevice.h"

namespace DrawTest {
namespace {

// World and view stay identity after the reset; a 90-degree left-handed projection with aspect 1,
// near 1 and far 100 spans -z..z on both axes at depth z.
class LightingFogTest : public DeviceTest {
protected:
  void SetUp() override {
    DeviceTest::SetUp();
    D3DXMATRIX Projection;
    D3DXMatrixPerspectiveFovLH(&Projection, D3DX_PI / 2.0f, 1.0f, 1.0f, 100.0f);
    Device()->SetTransform(D3DTS_PROJECTION, &Projection);
  }
  // A quad facing the camera at eye depth z, wide enough to cover the middle of the frame.
  void DrawLitQuad(float z) {
    // Corners at plus and minus z at depth z fill the frame exactly; normals point back at the
    // camera at the origin, which looks down +z.
    const NormalVertex Quad[4] = {{-z, z, z, 0.0f, 0.0f, -1.0f},
                                  {z, z, z, 0.0f, 0.0f, -1.0f},
                                  {-z, -z, z, 0.0f, 0.0f, -1.0f},
                                  {z, -z, z, 0.0f, 0.0f, -1.0f}};
    Device()->SetFVF(kNormalFVF);
    ASSERT_EQ(Device()->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, Quad, sizeof(NormalVertex)), D3D_OK);
  }
};

constexpr float kLightAngle = 1.0471975512f;  // 60 degrees off the quad's normal

// White diffuse and ambient pass the light's and the ambient state's colours on unchanged;
// specular and emissive stay zero.
D3DMATERIAL9 WhiteMaterial() {
  D3DMATERIAL9 Material{};
  Material.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 1.0f};
  Material.Ambient = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 1.0f};
  return Material;
}

TEST_F(LightingFogTest, DirectionalLightAtKnownAngle) {
  D3DLIGHT9 Light{};
  Light.Type = D3DLIGHT_DIRECTIONAL;
  Light.Diffuse = D3DCOLORVALUE{1.0f, 0.5f, 0.25f, 1.0f};
  // Pointing into the screen, tilted 60 degrees: N.L = cos 60.
  Light.Direction = D3DVECTOR{std::sin(kLightAngle), 0.0f, std::cos(kLightAngle)};
  const D3DMATERIAL9 Material = WhiteMaterial();
  Device()->SetMaterial(&Material);
  Device()->SetLight(0, &Light);
  Device()->LightEnable(0, TRUE);
  // 0x20 per channel times the white material ambient adds about 0.125 to each channel.
  Device()->SetRenderState(D3DRS_AMBIENT, Rgb(0x20, 0x20, 0x20));
  DrawLitQuad(4.0f);
  const float fCos = std::cos(kLightAngle);
  const float fAmbient = 0x20 / 255.0f;
  // Red 0.125 + 0.5, green 0.125 + 0.25, blue 0.125 + 0.125: about 160, 96 and 64.
  EXPECT_TRUE(ColorNear(128, 128, Rgb(ToByte(fAmbient + 1.0f * fCos), ToByte(fAmbient + 0.5f * fCos),
                                      ToByte(fAmbient + 0.25f * fCos))));
}

TEST_F(LightingFogTest, PointLightFallsOffWithDistance) {
  D3DLIGHT9 Light{};
  Light.Type = D3DLIGHT_POINT;
  Light.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 1.0f};
  Light.Position = D3DVECTOR{0.0f, 0.0f, 0.0f};
  Light.Range = 100.0f;
  // Attenuation1 alone, so the light falls off as 1 / (0.5 d); the default ambient of 0 adds
  // nothing.
  Light.Attenuation1 = 0.5f;
  const D3DMATERIAL9 Material = WhiteMaterial();
  Device()->SetMaterial(&Material);
  Device()->SetLight(2, &Light);
  Device()->LightEnable(2, TRUE);
  DrawLitQuad(4.0f);
  // Lit at the corners (4, 4, 4) and alike, the same at each: distance 4 sqrt 3, N.L = 1 / sqrt 3.
  const float fDistance = 4.0f * std::sqrt(3.0f);
  // About 0.577 over 0.5 x 6.93 (about 3.46) is about 0.167, between 42 and 43 of 255.
  const float fLit = (1.0f / std::sqrt(3.0f)) / (0.5f * fDistance);
  EXPECT_TRUE(ColorNear(128, 128, Rgb(ToByte(fLit), ToByte(fLit), ToByte(fLit))));
}

TEST_F(LightingFogTest, VertexAndTableFogAtKnownDepth) {
  // Linear fog from 2 to 8 at depth 5 is half fog: f = (8 - 5) / (8 - 2).
  Device()->SetRenderState(D3DRS_LIGHTING, FALSE);
  Device()->SetRenderState(D3DRS_FOGENABLE, TRUE);
  Device()->SetRenderState(D3DRS_FOGCOLOR, Rgb(0x00, 0x00, 0xFF));
  // Fog start and end are floats passed as their bits.
  Device()->SetRenderState(D3DRS_FOGSTART, FloatBits(2.0f));
  Device()->SetRenderState(D3DRS_FOGEND, FloatBits(8.0f));
  const float f = 0.5f;
  // Half the red kept, half the blue fog: 128, 0, 128.
  const D3DCOLOR Expected = Rgb(ToByte(f), 0, ToByte(1.0f - f));
  // Vertex fog, then table fog; each pass sets its mode and turns it off at the end, so only one
  // is on at a time.
  for (DWORD dwState : {D3DRS_FOGVERTEXMODE, D3DRS_FOGTABLEMODE}) {
    SCOPED_TRACE(dwState);
    Device()->SetRenderState(static_cast<D3DRENDERSTATETYPE>(dwState), D3DFOG_LINEAR);
    // Cleared each pass so the first pass's pixels cannot satisfy the second's check.
    Device()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    // A quad at depth 5 reaching plus and minus 5, the frame's span at that depth.
    const ColorVertex Quad[4] = {{-5.0f, 5.0f, 5.0f, 0xFFFF0000, 0, 0},
                                 {5.0f, 5.0f, 5.0f, 0xFFFF0000, 0, 0},
                                 {-5.0f, -5.0f, 5.0f, 0xFFFF0000, 0, 0},
                                 {5.0f, -5.0f, 5.0f, 0xFFFF0000, 0, 0}};
    Device()->SetFVF(kColorFVF);
    Device()->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, Quad, sizeof(ColorVertex));
    EXPECT_TRUE(ColorNear(128, 128, Expected, 3));
    Device()->SetRenderState(static_cast<D3DRENDERSTATETYPE>(dwState), D3DFOG_NONE);
  }
}

TEST_F(LightingFogTest, PerspectiveQuadFillsTheFrameAndDepthHidesFarther) {
  Device()->SetRenderState(D3DRS_LIGHTING, FALSE);
  // At depth 4 with a 90-degree field of view the frame spans -4..4.
  const ColorVertex Near[4] = {{-2.0f, 4.0f, 4.0f, 0xFF00FF00, 0, 0},
                               {4.0f, 4.0f, 4.0f, 0xFF00FF00, 0, 0},
                               {-2.0f, -4.0f, 4.0f, 0xFF00FF00, 0, 0},
                               {4.0f, -4.0f, 4.0f, 0xFF00FF00, 0, 0}};
  Device()->SetFVF(kColorFVF);
  Device()->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, Near, sizeof(ColorVertex));
  // At z 0, before the near plane at 1, so no red reaches the frame.
  DrawWorldQuad(0.0f, 0xFFFF0000);  // behind the camera's near plane: clipped
  const ColorVertex Far[4] = {{-8.0f, 8.0f, 8.0f, 0xFF0000FF, 0, 0},
                              {8.0f, 8.0f, 8.0f, 0xFF0000FF, 0, 0},
                              {-8.0f, -8.0f, 8.0f, 0xFF0000FF, 0, 0},
                              {8.0f, -8.0f, 8.0f, 0xFF0000FF, 0, 0}};
  // Drawn last over the whole frame at depth 8; expected to show only where the nearer green quad
  // is absent.
  Device()->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, Far, sizeof(ColorVertex));
  // x = -2 at depth 4 is a quarter of the way across: column 64.
  EXPECT_TRUE(ColorNear(32, 128, 0xFF0000FF));
  // Just right of the green quad's left edge at column 64.
  EXPECT_TRUE(ColorNear(70, 128, 0xFF00FF00));
  // Near the top right corner, inside the green quad that reaches the frame's right and top edges.
  EXPECT_TRUE(ColorNear(250, 5, 0xFF00FF00));
}

}  // namespace
}  // namespace DrawTest
