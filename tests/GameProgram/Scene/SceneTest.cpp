// The terrain, the scene-element sets and the scene with its file, on a real device: X files and
// textures come from a pack, scene and scene-element files from a folder wrapper of the test's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_TextLeaf.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/Effect/XC_EffectManager.h"
#include "GameProgram/LightMan/XC_LightMan.h"
#include "GameProgram/Painter/XC_EnvironmentOfRender.h"
#include "GameProgram/Painter/XC_Painter.h"
#include "GameProgram/RenderingObject/XC_RenderXFile.h"
#include "GameProgram/Resource/PackFile/XC_PackFileManager.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "GameProgram/Resource/XC_XFileManager.h"
#include "GameProgram/Scene/XC_Earth.h"
#include "GameProgram/Scene/XC_Floorer.h"
#include "GameProgram/Scene/XC_Scene.h"
#include "GameProgram/Scene/XC_SceneElementManager.h"
#include "tests/GameProgram/DirectState/GLDeviceFixture.h"
#include "tests/GameProgram/Painter/RenderGlobals.h"
#include "tests/GameProgram/Resource/TextureTestSupport.h"
#include "tools/XFileSample.h"

namespace {

// Colour for the texture that Sway.x names; the other pack bitmaps are built with different
// colours, so each texture is distinct.
constexpr DWORD kSkin = 0xD02020;

// Two elements, an xfile one on Sway.x and a pic one on floor.bmp, both of which SetUp puts in the
// pack. Rock.se below adds one more, so loading Rock, Trees and Rock again yields 1 + 2 + 1 = 4
// rendering objects.
const char* const kElements =
    "[Tree]\r\n{\r\n\tType = xfile\r\n\tName = Tree\r\n\tXFileName = Sway.x\r\n}\r\n"
    "[Sign]\r\n{\r\n\tType = pic\r\n\tName = Sign\r\n\tTextureName = floor.bmp\r\n}\r\n";
const char* const kOneElement = "[Rock]\r\n{\r\n\tType = xfile\r\n\tName = Rock\r\n\tXFileName = Sway.x\r\n}\r\n";

// A light section of ambient red 32, green 48, blue 64 and six bulbs, the first one on.
std::string LightSection() {
  std::string strText = "[LightMan]\r\n{\r\n\tAmbientLight_Red = 32\r\n\tAmbientLight_Green = 48\r\n\tAmbientLight_Blue = 64\r\n";
  // Six bulb subsections LightBulb0 to LightBulb5, and only index 0 gets bEnable = 1.
  for (int i = 0; i < 6; ++i) {
    strText += "\t[LightBulb" + std::to_string(i) + "]\r\n\t{\r\n\t\tbEnable = " + (i == 0 ? "1" : "0") + "\r\n\t}\r\n";
  }
  return strText + "}\r\n";
}

// An old floor section of width x length cells, each corner at height 0.
std::string OldFloorSection(DWORD dwWidth, DWORD dwLength) {
  // The old layout uses a [Floorer] header with lWidth and lLength keys, unlike the dw keys of
  // FloorSection.
  std::string strText = "[Floorer]\r\n{\r\n\tlWidth = " + std::to_string(dwWidth) + "\r\n\tlLength = " + std::to_string(dwLength) + "\r\n";
  for (DWORD i = 0; i < dwWidth * dwLength; ++i) {
    char szCell[64];
    // Cells are numbered 0 to width times length minus one with three-digit padding, so a 3 x 3
    // grid gives Floor000 to Floor008.
    std::snprintf(szCell, sizeof(szCell), "[Floor%03u]", i);
    strText += std::string("\t") + szCell + "\r\n\t{\r\n\t\tfHeight = 0\r\n\t\tlPropertyID = 1\r\n\t\tvec = 0 0 0 1 0 0 0 0 -1 1 0 -1\r\n\t}\r\n";
  }
  return strText + "}\r\n";
}

// A current floor section of width x length flat cells.
std::string FloorSection(DWORD dwWidth, DWORD dwLength) {
  // The current layout is a [Floorer+] header with dw keys, and each cell has a property ID and
  // four through flags set to 1.
  std::string strText = "[Floorer+]\r\n{\r\n\tdwWidth = " + std::to_string(dwWidth) +
                        "\r\n\tdwLength = " + std::to_string(dwLength) + "\r\n";
  for (DWORD i = 0; i < dwWidth * dwLength; ++i) {
    char szCell[64];
    std::snprintf(szCell, sizeof(szCell), "[Floor%03u]", i);
    strText += std::string("\t") + szCell +
               "\r\n\t{\r\n\t\tdwPropertyID = 1\r\n\t\tdwThrough_SOUTH = 1\r\n\t\tdwThrough_EAST = 1\r\n"
               "\t\tdwThrough_NORTH = 1\r\n\t\tdwThrough_WEST = 1\r\n\t\tvec = 0 0 0 0 0 \r\n\t}\r\n";
  }
  return strText + "}\r\n";
}

// Swaps the global X file, texture and effect managers for ones that read the test's pack and
// folder. TearDown puts the saved ones back.
class SceneTest : public GLDeviceTest {
protected:
  void SetUp() override {
    GLDeviceTest::SetUp();
    // The globals are saved before they are replaced so TearDown can restore them even if a later
    // assert aborts SetUp.
    m_pOldXFileManager = g_pXFileManager;
    m_pOldTextureManager = g_pTextureManager;
    m_pOldEffectManager = g_pEffectManager;
    // The pack holds Sway.x with the texture it names, plus error.bmp, floor.bmp (used by the Sign
    // element) and bk/bkfloor.bmp.
    m_Pack.Write("Sway.x", XFileSample::Text());
    m_Pack.Write(XFileSample::kTextureName, XFileSample::TextureBitmap(kSkin));
    m_Pack.Write("error.bmp", XFileSample::TextureBitmap(0x808080));
    m_Pack.Write("floor.bmp", XFileSample::TextureBitmap(0x20A020));
    m_Pack.Write("bk/bkfloor.bmp", XFileSample::TextureBitmap(0x406080));
    // ASSERT here ends SetUp early, so the globals below are only switched once both managers are
    // initialised.
    ASSERT_EQ(m_XFiles.Init(m_Pack.Pack()), S_OK);
    ASSERT_EQ(m_Textures.Init(m_Pack.Pack()), S_OK);
    g_pXFileManager = &m_XFiles;
    g_pTextureManager = &m_Textures;
    // Everything else read by name goes through this wrapper over m_Data: blend.txt for the effect
    // manager, and the .se and .sce files for the scene.
    m_pWrapper.reset(Com_CreateDirectoryWrapper(m_Data.Path().c_str()));
    ASSERT_EQ(m_Effects.Init(m_pWrapper.get()), S_OK);
    g_pEffectManager = &m_Effects;
    // An effect file with a single render-state pair; terrain lines name it as their second word.
    Write("blend.txt", "[SetRenderState]\r\n{\r\n\ts = 27 , 1\r\n}\r\n");
    Write("Trees.se", kElements);
    Write("Rock.se", kOneElement);
    m_Environment.SetPainter(&m_Painter);
    m_Environment.SetWorldCameraMan(&m_WorldCamera);
    m_Environment.SetScreenCameraMan(&m_ScreenCamera);
    m_Environment.SetWorldLightMan(&m_WorldLight);
    m_Environment.SetScreenLightMan(&m_ScreenLight);
  }
  void TearDown() override {
    // Teardown runs in reverse of SetUp: the scene goes while the managers still exist, texture
    // stage 0 is unbound, then the managers are finished and the globals restored.
    m_Scene.Fini();
    m_pDevice->SetTexture(0, nullptr);
    m_Effects.Fini();
    m_Textures.Fini();
    m_XFiles.Fini();
    g_pEffectManager = m_pOldEffectManager;
    g_pTextureManager = m_pOldTextureManager;
    g_pXFileManager = m_pOldXFileManager;
    GLDeviceTest::TearDown();
  }
  // Files land in m_Data, the folder m_pWrapper reads, so the scene and element managers can load
  // them by bare name.
  void Write(const std::string& strName, const std::string& strText) { TestSupport::WriteFile(m_Data / strName, strText); }
  // A scene file of the two element files, two terrain lines, a light and a 4 x 3 grid.
  std::string SceneText() {
    // The Ground key is a second terrain line next to Mesh00, so the earth ends up with 2 meshes.
    return "[SceneElement+]\r\n{\r\n\tSE00 = Trees.se\r\n\tSE01 = Rock.se\r\n}\r\n"
           "[Earth]\r\n{\r\n\tMesh00 = Sway.x blend.txt\r\n\tGround = Sway.x\r\n}\r\n" +
           LightSection() + FloorSection(4, 3);
  }
  // Saves go to m_Out, a folder apart from the one the wrapper reads. EXPECT rather than ASSERT
  // lets the caller still compare whatever text was read.
  std::string SavedScene() {
    const std::string strPath = m_Out / "Saved.sce";
    EXPECT_EQ(m_Scene.SaveScene(strPath.c_str()), S_OK);
    return TestSupport::ReadFile(strPath);
  }

