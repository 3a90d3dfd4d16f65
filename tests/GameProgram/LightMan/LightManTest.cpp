/*
 * Tests how the light manager reads and writes its [LightMan] text section, builds Direct3D light
 * records from its bulbs, and sends states to a recording device in Apply. SectionText builds the
 * section as text and LoadSection parses it into a tree node. SavedText writes a manager back out
 * through a real file, so the two texts can be compared byte for byte. The fixture clears the
 * device's raster caps and copies them to the global variables, so fog falls back to vertex fog
 * unless a test sets table fog.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "../DirectState/DeviceFixture.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/LightMan/XC_LightMan.h"

namespace {

using Calls = std::vector<std::string>;

// Reinterprets a render-state DWORD as the float whose bits it carries, the way fog start and end
// are passed; memcpy avoids an aliasing cast.
float Bits(DWORD dwValue) {
  float fValue = 0.0f;
  memcpy(&fValue, &dwValue, sizeof(fValue));
  return fValue;
}

// A light section as the writer lays it out, padded names and all.
std::string SectionText(int nBulbs) {
  // Ambient 200, 100, 51 packs to 0x00C86433, and -8355712 is the signed reading of the fog colour
  // 0xFF808080.
  std::string strText =
      "\r\n[LightMan]\r\n{\r\n"
      "\tAmbientLight_Red   = 200\r\n"
      "\tAmbientLight_Green = 100\r\n"
      "\tAmbientLight_Blue  = 51\r\n"
      "\tbFogEnable         = 1\r\n"
      "\tdwFogColor         = -8355712\r\n"
      "\tfFogStartValue     = 10.500000\r\n"
      "\tfFogEndValue       = 80.000000\r\n";
  for (int i = 0; i < nBulbs; ++i) {
    strText += "\r\n\t[LightBulb" + std::to_string(i) + "]\r\n\t{\r\n";
    // Bulb 1 is type 0 and every other bulb type 2; only bulbs 0 and 1 are enabled.
    const std::string strType = i == 1 ? "0" : "2";
    const char* names[] = {"fDiffuseRed", "fDiffuseGreen", "fDiffuseBlue", "fSpecularRed", "fSpecularGreen",
                           "fSpecularBlue", "fAmbientRed", "fAmbientGreen", "fAmbientBlue", "fPositionX",
                           "fPositionY", "fPositionZ", "fLightYaw", "fLightPitch", "fRange", "fFalloff",
                           "fAttenuation0", "fAttenuation1", "fAttenuation2", "fTheta", "fPhi"};
    strText += "\t\tbEnable         = " + std::string(i < 2 ? "1" : "0") + "\r\n";
    strText += "\t\tdwLightType     = " + strType + "\r\n";
    for (const char* szName : names) {
      std::string strName = szName;
      // Names are padded to 15 columns, the width the writer uses, so the round trip can compare
      // equal.
      strName.resize(15, ' ');
      const bool bAttenuation = strcmp(szName, "fAttenuation0") == 0;
      // Every float is the bulb index plus 0.25, except fAttenuation0, which is 1; bulb 5's
      // fRange, for example, is 5.25.
      strText += "\t\t" + strName + " = " + (bAttenuation ? "1.000000" : std::to_string(i) + ".250000") + "\r\n";
    }
    strText += "\t}\r\n";
  }
  return strText + "}\r\n";
}

class LightManTest : public RecordingDeviceTest {
protected:
  void SetUp() override {
    RecordingDeviceTest::SetUp();
    // With no raster caps there is no table fog, so Apply picks vertex fog until a test adds
    // D3DPRASTERCAPS_FOGTABLE.
    m_Device.m_Caps.RasterCaps = 0;
    g_pVar->g_D3DCaps = m_Device.m_Caps;
  }

  // The [LightMan] node of a text read from a file, as scene files give it.
  XC_TextNode* LoadSection(const std::string& strText) {
    m_Tree.LoadMem(strText.data(), static_cast<DWORD>(strText.size()));
    return m_Tree.FindChildNode("[LightMan]");
  }

  std::string SavedText(XC_LightMan* pLightMan) {
    XC_TextTree tree;
    // Saving through a real file compares what the writer produces, line endings included, with
    // the text the reader took.
    pLightMan->SaveToTextTree(tree.CreateChildNode("[LightMan]"));
    const std::string strPath = m_Folder / "light.txt";
    tree.Save(strPath.c_str());
    return TestSupport::ReadFile(strPath);
  }

  XC_TextTree m_Tree;
  TestSupport::TempFolder m_Folder;
};

TEST_F(LightManTest, SectionRoundTripsByteExact) {
  const std::string strText = SectionText(6);
  XC_LightMan lightMan;
  ASSERT_EQ(lightMan.LoadFromTextTree(LoadSection(strText)), 1);
  // Load then save must give back the exact text, and the empty log shows nothing was reported.
  EXPECT_EQ(SavedText(&lightMan), strText);
  EXPECT_EQ(lightMan.GetFogColor(), 0xFF808080u);
  EXPECT_FLOAT_EQ(lightMan.GetFogEndValue(), 80.0f);
  EXPECT_EQ(lightMan.GetAmbientColor(), 0x00C86433u);
  EXPECT_EQ(m_Log.Text(), "");

  // A fresh manager's defaults must also survive a save and reload unchanged.
  XC_LightMan fresh;
  const std::string strDefault = SavedText(&fresh);
  XC_LightMan reloaded;
  ASSERT_EQ(reloaded.LoadFromTextTree(LoadSection(strDefault)), 1);
  EXPECT_EQ(SavedText(&reloaded), strDefault) << "default directional bulbs keep their attenuation";
}

TEST_F(LightManTest, ReaderTakesSixBulbsByPlaceAndFillsMissingKeysWithZero) {
  std::string strText = SectionText(8);
  // Names of bulb nodes do not matter, only their place.
  strText.replace(strText.find("[LightBulb0]"), 12, "[Lamp]");
  XC_LightMan lightMan;
  XC_LightBulb marked;
  marked.fRange = 77.0f;
  // Bulb 6 is marked beforehand to show the reader leaves slots past the sixth alone.
  lightMan.SetLightBulb(6, &marked);
  ASSERT_EQ(lightMan.LoadFromTextTree(LoadSection(strText)), 1);
  EXPECT_FLOAT_EQ(lightMan.GetLightBulb(0)->fRange, 0.25f);
  EXPECT_FLOAT_EQ(lightMan.GetLightBulb(5)->fRange, 5.25f);
  EXPECT_FLOAT_EQ(lightMan.GetLightBulb(6)->fRange, 77.0f) << "bulbs 6 and 7 are not in a section";
  EXPECT_EQ(lightMan.GetLightBulb(8), nullptr);

  XC_TextTree sparse;
  XC_TextNode* pSection = sparse.CreateChildNode("[LightMan]");
  // Six empty bulb nodes and no section keys: every missing value reads as 0, overwriting the
  // earlier load.
  for (int i = 0; i < 6; ++i) pSection->CreateChildNode("[LightBulb]");
  pSection->GetChildNode(1)->AddLeaf("dwLightType", DWORD(0));
  ASSERT_EQ(lightMan.LoadFromTextTree(pSection), 1);
  EXPECT_FLOAT_EQ(lightMan.GetFogEndValue(), 0.0f) << "a missing key reads 0, not the constructor's value";
  EXPECT_FLOAT_EQ(lightMan.GetLightBulb(0)->fDiffuseRed, 0.0f);
  EXPECT_EQ(lightMan.GetLightBulb(0)->dwLightType, 0u);
  EXPECT_FLOAT_EQ(lightMan.GetLightBulb(1)->fAttenuation0, 1.0f) << "a point light gets a constant attenuation";
  EXPECT_EQ(lightMan.GetLightBulb(1)->m_D3DLight.Type, D3DLIGHT_POINT);
}

TEST_F(LightManTest, MalformedSectionsAreReportedNeverUsed) {
  XC_LightMan lightMan;
  ASSERT_EQ(lightMan.LoadFromTextTree(LoadSection(SectionText(6))), 1);
  const std::string strBefore = SavedText(&lightMan);

  // Five bulbs are too few, so the load reports and returns 0; a null node also returns 0. The
  // saved text shows neither changed the manager.
  EXPECT_EQ(lightMan.LoadFromTextTree(LoadSection(SectionText(5))), 0);
  EXPECT_TRUE(Reported("( pTNode->GetChildNodeCount() >= XD_SectionBulbCount ) failed"));
  EXPECT_EQ(lightMan.LoadFromTextTree(nullptr), 0);
  EXPECT_EQ(SavedText(&lightMan), strBefore) << "a short section changes nothing";

  std::string strText = SectionText(6);
  // A misspelt key is reported but the load still returns 1. Type 7 in bulb 1 is reported, and the
  // bulb keeps its earlier point-light record.
  strText.replace(strText.find("bFogEnable        "), 18, "bFogEnabled       ");
  strText.replace(strText.find("dwLightType     = 0"), 19, "dwLightType     = 7");
  EXPECT_EQ(lightMan.LoadFromTextTree(LoadSection(strText)), 1);
  EXPECT_TRUE(Reported("LightMan Unknow Key \"bFogEnabled\" in [LightMan]"));
  EXPECT_TRUE(Reported("不支援燈光類型"));
  EXPECT_EQ(lightMan.GetLightBulb(1)->m_D3DLight.Type, D3DLIGHT_POINT) << "an unknown type keeps the old record";

  lightMan.SetLightBulb(8, lightMan.GetLightBulb(0));
  // 0x80000000 fails the dwLightInx < XD_LightBulbMax check and is reported.
  lightMan.SetLightEnable(0x80000000u, TRUE);
  EXPECT_TRUE(Reported("( dwLightInx < XD_LightBulbMax ) failed"));
}

TEST_F(LightManTest, BulbAimsByYawAndPitchInDegrees) {
  XC_LightBulb bulb;
  // Type 1 becomes D3DLIGHT_SPOT. Yaw and pitch are degrees: yaw 90 turns the direction to +x,
  // pitch 90 aims it straight down, and theta 180 becomes pi radians.
  bulb.dwLightType = 1;
  bulb.fLightYaw = 90.0f;
  bulb.fTheta = 180.0f;
  bulb.UpdateD3DLight();
  EXPECT_EQ(bulb.m_D3DLight.Type, D3DLIGHT_SPOT);
  EXPECT_NEAR(bulb.m_D3DLight.Direction.x, 1.0f, 1e-5f);
  EXPECT_NEAR(bulb.m_D3DLight.Direction.z, 0.0f, 1e-5f);
  EXPECT_NEAR(bulb.m_D3DLight.Theta, 3.1415927f, 1e-5f);
  bulb.fLightYaw = 0.0f;
  bulb.fLightPitch = 90.0f;
  bulb.UpdateD3DLight();
  EXPECT_NEAR(bulb.m_D3DLight.Direction.y, -1.0f, 1e-5f) << "a positive pitch aims down";
}

TEST_F(LightManTest, ApplySetsLightsAmbientAndFogOnceUntilSomethingChanges) {
  XC_LightMan lightMan;
  ASSERT_EQ(lightMan.LoadFromTextTree(LoadSection(SectionText(6))), 1);
  // The offset is added to both fog ends: 10.5 + 5 = 15.5 and 80 + 5 = 85.
  lightMan.SetFogOffset(5.0f);
  m_Device.TakeCalls();
  lightMan.Apply();
  const Calls calls = m_Device.TakeCalls();
  // Only bulbs 0 and 1 are enabled, so exactly two lights are set and slot 2 stays off.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "LIGHT 0") + std::count(calls.begin(), calls.end(), "LIGHT 1"), 2);
  EXPECT_EQ(m_Device.m_LightEnable[2], FALSE);
  EXPECT_EQ(DeviceRenderState(D3DRS_AMBIENT), 0x00C86433u);
  EXPECT_EQ(DeviceRenderState(D3DRS_FOGENABLE), 1u);
  EXPECT_EQ(DeviceRenderState(D3DRS_FOGCOLOR), 0xFF808080u);
  EXPECT_FLOAT_EQ(Bits(DeviceRenderState(D3DRS_FOGSTART)), 15.5f);
  EXPECT_FLOAT_EQ(Bits(DeviceRenderState(D3DRS_FOGEND)), 85.0f);
  EXPECT_EQ(DeviceRenderState(D3DRS_FOGVERTEXMODE), DWORD(D3DFOG_LINEAR)) << "no table fog in the caps";
  EXPECT_EQ(DeviceRenderState(D3DRS_FOGTABLEMODE), DWORD(D3DFOG_NONE));
  EXPECT_EQ(g_pActiveLightMan, &lightMan);

  // A second Apply with nothing changed makes no device calls.
  lightMan.Apply();
  EXPECT_TRUE(m_Device.TakeCalls().empty());

  // Changing the caps and the offset makes Apply send again. With table fog in the caps, table
  // mode becomes linear and vertex mode none, and the fog start is back to 10.5.
  g_pVar->g_D3DCaps.RasterCaps = D3DPRASTERCAPS_FOGTABLE | D3DPRASTERCAPS_ZFOG;
  lightMan.SetFogOffset(0.0f);
  lightMan.Apply();
  EXPECT_FLOAT_EQ(Bits(DeviceRenderState(D3DRS_FOGSTART)), 10.5f);
  EXPECT_EQ(DeviceRenderState(D3DRS_FOGTABLEMODE), DWORD(D3DFOG_LINEAR));
  EXPECT_EQ(DeviceRenderState(D3DRS_FOGVERTEXMODE), DWORD(D3DFOG_NONE));
  EXPECT_EQ(m_Log.Text(), "") << "applying a changed active manager again is no nesting fault";
}

TEST_F(LightManTest, BrightnessDimsLightsAndAmbient) {
  XC_LightMan lightMan;
  // Brightness is clamped to 0..1, so 1.5 reads back as 1 and -0.2 as 0.
  lightMan.SetBrightness(1.5f);
  EXPECT_FLOAT_EQ(lightMan.GetBrightness(), 1.0f);
  lightMan.SetBrightness(-0.2f);
  EXPECT_FLOAT_EQ(lightMan.GetBrightness(), 0.0f);

  ASSERT_EQ(lightMan.LoadFromTextTree(LoadSection(SectionText(6))), 1);
  // At 0.5 each ambient channel halves with truncation: 200, 100, 51 become 100, 50, 25, which is
  // 0x00643219. Bulb 1's diffuse 1.25 is sent as 0.625.
  lightMan.SetBrightness(0.5f);
  lightMan.Apply();
  EXPECT_EQ(DeviceRenderState(D3DRS_AMBIENT), 0x00643219u);
  EXPECT_FLOAT_EQ(m_Device.m_Light[1].Diffuse.r, 0.625f);
  EXPECT_FLOAT_EQ(lightMan.GetLightBulb(1)->m_D3DLight.Diffuse.r, 1.25f) << "the stored record keeps full strength";

  lightMan.SetBrightness(0.0f);
  lightMan.Apply();
  EXPECT_EQ(DeviceRenderState(D3DRS_AMBIENT), 0u);
  EXPECT_FLOAT_EQ(m_Device.m_Light[1].Diffuse.g, 0.0f);
}

TEST_F(LightManTest, SwitchingManagersEndsTheOthersStates) {
  // Fog starts off, so the test can see one manager turn it on and the other end it.
  g_pDirectState->SetDeviceRenderState(D3DRS_FOGENABLE, 0);
  {
    XC_LightMan world, screen;
    ASSERT_EQ(world.LoadFromTextTree(LoadSection(SectionText(6))), 1);
    world.Apply();
    EXPECT_EQ(DeviceRenderState(D3DRS_FOGENABLE), 1u);
    // The screen manager enables only bulb 0; applying it ends fog and switches off the world's
    // bulb 1.
    screen.SetLightEnable(0, TRUE);
    screen.Apply();
    EXPECT_EQ(DeviceRenderState(D3DRS_FOGENABLE), 0u);
    EXPECT_EQ(m_Device.m_LightEnable[1], FALSE) << "the world's second bulb is switched off";
    world.Apply();
    EXPECT_EQ(g_pActiveLightMan, &world);
  }
  // Leaving the scope destroys both managers: the active pointer is cleared and the world's fog is
  // ended.
  EXPECT_EQ(g_pActiveLightMan, nullptr);
  EXPECT_EQ(DeviceRenderState(D3DRS_FOGENABLE), 0u) << "a destroyed manager's states are ended";
  EXPECT_EQ(m_Log.Text(), "");
}

TEST_F(LightManTest, ResetLightBulbsDisablesEveryBulb) {
  XC_LightMan lightMan;
  ASSERT_EQ(lightMan.LoadFromTextTree(LoadSection(SectionText(6))), 1);
  // Every slot up to XD_LightBulbMax is disabled and gets diffuse red 1 back.
  lightMan.ResetLightBulbs();
  for (DWORD i = 0; i < XD_LightBulbMax; ++i) {
    EXPECT_EQ(lightMan.GetLightBulb(i)->bEnable, 0u);
    EXPECT_FLOAT_EQ(lightMan.GetLightBulb(i)->fDiffuseRed, 1.0f);
  }
}

}  // namespace
