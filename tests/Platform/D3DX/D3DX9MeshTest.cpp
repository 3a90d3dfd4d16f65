/*
 * Tests the D3DX mesh hierarchy loader and mesh helpers on the sample X file in text and binary
 * form, on meshes built in code, and on damaged input. Loaded takes a device and file bytes and
 * exposes hr, pRoot, pController and frame lookup by name. The local helpers lock a mesh's vertex,
 * index or attribute data read-only and copy it out, so results compare as plain vectors. The
 * parameterised suite runs once per file form. The made-mesh tests cover cloning, normals,
 * attribute tables and conversion to indexed blended meshes. The damaged-file tests require that a
 * failed load leaves no root and no controller.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/D3DX/D3DX9Anim.h"
#include "Platform/D3DX/D3DX9Mesh.h"
#include "tests/Platform/D3DX/D3DXMeshTestSupport.h"
#include "tests/Platform/Direct3D9/DrawTestDevice.h"
#include "tools/XFileSample.h"

using D3DXMeshTest::Loaded;
using D3DXMeshTest::Replace;

namespace {

class D3DX9MeshTest : public DrawTest::DeviceTest, public testing::WithParamInterface<bool> {
protected:
  // The parameter picks the binary form when true and the text form when false; the instantiation
  // below names the runs "Binary" and "Text".
  std::string SampleFile() const { return GetParam() ? XFileSample::Binary() : XFileSample::Text(); }
};

// Copies NumVertices times the vertex stride while the buffer is locked, so the returned bytes
// stay valid after the unlock.
std::vector<BYTE> VertexBytes(ID3DXMesh* pMesh) {
  void* pData = nullptr;
  EXPECT_EQ(pMesh->LockVertexBuffer(D3DLOCK_READONLY, &pData), S_OK);
  std::vector<BYTE> Bytes(static_cast<BYTE*>(pData),
                          static_cast<BYTE*>(pData) + pMesh->GetNumVertices() * pMesh->GetNumBytesPerVertex());
  pMesh->UnlockVertexBuffer();
  return Bytes;
}

// The index width follows D3DXMESH_32BIT; 16-bit indices are widened to DWORD, so meshes with
// either width compare equal.
std::vector<DWORD> Indices(ID3DXMesh* pMesh) {
  void* pData = nullptr;
  EXPECT_EQ(pMesh->LockIndexBuffer(D3DLOCK_READONLY, &pData), S_OK);
  std::vector<DWORD> Result;
  const bool b32 = (pMesh->GetOptions() & D3DXMESH_32BIT) != 0;
  for (DWORD i = 0; i < pMesh->GetNumFaces() * 3; ++i) {
    Result.push_back(b32 ? static_cast<DWORD*>(pData)[i] : static_cast<WORD*>(pData)[i]);
  }
  pMesh->UnlockIndexBuffer();
  return Result;
}

// Uses two calls: the first, with a null array, asks only for the count, and the second fills an
// array of that size.
std::vector<D3DXATTRIBUTERANGE> Table(ID3DXMesh* pMesh) {
  DWORD dwSize = 0;
  EXPECT_EQ(pMesh->GetAttributeTable(nullptr, &dwSize), S_OK);
  std::vector<D3DXATTRIBUTERANGE> Ranges(dwSize);
  pMesh->GetAttributeTable(Ranges.data(), &dwSize);
  return Ranges;
}

}  // namespace

// D3DXATTRIBUTERANGE is five DWORDs with no padding, so comparing the raw bytes compares every
// field; the operator is declared at global scope, beside the struct, so EXPECT_EQ can find it.
static bool operator==(const D3DXATTRIBUTERANGE& a, const D3DXATTRIBUTERANGE& b) {
  return std::memcmp(&a, &b, sizeof(a)) == 0;
}

TEST_P(D3DX9MeshTest, SampleLoadsWithFramesMaterialsAndBones) {
  Loaded File(Device(), SampleFile());
  ASSERT_EQ(File.hr, S_OK);
  ASSERT_STREQ(File.pRoot->Name, "Root");
  const D3DXFRAME* pBody = File.pRoot->pFrameFirstChild;
  ASSERT_NE(pBody, nullptr);
  EXPECT_STREQ(pBody->Name, "Body");
  ASSERT_NE(pBody->pFrameSibling, nullptr);
  EXPECT_STREQ(pBody->pFrameSibling->Name, "Bone0");
  const D3DXFRAME* pBone1 = File.Frame("Bone1");
  ASSERT_NE(pBone1, nullptr);
  EXPECT_EQ(pBone1, File.Frame("Bone0")->pFrameFirstChild);
  // _42 is the y translation, so Bone1 sits one unit above its parent Bone0.
  EXPECT_EQ(pBone1->TransformationMatrix._42, 1.0f);
  EXPECT_EQ(File.Frame("Nobody"), nullptr);

  const D3DXMESHCONTAINER* pContainer = pBody->pMeshContainer;
  ASSERT_NE(pContainer, nullptr);
  EXPECT_STREQ(pContainer->Name, "QuadMesh");
  EXPECT_EQ(pContainer->pNextMeshContainer, nullptr);
  ID3DXMesh* pMesh = pContainer->MeshData.pMesh;
  EXPECT_EQ(pMesh->GetFVF(), static_cast<DWORD>(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1));
  EXPECT_EQ(pMesh->GetNumVertices(), 6u);
  EXPECT_EQ(pMesh->GetNumFaces(), 4u);
  // Quads become fans; the file's one normal is every vertex's.
  EXPECT_EQ(Indices(pMesh), (std::vector<DWORD>{0, 2, 3, 0, 3, 1, 2, 4, 5, 2, 5, 3}));
  // The fields are AttribId, FaceStart, FaceCount, VertexStart and VertexCount. Faces 0 and 1 use
  // vertices 0 to 3, faces 2 and 3 use vertices 2 to 5, and the middle-row vertices 2 and 3 are
  // shared, so both ranges count four vertices.
  const std::vector<D3DXATTRIBUTERANGE> Expected = {{0, 0, 2, 0, 4}, {1, 2, 2, 2, 4}};
  EXPECT_EQ(Table(pMesh), Expected);
  const std::vector<BYTE> Bytes = VertexBytes(pMesh);
  // XYZ, NORMAL and TEX1 make 3 + 3 + 2 floats, or 32 bytes, so vertex 4 starts at byte 128; its
  // eight floats are the position, the normal and the texture coordinate.
  const float* pVertex4 = reinterpret_cast<const float*>(Bytes.data() + 4 * 32);
  EXPECT_EQ(std::vector<float>(pVertex4, pVertex4 + 8), (std::vector<float>{-1, 2, 0, 0, 0, -1, 0, 0}));
  // The two triangles of each quad, and the quads along the middle row, are neighbours.
  EXPECT_EQ(std::vector<DWORD>(pContainer->pAdjacency, pContainer->pAdjacency + 12),
            (std::vector<DWORD>{0xFFFFFFFF, 3, 1, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 3, 2,
                                0xFFFFFFFF, 0}));

  ASSERT_EQ(pContainer->NumMaterials, 2u);
  EXPECT_STREQ(pContainer->pMaterials[0].pTextureFilename, "skin.bmp");
  EXPECT_EQ(pContainer->pMaterials[0].MatD3D.Power, 8.0f);
  EXPECT_EQ(pContainer->pMaterials[1].pTextureFilename, nullptr);
  EXPECT_FLOAT_EQ(pContainer->pMaterials[1].MatD3D.Diffuse.g, 0.4f);

  ID3DXSkinInfo* pSkin = pContainer->pSkinInfo;
  ASSERT_NE(pSkin, nullptr);
  ASSERT_EQ(pSkin->GetNumBones(), 2u);
  EXPECT_STREQ(pSkin->GetBoneName(0), "Bone0");
  EXPECT_STREQ(pSkin->GetBoneName(1), "Bone1");
  // The offset's y of -1 undoes Bone1's bind position one unit up.
  EXPECT_EQ(pSkin->GetBoneOffsetMatrix(1)->_42, -1.0f);
  ASSERT_EQ(pSkin->GetNumBoneInfluences(1), 4u);
  DWORD Vertices[4];
  float Weights[4];
  ASSERT_EQ(pSkin->GetBoneInfluence(1, Vertices, Weights), S_OK);
  EXPECT_EQ(std::vector<DWORD>(Vertices, Vertices + 4), (std::vector<DWORD>{2, 3, 4, 5}));
  EXPECT_EQ(std::vector<float>(Weights, Weights + 4), (std::vector<float>{0.5f, 0.5f, 1, 1}));
  DWORD dwMaxInfluences = 0;
  EXPECT_EQ(pSkin->GetMaxVertexInfluences(&dwMaxInfluences), S_OK);
  EXPECT_EQ(dwMaxInfluences, 2u);

  ASSERT_NE(File.pController, nullptr);
  ASSERT_EQ(File.pController->GetNumAnimationSets(), 1u);
  ID3DXAnimationSet* pSet = nullptr;
  ASSERT_EQ(File.pController->GetAnimationSet(0, &pSet), S_OK);
  EXPECT_STREQ(pSet->GetName(), "Sway");
  EXPECT_DOUBLE_EQ(pSet->GetPeriod(), 1.0);
  EXPECT_EQ(pSet->GetNumAnimations(), 2u);
  pSet->Release();
  // Each of the set's two animations drives one output.
  EXPECT_EQ(File.pController->GetMaxNumAnimationOutputs(), 2u);
}

TEST_P(D3DX9MeshTest, BoundingSphereOfTheHierarchy) {
  Loaded File(Device(), SampleFile());
  ASSERT_EQ(File.hr, S_OK);
  D3DXVECTOR3 Center;
  float fRadius = 0.0f;
  ASSERT_EQ(D3DXFrameCalculateBoundingSphere(File.pRoot, &Center, &fRadius), S_OK);
  // Vertex 4 at (-1, 2, 0) lies sqrt(1 + 1) from the centre (0, 1, 0), which gives the expected
  // radius.
  EXPECT_EQ(Center, D3DXVECTOR3(0, 1, 0));
  EXPECT_FLOAT_EQ(fRadius, std::sqrt(2.0f));
  // The frames' matrices place the spheres.
  D3DXMatrixTranslation(&File.pRoot->TransformationMatrix, 5, 0, 0);
  ASSERT_EQ(D3DXFrameCalculateBoundingSphere(File.pRoot, &Center, &fRadius), S_OK);
  EXPECT_EQ(Center, D3DXVECTOR3(5, 1, 0));
}

// testing::Bool runs false and then true, and the lambda names those runs after the file form each
// one loads.
INSTANTIATE_TEST_SUITE_P(TextAndBinary, D3DX9MeshTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& Info) { return Info.param ? "Binary" : "Text"; });

// ---- Meshes made in the tests ----

namespace {

class D3DX9MeshMadeTest : public DrawTest::DeviceTest {};

// Two quads side by side in the z = 0 plane (vertices 0-3 and 4-7), both faces of attribute 0.
ID3DXMesh* TwoQuads(IDirect3DDevice9* pDevice, DWORD dwFVF) {
  // Eight vertices and four faces, with 16-bit indices because D3DXMESH_32BIT is not asked for.
  ID3DXMesh* pMesh = nullptr;
  EXPECT_EQ(D3DXCreateMeshFVF(4, 8, D3DXMESH_MANAGED, dwFVF, pDevice, &pMesh), S_OK);
  BYTE* pVertices = nullptr;
  pMesh->LockVertexBuffer(0, reinterpret_cast<void**>(&pVertices));
  const float Positions[8][3] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0},
                                 {2, 0, 0}, {2, 1, 0}, {3, 1, 0}, {3, 0, 0}};
  // Only the first 12 bytes, the position, are written; the stride comes from the mesh, so this
  // works for any FVF that starts with XYZ.
  for (int v = 0; v < 8; ++v) std::memcpy(pVertices + v * pMesh->GetNumBytesPerVertex(), Positions[v], 12);
  pMesh->UnlockVertexBuffer();
  WORD* pIndices = nullptr;
  pMesh->LockIndexBuffer(0, reinterpret_cast<void**>(&pIndices));
  // Each quad is split into triangles (0, 1, 2) and (0, 2, 3), offset by 4 for the right quad.
  const WORD Corners[12] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
  std::memcpy(pIndices, Corners, sizeof(Corners));
  pMesh->UnlockIndexBuffer();
  return pMesh;
}

}  // namespace

TEST_F(D3DX9MeshMadeTest, TextAndBinaryFormsGiveTheSameMesh) {
  Loaded Text(Device(), XFileSample::Text());
  Loaded Binary(Device(), XFileSample::Binary());
  ASSERT_EQ(Text.hr, S_OK);
  ASSERT_EQ(Binary.hr, S_OK);
  ID3DXMesh* pText = Text.Frame("Body")->pMeshContainer->MeshData.pMesh;
  ID3DXMesh* pBinary = Binary.Frame("Body")->pMeshContainer->MeshData.pMesh;
  // Both forms must give byte-identical vertices and the same indices.
  EXPECT_EQ(VertexBytes(pText), VertexBytes(pBinary));
  EXPECT_EQ(Indices(pText), Indices(pBinary));
}

TEST_F(D3DX9MeshMadeTest, CloneAddsNormalsThatComputeNormalsFills) {
  ID3DXMesh* pMesh = TwoQuads(Device(), D3DFVF_XYZ);
  ID3DXMesh* pClone = nullptr;
  ASSERT_EQ(pMesh->CloneMeshFVF(D3DXMESH_MANAGED, D3DFVF_XYZ | D3DFVF_NORMAL, Device(), &pClone), S_OK);
  // 24 bytes are 12 for the position plus 12 for the new normal.
  EXPECT_EQ(pClone->GetNumBytesPerVertex(), 24u);
  EXPECT_EQ(Indices(pClone), Indices(pMesh));
  // For face (0, 1, 2), the edges (0, 1, 0) and (1, 1, 0) have the cross product (0, 0, -1), and
  // all four faces lie in z = 0 with the same winding, so every vertex gets that normal.
  ASSERT_EQ(D3DXComputeNormals(pClone, nullptr), S_OK);
  const std::vector<BYTE> Bytes = VertexBytes(pClone);
  for (int v = 0; v < 8; ++v) {
    const float* pVertex = reinterpret_cast<const float*>(Bytes.data() + v * 24);
    EXPECT_EQ(D3DXVECTOR3(pVertex + 3), D3DXVECTOR3(0, 0, -1)) << "vertex " << v;
  }
  // The original mesh has no normal field to fill, so the call is refused.
  EXPECT_EQ(D3DXComputeNormals(pMesh, nullptr), D3DERR_INVALIDCALL);
  pClone->Release();
  pMesh->Release();
}

TEST_F(D3DX9MeshMadeTest, SetAttributeTableRenumbersFacesAndDrawsByIt) {
  ID3DXMesh* pMesh = TwoQuads(Device(), D3DFVF_XYZ);
  // The second range claims faces 2 and 3 for attribute 1, and the call must write that into the
  // attribute buffer.
  const D3DXATTRIBUTERANGE Ranges[2] = {{0, 0, 2, 0, 4}, {1, 2, 2, 4, 4}};
  ASSERT_EQ(pMesh->SetAttributeTable(Ranges, 2), S_OK);
  DWORD* pAttributes = nullptr;
  ASSERT_EQ(pMesh->LockAttributeBuffer(D3DLOCK_READONLY, &pAttributes), S_OK);
  EXPECT_EQ(std::vector<DWORD>(pAttributes, pAttributes + 4), (std::vector<DWORD>{0, 0, 1, 1}));
  pMesh->UnlockAttributeBuffer();
  // Face start 3 plus count 2 reaches face 5, but the mesh has only four faces.
  const D3DXATTRIBUTERANGE Beyond = {0, 3, 2, 0, 4};
  EXPECT_EQ(pMesh->SetAttributeTable(&Beyond, 1), D3DERR_INVALIDCALL);
  pMesh->Release();
}

TEST_F(D3DX9MeshMadeTest, BlendedMeshSplitsFacesIntoPalettesAndCopiesSharedVertices) {
  ID3DXMesh* pMesh = TwoQuads(Device(), D3DFVF_XYZ | D3DFVF_TEX1);
  ID3DXSkinInfo* pSkin = nullptr;
  // The skin is created for 8 vertices and 3 bones.
  ASSERT_EQ(D3DXCreateSkinInfoFVF(8, pMesh->GetFVF(), 3, &pSkin), S_OK);
  // Bone 0 moves the left quad, bone 2 the right one; bone 1 moves vertex 3 a little.
  const DWORD Left[4] = {0, 1, 2, 3};
  const float LeftWeights[4] = {1, 1, 1, 0.75f};
  const DWORD Right[4] = {4, 5, 6, 7};
  const float Ones[4] = {1, 1, 1, 1};
  const DWORD Shared[1] = {3};
  const float SharedWeight[1] = {0.25f};
  ASSERT_EQ(pSkin->SetBoneInfluence(0, 4, Left, LeftWeights), S_OK);
  ASSERT_EQ(pSkin->SetBoneInfluence(1, 1, Shared, SharedWeight), S_OK);
  ASSERT_EQ(pSkin->SetBoneInfluence(2, 4, Right, Ones), S_OK);
  const DWORD Beyond[1] = {8};
  // Vertex index 8 is past the last vertex, which is 7.
  EXPECT_EQ(pSkin->SetBoneInfluence(2, 1, Beyond, Ones), D3DERR_INVALIDCALL);

  struct Case {
    DWORD dwPalette;
    HRESULT hr;
    DWORD dwCombinations;
  };
  // Vertex 3 needs bones 0 and 1 together, so a palette of 1 cannot hold it. A palette of 2 needs
  // one combination for {0, 1} on the left quad and another for {2} on the right. A palette of 3
  // holds all bones in one combination.
  for (const Case& Check : {Case{1, D3DERR_INVALIDCALL, 0}, Case{2, S_OK, 2}, Case{3, S_OK, 1}}) {
    ID3DXMesh* pBlended = nullptr;
    ID3DXBuffer* pCombinations = nullptr;
    ID3DXBuffer* pVertexRemap = nullptr;
    DWORD dwMaxInfluences = 0;
    DWORD dwCombinations = 0;
    DWORD FaceRemap[4];
    // D3DXMESHOPT_VERTEXCACHE lets faces and vertices be reordered, which is why FaceRemap and the
    // vertex remap are asked for.
    ASSERT_EQ(pSkin->ConvertToIndexedBlendedMesh(pMesh, D3DXMESHOPT_VERTEXCACHE | D3DXMESH_MANAGED, Check.dwPalette,
                                                 nullptr, nullptr, FaceRemap, &pVertexRemap, &dwMaxInfluences,
                                                 &dwCombinations, &pCombinations, &pBlended),
              Check.hr)
        << "palette " << Check.dwPalette;
    if (FAILED(Check.hr)) continue;
    EXPECT_EQ(dwCombinations, Check.dwCombinations);
    EXPECT_EQ(dwMaxInfluences, 2u);
    // With D3DFVF_LASTBETA_UBYTE4 the last of the two blend values holds four index bytes, so each
    // vertex is a position (12 bytes), one float weight (at 12), the indices (at 16) and then the
    // texture coordinate.
    EXPECT_EQ(pBlended->GetFVF(), static_cast<DWORD>(D3DFVF_XYZB2 | D3DFVF_LASTBETA_UBYTE4 | D3DFVF_TEX1));
    const D3DXBONECOMBINATION* pCombination = static_cast<D3DXBONECOMBINATION*>(pCombinations->GetBufferPointer());
    EXPECT_EQ(pCombination[0].BoneId[0], 0u);
    EXPECT_EQ(pCombination[0].BoneId[1], 1u);
    if (Check.dwPalette == 2) {
      EXPECT_EQ(pCombination[1].BoneId[0], 2u);
      EXPECT_EQ(pCombination[1].BoneId[1], 0xFFFFFFFFu);
      // The second combination starts at face 2 and vertex 4, which is the right quad, and uses
      // only bone 2.
      EXPECT_EQ(pCombination[1].FaceStart, 2u);
      EXPECT_EQ(pCombination[1].VertexStart, 4u);
    }
    EXPECT_EQ(Table(pBlended).size(), dwCombinations);
    // Vertex 3: 0.75 of palette entry 0 (bone 0) and the rest on entry 1 (bone 1).
    const DWORD* pRemap = static_cast<DWORD*>(pVertexRemap->GetBufferPointer());
    // The remap entry gives the source vertex of each new vertex, so the bytes read next belong to
    // the original vertex 3.
    EXPECT_EQ(pRemap[3], 3u);
    const std::vector<BYTE> Bytes = VertexBytes(pBlended);
    const BYTE* pVertex3 = Bytes.data() + 3 * pBlended->GetNumBytesPerVertex();
    float fWeight = 0.0f;
    std::memcpy(&fWeight, pVertex3 + 12, 4);
    EXPECT_FLOAT_EQ(fWeight, 0.75f);
    EXPECT_EQ(pVertex3[16], 0);
    EXPECT_EQ(pVertex3[17], 1);
    pBlended->Release();
    pCombinations->Release();
    pVertexRemap->Release();
  }
  pSkin->Release();
  pMesh->Release();
}

// ---- Damaged files ----

namespace {

// A mesh with no faces whose normals have two, and a material list.
const char kFacelessMeshWithNormalFaces[] =
    "xof 0303txt 0032\nMesh M { 0;; 0;; MeshNormals { 1; 0;0;1;; 2; 4;0,0,0,0;, 4;0,0,0,0;; } "
    "MeshMaterialList { 1; 1; 0;; Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; } } }\n";

// Opens nDepth nested frames and closes them all at the end; DeepFrames(2) gives "Frame F0
// {\nFrame F1 {\n}}" after the header.
std::string DeepFrames(int nDepth) {
  std::string str = "xof 0303txt 0032\n";
  for (int i = 0; i < nDepth; ++i) str += "Frame F" + std::to_string(i) + " {\n";
  return str + std::string(nDepth, '}');
}

}  // namespace

TEST_F(D3DX9MeshMadeTest, DamagedFilesAreRefusedWithNothingLeft) {
  const std::string strText = XFileSample::Text();
  const std::string strBinary = XFileSample::Binary();
  struct Case {
    const char* szWhat;
    std::string strFile;
  };
  // The cases cover a bad or compressed header, truncation, out-of-range indices, mismatched
  // counts, huge and negative counts, malformed animation keys, very deep nesting, an unclosed
  // string and a material count larger than its list.
  const std::vector<Case> Cases = {
      {"empty", ""},
      {"no X file", "not an X file at all"},
      {"compressed", "xof 0303tzip0032"},
      {"truncated text", strText.substr(0, strText.size() / 2)},
      {"truncated binary", strBinary.substr(0, strBinary.size() - 7)},
      {"binary cut inside a list", strBinary.substr(0, 700)},
      {"face index out of range", Replace(strText, "4;2,4,5,3;;", "4;2,4,9,3;;")},
      {"face with two corners", Replace(strText, "4;2,4,5,3;;", "2;2,4;;")},
      {"normal faces do not match", Replace(strText, "4;0,0,0,0;;", "3;0,0,0;;")},
      {"normal index out of range", Replace(strText, "4;0,0,0,0;;", "4;0,0,7,0;;")},
      {"material beyond the materials", Replace(strText, "0,1;", "0,2;")},
      {"skin weight vertex out of range", Replace(strText, "2,3,4,5;", "2,3,4,6;")},
      {"bone weights without vertices", Replace(strText, "2,3,4,5;\r\n", "")},
      {"weights fewer than vertices", Replace(strText, "0.500000,0.500000,1.000000,1.000000;", "0.5;")},
      {"vertex count beyond the data", Replace(strText, "      6;\r\n", "      4000000000;\r\n")},
      {"negative count", Replace(strText, "      6;\r\n", "      -6;\r\n")},
      {"animation key of the wrong size", Replace(strText, "100;3;0.500000", "100;2;0.500000")},
      {"unknown key type", Replace(strText, "AnimationKey {\r\n      0;", "AnimationKey {\r\n      7;")},
      {"nesting beyond reason", DeepFrames(100000)},
      {"unclosed string", Replace(strText, "\"skin.bmp\";", "\"skin.bmp;")},
      {"normals with faces on a mesh without faces", kFacelessMeshWithNormalFaces},
      {"more materials than the list holds",
       "xof 0303txt 0032\nMesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; MeshMaterialList { 4000000000; 1; 0;; "
       "Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; } } }\n"},
  };
  for (const Case& Check : Cases) {
    Loaded File(Device(), Check.strFile);
    // Each case must fail and must leave both outputs null, so nothing needs freeing.
    EXPECT_TRUE(FAILED(File.hr)) << Check.szWhat;
    EXPECT_EQ(File.pRoot, nullptr) << Check.szWhat;
    EXPECT_EQ(File.pController, nullptr) << Check.szWhat;
  }
  // The faceless mesh must be reported as invalid data in particular, not just as some failure.
  EXPECT_EQ(Loaded(Device(), kFacelessMeshWithNormalFaces).hr, D3DXERR_INVALIDDATA);
}

TEST_F(D3DX9MeshMadeTest, EveryCutAndEveryCorruptedByteIsHandled) {
  for (const std::string& strFile : {XFileSample::Text(), XFileSample::Binary()}) {
    for (size_t nSize = 0; nSize < strFile.size(); ++nSize) {
      Loaded File(Device(), strFile.substr(0, nSize));
      // For every prefix length, starting with the empty file, a root must exist exactly when the
      // load succeeded.
      EXPECT_EQ(File.pRoot == nullptr, FAILED(File.hr)) << nSize;
    }
  }
  // Each byte of the binary form in turn made 0xFF (a huge count, an unknown token, a bad index).
  const std::string strBinary = XFileSample::Binary();
  // Starts at byte 16 so the header stays intact and the file is still read as binary.
  for (size_t nAt = 16; nAt < strBinary.size(); ++nAt) {
    std::string strDamaged = strBinary;
    strDamaged[nAt] = static_cast<char>(0xFF);
    Loaded File(Device(), strDamaged);
    EXPECT_EQ(File.pRoot == nullptr, FAILED(File.hr)) << nAt;
  }
}

TEST_F(D3DX9MeshMadeTest, AFailingAllocatorLeavesNothingBehind) {
  D3DXMeshTest::CountingAllocator Allocator;
  // Container creation is made to fail; the load must pass that code through and leave no frames
  // or containers counted as still allocated.
  Allocator.m_hrContainer = E_OUTOFMEMORY;
  const std::string strFile = XFileSample::Text();
  D3DXFRAME* pRoot = nullptr;
  ID3DXAnimationController* pController = nullptr;
  EXPECT_EQ(D3DXLoadMeshHierarchyFromXInMemory(strFile.data(), static_cast<DWORD>(strFile.size()), 0, Device(),
                                               &Allocator, nullptr, &pRoot, &pController),
            E_OUTOFMEMORY);
  EXPECT_EQ(pRoot, nullptr);
  EXPECT_EQ(Allocator.m_nFrames, 0);
  EXPECT_EQ(Allocator.m_nContainers, 0);
  // A null device is refused as an invalid call.
  EXPECT_EQ(D3DXLoadMeshHierarchyFromXInMemory(strFile.data(), static_cast<DWORD>(strFile.size()), 0, nullptr,
                                               &Allocator, nullptr, &pRoot, &pController),
            D3DERR_INVALIDCALL);
}

TEST_F(D3DX9MeshMadeTest, TopLevelMeshesAndFramesShareAnUnnamedRoot) {
  // A top-level material named Red is referenced by name from the mesh's material list; the loose
  // mesh and the frame sit side by side at the top level.
  const std::string strFile =
      "xof 0303txt 0032\n"
      "Material Red { 1;0;0;1;; 0; 0;0;0;; 0;0;0;; }\n"
      "Mesh Loose { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; MeshMaterialList { 1; 1; 0;; { Red } } }\n"
      "Frame Second { }\n";
  Loaded File(Device(), strFile);
  ASSERT_EQ(File.hr, S_OK);
  // The added root and the frame that holds the loose mesh have no name; the mesh keeps its own
  // name in the container.
  EXPECT_EQ(File.pRoot->Name, nullptr);
  const D3DXFRAME* pLoose = File.pRoot->pFrameFirstChild;
  ASSERT_NE(pLoose, nullptr);
  EXPECT_EQ(pLoose->Name, nullptr);
  ASSERT_NE(pLoose->pMeshContainer, nullptr);
  EXPECT_STREQ(pLoose->pMeshContainer->Name, "Loose");
  EXPECT_EQ(pLoose->pMeshContainer->pMaterials[0].MatD3D.Diffuse.r, 1.0f);
  EXPECT_EQ(pLoose->pMeshContainer->pSkinInfo, nullptr);
  EXPECT_EQ(pLoose->pMeshContainer->MeshData.pMesh->GetFVF(), static_cast<DWORD>(D3DFVF_XYZ));
  EXPECT_STREQ(pLoose->pFrameSibling->Name, "Second");
  EXPECT_EQ(File.pController, nullptr);
}