  // Members are destroyed in reverse of declaration, so m_Globals outlives everything below it and
  // m_Scene goes before the environment, lights and cameras it points at.
  RenderGlobals m_Globals;
  TextureTest::FolderPack m_Pack;
  XC_XFileManager m_XFiles;
  XC_TextureManager m_Textures;
  XC_EffectManager m_Effects;
  TestSupport::TempFolder m_Data;
  TestSupport::TempFolder m_Out;
  std::unique_ptr<IFileWrapper> m_pWrapper;
  XC_Painter m_Painter;
  XC_CameraMan m_WorldCamera;
  XC_CameraMan m_ScreenCamera;
  XC_LightMan m_WorldLight;
  XC_LightMan m_ScreenLight;
  XC_EnvironmentOfRender m_Environment;
  XC_Scene m_Scene;
  XC_XFileManager* m_pOldXFileManager = nullptr;
  XC_TextureManager* m_pOldTextureManager = nullptr;
  XC_EffectManager* m_pOldEffectManager = nullptr;
};

TEST_F(SceneTest, TerrainLinesNameTheirMeshesAndSaveRenumbered) {
  XC_Earth Earth;
  EXPECT_TRUE(Earth.AddMesh("Sway.x blend.txt extra"));
  EXPECT_TRUE(Earth.AddMesh("Sway.x"));
  // An X file missing from the pack rejects the line and reports the null object check.
  EXPECT_FALSE(Earth.AddMesh("Missing.x"));
  EXPECT_TRUE(Reported("pXFileObj"));
  // An unknown effect still adds the mesh and only reports the load error, so the count is 3, not
  // 2.
  EXPECT_TRUE(Earth.AddMesh("Sway.x nosuch.txt"));
  EXPECT_TRUE(Reported("Load Error , EffectObj nosuch.txt "));
  ASSERT_EQ(Earth.GetMeshCount(), 3u);
  XC_Effect* pEffect = nullptr;
  // Mesh 0 carries blend.txt; mesh 1 was added without an effect, so GetEffect fails.
  EXPECT_EQ(Earth.GetMesh(0)->GetEffect(&pEffect), S_OK);
  EXPECT_EQ(Earth.GetMesh(1)->GetEffect(&pEffect), E_FAIL);
  EXPECT_EQ(Earth.GetMesh(0)->GetRenderQueueGroup(), 30u);
  EXPECT_TRUE(Earth.GetMesh(0)->GetInheritScale());

  XC_TextTree Tree;
  XC_TextNode* pNode = Tree.CreateChildNode("[Earth]");
  // One leaf per mesh, keyed Mesh00, Mesh01 and so on in insertion order, so the third line comes
  // out as Mesh02.
  EXPECT_TRUE(Earth.SaveEarth(pNode));
  ASSERT_EQ(pNode->GetLeafCount(), 3);
  EXPECT_STREQ(pNode->GetLeafStr("Mesh00", ""), "Sway.x blend.txt extra");
  EXPECT_STREQ(pNode->GetLeafStr("Mesh02", ""), "Sway.x nosuch.txt");

  // DelMesh matches the stored line in full, so the text without its trailing word matches
  // nothing.
  EXPECT_FALSE(Earth.DelMesh("Sway.x blend.txt"));
  EXPECT_TRUE(Earth.DelMesh("Sway.x blend.txt extra"));
  EXPECT_EQ(Earth.GetMeshCount(), 2u);

  XC_Earth Loaded;
  EXPECT_TRUE(Loaded.AddMesh("Sway.x"));
  // The mesh already in Loaded is dropped: 1 existing plus 3 leaves gives 3, not 4.
  EXPECT_TRUE(Loaded.LoadEarth(pNode));
  EXPECT_EQ(Loaded.GetMeshCount(), 3u) << "loading replaces what was there";
  // An index past the end gives null rather than failing.
  EXPECT_EQ(Loaded.GetMesh(7), nullptr);
}

TEST_F(SceneTest, SceneElementFilesLoadInOrderAndDeletingOneRebuildsTheRest) {
  XC_SceneElementManager Set;
  // Init needs a wrapper, and with null it fails.
  EXPECT_EQ(Set.Init(nullptr), E_FAIL);
  ASSERT_EQ(Set.Init(m_pWrapper.get()), S_OK);
  Set.SetEnvironmentOfRender(&m_Environment);
  // Adding a file name twice keeps both entries, so three files are listed.
  EXPECT_EQ(Set.AddSceneElementFile("Rock.se"), S_OK);
  EXPECT_EQ(Set.AddSceneElementFile("Trees.se"), S_OK);
  EXPECT_EQ(Set.AddSceneElementFile("Rock.se"), S_OK);
  EXPECT_EQ(Set.GetRenderingObjectCount(), 4u);
  // A name the wrapper cannot open fails and leaves the file list at 3.
  EXPECT_LT(Set.AddSceneElementFile("None.se"), 0);
  EXPECT_EQ(Set.GetSceneElementFileCount(), 3u);
  // Index 3 is one past the end, so it returns null and reports the bound check.
  EXPECT_EQ(Set.GetSceneElementFileName(3), nullptr);
  EXPECT_TRUE(Reported("Idx < m_SceneElementFileName.size()"));

  XC_RenderingObject* pOldTree = Set.FindRenderingObject("Tree");
  // Only the first Rock.se entry goes. The objects are rebuilt from Trees.se and the second
  // Rock.se, giving 2 + 1 = 3.
  EXPECT_EQ(Set.DelSceneElementFile("Rock.se"), S_OK);
  ASSERT_EQ(Set.GetSceneElementFileCount(), 2u);
  EXPECT_STREQ(Set.GetSceneElementFileName(0), "Trees.se");
  EXPECT_STREQ(Set.GetSceneElementFileName(1), "Rock.se");
  EXPECT_EQ(Set.GetRenderingObjectCount(), 3u);
  EXPECT_NE(Set.FindRenderingObject("Tree"), nullptr);
  (void)pOldTree;

  XC_TextTree Tree;
  XC_TextNode* pNode = Tree.CreateChildNode("[SceneElement+]");
  EXPECT_EQ(Set.SaveSceneElement(pNode), S_OK);
  EXPECT_STREQ(pNode->GetLeafStr("SE00", ""), "Trees.se");
  EXPECT_STREQ(pNode->GetLeafStr("SE01", ""), "Rock.se");
  EXPECT_EQ(Set.SaveSceneElement(nullptr), E_FAIL);

  // A missing file stops the load; the files before it stay.
  pNode->AddLeaf("SE02", "None.se");
  pNode->AddLeaf("SE03", "Rock.se");
  XC_SceneElementManager Other;
  // Other gets no environment, and its Init result is not checked.
  Other.Init(m_pWrapper.get());
  // Loading stops at SE02, so SE03 is never read and only SE00 and SE01 stay.
  EXPECT_EQ(Other.LoadSceneElement(pNode), E_FAIL);
  EXPECT_EQ(Other.GetSceneElementFileCount(), 2u);
}

TEST_F(SceneTest, ASceneFileLoadsEveryPartAndASecondLoadDoesNotDoubleThem) {
  // Before Init there is no wrapper, so loading reports m_pFileWrapper and fails; saving to a tree
  // fails too.
  EXPECT_EQ(m_Scene.LoadScene("Any.sce"), E_FAIL);
  EXPECT_TRUE(Reported("m_pFileWrapper"));
  XC_TextTree Tree;
  EXPECT_EQ(m_Scene._SaveSceneToTextTree(&Tree), E_FAIL);
  ASSERT_EQ(m_Scene.Init(&m_Environment, m_pWrapper.get()), S_OK);
  EXPECT_TRUE(m_Scene.IsInited());
  // The floorer is in render queue group 30 straight after Init, the same group as terrain meshes.
  EXPECT_EQ(m_Scene.GetFloorer()->GetRenderQueueGroup(), 30u);

  Write("Place.sce", SceneText());
  // The second pass finds the same counts, which shows a load replaces the scene rather than
  // adding to it.
  for (int nLoad = 0; nLoad < 2; ++nLoad) {
    ASSERT_EQ(m_Scene.LoadScene("Place.sce"), S_OK);
    EXPECT_EQ(m_Scene.GetSEManager()->GetRenderingObjectCount(), 3u);
    EXPECT_EQ(m_Scene.GetSEManager()->GetSceneElementFileCount(), 2u);
    EXPECT_EQ(m_Scene.GetEarth()->GetMeshCount(), 2u);
    EXPECT_EQ(m_Scene.GetFloorer()->GetFloorerWidth(), 4u);
    EXPECT_EQ(m_Scene.GetFloorer()->GetFloorerLength(), 3u);
    EXPECT_EQ(m_WorldLight.GetAmbientColor(), 0x203040u);
    EXPECT_TRUE(m_WorldLight.GetLightBulb(0)->bEnable);
  }
  EXPECT_EQ(m_Scene.GetWorldLightMan(), &m_WorldLight);
  EXPECT_EQ(m_Scene.GetScreenCameraMan(), &m_ScreenCamera);

  // A name the wrapper cannot supply changes nothing.
  m_Scene.SetShow(FALSE);
  // A failed load keeps the old earth, its meshes and the hidden state set just above.
  EXPECT_LT(m_Scene.LoadScene("None.sce"), 0);
  EXPECT_EQ(m_Scene.GetEarth()->GetMeshCount(), 2u);
  EXPECT_FALSE(m_Scene.GetEarth()->IsShow());

  // ClearScene empties the element objects and the floor cells.
  m_Scene.ClearScene();
  EXPECT_EQ(m_Scene.GetSEManager()->GetRenderingObjectCount(), 0u);
  EXPECT_EQ(m_Scene.GetFloorer()->GetFloorsCount(), 0u);
}

TEST_F(SceneTest, ASavedSceneLoadsBackToTheSameFile) {
  ASSERT_EQ(m_Scene.Init(&m_Environment, m_pWrapper.get()), S_OK);
  Write("Place.sce", SceneText());
  ASSERT_EQ(m_Scene.LoadScene("Place.sce"), S_OK);
  const std::string strSaved = SavedScene();
  // The Ground line from SceneText comes back as Mesh01, because saving renumbers every terrain
  // line.
  EXPECT_NE(strSaved.find("Mesh01 = Sway.x"), std::string::npos) << "keys are renumbered";
  EXPECT_LT(strSaved.find("[SceneElement+]"), strSaved.find("[Earth]"));
  EXPECT_LT(strSaved.find("[LightMan]"), strSaved.find("[Floorer+]"));
  // The saved text is copied into m_Data so the wrapper can load it. A second save must then match
  // byte for byte.
  Write("Saved.sce", strSaved);
  ASSERT_EQ(m_Scene.LoadScene("Saved.sce"), S_OK);
  EXPECT_EQ(SavedScene(), strSaved);

  // A save that cannot be written says so.
  EXPECT_LT(m_Scene.SaveScene((m_Out / "no/such/folder/x.sce").c_str()), 0);
}

TEST_F(SceneTest, OldSectionsAreReportedAndTheOldGridStillRead) {
  ASSERT_EQ(m_Scene.Init(&m_Environment, m_pWrapper.get()), S_OK);
  // When a file has both floor sections, the [Floorer+] one wins (width 2) and the old-floor
  // message is not reported.
  Write("Both.sce", FloorSection(2, 2) + OldFloorSection(3, 3));
  ASSERT_EQ(m_Scene.LoadScene("Both.sce"), S_OK);
  EXPECT_EQ(m_Scene.GetFloorer()->GetFloorerWidth(), 2u);
  EXPECT_FALSE(Reported("此場景檔的地板為舊資料,請重新編輯儲存"));

  // The old element header is reported and skipped, so no objects load, while the [Earth] line
  // still gives one mesh.
  Write("Old.sce", "[SceneElement]\r\n{\r\n\tSE00 = Rock.se\r\n}\r\n" +
                       std::string("[Earth]\r\n{\r\n\tMesh00 = Sway.x\r\n}\r\n"));
  ASSERT_EQ(m_Scene.LoadScene("Old.sce"), S_OK);
  EXPECT_TRUE(Reported("( 0 == pTNode->FindChildNode(\"[SceneElement]\") ) failed \r\n此場景檔的場景元素為舊資料,請重新編輯儲存"));
  EXPECT_EQ(m_Scene.GetEarth()->GetMeshCount(), 1u);
  EXPECT_EQ(m_Scene.GetSEManager()->GetRenderingObjectCount(), 0u);
  EXPECT_EQ(m_Scene.GetFloorer()->GetFloorerWidth(), 2u) << "no grid section leaves the grid";

  // With only the old section, the grid is read from it (width 3) and reported. Saving then writes
  // only the [Floorer+] form.
  Write("OldFloor.sce", OldFloorSection(3, 3));
  ASSERT_EQ(m_Scene.LoadScene("OldFloor.sce"), S_OK);
  EXPECT_TRUE(Reported("此場景檔的地板為舊資料,請重新編輯儲存"));
  EXPECT_EQ(m_Scene.GetFloorer()->GetFloorerWidth(), 3u);
  const std::string strSaved = SavedScene();
  EXPECT_NE(strSaved.find("[Floorer+]"), std::string::npos);
  EXPECT_EQ(strSaved.find("[Floorer]"), std::string::npos);
}

}  // namespace

