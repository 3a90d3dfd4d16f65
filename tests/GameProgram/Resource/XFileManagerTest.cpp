/*
 * Checks that the X-file manager loads mesh hierarchies from a folder pack and takes each
 * material's texture from the mesh's own folder. It also checks that materials are compacted to
 * those the faces use, normals are added when a file has none, and skinned meshes are prepared for
 * indexed vertex blending within the device's limits. The fixture copies the device's caps into
 * g_pVar->g_D3DCaps, where the palette tests lower MaxVertexBlendMatrixIndex before loading. It
 * also writes an error.bmp for textures that cannot be read. Load keeps its object in m_pObject,
 * so ReleaseObject must come before the next Load, or the earlier object is never released.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/Resource/XC_XFileManager.h"
#include "tests/Platform/D3DX/D3DXMeshTestSupport.h"
#include "tests/GameProgram/Resource/TextureTestSupport.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"
#include "tools/XFileSample.h"

using D3DXMeshTest::Replace;
using testing::HasSubstr;

namespace {

// One triangle facing -z; the material list and normals are the caller's.
std::string Triangle(const std::string& strParts) {
  // The mesh has vertices (0,0,0), (0,1,0) and (1,0,0) and one face 0, 1, 2; strParts goes inside
  // the Mesh block so that material lists and normals attach to it.
  return "xof 0303txt 0032\nFrame Only { Mesh Tri { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; " + strParts + " } }\n";
}

// Searches depth first: a frame's own container wins, then its children's, then its later
// siblings'.
XS_XFileMeshContainer* FirstContainer(D3DXFRAME* pFrame) {
  for (; pFrame; pFrame = pFrame->pFrameSibling) {
    if (pFrame->pMeshContainer) return static_cast<XS_XFileMeshContainer*>(pFrame->pMeshContainer);
    if (XS_XFileMeshContainer* pFound = FirstContainer(pFrame->pFrameFirstChild)) return pFound;
  }
  return nullptr;
}

// The texture tests' device (g_pVar's) and a folder pack of the test's own files.
class XFileManagerTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_NE(Device(), nullptr);
    // The manager reads these caps when it prepares skinned meshes, so each test starts from the
    // real device's values.
    Device()->GetDeviceCaps(&g_pVar->g_D3DCaps);
    // A red error.bmp is the fallback the manager gives for textures it cannot read.
    Write("error.bmp", XFileSample::TextureBitmap(0xFF0000));
    ASSERT_EQ(m_Manager.Init(m_Pack.Pack()), S_OK);
  }
  void TearDown() override { m_Manager.Fini(); }
  static IDirect3DDevice9* Device() { return TextureTest::Device(); }
  void Write(const std::string& strName, const std::string& strBytes) { m_Pack.Write(strName, strBytes); }
  // The text and binary samples go into the same folder as the texture they name, which the
  // folder-relative lookup needs.
  void WriteSample(const std::string& strFolder) {
    Write(strFolder + "Sway.x", XFileSample::Text());
    Write(strFolder + "SwayBinary.x", XFileSample::Binary());
    Write(strFolder + XFileSample::kTextureName, XFileSample::TextureBitmap(0x80C0E0));
  }
  // The first mesh container of the file, loaded through the manager (kept in m_pObject).
  XS_XFileMeshContainer* Load(const char* szName) {
    m_pObject = m_Manager.GetXFileObject(szName);
    return m_pObject ? FirstContainer(m_pObject->GetFrameRoot()) : nullptr;
  }
  void ReleaseObject() {
    if (m_pObject) m_pObject->Release();
    m_pObject = nullptr;
  }

  TextureTest::FolderPack m_Pack;
  XC_XFileManager m_Manager;
  XC_XFileObject* m_pObject = nullptr;
};

}  // namespace

TEST_F(XFileManagerTest, SampleLoadsWithTexturesOfItsFolderAndBonesReadyForBlending) {
  WriteSample("Model/");
  // Both spellings load the sample; the texture name below comes out lower-cased, so case in the
  // mesh's path does not matter.
  for (const char* szName : {"Model\\Sway.x", "model\\swaybinary.x"}) {
    SCOPED_TRACE(szName);
    XS_XFileMeshContainer* pContainer = Load(szName);
    ASSERT_NE(pContainer, nullptr);
    EXPECT_STREQ(m_pObject->GetFrameRoot()->Name, "Root");
    EXPECT_STREQ(pContainer->Name, "QuadMesh");
    ASSERT_EQ(pContainer->NumMaterials, 2u);
    ASSERT_NE(pContainer->m_ppTexture[0], nullptr);
    // The texture name is the mesh's folder plus the file name, lower-cased.
    EXPECT_STREQ(pContainer->m_ppTexture[0]->GetName(), "model\\skin.bmp");
    EXPECT_EQ(pContainer->m_ppTexture[0]->GetImageWidth(), 2.0f);
    EXPECT_EQ(pContainer->m_ppTexture[1], nullptr);
    // Material 0 names a texture, yet its file name pointer is expected to be null after loading.
    // For material 1, which has no texture, ambient is expected to equal diffuse.
    EXPECT_EQ(pContainer->pMaterials[0].pTextureFilename, nullptr);
    EXPECT_EQ(pContainer->pMaterials[1].MatD3D.Ambient.b, pContainer->pMaterials[1].MatD3D.Diffuse.b);

    // The sample's skin keeps at most two bones per vertex in two attribute groups, with a
    // two-entry palette that the real device's caps blend in hardware.
    ASSERT_NE(pContainer->pSkinInfo, nullptr);
    EXPECT_NE(pContainer->m_pSourceMesh, nullptr);
    EXPECT_EQ(pContainer->m_dwMaxInfluence, 2u);
    EXPECT_EQ(pContainer->m_dwAttributeGroupCount, 2u);
    EXPECT_EQ(pContainer->m_dwPaletteEntryCount, 2u);
    EXPECT_FALSE(pContainer->m_bSoftwareVertexProcessing);
    // The converted mesh's position format carries two blend values with each position.
    EXPECT_EQ(pContainer->MeshData.pMesh->GetFVF() & D3DFVF_POSITION_MASK, static_cast<DWORD>(D3DFVF_XYZB2));
    EXPECT_EQ(pContainer->pBoneOffsetMatrices[1]._42, -1.0f);
    auto* pBone1 = static_cast<XS_XFileFrame*>(D3DXFrameFind(m_pObject->GetFrameRoot(), "Bone1"));
    // Each bone pointer aims at its frame's combined matrix, so updating the frame hierarchy moves
    // the skin without copying matrices.
    EXPECT_EQ(pContainer->m_ppBoneMatrix[1], &pBone1->CombinedTransformationMatrix);
    EXPECT_EQ(*m_pObject->GetBoundingSphereCenter(), D3DXVECTOR3(0, 1, 0));
    EXPECT_NE(m_pObject->GetAnimationController(), nullptr);
    ReleaseObject();
  }
  // Once both objects are released, the manager holds no resources.
  EXPECT_EQ(m_Manager.GetResourceCount(), 0u);
}

TEST_F(XFileManagerTest, ABareNameTakesItsTexturesByTheirBareNames) {
  WriteSample("");
  XS_XFileMeshContainer* pContainer = Load("Sway.x");
  ASSERT_NE(pContainer, nullptr);
  EXPECT_STREQ(pContainer->m_ppTexture[0]->GetName(), "skin.bmp");
  ReleaseObject();
}

TEST_F(XFileManagerTest, MaterialsAreCompactedAndNormalsAdded) {
  // There are three materials, but the single face uses only material 2 (a list of 1 face, index
  // 2). So one blue material remains, and the face's attribute becomes 0.
  const std::string strMaterials =
      "MeshMaterialList { 3; 1; 2;; Material { 1;0;0;1;; 1; 0;0;0;; 0;0;0;; } "
      "Material { 0;1;0;1;; 1; 0;0;0;; 0;0;0;; } Material { 0;0;1;1;; 1; 0;0;0;; 0;0;0;; } }";
  Write("Unused.x", Triangle(strMaterials));
  XS_XFileMeshContainer* pContainer = Load("Unused.x");
  ASSERT_NE(pContainer, nullptr);
  ASSERT_EQ(pContainer->NumMaterials, 1u);
  EXPECT_EQ(pContainer->pMaterials[0].MatD3D.Diffuse.b, 1.0f);
  ID3DXMesh* pMesh = pContainer->MeshData.pMesh;
  D3DXATTRIBUTERANGE Range;
  DWORD dwRanges = 1;
  ASSERT_EQ(pMesh->GetAttributeTable(&Range, &dwRanges), S_OK);
  EXPECT_EQ(Range.AttribId, 0u);
  // The added normal follows the position in each vertex, starting at float 3.
  ASSERT_EQ(pMesh->GetFVF(), static_cast<DWORD>(D3DFVF_XYZ | D3DFVF_NORMAL));
  float* pVertex = nullptr;
  ASSERT_EQ(pMesh->LockVertexBuffer(D3DLOCK_READONLY, reinterpret_cast<void**>(&pVertex)), S_OK);
  // The computed normal of the face points to -z.
  EXPECT_EQ(D3DXVECTOR3(pVertex + 3), D3DXVECTOR3(0, 0, -1));
  pMesh->UnlockVertexBuffer();
  ReleaseObject();

  // A file's own normals are kept as they are; without materials the mesh is grey.
  Write("Plain.x", Triangle("MeshNormals { 1; 0;1;0;; 1; 3;0,0,0;; }"));
  pContainer = Load("Plain.x");
  ASSERT_NE(pContainer, nullptr);
  ASSERT_EQ(pContainer->NumMaterials, 1u);
  const D3DMATERIAL9& Grey = pContainer->pMaterials[0].MatD3D;
  // Without a material list the mesh gets one grey material: diffuse 0.5 with alpha 0, specular
  // 0.5, no emission and no texture.
  EXPECT_EQ(Grey.Diffuse.r, 0.5f);
  EXPECT_EQ(Grey.Diffuse.a, 0.0f);
  EXPECT_EQ(Grey.Specular.g, 0.5f);
  EXPECT_EQ(Grey.Emissive.r, 0.0f);
  EXPECT_EQ(pContainer->m_ppTexture[0], nullptr);
  ASSERT_EQ(pContainer->MeshData.pMesh->LockVertexBuffer(D3DLOCK_READONLY, reinterpret_cast<void**>(&pVertex)), S_OK);
  EXPECT_EQ(D3DXVECTOR3(pVertex + 3), D3DXVECTOR3(0, 1, 0));
  pContainer->MeshData.pMesh->UnlockVertexBuffer();
  ReleaseObject();
}

TEST_F(XFileManagerTest, TwoUsedMaterialsOfThreeKeepTheirOrder) {
  // Two faces use materials 2 and 0, and material 1 is dropped. The kept materials stay in file
  // order, so red becomes 0 and blue becomes 1.
  const std::string strFile =
      "xof 0303txt 0032\nMesh Two { 4; 0;0;0;, 0;1;0;, 1;0;0;, 1;1;0;; 2; 3;0,1,2;, 3;2,1,3;; "
      "MeshMaterialList { 3; 2; 2,0;; Material { 1;0;0;1;; 1; 0;0;0;; 0;0;0;; } "
      "Material { 0;1;0;1;; 1; 0;0;0;; 0;0;0;; } Material { 0;0;1;1;; 1; 0;0;0;; 0;0;0;; "
      "TextureFilename { \"blue.bmp\"; } } } }\n";
  Write("Two.x", strFile);
  XS_XFileMeshContainer* pContainer = Load("Two.x");
  ASSERT_NE(pContainer, nullptr);
  ASSERT_EQ(pContainer->NumMaterials, 2u);
  EXPECT_EQ(pContainer->pMaterials[0].MatD3D.Diffuse.r, 1.0f);
  EXPECT_EQ(pContainer->pMaterials[1].MatD3D.Diffuse.b, 1.0f);
  // A texture that cannot be read is the manager's "error.bmp".
  ASSERT_NE(pContainer->m_ppTexture[1], nullptr);
  EXPECT_STREQ(pContainer->m_ppTexture[1]->GetName(), "error.bmp");
  D3DXATTRIBUTERANGE Ranges[2];
  DWORD dwRanges = 2;
  // The attribute table lists the face ranges by their renumbered ids, 0 then 1.
  ASSERT_EQ(pContainer->MeshData.pMesh->GetAttributeTable(Ranges, &dwRanges), S_OK);
  EXPECT_EQ(Ranges[0].AttribId, 0u);
  EXPECT_EQ(Ranges[1].AttribId, 1u);
  ReleaseObject();
}

// Each case sets the highest blend matrix index the device claims and reloads the sample. 255 and
// 3 keep hardware blending in managed memory, while 2 switches to software processing and a
// system-memory mesh. The palette stays at two in all three cases.
TEST_F(XFileManagerTest, PaletteFollowsTheDeviceAndFallsBackToSoftware) {
  WriteSample("");
  struct Case {
    DWORD dwMaxIndex;
    bool bSoftware;
    DWORD dwPalette;
    DWORD dwPool;
  };
  for (const Case& Check : {Case{255, false, 2, D3DXMESH_MANAGED}, Case{3, false, 2, D3DXMESH_MANAGED},
                            Case{2, true, 2, D3DXMESH_SYSTEMMEM}}) {
    SCOPED_TRACE(Check.dwMaxIndex);
    // Only the stored caps change; the differing results show each Load in the loop reads them
    // again.
    g_pVar->g_D3DCaps.MaxVertexBlendMatrixIndex = Check.dwMaxIndex;
    XS_XFileMeshContainer* pContainer = Load("Sway.x");
    ASSERT_NE(pContainer, nullptr);
    EXPECT_EQ(pContainer->m_bSoftwareVertexProcessing != FALSE, Check.bSoftware);
    EXPECT_EQ(pContainer->m_dwPaletteEntryCount, Check.dwPalette);
    EXPECT_EQ(pContainer->MeshData.pMesh->GetOptions() & D3DXMESH_SYSTEMMEM, Check.dwPool & D3DXMESH_SYSTEMMEM);
    ReleaseObject();
  }
}

TEST_F(XFileManagerTest, FacesOfMoreThanTwelveBonesCountAsTwelve) {
  // Three vertices of five bones each: fifteen on the face, four kept per vertex.
  ID3DXMesh* pMesh = nullptr;
  // One face of three vertices; index entries 1 and 2 are then set to 1 and 2.
  ASSERT_EQ(D3DXCreateMeshFVF(1, 3, D3DXMESH_MANAGED, D3DFVF_XYZ | D3DFVF_NORMAL, Device(), &pMesh), S_OK);
  const D3DXATTRIBUTERANGE Range{0, 0, 1, 0, 3};
  pMesh->SetAttributeTable(&Range, 1);
  WORD* pIndices = nullptr;
  pMesh->LockIndexBuffer(0, reinterpret_cast<void**>(&pIndices));
  pIndices[1] = 1;
  pIndices[2] = 2;
  pMesh->UnlockIndexBuffer();
  ID3DXSkinInfo* pSkin = nullptr;
  ASSERT_EQ(D3DXCreateSkinInfoFVF(3, pMesh->GetFVF(), 15, &pSkin), S_OK);
  for (DWORD dwBone = 0; dwBone < 15; ++dwBone) {
    // Bone b weighs 0.2 on vertex b / 5: bones 0 to 4 act on vertex 0, 5 to 9 on vertex 1, and 10
    // to 14 on vertex 2.
    const DWORD dwVertex = dwBone / 5;
    const float fWeight = 0.2f;
    pSkin->SetBoneInfluence(dwBone, 1, &dwVertex, &fWeight);
  }
  // 24 blend matrices could take the face's fifteen bones, yet the expected palette is 12.
  g_pVar->g_D3DCaps.MaxVertexBlendMatrixIndex = 23;
  const D3DXMESHDATA MeshData{D3DXMESHTYPE_MESH, {pMesh}};
  // 0xFFFFFFFF is D3DX's mark for a face edge with no neighbour.
  const DWORD Adjacency[3] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
  D3DXMESHCONTAINER* pContainer = nullptr;
  // The manager's container callback is called directly, with no materials, as the hierarchy
  // loader would call it.
  ASSERT_EQ(m_Manager.CreateMeshContainer("Many", &MeshData, nullptr, nullptr, 0, Adjacency, pSkin, &pContainer),
            S_OK);
  auto* pOurs = static_cast<XS_XFileMeshContainer*>(pContainer);
  EXPECT_FALSE(pOurs->m_bSoftwareVertexProcessing);
  EXPECT_EQ(pOurs->m_dwPaletteEntryCount, 12u);
  EXPECT_EQ(pOurs->m_dwMaxInfluence, 4u);
  // The container is destroyed through the manager; the test's own skin and mesh references are
  // released afterwards.
  m_Manager.DestroyMeshContainer(pContainer);
  pSkin->Release();
  pMesh->Release();
}

TEST_F(XFileManagerTest, AttributesBeyondTheMaterialsAreRefused) {
  ID3DXMesh* pMesh = nullptr;
  ASSERT_EQ(D3DXCreateMeshFVF(1, 3, D3DXMESH_MANAGED, D3DFVF_XYZ | D3DFVF_NORMAL, Device(), &pMesh), S_OK);
  // The face's attribute is 1, while only one material, index 0, is given.
  const D3DXATTRIBUTERANGE Range{1, 0, 1, 0, 3};
  pMesh->SetAttributeTable(&Range, 1);
  const D3DXMESHDATA MeshData{D3DXMESHTYPE_MESH, {pMesh}};
  const D3DXMATERIAL Material{};
  const DWORD Adjacency[3] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
  TestSupport::ReportLog Log;
  D3DXMESHCONTAINER* pContainer = nullptr;
  EXPECT_EQ(m_Manager.CreateMeshContainer("Beyond", &MeshData, &Material, nullptr, 1, Adjacency, nullptr,
                                          &pContainer),
            E_FAIL);
  // A refused container is not handed out.
  EXPECT_EQ(pContainer, nullptr);
  EXPECT_THAT(Log.Text(), HasSubstr("beyond"));
  pMesh->Release();
}

TEST_F(XFileManagerTest, ABoneWithoutItsFrameIsReportedAndFollowsTheRoot) {
  // The quoted occurrence of Bone1 is renamed to Ghost. Bone 1 is then expected to find no frame,
  // to be reported from SetupBoneMatrixPointersOnMesh, and to follow the root's combined matrix.
  Write("Ghost.x", Replace(XFileSample::Text(), "\"Bone1\";", "\"Ghost\";"));
  TestSupport::ReportLog Log;
  XS_XFileMeshContainer* pContainer = Load("Ghost.x");
  ASSERT_NE(pContainer, nullptr);
  EXPECT_THAT(Log.Text(), HasSubstr("SetupBoneMatrixPointersOnMesh"));
  EXPECT_EQ(pContainer->m_ppBoneMatrix[1],
            &static_cast<XS_XFileFrame*>(m_pObject->GetFrameRoot())->CombinedTransformationMatrix);
  ReleaseObject();
}

TEST_F(XFileManagerTest, ReloadTakesTexturesFromTheMeshesOwnFolder) {
  // The same sample sits in two folders, so a reload that looked in the folder used last would
  // pick up B's texture.
  WriteSample("A/");
  WriteSample("B/");
  XC_XFileObject* pFirst = m_Manager.GetXFileObject("A\\Sway.x");
  ASSERT_NE(pFirst, nullptr);
  XC_XFileObject* pSecond = m_Manager.GetXFileObject("B\\Sway.x");
  ASSERT_NE(pSecond, nullptr);
  // Reloading A's object after B was loaded still takes A's lower-cased texture and rebuilds the
  // animation controller.
  ASSERT_EQ(m_Manager.ReloadObject(pFirst), S_OK);
  EXPECT_STREQ(FirstContainer(pFirst->GetFrameRoot())->m_ppTexture[0]->GetName(), "a\\skin.bmp");
  EXPECT_NE(pFirst->GetAnimationController(), nullptr);
  // A file gone since is reported and leaves the object empty, not dangling.
  m_Pack.Remove("A/Sway.x");
  TestSupport::ReportLog Log;
  // With the file gone, the reload fails, and the object's frame root and controller are cleared.
  EXPECT_EQ(m_Manager.ReloadObject(pFirst), E_FAIL);
  EXPECT_EQ(pFirst->GetFrameRoot(), nullptr);
  EXPECT_EQ(pFirst->GetAnimationController(), nullptr);
  // A null object is refused.
  EXPECT_EQ(m_Manager.ReloadObject(nullptr), E_FAIL);
  pFirst->Release();
  pSecond->Release();
}

TEST_F(XFileManagerTest, MissingAndDamagedFilesGiveNullAndAReport) {
  // The first 300 bytes of the text sample make a damaged file.
  Write("Broken.x", XFileSample::Text().substr(0, 300));
  TestSupport::ReportLog Log;
  EXPECT_EQ(m_Manager.GetXFileObject("Nowhere.x"), nullptr);
  // The reports quote the file name lower-cased.
  EXPECT_THAT(Log.Text(), HasSubstr("讀取檔案失敗 nowhere.x"));
  EXPECT_EQ(m_Manager.GetXFileObject("Broken.x"), nullptr);
  EXPECT_THAT(Log.Text(), HasSubstr("載入XFile broken.x"));
  // Neither failure leaves a resource behind.
  EXPECT_EQ(m_Manager.GetResourceCount(), 0u);
  XC_XFileManager Unready;
  // Init refuses a null pack.
  EXPECT_EQ(Unready.Init(nullptr), E_FAIL);
}
