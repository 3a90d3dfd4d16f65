/*
 * Tests texture items of XC_SetDirectState using a texture manager that makes one-texel device
 * textures, so reference counts can be checked exactly. SetUp swaps the global g_pTextureManager
 * for the test manager and TearDown puts the old one back. The global is restored before the
 * manager is deleted, so it never points at a freed manager. The tests follow counts through
 * nested Begin/End, replacing and removing items, copying blocks, and loading texture scripts from
 * memory.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "GLDeviceFixture.h"
#include "GameProgram/Resource/XC_Texture.h"
#include "GameProgram/Resource/XC_TextureManager.h"

namespace {

// A texture resource around a device texture the test made.
class TestTexture : public XC_Texture {
public:
  explicit TestTexture(IDirect3DTexture9* pTexture) : m_pDeviceTexture(pTexture) {}
  // The resource owns the device texture that CreateObjct made, so deleting the resource releases
  // it.
  ~TestTexture() override { m_pDeviceTexture->Release(); }
  IDirect3DTexture9* GetTexture() override { return m_pDeviceTexture; }

private:
  IDirect3DTexture9* m_pDeviceTexture;
};

// Makes a one-texel texture for every name but those starting with "missing".
class TestTextureManager : public XC_TextureManager {
public:
  explicit TestTextureManager(IDirect3DDevice9* pDevice) : m_pDevice(pDevice) {}
  // Frees any resources still cached before the device pointer stops being usable.
  ~TestTextureManager() override { DeleteAllResource(); }

  HRESULT CreateObjct(const char* szResourceName, XC_Resource** ppResourceObj) override {
    // Names that start with "missing", and the name "error.bmp", fail with E_FAIL so the tests can
    // reach the failure reports.
    if (strncmp(szResourceName, "missing", 7) == 0 || strcmp(szResourceName, "error.bmp") == 0) return E_FAIL;
    IDirect3DTexture9* pTexture = nullptr;
    // One level of 1x1 A8R8G8B8 in the managed pool.
    if (m_pDevice->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &pTexture, nullptr) != D3D_OK) {
      return E_FAIL;
    }
    *ppResourceObj = new TestTexture(pTexture);
    return S_OK;
  }
  HRESULT DeleteResource(XC_Resource* pResourceObj) override {
    // Deleting the TestTexture also releases its device texture through its destructor.
    delete pResourceObj;
    return S_OK;
  }

private:
  IDirect3DDevice9* m_pDevice;
};

class SetTextureTest : public GLDeviceTest {
protected:
  void SetUp() override {
    GLDeviceTest::SetUp();
    m_pManager = new TestTextureManager(m_pDevice);
    // Kept so TearDown can put the previous global back.
    m_pOldManager = g_pTextureManager;
    g_pTextureManager = m_pManager;
  }
  void TearDown() override {
    // Restored before the delete so the global never names a freed manager.
    g_pTextureManager = m_pOldManager;
    delete m_pManager;
    GLDeviceTest::TearDown();
  }

  // The device texture of the stage now (no reference kept).
  IDirect3DBaseTexture9* StageTexture(DWORD dwStage) {
    IDirect3DBaseTexture9* pTexture = nullptr;
    m_pDevice->GetTexture(dwStage, &pTexture);
    // The reference that GetTexture added is dropped at once because only the pointer is compared.
    // The stage still holds the texture, so the pointer stays valid.
    if (pTexture) pTexture->Release();
    return pTexture;
  }
  // The manager adds a reference for each call, and the test releases it at the end.
  XC_Texture* Texture(const char* szName) { return g_pTextureManager->GetTexture(szName); }

  TestTextureManager* m_pManager = nullptr;
  XC_TextureManager* m_pOldManager = nullptr;
};

TEST_F(SetTextureTest, TexturesSharedBetweenStagesAndBlocksAreClearedNotHandedBack) {
  XC_Texture* pStone = Texture("stone.bmp");
  XC_Texture* pGrass = Texture("grass.bmp");
  ASSERT_TRUE(pStone && pGrass);
  {
    XC_SetDirectState outer, inner;
    outer.SetTexture(0, pStone);
    outer.SetTexture(1, pStone);
    inner.SetTexture(0, pGrass);
    // One reference from Texture() plus one for each of outer's two stages gives 3.
    EXPECT_EQ(pStone->GetRef(), 3u);

    outer.Begin();
    EXPECT_EQ(StageTexture(0), pStone->GetTexture());
    EXPECT_EQ(StageTexture(1), pStone->GetTexture());
    inner.Begin();
    EXPECT_EQ(StageTexture(0), pGrass->GetTexture());
    inner.End();
    EXPECT_EQ(StageTexture(0), nullptr) << "a stage both blocks set is cleared, not given the outer texture";
    EXPECT_EQ(StageTexture(1), pStone->GetTexture());
    outer.End();
    EXPECT_EQ(StageTexture(1), nullptr);

    outer.SetTexture(1, pGrass);
    // Stage 1 swapped stone for grass, so stone drops from 3 to 2.
    EXPECT_EQ(pStone->GetRef(), 2u) << "replacing a stage's texture releases the old one";
    XC_Texture* pHeld = nullptr;
    outer.GetTexture(1, &pHeld);
    EXPECT_EQ(pHeld, pGrass);
    outer.RemoveTexture(1);
    // Grass had 3 references: the test's, inner stage 0 and outer stage 1. RemoveTexture drops
    // outer's, leaving 2 while inner still holds stage 0.
    EXPECT_EQ(pGrass->GetRef(), 2u);
  }
  // Leaving the scope destroys both blocks, and they drop their references, so only the test's
  // remain.
  EXPECT_EQ(pStone->GetRef(), 1u);
  EXPECT_EQ(pGrass->GetRef(), 1u);
  pStone->Release();
  pGrass->Release();
}

TEST_F(SetTextureTest, CopiedBlocksEachHoldTheirOwnReference) {
  XC_Texture* pStone = Texture("stone.bmp");
  ASSERT_NE(pStone, nullptr);
  auto* pSource = new XC_SetDirectState;
  XC_SetDirectState copy;
  pSource->SetTexture(1, pStone);
  copy.Copy(pSource);
  // The test's reference, the source's and the copy's: 3.
  EXPECT_EQ(pStone->GetRef(), 3u);
  delete pSource;
  pStone->Release();
  // Deleting the source brings the count to 2 and the test's Release brings it to 1, which is the
  // copy's.
  EXPECT_EQ(pStone->GetRef(), 1u) << "the copy keeps the texture alive";
  copy.Begin();
  EXPECT_EQ(StageTexture(1), pStone->GetTexture());
  copy.End();
}

TEST_F(SetTextureTest, TextureScriptsFetchByNameAndReportWhatTheyCannotHave) {
  // Item a names a texture the manager refuses. Item c uses stage 2, which is out of range. Only
  // item b, whose stage and name are split by a comma, is kept, as the count of 1 below shows.
  const std::string strFile =
      "[SetTexture]\r\n{\r\n\ta = 0 missing.bmp\r\n\tb = 1 , grass.bmp\r\n\tc = 2 stone.bmp\r\n}\r\n";
  XC_SetDirectState block;
  EXPECT_EQ(block.LoadMem(strFile.data(), static_cast<DWORD>(strFile.size())), S_OK);
  EXPECT_TRUE(Reported("( pTextureObj ) failed"));
  EXPECT_TRUE(Reported("( ScriptSetTexture( pLeaf->GetStr() ) ) failed , hr = 80004005"));
  EXPECT_TRUE(Reported("( dwStage < XD_TextureStageMax ) failed"));
  EXPECT_EQ(block.GetStateCount(), 1u);
  XC_Texture* pGrass = nullptr;
  block.GetTexture(1, &pGrass);
  ASSERT_NE(pGrass, nullptr);
  // A count of 1 also shows that GetTexture hands back the pointer without adding a reference.
  EXPECT_EQ(pGrass->GetRef(), 1u) << "the block holds exactly one reference";
  EXPECT_EQ(block.ScriptSetDirectState("RemoveTexture 1"), S_OK);
  // Removing the item released the last reference, so the manager dropped the resource.
  EXPECT_EQ(m_pManager->GetResourceCount(), 0u) << "the last reference went with the item";

  // TearDown restores the global from m_pOldManager, so clearing it here does not leak into other
  // tests.
  g_pTextureManager = nullptr;
  EXPECT_EQ(block.ScriptSetDirectState("SetTexture 0 grass.bmp"), E_FAIL);
  EXPECT_TRUE(Reported("( g_pTextureManager ) failed"));
}

}  // namespace
