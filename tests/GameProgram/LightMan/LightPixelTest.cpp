/*
 * Draws a quad on the GL device and checks the pixel it leaves, showing what a light manager's
 * Apply does to lit and fogged drawing. LoadRedLight builds a section in memory with bulb 0 as the
 * only enabled one: a red directional light with blue ambient 128 and the given fog. DrawUnder
 * applies a manager, then wraps the clear and the draw in a state block, as a drawable does. m_Lit
 * is the vertex-colour block copied with lighting switched on, so the two blocks differ only in
 * lighting.
 */
#include <gtest/gtest.h>

#include "../DirectState/GLDeviceFixture.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/LightMan/XC_LightMan.h"

namespace {

class LightPixelTest : public GLDeviceTest {
protected:
  void SetUp() override {
    GLDeviceTest::SetUp();
    m_Lit.Copy(&m_VertexColor);
    m_Lit.SetRenderState(D3DRS_LIGHTING, 1);
  }

  // A section with a red directional light shining into the screen and a dim blue ambient.
  void LoadRedLight(XC_LightMan* pLightMan, DWORD bFogEnable, float fFogStart, float fFogEnd) {
    XC_TextTree tree;
    XC_TextNode* pSection = tree.CreateChildNode("[LightMan]");
    pSection->AddLeaf("AmbientLight_Blue", DWORD(128));
    pSection->AddLeaf("bFogEnable", bFogEnable);
    pSection->AddLeaf("dwFogColor", DWORD(0xFF0000FF));
    pSection->AddLeaf("fFogStartValue", fFogStart);
    pSection->AddLeaf("fFogEndValue", fFogEnd);
    for (int i = 0; i < 6; ++i) {
      XC_TextNode* pBulb = pSection->CreateChildNode("[LightBulb]");
      pBulb->AddLeaf("bEnable", DWORD(i == 0));
      pBulb->AddLeaf("dwLightType", DWORD(2));
      pBulb->AddLeaf("fDiffuseRed", 1.0f);
    }
    ASSERT_EQ(pLightMan->LoadFromTextTree(pSection), 1);
  }

  // What a drawable does: the layer's lights first, then its own block around the drawing.
  DWORD DrawUnder(XC_LightMan* pLightMan, XC_SetDirectState* pBlock, bool bLit) {
    // Apply comes before the block's Begin, so the block's own states are set on top of the
    // manager's.
    pLightMan->Apply();
    pBlock->Begin();
    Clear();
    if (bLit) {
      DrawLitQuad();
    } else {
      DrawColorQuad(0xFFFFFFFF, 0.5f);
    }
    pBlock->End();
    return Pixel(80, 60);
  }

  XC_SetDirectState m_Lit;
};

TEST_F(LightPixelTest, LitQuadShowsTheLightTheAmbientAndTheBrightness) {
  XC_LightMan lightMan, dark;
  LoadRedLight(&lightMan, 0, 1.0f, 100.0f);
  // Red diffuse 1 plus blue ambient 128 gives 0xFFFF0080; at brightness 0.5 both channels halve,
  // to 0x80 and 0x40.
  EXPECT_PIXEL(DrawUnder(&lightMan, &m_Lit, true), 0xFFFF0080u);
  lightMan.SetBrightness(0.5f);
  EXPECT_PIXEL(DrawUnder(&lightMan, &m_Lit, true), 0xFF800040u);
  lightMan.SetBrightness(1.0f);
  lightMan.SetLightEnable(0, FALSE);
  EXPECT_PIXEL(DrawUnder(&lightMan, &m_Lit, true), 0xFF000080u) << "only the ambient is left";
  lightMan.SetLightEnable(0, TRUE);
  EXPECT_PIXEL(DrawUnder(&dark, &m_Lit, true), 0xFF000000u) << "the other manager's light is switched off";
  // The vertex-colour block has lighting off, so the quad stays white under any light.
  EXPECT_PIXEL(DrawUnder(&lightMan, &m_VertexColor, true), 0xFFFFFFFFu) << "lighting is off in the shadow";
  EXPECT_EQ(m_Log.Text(), "");
}

TEST_F(LightPixelTest, FoggedQuadBlendsTowardsTheFogColourByDepth) {
  XC_LightMan lightMan, clear;
  // Fog runs from 0 to 1 and the quad sits at depth 0.5, so it is half white and half fog blue. An
  // offset of 1 puts the quad before the fog start, leaving it white. An offset of -0.25 makes the
  // range -0.25..0.75, leaving about a quarter of white, 0x40.
  LoadRedLight(&lightMan, 1, 0.0f, 1.0f);
  EXPECT_PIXEL(DrawUnder(&lightMan, &m_VertexColor, false), 0xFF8080FFu) << "half way from white to blue";
  lightMan.SetFogOffset(1.0f);
  EXPECT_PIXEL(DrawUnder(&lightMan, &m_VertexColor, false), 0xFFFFFFFFu) << "the offset moves the fog past the quad";
  lightMan.SetFogOffset(-0.25f);
  EXPECT_PIXEL(DrawUnder(&lightMan, &m_VertexColor, false), 0xFF4040FFu);
  EXPECT_PIXEL(DrawUnder(&clear, &m_VertexColor, false), 0xFFFFFFFFu) << "switching managers ends the fog";
  EXPECT_EQ(m_Log.Text(), "");
}

}  // namespace
