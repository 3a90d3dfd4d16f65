// Stencil shadows drawn by a real painter on a white floor seen from above and read back: each
// volume marks the floor it crosses, and one quad darkens the marks once, however many overlap.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/Painter/XC_Painter.h"
#include "GameProgram/RenderingObject/XC_Person.h"
#include "GameProgram/RenderingObject/XC_RenderObjAnalyzer.h"
#include "GameProgram/RenderingObject/XC_RenderShadow.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "GameProgram/Resource/XC_XFileManager.h"
#include "tests/GameProgram/RenderingObject/PerformerSupport.h"

namespace {

// The floor where no shadow falls.
constexpr DWORD kLitFloor = 0xFFFFFF;
// White under the half-strength black quad.
constexpr DWORD kShaded = 0x808080;

// A closed box from (-h, -1, -h) to (h, 1, h), its faces outward and clockwise seen from outside.
std::string BoxVolume(float h) {
  const std::string H = std::to_string(h), M = std::to_string(-h);
  const std::string Corners[8] = {M + ";-1;" + M, H + ";-1;" + M, H + ";1;" + M, M + ";1;" + M,
                                  M + ";-1;" + H, H + ";-1;" + H, H + ";1;" + H, M + ";1;" + H};
  std::string strX = "xof 0303txt 0032\nFrame Volume { Mesh Box { 8; ";
  for (int i = 0; i < 8; ++i) strX += Corners[i] + (i < 7 ? ";, " : ";; ");
  // Front (-z), back (+z), left (-x), right (+x), bottom (-y), top (+y).
  strX += "12; 3;0,3,2;, 3;0,2,1;, 3;4,5,6;, 3;4,6,7;, 3;4,7,3;, 3;4,3,0;, 3;1,2,6;, 3;1,6,5;, "
          "3;4,0,1;, 3;4,1,5;, 3;3,7,6;, 3;3,6,2;; } }\n";
  return strX;
}

// A white floor at height 0, 40 units on a side, drawn without lighting.
class FloorQuad : public XC_RenderingObject {
public:
  FloorQuad() {
    GetSetDirectStateObj()->SetRenderState(D3DRS_LIGHTING, FALSE);
    GetSetDirectStateObj()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    GetSetDirectStateObj()->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    SetRenderable(TRUE);
  }
  void Draw() override {
    struct Vertex {
      float x, y, z;
      DWORD dwColor;
    };
    const Vertex Quad[4] = {{-20, 0, 20, 0xFFFFFFFF}, {20, 0, 20, 0xFFFFFFFF}, {-20, 0, -20, 0xFFFFFFFF}, {20, 0, -20, 0xFFFFFFFF}};
    IDirect3DDevice9* pDevice = g_pVar->g_pD3DDevice;
    pDevice->SetTexture(0, nullptr);
    pDevice->SetTransform(D3DTS_WORLD, GetWorldMatrix());
    pDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    pDevice->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    pDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, Quad, sizeof(Vertex));
  }
};