namespace {

// The bundled sample scene, read from the sample folder with its own packs, drawn by a painter.
class SampleSceneTest : public GLDeviceTest {
protected:
  void SetUp() override {
    GLDeviceTest::SetUp();
    m_pOldXFileManager = g_pXFileManager;
    m_pOldTextureManager = g_pTextureManager;
    // The sample folder holds the packs and a GameData folder that the scene names are resolved
    // against.
    const std::string strSample = TestSupport::FixturePath("../../sample/");
    ASSERT_EQ(m_Packs.Init(strSample.c_str()), S_OK);
    // The X file and texture managers read from the sample's own XFile and Texture packs, not a
    // test pack.
    ASSERT_EQ(m_XFiles.Init(m_Packs.OpenPackFile("XFile")), S_OK);
    ASSERT_EQ(m_Textures.Init(m_Packs.OpenPackFile("Texture")), S_OK);
    g_pXFileManager = &m_XFiles;
    g_pTextureManager = &m_Textures;
    m_pWrapper.reset(Com_CreateDirectoryWrapper((strSample + "GameData").c_str()));
    // The lambda captures this, so TearDown clears the hook before the fixture and its device go.
    XC_CameraMan::SetDeviceTransformFunction([this](const D3DMATRIX* pProjection, const D3DMATRIX* pView) {
      m_pDevice->SetTransform(D3DTS_PROJECTION, pProjection);
      m_pDevice->SetTransform(D3DTS_VIEW, pView);
    });
    m_Environment.SetPainter(&m_Painter);
    m_Environment.SetWorldCameraMan(&m_WorldCamera);
    m_Environment.SetScreenCameraMan(&m_ScreenCamera);
    // The world light is held by a unique_ptr so TearDown can destroy it at a chosen point in the
    // order.
    m_Environment.SetWorldLightMan(m_pWorldLight.get());
    m_Environment.SetScreenLightMan(&m_ScreenLight);
    // A field of view of pi over 3, with near and far planes at 0.5 and 100.
    m_WorldCamera.SetPerspectiveProjection(D3DX_PI / 3.0f, kWidth, kHeight, 0.5f, 100.0f);
    // In front of the terrain mesh (x -1 to 1, y 0 to 2 at z 0), looking along +z.
    m_WorldCamera.SetCamera(0.0f, 1.0f, 0.0f, 6.0f, 0.0f, 0.0f);
  }
  void TearDown() override {
    m_Scene.Fini();
    // The light that last lit the device keeps its block begun until it goes.
    m_pWorldLight.reset();
    // Stage 0 is unbound before the texture manager finishes, so the device keeps no texture the
    // manager is about to release.
    m_pDevice->SetTexture(0, nullptr);
    m_Textures.Fini();
    m_XFiles.Fini();
    g_pTextureManager = m_pOldTextureManager;
    g_pXFileManager = m_pOldXFileManager;
    XC_CameraMan::SetDeviceTransformFunction(nullptr);
    GLDeviceTest::TearDown();
  }
  // Pixels of the middle third of the frame that are not black.
  int LitPixelsInTheMiddle() {
    int nLit = 0;
    for (UINT y = kHeight / 3; y < 2 * kHeight / 3; ++y) {
      // The 0xFFFFFF mask drops the top byte, so only the colour channels decide whether a pixel
      // counts as lit.
      for (UINT x = kWidth / 3; x < 2 * kWidth / 3; ++x) nLit += (Pixel(x, y) & 0xFFFFFF) != 0;
    }
    return nLit;
  }

