/*
 * Draws the sample X file's skinned quad through the device's indexed vertex blending and checks
 * framebuffer pixels against vertex positions blended on the CPU. The fixture sets an orthographic
 * projection of 20 pixels per unit, with lighting, culling and depth testing off. ToPixel maps a
 * point to its pixel, and Blended recomputes a vertex from the sample's bone weights and the same
 * bone world matrices the device receives. The expected picture therefore comes from the data that
 * is drawn, not from hard-coded pixel positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Platform/D3DX/D3DX9Anim.h"
#include "Platform/D3DX/D3DX9Mesh.h"
#include "tests/Platform/D3DX/D3DXMeshTestSupport.h"
#include "tests/Platform/Direct3D9/DrawTestDevice.h"
#include "tools/XFileSample.h"

using D3DXMeshTest::Loaded;

namespace {

using DrawTest::kHeight;
using DrawTest::kWidth;
// The orthographic view has 20 pixels a unit, the origin in the middle.
constexpr float kPixelsPerUnit = 20.0f;

struct ScreenPoint {
  UINT x;
  UINT y;
};

// x grows right and y grows up from the screen centre, so (1, 2, 0) maps to pixel (kWidth/2 + 20,
// kHeight/2 - 40).
ScreenPoint ToPixel(const D3DXVECTOR3& v) {
  return ScreenPoint{static_cast<UINT>(kWidth / 2 + v.x * kPixelsPerUnit),
                     static_cast<UINT>(kHeight / 2 - v.y * kPixelsPerUnit)};
}

class D3DX9MeshDrawTest : public DrawTest::DeviceTest {
protected:
  void SetUp() override {
    DeviceTest::SetUp();
    D3DXMATRIX Identity;
    D3DXMATRIX Projection;
    D3DXMatrixIdentity(&Identity);
    // The view volume is kWidth / 20 units wide and kHeight / 20 units high, so one unit is the 20
    // pixels ToPixel assumes; near -10 and far 10 keep the z = 0 quad inside it.
    D3DXMatrixOrthoLH(&Projection, kWidth / kPixelsPerUnit, kHeight / kPixelsPerUnit, -10.0f, 10.0f);
    Device()->SetTransform(D3DTS_VIEW, &Identity);
    Device()->SetTransform(D3DTS_PROJECTION, &Projection);
    // Faces are drawn unlit and with no culling or depth test, so a covered pixel gets the same
    // colour whichever way a face winds and in whatever order faces are drawn.
    Device()->SetRenderState(D3DRS_LIGHTING, FALSE);
    Device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    Device()->SetRenderState(D3DRS_ZENABLE, FALSE);
  }
  static DWORD PixelAt(const D3DXVECTOR3& v) {
    const ScreenPoint At = ToPixel(v);
    // Alpha is masked off so the checks compare only RGB against the cleared black and the drawn
    // white.
    return DeviceTest::Pixel(At.x, At.y) & 0xFFFFFF;
  }
};

// Where the sample's vertex lands when its bones have the given world matrices.
D3DXVECTOR3 Blended(UINT nVertex, const D3DXMATRIX* pBoneWorld) {
  // The result is the weighted sum, over every bone that lists this vertex, of the bind position
  // transformed by that bone's world matrix; a vertex listed by no bone comes back as the origin.
  const float* p = XFileSample::Vertices()[nVertex].Position;
  const D3DXVECTOR3 Position(p[0], p[1], p[2]);
  D3DXVECTOR3 Result(0, 0, 0);
  for (size_t nBone = 0; nBone < XFileSample::Skin().size(); ++nBone) {
    const XFileSample::BoneWeights& Bone = XFileSample::Skin()[nBone];
    for (size_t i = 0; i < Bone.Vertices.size(); ++i) {
      if (Bone.Vertices[i] != nVertex) continue;
      D3DXVECTOR3 Moved;
      // D3DXVec3TransformCoord returns its output pointer, so the transformed point can be scaled
      // by the weight and added in one expression.
      Result += *D3DXVec3TransformCoord(&Moved, &Position, &pBoneWorld[nBone]) * Bone.Weights[i];
    }
  }
  return Result;
}

D3DXVECTOR3 Centroid(const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& c) { return (a + b + c) / 3.0f; }

}  // namespace

TEST_F(D3DX9MeshDrawTest, SkinnedQuadLandsWhereItsTwoBonesPutIt) {
  Loaded File(Device(), XFileSample::Text());
  ASSERT_EQ(File.hr, S_OK);
  const D3DXMESHCONTAINER* pContainer = File.Frame("Body")->pMeshContainer;
  ID3DXSkinInfo* pSkin = pContainer->pSkinInfo;
  ID3DXMesh* pBlended = nullptr;
  ID3DXBuffer* pCombinations = nullptr;
  DWORD dwMaxInfluences = 0;
  DWORD dwCombinations = 0;
  // A palette of 2 means each bone combination may hold at most two bones; the converted mesh and
  // its combination table are released at the end of the test.
  ASSERT_EQ(pSkin->ConvertToIndexedBlendedMesh(pContainer->MeshData.pMesh, D3DXMESH_MANAGED, 2, pContainer->pAdjacency,
                                               nullptr, nullptr, nullptr, &dwMaxInfluences, &dwCombinations,
                                               &pCombinations, &pBlended),
            S_OK);
  // Two influences give D3DRS_VERTEXBLEND a value of 1 below: one stored weight, with the second
  // implied as one minus the first.
  ASSERT_EQ(dwMaxInfluences, 2u);

  // Bone0 stays; Bone1 carries the upper row two units to the right.
  D3DXMATRIX BoneFrames[2];
  D3DXMatrixIdentity(&BoneFrames[0]);
  D3DXMatrixTranslation(&BoneFrames[1], 2, 1, 0);
  D3DXMATRIX BoneWorld[2];
  // The offset matrix takes bind-pose vertices into bone space and the frame matrix then places
  // them; for Bone1 the offset's y of -1 and the frame's (2, 1, 0) combine into a pure shift of
  // two units in x.
  for (DWORD nBone = 0; nBone < 2; ++nBone) BoneWorld[nBone] = *pSkin->GetBoneOffsetMatrix(nBone) * BoneFrames[nBone];

  ASSERT_EQ(Device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), S_OK);
  ASSERT_EQ(Device()->BeginScene(), S_OK);
  Device()->SetRenderState(D3DRS_VERTEXBLEND, dwMaxInfluences - 1);
  Device()->SetRenderState(D3DRS_INDEXEDVERTEXBLENDENABLE, TRUE);
  const D3DXBONECOMBINATION* pCombination = static_cast<D3DXBONECOMBINATION*>(pCombinations->GetBufferPointer());
  for (DWORD i = 0; i < dwCombinations; ++i) {
    for (DWORD k = 0; k < 2; ++k) {
      // 0xFFFFFFFF marks an unused palette slot; that slot's world matrix is left as it was, which
      // is harmless because no vertex of the subset indexes it.
      const DWORD dwBone = pCombination[i].BoneId[k];
      if (dwBone != 0xFFFFFFFF) Device()->SetTransform(D3DTS_WORLDMATRIX(k), &BoneWorld[dwBone]);
    }
    // Combination i is subset i of the blended mesh, so each subset is drawn with its own palette
    // loaded into the world matrices.
    ASSERT_EQ(pBlended->DrawSubset(i), S_OK);
  }
  Device()->SetRenderState(D3DRS_INDEXEDVERTEXBLENDENABLE, FALSE);
  Device()->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_DISABLE);
  ASSERT_EQ(Device()->EndScene(), S_OK);
  // The mesh's buffers stay bound after drawing, as with D3DX; unbound here so the device can go.
  Device()->SetStreamSource(0, nullptr, 0, 0);
  Device()->SetIndices(nullptr);

  std::vector<D3DXVECTOR3> Moved;
  for (UINT v = 0; v < 6; ++v) Moved.push_back(Blended(v, BoneWorld));
  // Vertex 4 at (-1, 2, 0) is weighted only to Bone1, whose net shift of (2, 0, 0) moves it to (1,
  // 2, 0).
  EXPECT_EQ(Moved[4], D3DXVECTOR3(1, 2, 0));
  // Inside each blended face, and where the upper face was before its bone moved it.
  for (const std::vector<unsigned>& Face : XFileSample::Faces()) {
    const D3DXVECTOR3 Inside = Centroid(Moved[Face[0]], Moved[Face[1]], Moved[Face[2]]);
    // A face's centroid always lies inside the triangle, so it is a pixel that drawing must have
    // covered.
    EXPECT_EQ(PixelAt(Inside), 0xFFFFFFu) << Inside.x << ", " << Inside.y;
  }
  EXPECT_EQ(PixelAt(D3DXVECTOR3(-0.8f, 1.8f, 0)), 0u);
  // This point is inside the upper row after its shift two units to the right.
  EXPECT_EQ(PixelAt(D3DXVECTOR3(2.6f, 1.8f, 0)), 0xFFFFFFu);
  pCombinations->Release();
  pBlended->Release();
}