class RenderShadowTest : public PerformerDeviceTest {
protected:
  void SetUp() override {
    PerformerDeviceTest::SetUp();
    XC_CameraMan::SetDeviceTransformFunction([this](const D3DMATRIX* pProjection, const D3DMATRIX* pView) {
      m_pDevice->SetTransform(D3DTS_PROJECTION, pProjection);
      m_pDevice->SetTransform(D3DTS_VIEW, pView);
    });
    m_OldBackBufferDesc = g_pVar->g_BackBufferDesc;
    g_pVar->g_BackBufferDesc.Width = kWidth;
    g_pVar->g_BackBufferDesc.Height = kHeight;
    m_OldStencilCaps = g_pVar->g_D3DCaps.StencilCaps;
    m_Pack.Write("shadow/shadow.x", BoxVolume(1.0f));
    m_Pack.Write("small.x", BoxVolume(0.5f));
    m_Pack.Write("bk/bk001.bmp", Bmp(0xFFFFFF));
    WritePair("hero/00", 1);
    ASSERT_EQ(m_Textures.Init(m_Pack.Pack()), S_OK);
    g_pTextureManager = &m_Textures;
    ASSERT_EQ(m_XFiles.Init(m_Pack.Pack()), S_OK);
    m_pOldXFileManager = g_pXFileManager;
    g_pXFileManager = &m_XFiles;
    m_Environment.SetPainter(&m_RealPainter);
    // Looking down at the origin from high above, a little from the -z side.
    m_Camera.SetCamera(0.0f, 0.0f, 0.0f, 12.0f, 0.0f, 1.3f);
    m_Camera.UpdateFrustum();
    m_Floor.SetEnvironmentOfRender(&m_Environment);
    m_Floor.SetName("Floor");
    m_Floor.SetShow(TRUE);
  }
  void TearDown() override {
    m_Floor.SetShow(FALSE);
    {
      // The shadows' own light set stays applied after the quad until another takes over.
      XC_LightMan Idle;
      Idle.Apply();
    }
    g_pXFileManager = m_pOldXFileManager;
    m_XFiles.Fini();
    g_pTextureManager = nullptr;
    m_Textures.Fini();
    g_pVar->g_BackBufferDesc = m_OldBackBufferDesc;
    g_pVar->g_D3DCaps.StencilCaps = m_OldStencilCaps;
    XC_CameraMan::SetDeviceTransformFunction(nullptr);
    PerformerDeviceTest::TearDown();
  }

  // A shadow of the shared volume standing at (x, 0, z).
  std::unique_ptr<XC_RenderShadow> AddShadow(float x, float z) {
    auto pShadow = std::make_unique<XC_RenderShadow>();
    pShadow->SetEnvironmentOfRender(&m_Environment);
    pShadow->SetPosition(x, 0.0f, z);
    pShadow->SetShow(TRUE);
    return pShadow;
  }
  void DrawFrame() {
    m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 0);
    m_pDevice->BeginScene();
    XC_Painter::BeginFrame();
    m_RealPainter.Render();
    m_pDevice->EndScene();
  }
  // The colour of the frame where a point of the floor shows.
  DWORD FloorColor(float x, float z) {
    D3DVIEWPORT9 Viewport{0, 0, kWidth, kHeight, 0.0f, 1.0f};
    D3DXVECTOR3 vScreen;
    const D3DXVECTOR3 vFloor(x, 0.0f, z);
    D3DXVec3Project(&vScreen, &vFloor, &Viewport, m_Camera.GetProjectionMatrix(), m_Camera.GetViewMatrix(),
                    &g_pVar->g_matIdentity);
    return Pixel(static_cast<UINT>(vScreen.x), static_cast<UINT>(vScreen.y)) & 0xFFFFFF;
  }

  XC_Painter m_RealPainter;
  XC_TextureManager m_Textures;
  XC_XFileManager m_XFiles;
  FloorQuad m_Floor;

private:
  XC_XFileManager* m_pOldXFileManager = nullptr;
  D3DSURFACE_DESC m_OldBackBufferDesc{};
  DWORD m_OldStencilCaps = 0;
};

TEST_F(RenderShadowTest, APersonOnTheFloorCastsAShadowThatOverlapsDarkenOnce) {
  XC_Person Person;
  ASSERT_EQ(Person.SetPerson("hero", 0, 0), S_OK);
  ASSERT_EQ(Person.SetEnvironmentOfRender(&m_Environment), S_OK);
  Person.SetPosition(-0.5f, 0.0f, 0.0f);
  Person.SetShow(TRUE);
  auto pOther = AddShadow(0.5f, 0.0f);
  // Many frames: the stencil starts again every frame and the quad darkens just once.
  for (int nFrame = 0; nFrame < 300; ++nFrame) DrawFrame();
  EXPECT_PIXEL(FloorColor(-1.2f, 0.0f), kShaded) << "the person's volume alone";
  EXPECT_PIXEL(FloorColor(0.0f, 0.0f), kShaded) << "both volumes";
  EXPECT_PIXEL(FloorColor(1.2f, 0.0f), kShaded) << "the other volume alone";
  EXPECT_PIXEL(FloorColor(-2.5f, 0.0f), kLitFloor);
  EXPECT_PIXEL(FloorColor(2.5f, 0.0f), kLitFloor);
  EXPECT_PIXEL(FloorColor(0.0f, 1.7f), kLitFloor);
  DWORD dwCullMode = 0;
  m_pDevice->GetRenderState(D3DRS_CULLMODE, &dwCullMode);
  EXPECT_EQ(dwCullMode, static_cast<DWORD>(D3DCULL_CCW)) << "left by the last volume";
  EXPECT_EQ(XC_RenderShadow::GetShadowCount(), 2u);
}