  RenderGlobals m_Globals;
  XC_PackFileManager m_Packs;
  XC_XFileManager m_XFiles;
  XC_TextureManager m_Textures;
  std::unique_ptr<IFileWrapper> m_pWrapper;
  XC_Painter m_Painter;
  XC_CameraMan m_WorldCamera;
  XC_CameraMan m_ScreenCamera;
  std::unique_ptr<XC_LightMan> m_pWorldLight = std::make_unique<XC_LightMan>();
  XC_LightMan m_ScreenLight;
  XC_EnvironmentOfRender m_Environment;
  XC_Scene m_Scene;
  XC_XFileManager* m_pOldXFileManager = nullptr;
  XC_TextureManager* m_pOldTextureManager = nullptr;
};

TEST_F(SampleSceneTest, TheSampleSceneLoadsAndDraws) {
  ASSERT_EQ(m_Scene.Init(&m_Environment, m_pWrapper.get()), S_OK);
  // The name uses a backslash and is passed to the wrapper as written.
  ASSERT_EQ(m_Scene.LoadScene("Scene\\Sample.sce"), S_OK);
  EXPECT_EQ(m_Scene.GetSEManager()->GetRenderingObjectCount(), 2u);
  EXPECT_EQ(m_Scene.GetEarth()->GetMeshCount(), 1u);
  EXPECT_EQ(m_Scene.GetFloorer()->GetFloorerWidth(), 4u);
  EXPECT_EQ(m_Scene.GetFloorer()->GetFloorerLength(), 3u);
  EXPECT_EQ(m_pWorldLight->GetAmbientColor(), 0x303850u);
  // No report containing "failed" is allowed; on failure the whole log is printed.
  EXPECT_FALSE(Reported("failed")) << m_Log.Text();

  // One frame: clear, begin the device scene, start the painter's frame, render, then end the
  // scene.
  Clear();
  m_pDevice->BeginScene();
  XC_Painter::BeginFrame();
  m_Painter.Render();
  m_pDevice->EndScene();
  // The pixels are counted only inside the middle ninth of the frame, but the threshold is a
  // thirtieth of the whole frame's area.
  EXPECT_GT(LitPixelsInTheMiddle(), kWidth * kHeight / 30) << "the terrain mesh fills the middle";

  // The same frame with the scene hidden must leave the middle without any lit pixel.
  m_Scene.SetShow(FALSE);
  Clear();
  m_pDevice->BeginScene();
  XC_Painter::BeginFrame();
  m_Painter.Render();
  m_pDevice->EndScene();
  EXPECT_EQ(LitPixelsInTheMiddle(), 0);
}

}  // namespace
