// What the device's bindings hold: resources the program released while bound stay alive and
// draw until unbound, but no longer count against the device, whose last Release frees them.
#include <algorithm>

#include "Platform/D3DX/D3DX9Mesh.h"
#include "tests/Platform/Direct3D9/DrawTestDevice.h"

namespace DrawTest {
namespace {

// Two distinct colours, so a check can tell which texture reached the frame.
constexpr D3DCOLOR kGreen = 0xFF20C040;
constexpr D3DCOLOR kBlue = 0xFF3050E0;

// A screen-space quad over pixels 16..112 on both axes with texture corners 0..1; with the
// triangles (0, 1, 2) and (2, 1, 3) of kQuadIndices it covers (64, 64) and leaves (120, 64)
// outside.
const RhwVertex kQuad[4] = {{16, 16, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                            {112, 16, 0.5f, 1, 0xFFFFFFFF, 1, 0},
                            {16, 112, 0.5f, 1, 0xFFFFFFFF, 0, 1},
                            {112, 112, 0.5f, 1, 0xFFFFFFFF, 1, 1}};
const WORD kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

// Every test has a device of its own, so that it can see the device's count and its end.
class BindingTest : public DeviceTest {
public:
  // Empty, hiding DeviceTest's: each test creates its own window and device in SetUp and ends them
  // in TearDown, so no device outlives a test and every count starts fresh.
  static void SetUpTestSuite() {}
  static void TearDownTestSuite() {}

protected:
  void SetUp() override {
    // Creates the window, Direct3D and the device first, because DeviceTest::SetUp asserts the
    // device exists before resetting and clearing it.
    DeviceTest::SetUpTestSuite();
    DeviceTest::SetUp();
  }
  // Expects the device's last Release (when the test has not made it) to give 0.
  void TearDown() override { DeviceTest::TearDownTestSuite(); }

  // Reads the device's count without changing it: AddRef then Release gives back the count as it
  // was, e.g. 4 becomes 5 and Release returns 4.
  static ULONG DeviceReferences() {
    s_pDevice->AddRef();
    return s_pDevice->Release();
  }
  // Makes the device's last Release inside the test; clearing s_pDevice makes TearDownTestSuite
  // skip the device and release only Direct3D and the window.
  static void ReleaseDevice() {
    EXPECT_EQ(s_pDevice->Release(), 0u);
    s_pDevice = nullptr;
  }
  // Locks the whole buffer (offset and size 0) and copies nBytes, which must not exceed the
  // buffer's size; the ASSERT returns only from Fill, not from the calling test.
  template <class Buffer>
  static void Fill(Buffer* pBuffer, const void* pData, UINT nBytes) {
    void* pLocked = nullptr;
    ASSERT_EQ(pBuffer->Lock(0, 0, &pLocked, 0), D3D_OK);
    std::memcpy(pLocked, pData, nBytes);
    pBuffer->Unlock();
  }
  // Sized exactly to kQuad; on a failed creation the EXPECT records it and null comes back
  // unfilled, for the caller to check.
  static IDirect3DVertexBuffer9* QuadVertices(D3DPOOL Pool) {
    IDirect3DVertexBuffer9* pVertices = nullptr;
    EXPECT_EQ(s_pDevice->CreateVertexBuffer(sizeof(kQuad), 0, kRhwFVF, Pool, &pVertices, nullptr), D3D_OK);
    if (pVertices) Fill(pVertices, kQuad, sizeof(kQuad));
    return pVertices;
  }
  static IDirect3DIndexBuffer9* QuadIndices(D3DPOOL Pool) {
    IDirect3DIndexBuffer9* pIndices = nullptr;
    EXPECT_EQ(s_pDevice->CreateIndexBuffer(sizeof(kQuadIndices), 0, D3DFMT_INDEX16, Pool, &pIndices, nullptr), D3D_OK);
    if (pIndices) Fill(pIndices, kQuadIndices, sizeof(kQuadIndices));
    return pIndices;
  }
};

TEST_F(BindingTest, ReleasedBoundTextureAndBuffersDrawButNoLongerHoldTheDevice) {
  IDirect3DTexture9* pTexture = SolidTexture(D3DFMT_A8R8G8B8, 8, kGreen);
  IDirect3DVertexBuffer9* pVertices = QuadVertices(D3DPOOL_MANAGED);
  IDirect3DIndexBuffer9* pIndices = QuadIndices(D3DPOOL_DEFAULT);
  ASSERT_TRUE(pTexture && pVertices && pIndices);
  Device()->SetTexture(0, pTexture);
  // One texture bound to two stages; the counts below show the second binding adds nothing.
  Device()->SetTexture(1, pTexture);
  Device()->SetStreamSource(0, pVertices, 0, sizeof(RhwVertex));
  Device()->SetIndices(pIndices);
  // The test's own reference plus one for each of the three resources the program still holds.
  EXPECT_EQ(DeviceReferences(), 4u);
  // Each Release reaches 0 though the resource is still bound: bindings do not show in the count
  // the program sees.
  EXPECT_EQ(pTexture->Release(), 0u);
  EXPECT_EQ(pVertices->Release(), 0u);
  EXPECT_EQ(pIndices->Release(), 0u);
  // Only the test's own reference remains, so the released resources no longer hold the device.
  EXPECT_EQ(DeviceReferences(), 1u);

  Device()->SetFVF(kRhwFVF);
  // Six indices from StartIndex 0 over the four vertices make two triangles, drawn from the
  // released but still bound buffers.
  ASSERT_EQ(Device()->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2), D3D_OK);
  // Inside the quad: the default stage 0 modulates the green texel by the white diffuse.
  EXPECT_TRUE(ColorNear(64, 64, kGreen, 1));
  // Past the quad's right edge at 112 the cleared black stays, with no tolerance.
  EXPECT_TRUE(ColorNear(120, 64, 0xFF000000, 0));
  // Left bound, as programs do at their end: the device's last Release frees them with it.
  ReleaseDevice();
}

TEST_F(BindingTest, MeshBuffersLeftBoundDoNotHoldTheDevice) {
  ID3DXMesh* pMesh = nullptr;
  // 2 faces over 4 vertices, with the layout of kQuad so the copies below fit.
  ASSERT_EQ(D3DXCreateMeshFVF(2, 4, D3DXMESH_MANAGED, kRhwFVF, Device(), &pMesh), D3D_OK);
  void* pData = nullptr;
  ASSERT_EQ(pMesh->LockVertexBuffer(0, &pData), D3D_OK);
  std::memcpy(pData, kQuad, sizeof(kQuad));
  pMesh->UnlockVertexBuffer();
  ASSERT_EQ(pMesh->LockIndexBuffer(0, &pData), D3D_OK);
  std::memcpy(pData, kQuadIndices, sizeof(kQuadIndices));
  pMesh->UnlockIndexBuffer();
  // Stage 0's default second argument is the diffuse, so the white quad shows without a texture.
  Device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  ASSERT_EQ(pMesh->DrawSubset(0), D3D_OK);
  EXPECT_TRUE(ColorNear(64, 64, 0xFFFFFFFF, 0));
  // 0 although DrawSubset left the mesh's buffers bound; the device count then shows they hold
  // nothing of it.
  EXPECT_EQ(pMesh->Release(), 0u);
  EXPECT_EQ(DeviceReferences(), 1u);
  ReleaseDevice();
}

TEST_F(BindingTest, GetTextureOfAReleasedBoundTextureGivesTheProgramAReferenceAgain) {
  IDirect3DTexture9* pTexture = SolidTexture(D3DFMT_A8R8G8B8, 8, kGreen);
  ASSERT_NE(pTexture, nullptr);
  Device()->SetTexture(0, pTexture);
  // The program's only reference goes; the stage 0 binding alone keeps the texture.
  pTexture->Release();
  IDirect3DBaseTexture9* pBound = nullptr;
  // GetTexture adds a reference, so the program holds the texture again and that reference counts
  // against the device.
  ASSERT_EQ(Device()->GetTexture(0, &pBound), D3D_OK);
  ASSERT_EQ(pBound, pTexture);
  EXPECT_EQ(DeviceReferences(), 2u);

  // Usable as any reference: a write through it shows in the next draw.
  IDirect3DSurface9* pLevel = nullptr;
  ASSERT_EQ(pTexture->GetSurfaceLevel(0, &pLevel), D3D_OK);
  D3DLOCKED_RECT Locked;
  ASSERT_EQ(pLevel->LockRect(&Locked, nullptr, 0), D3D_OK);
  for (UINT y = 0; y < 8; ++y) {
    // Rows are Pitch bytes apart, which may exceed 8 texels of 4 bytes, so each row is found from
    // Pitch.
    DWORD* pRow = reinterpret_cast<DWORD*>(static_cast<BYTE*>(Locked.pBits) + y * Locked.Pitch);
    std::fill(pRow, pRow + 8, kBlue);
  }
  pLevel->UnlockRect();
  // Expected to give 1, the same as the one reference GetTexture gave the program.
  EXPECT_EQ(pLevel->Release(), 1u);
  DrawRhwQuad(0.0f, 0.0f, 128.0f, 128.0f, 0xFFFFFFFF);
  EXPECT_TRUE(ColorNear(64, 64, kBlue, 1));

  // Unbound, it lives on by the program's reference, and that reference holds the device.
  Device()->SetTexture(0, nullptr);
  // The texture's count reads 2 then 1: unbinding left only the program's reference.
  EXPECT_EQ(pTexture->AddRef(), 2u);
  EXPECT_EQ(pTexture->Release(), 1u);
  EXPECT_EQ(DeviceReferences(), 2u);
  // The last reference frees the unbound texture and its hold on the device; TearDown makes the
  // device's last Release.
  EXPECT_EQ(pBound->Release(), 0u);
  EXPECT_EQ(DeviceReferences(), 1u);
}

TEST_F(BindingTest, StateBlocksKeepReleasedTexturesWithoutHoldingTheDevice) {
  // Captured and recorded blocks in turn; each pass has its own colour so the second cannot pass
  // on the first pass's texture.
  for (bool bRecorded : {false, true}) {
    SCOPED_TRACE(bRecorded ? "recorded" : "captured");
    const D3DCOLOR Color = bRecorded ? kBlue : kGreen;
    IDirect3DTexture9* pTexture = SolidTexture(D3DFMT_A8R8G8B8, 8, Color);
    ASSERT_NE(pTexture, nullptr);
    Device()->SetTexture(0, pTexture);
    pTexture->Release();
    IDirect3DStateBlock9* pBlock = nullptr;
    if (bRecorded) {
      ASSERT_EQ(Device()->BeginStateBlock(), D3D_OK);
      Device()->SetTexture(0, pTexture);
      ASSERT_EQ(Device()->EndStateBlock(&pBlock), D3D_OK);
    } else {
      // D3DSBT_ALL captures every current state, the stage 0 binding among them.
      ASSERT_EQ(Device()->CreateStateBlock(D3DSBT_ALL, &pBlock), D3D_OK);
    }
    // Now the block alone keeps the texture: only the block itself counts against the device.
    Device()->SetTexture(0, nullptr);
    EXPECT_EQ(DeviceReferences(), 2u);
    DrawRhwQuad(0.0f, 0.0f, 128.0f, 128.0f, 0xFFFFFFFF);
    // With stage 0 unbound the quad shows its white diffuse exactly.
    EXPECT_TRUE(ColorNear(64, 64, 0xFFFFFFFF, 0));
    // Apply binds the kept texture to stage 0 again, so the next draw shows its colour.
    ASSERT_EQ(pBlock->Apply(), D3D_OK);
    DrawRhwQuad(0.0f, 0.0f, 128.0f, 128.0f, 0xFFFFFFFF);
    EXPECT_TRUE(ColorNear(64, 64, Color, 1));
    // The block reaches 0 while its texture stays bound; the next pass's SetTexture replaces it,
    // and TearDown's last Release ends the last one.
    EXPECT_EQ(pBlock->Release(), 0u);
    EXPECT_EQ(DeviceReferences(), 1u);
  }
}

TEST_F(BindingTest, ResetFreesReleasedDefaultPoolResourcesKeptOnlyByBindings) {
  IDirect3DTexture9* pTexture = nullptr;
  ASSERT_EQ(Device()->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &pTexture, nullptr), D3D_OK);
  IDirect3DVertexBuffer9* pVertices = QuadVertices(D3DPOOL_DEFAULT);
  ASSERT_NE(pVertices, nullptr);
  Device()->SetTexture(0, pTexture);
  Device()->SetStreamSource(0, pVertices, 0, sizeof(RhwVertex));
  D3DPRESENT_PARAMETERS Params = s_Params;
  // Reset is refused while the program holds references to default-pool resources.
  EXPECT_EQ(Device()->Reset(&Params), D3DERR_INVALIDCALL);
  // Bound again so the second Reset starts with both bindings in place, whatever the failed one
  // left.
  Device()->SetTexture(0, pTexture);
  Device()->SetStreamSource(0, pVertices, 0, sizeof(RhwVertex));
  pTexture->Release();
  pVertices->Release();
  ASSERT_EQ(Device()->Reset(&Params), D3D_OK);
  // Preset to a non-null value so the check below proves GetTexture wrote null.
  IDirect3DBaseTexture9* pBound = pTexture;
  ASSERT_EQ(Device()->GetTexture(0, &pBound), D3D_OK);
  EXPECT_EQ(pBound, nullptr);
}

TEST_F(BindingTest, ResourcesOfAnotherDeviceAreNotBound) {
  const HWND hOther = WindowTestSupport::CreateTestWindow("Other Device", DefWindowProcA, kWidth, kHeight);
  D3DPRESENT_PARAMETERS Params = Parameters(hOther);
  IDirect3DDevice9* pOther = nullptr;
  ASSERT_EQ(s_pD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hOther, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                 &Params, &pOther),
            D3D_OK);
  IDirect3DTexture9* pTexture = nullptr;
  IDirect3DVertexBuffer9* pVertices = nullptr;
  IDirect3DIndexBuffer9* pIndices = nullptr;
  // Contents are never used; 12 bytes hold six 16-bit indices.
  ASSERT_EQ(pOther->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &pTexture, nullptr), D3D_OK);
  ASSERT_EQ(pOther->CreateVertexBuffer(64, 0, kRhwFVF, D3DPOOL_MANAGED, &pVertices, nullptr), D3D_OK);
  ASSERT_EQ(pOther->CreateIndexBuffer(12, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &pIndices, nullptr), D3D_OK);
  EXPECT_EQ(Device()->SetTexture(0, pTexture), D3DERR_INVALIDCALL);
  EXPECT_EQ(Device()->SetStreamSource(0, pVertices, 0, sizeof(RhwVertex)), D3DERR_INVALIDCALL);
  EXPECT_EQ(Device()->SetIndices(pIndices), D3DERR_INVALIDCALL);
  ASSERT_EQ(Device()->BeginStateBlock(), D3D_OK);
  // Rejected also while recording; EndStateBlock still succeeds afterwards.
  EXPECT_EQ(Device()->SetTexture(0, pTexture), D3DERR_INVALIDCALL);
  IDirect3DStateBlock9* pBlock = nullptr;
  ASSERT_EQ(Device()->EndStateBlock(&pBlock), D3D_OK);
  pBlock->Release();
  pTexture->Release();
  pVertices->Release();
  pIndices->Release();
  // 0 shows neither the test's device nor its block kept any of the other device's resources.
  EXPECT_EQ(pOther->Release(), 0u);
  DestroyWindow(hOther);
}

}  // namespace
}  // namespace DrawTest