TEST_F(RenderShadowTest, TheTwoPassPathDarkensTheSame) {
  g_pVar->g_D3DCaps.StencilCaps &= ~static_cast<DWORD>(D3DSTENCILCAPS_TWOSIDED);
  auto pLeft = AddShadow(-0.5f, 0.0f);
  auto pRight = AddShadow(0.5f, 0.0f);
  m_pDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  DrawFrame();
  EXPECT_PIXEL(FloorColor(0.0f, 0.0f), kShaded);
  EXPECT_PIXEL(FloorColor(-1.2f, 0.0f), kShaded);
  EXPECT_PIXEL(FloorColor(2.5f, 0.0f), kLitFloor);
  DWORD dwCullMode = 0;
  m_pDevice->GetRenderState(D3DRS_CULLMODE, &dwCullMode);
  EXPECT_EQ(dwCullMode, static_cast<DWORD>(D3DCULL_CCW));
}

TEST_F(RenderShadowTest, NoVolumeNoQuad) {
  auto pShadow = AddShadow(0.0f, 0.0f);
  pShadow->SetShow(FALSE);
  // A stencil already marked everywhere: a quad would darken the whole floor.
  m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 1);
  m_pDevice->BeginScene();
  XC_Painter::BeginFrame();
  m_RealPainter.Render();
  XC_RenderShadow::DrawShadowQuad();
  m_pDevice->EndScene();
  EXPECT_PIXEL(FloorColor(0.0f, 0.0f), kLitFloor);
}

TEST_F(RenderShadowTest, TheFactoryBuildsShadowsWithTheirOwnVolume) {
  XC_TextNode Node;
  Node.SetName("[Shadow]");
  Node.AddLeaf("Type", "Shadow");
  Node.AddLeaf("Name", "Small");
  Node.AddLeaf("XFileName", "small.x");
  std::unique_ptr<XC_RenderingObject> pObject(g_pRenderObjAnalyzer->AnalyzeRenderObj(&Node));
  auto* pShadow = dynamic_cast<XC_RenderShadow*>(pObject.get());
  ASSERT_NE(pShadow, nullptr);
  EXPECT_FALSE(pShadow->IsAlphaBlend());
  pShadow->SetEnvironmentOfRender(&m_Environment);
  pShadow->SetShow(TRUE);
  DrawFrame();
  EXPECT_PIXEL(FloorColor(0.0f, 0.0f), kShaded);
  EXPECT_PIXEL(FloorColor(0.8f, 0.0f), kLitFloor) << "the small volume, not the shared one";
  pShadow->SetShadowXFile("missing.x");
  EXPECT_TRUE(Reported("pXFileObject"));
  DrawFrame();
  EXPECT_PIXEL(FloorColor(0.8f, 0.0f), kShaded) << "back on the shared volume";
}

TEST_F(RenderShadowTest, WithoutTheVolumeFileAShadowStaysOffAndTheNextTriesAgain) {
  m_Pack.Remove("shadow/shadow.x");
  {
    XC_RenderShadow Shadow;
    EXPECT_FALSE(Shadow.IsRenderable());
    EXPECT_EQ(XC_RenderShadow::GetShadowCount(), 0u);
    EXPECT_TRUE(Reported("pXFileObject"));
  }
  m_Pack.Write("shadow/shadow.x", BoxVolume(1.0f));
  XC_RenderShadow Shadow;
  EXPECT_TRUE(Shadow.IsRenderable());
  EXPECT_EQ(XC_RenderShadow::GetShadowCount(), 1u);
}

}  // namespace
