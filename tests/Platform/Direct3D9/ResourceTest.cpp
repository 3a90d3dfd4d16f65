// Textures of every format the game uses, levels, buffers, read-back and state blocks.
#include "Platform/D3DX/ImagePixelFormat.h"
#include "tests/Platform/Direct3D9/DrawTestDevice.h"

namespace DrawTest {
namespace {

class ResourceTest : public DeviceTest {
protected:
  // SELECTARG1 with stage 0's default first argument (the texture) shows texels without modulation
  // by the vertex colour.
  void SetUp() override {
    DeviceTest::SetUp();
    Device()->SetRenderState(D3DRS_LIGHTING, FALSE);
    Device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  }
  // Draws a white quad over [0, fSide) in both directions with the texture, then unbinds it so
  // later draws are untextured. Returns the pixel at the quad's centre.
  DWORD DrawWithTexture(IDirect3DTexture9* pTexture, float fSide = 128.0f) {
    Device()->SetTexture(0, pTexture);
    DrawRhwQuad(0.0f, 0.0f, fSide, fSide, 0xFFFFFFFF);
    Device()->SetTexture(0, nullptr);
    return Pixel(static_cast<UINT>(fSide / 2), static_cast<UINT>(fSide / 2));
  }
};

// A DXT block of one colour: both end colours the same 5:6:5 value, every index 0.
IDirect3DTexture9* SolidDxtTexture(IDirect3DDevice9* pDevice, D3DFORMAT Format, WORD w565, BYTE bAlpha) {
  // A 4 by 4 texture with one level is exactly one DXT block. Returns nullptr if creation fails,
  // which callers assert against.
  IDirect3DTexture9* pTexture = nullptr;
  if (FAILED(pDevice->CreateTexture(4, 4, 1, 0, Format, D3DPOOL_MANAGED, &pTexture, nullptr))) return nullptr;
  D3DLOCKED_RECT Locked;
  pTexture->LockRect(0, &Locked, nullptr, 0);
  BYTE* p = static_cast<BYTE*>(Locked.pBits);
  if (Format == D3DFMT_DXT3) {
    // DXT3 stores 4 bits of alpha per texel, 16 texels in 8 bytes. (bAlpha >> 4) * 0x11 puts the
    // top nibble in both halves of each byte, so 0xFF gives 0xFF in every byte.
    std::memset(p, (bAlpha >> 4) * 0x11, 8);
    p += 8;
  } else if (Format == D3DFMT_DXT5) {
    // DXT5 stores two equal alpha end values and all 3-bit indices as 0, so every texel takes the
    // first end value.
    const BYTE abAlpha[8] = {bAlpha, bAlpha, 0, 0, 0, 0, 0, 0};
    std::memcpy(p, abAlpha, 8);
    p += 8;
  }
  // The 5:6:5 value is written low byte first for both end colours. With all indices 0, each texel
  // takes the first end colour, in either DXT1 mode.
  const BYTE abColor[8] = {static_cast<BYTE>(w565), static_cast<BYTE>(w565 >> 8), static_cast<BYTE>(w565),
                           static_cast<BYTE>(w565 >> 8), 0, 0, 0, 0};
  std::memcpy(p, abColor, 8);
  pTexture->UnlockRect(0);
  return pTexture;
}

TEST_F(ResourceTest, EveryTextureFormatSamplesItsColor) {
  const D3DCOLOR Color = 0xFF8040C0;
  // For uncompressed formats, the expected colour is the test colour after a write and read
  // through ImagePixelFormat, so precision the format drops is not counted as an error.
  for (D3DFORMAT Format : {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_A4R4G4B4, D3DFMT_A1R5G5B5, D3DFMT_R5G6B5,
                           D3DFMT_L8}) {
    SCOPED_TRACE(Format);
    IDirect3DTexture9* pTexture = SolidTexture(Format, 8, Color);
    ASSERT_NE(pTexture, nullptr);
    // What the format keeps of the colour.
    BYTE abPixel[4];
    ImagePixelFormat::WriteArgb(Format, Color, abPixel);
    const DWORD dwKept = ImagePixelFormat::ReadArgb(Format, abPixel);
    DrawWithTexture(pTexture);
    EXPECT_TRUE(ColorNear(64, 64, dwKept, 1));
    pTexture->Release();
  }
  for (D3DFORMAT Format : {D3DFMT_DXT1, D3DFMT_DXT3, D3DFMT_DXT5}) {
    SCOPED_TRACE(Format);
    // 0xF81F expands to 0xFFFF00FF, checked with a tolerance of 1 per channel.
    IDirect3DTexture9* pTexture = SolidDxtTexture(Device(), Format, 0xF81F, 0xFF);  // magenta
    ASSERT_NE(pTexture, nullptr);
    DrawWithTexture(pTexture);
    EXPECT_TRUE(ColorNear(64, 64, 0xFFFF00FF, 1));
    pTexture->Release();
  }
}

TEST_F(ResourceTest, LevelsNeverWrittenAreNeverSampled) {
  IDirect3DTexture9* pTexture = nullptr;
  // A level count of 0 asks for the full chain: 64, 32, 16, 8, 4, 2, 1 gives seven levels.
  ASSERT_EQ(Device()->CreateTexture(64, 64, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &pTexture, nullptr), D3D_OK);
  EXPECT_EQ(pTexture->GetLevelCount(), 7u);
  auto Fill = [&](UINT nLevel, D3DCOLOR Color) {
    D3DSURFACE_DESC Desc;
    pTexture->GetLevelDesc(nLevel, &Desc);
    D3DLOCKED_RECT Locked;
    ASSERT_EQ(pTexture->LockRect(nLevel, &Locked, nullptr, 0), D3D_OK);
    for (UINT y = 0; y < Desc.Height; ++y) {
      // Pitch is in bytes, so dividing by 4 gives a DWORD index for each row.
      for (UINT x = 0; x < Desc.Width; ++x) static_cast<DWORD*>(Locked.pBits)[y * Locked.Pitch / 4 + x] = Color;
    }
    pTexture->UnlockRect(nLevel);
  };
  Fill(0, 0xFFFF0000);
  // Point mip filtering makes sampling choose a level from the texel-to-pixel ratio.
  Device()->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_POINT);
  // 64 texels over 16 pixels would pick level 2, which holds nothing yet.
  DrawWithTexture(pTexture, 16.0f);
  // Red means the unwritten level 2 was not used and level 0 was sampled in its place.
  EXPECT_TRUE(ColorNear(8, 8, 0xFFFF0000, 0));
  Fill(1, 0xFF00FF00);
  Fill(2, 0xFF0000FF);
  DrawWithTexture(pTexture, 16.0f);
  // Once level 2 holds blue, the same draw samples it.
  EXPECT_TRUE(ColorNear(8, 8, 0xFF0000FF, 0));
  // A lock hands back what was written.
  D3DLOCKED_RECT Locked;
  // One texel at (1, 1) of the 32 by 32 level 1, so pBits points directly at it.
  const RECT Part{1, 1, 2, 2};
  ASSERT_EQ(pTexture->LockRect(1, &Locked, &Part, D3DLOCK_READONLY), D3D_OK);
  EXPECT_EQ(*static_cast<DWORD*>(Locked.pBits), 0xFF00FF00u);
  pTexture->UnlockRect(1);
  pTexture->Release();
}

TEST_F(ResourceTest, BuffersReadBackAndDrawIndexed) {
  IDirect3DVertexBuffer9* pVertices = nullptr;
  IDirect3DIndexBuffer9* pIndices = nullptr;
  ASSERT_EQ(Device()->CreateVertexBuffer(4 * sizeof(RhwVertex), D3DUSAGE_WRITEONLY, kRhwFVF, D3DPOOL_MANAGED,
                                         &pVertices, nullptr),
            D3D_OK);
  ASSERT_EQ(Device()->CreateIndexBuffer(6 * sizeof(WORD), 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &pIndices, nullptr), D3D_OK);
  // Indices 0, 1, 2 and 2, 1, 3 both run clockwise on screen, so the default culling keeps the
  // quad.
  const RhwVertex Quad[4] = {{16, 16, 0.5f, 1, 0xFF00FFFF, 0, 0},
                             {112, 16, 0.5f, 1, 0xFF00FFFF, 0, 0},
                             {16, 112, 0.5f, 1, 0xFF00FFFF, 0, 0},
                             {112, 112, 0.5f, 1, 0xFF00FFFF, 0, 0}};
  const WORD awIndices[6] = {0, 1, 2, 2, 1, 3};
  void* pData = nullptr;
  ASSERT_EQ(pVertices->Lock(0, 0, &pData, 0), D3D_OK);
  std::memcpy(pData, Quad, sizeof(Quad));
  pVertices->Unlock();
  ASSERT_EQ(pIndices->Lock(0, 0, &pData, 0), D3D_OK);
  std::memcpy(pData, awIndices, sizeof(awIndices));
  pIndices->Unlock();
  // Offset and size are each one vertex, so pData points at vertex 1, whose x is 112.
  ASSERT_EQ(pVertices->Lock(sizeof(RhwVertex), sizeof(RhwVertex), &pData, D3DLOCK_READONLY), D3D_OK);
  EXPECT_EQ(static_cast<RhwVertex*>(pData)->x, 112.0f);
  pVertices->Unlock();

  Device()->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  Device()->SetFVF(kRhwFVF);
  Device()->SetStreamSource(0, pVertices, 0, sizeof(RhwVertex));
  Device()->SetIndices(pIndices);
  // Base and minimum index 0, four vertices, start index 0, two triangles.
  ASSERT_EQ(Device()->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2), D3D_OK);
  EXPECT_TRUE(ColorNear(64, 64, 0xFF00FFFF, 0));
  // x = 120 lies past the quad's right edge at 112.
  EXPECT_TRUE(ColorNear(120, 64, 0xFF000000, 0));
  Device()->SetStreamSource(0, nullptr, 0, 0);
  Device()->SetIndices(nullptr);
  pVertices->Release();
  pIndices->Release();
}

TEST_F(ResourceTest, BackBufferReadsBackAtAnyTime) {
  Device()->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  Device()->BeginScene();
  DrawRhwQuad(0.0f, 0.0f, 128.0f, 256.0f, 0xFF123456);
  IDirect3DSurface9* pBackBuffer = nullptr;
  IDirect3DSurface9* pCopy = nullptr;
  ASSERT_EQ(Device()->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &pBackBuffer), D3D_OK);
  ASSERT_EQ(Device()->CreateOffscreenPlainSurface(kWidth, kHeight, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &pCopy, nullptr),
            D3D_OK);
  // Mid-scene, then after the scene and after Present: the same frame each time.
  for (int nTime = 0; nTime < 3; ++nTime) {
    // The first read happens mid-scene, the second after EndScene and the third after Present. All
    // three must show the same pixels.
    if (nTime == 1) Device()->EndScene();
    if (nTime == 2) Device()->Present(nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(Device()->GetRenderTargetData(pBackBuffer, pCopy), D3D_OK);
    D3DLOCKED_RECT Locked;
    ASSERT_EQ(pCopy->LockRect(&Locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    // (10, 10) lies inside the quad, which ends at x = 128; (200, 10) lies outside it.
    EXPECT_EQ(static_cast<DWORD*>(Locked.pBits)[10 * Locked.Pitch / 4 + 10], 0xFF123456u);
    EXPECT_EQ(static_cast<DWORD*>(Locked.pBits)[10 * Locked.Pitch / 4 + 200], 0xFF000000u);
    pCopy->UnlockRect();
  }
  // Writing through a lock of the back buffer changes the frame.
  D3DLOCKED_RECT Locked;
  // Locks the 2 by 2 block at (200, 200), so pBits[0] is that pixel alone and (201, 201) keeps its
  // black.
  const RECT Corner{200, 200, 202, 202};
  ASSERT_EQ(pBackBuffer->LockRect(&Locked, &Corner, 0), D3D_OK);
  static_cast<DWORD*>(Locked.pBits)[0] = 0xFFABCDEF;
  pBackBuffer->UnlockRect();
  EXPECT_TRUE(ColorNear(200, 200, 0xFFABCDEF, 0));
  EXPECT_TRUE(ColorNear(201, 201, 0xFF000000, 0));
  pCopy->Release();
  pBackBuffer->Release();
}

// A recorded block holds only the states set while recording.
TEST_F(ResourceTest, RecordedStateBlockCapturesAndApplies) {
  IDirect3DStateBlock9* pBlock = nullptr;
  ASSERT_EQ(Device()->BeginStateBlock(), D3D_OK);
  Device()->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  Device()->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  ASSERT_EQ(Device()->EndStateBlock(&pBlock), D3D_OK);
  DWORD dwValue = 0;
  Device()->GetRenderState(D3DRS_ALPHABLENDENABLE, &dwValue);
  // Still 0 here because recording does not apply the states.
  EXPECT_EQ(dwValue, 0u);  // recording does not touch the device
  ASSERT_EQ(pBlock->Apply(), D3D_OK);
  Device()->GetRenderState(D3DRS_SRCBLEND, &dwValue);
  EXPECT_EQ(dwValue, static_cast<DWORD>(D3DBLEND_SRCALPHA));
  Device()->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
  Device()->SetRenderState(D3DRS_ZENABLE, FALSE);
  // Capture refreshes the block's states from the device: SRCBLEND becomes ZERO. ZENABLE was not
  // recorded, so it is not captured.
  pBlock->Capture();
  Device()->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  // Apply overwrites ONE with the captured ZERO.
  pBlock->Apply();
  Device()->GetRenderState(D3DRS_SRCBLEND, &dwValue);
  EXPECT_EQ(dwValue, static_cast<DWORD>(D3DBLEND_ZERO));
  pBlock->Release();

  // D3DSBT_ALL captures the whole state at creation: an identity world matrix, and ZENABLE FALSE
  // from the earlier SetRenderState.
  ASSERT_EQ(Device()->CreateStateBlock(D3DSBT_ALL, &pBlock), D3D_OK);
  D3DMATRIX Moved = Identity();
  Moved._41 = 3.0f;
  Device()->SetTransform(D3DTS_WORLD, &Moved);
  Device()->SetRenderState(D3DRS_ZENABLE, TRUE);
  // Applying reverts both later changes, so _41 goes from 3 back to 0 and ZENABLE goes back to 0.
  pBlock->Apply();
  D3DMATRIX World;
  Device()->GetTransform(D3DTS_WORLD, &World);
  Device()->GetRenderState(D3DRS_ZENABLE, &dwValue);
  EXPECT_EQ(World._41, 0.0f);
  EXPECT_EQ(dwValue, 0u);
  pBlock->Release();
}

TEST_F(ResourceTest, ResetRefusedWhileDefaultPoolResourcesLive) {
  IDirect3DTexture9* pTexture = nullptr;
  ASSERT_EQ(Device()->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &pTexture, nullptr), D3D_OK);
  Device()->SetRenderState(D3DRS_FOGENABLE, TRUE);
  D3DPRESENT_PARAMETERS Params = s_Params;
  // Reset is refused while a default-pool texture exists; it succeeds once that texture is
  // released.
  EXPECT_EQ(Device()->Reset(&Params), D3DERR_INVALIDCALL);
  pTexture->Release();
  ASSERT_EQ(Device()->Reset(&Params), D3D_OK);
  DWORD dwValue = 1;
  Device()->GetRenderState(D3DRS_FOGENABLE, &dwValue);
  // A successful Reset returns render states to their defaults, so the fog set before it is off
  // again.
  EXPECT_EQ(dwValue, 0u);  // back to Direct3D's default
}

TEST_F(ResourceTest, IndexedVertexBlendingMovesVerticesByTheirMatrices) {
  struct BlendVertex {
    float x, y, z;
    float fWeight;
    DWORD dwIndices;
    D3DCOLOR Diffuse;
  };
  D3DMATRIX Left = Identity();
  D3DMATRIX Right = Identity();
  // All weight goes to matrix 7, so the quad spanning x from -1 to 0 moves to 0 to 1 and lands on
  // the right half.
  Right._41 = 1.0f;  // one unit right: the right half of the frame
  Device()->SetTransform(D3DTS_WORLDMATRIX(3), &Left);
  Device()->SetTransform(D3DTS_WORLDMATRIX(7), &Right);
  Device()->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_1WEIGHTS);
  Device()->SetRenderState(D3DRS_INDEXEDVERTEXBLENDENABLE, TRUE);
  Device()->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  // A quad over the left half, drawn with all weight on matrix 7.
  const DWORD dwIndices = 7 | (3 << 8);
  const BlendVertex Quad[4] = {{-1, 1, 0.5f, 1.0f, dwIndices, 0xFFFFFF00},
                               {0, 1, 0.5f, 1.0f, dwIndices, 0xFFFFFF00},
                               {-1, -1, 0.5f, 1.0f, dwIndices, 0xFFFFFF00},
                               {0, -1, 0.5f, 1.0f, dwIndices, 0xFFFFFF00}};
  // XYZB2 carries two betas: the first is the weight of 1.0 and the last holds the packed matrix
  // indices as UBYTE4. With D3DVBF_1WEIGHTS the second matrix gets 1 - 1.0 = 0.
  Device()->SetFVF(D3DFVF_XYZB2 | D3DFVF_LASTBETA_UBYTE4 | D3DFVF_DIFFUSE);
  ASSERT_EQ(Device()->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, Quad, sizeof(BlendVertex)), D3D_OK);
  EXPECT_TRUE(ColorNear(64, 128, 0xFF000000, 0));
  EXPECT_TRUE(ColorNear(192, 128, 0xFFFFFF00, 0));
}

TEST_F(ResourceTest, PointSpritesCoverTheirSizeWithTheWholeTexture) {
  IDirect3DTexture9* pTexture = nullptr;
  ASSERT_EQ(Device()->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &pTexture, nullptr), D3D_OK);
  D3DLOCKED_RECT Locked;
  pTexture->LockRect(0, &Locked, nullptr, 0);
  static_cast<DWORD*>(Locked.pBits)[0] = 0xFFFF0000;  // top left
  static_cast<DWORD*>(Locked.pBits)[1] = 0xFF00FF00;
  static_cast<DWORD*>(Locked.pBits)[Locked.Pitch / 4] = 0xFF0000FF;
  static_cast<DWORD*>(Locked.pBits)[Locked.Pitch / 4 + 1] = 0xFFFFFFFF;
  pTexture->UnlockRect(0);
  Device()->SetTexture(0, pTexture);
  Device()->SetRenderState(D3DRS_POINTSPRITEENABLE, TRUE);
  // A 32-pixel sprite centred at 128 covers [112, 144). Each 16-pixel quarter shows one texel of
  // the 2 by 2 texture, so top left is red, top right green, bottom left blue, and x = 150 is
  // outside the sprite.
  Device()->SetRenderState(D3DRS_POINTSIZE, FloatBits(32.0f));
  const RhwVertex Point{128.0f, 128.0f, 0.5f, 1.0f, 0xFFFFFFFF, 0.0f, 0.0f};
  Device()->SetFVF(kRhwFVF);
  ASSERT_EQ(Device()->DrawPrimitiveUP(D3DPT_POINTLIST, 1, &Point, sizeof(RhwVertex)), D3D_OK);
  EXPECT_TRUE(ColorNear(118, 118, 0xFFFF0000, 0));
  EXPECT_TRUE(ColorNear(138, 118, 0xFF00FF00, 0));
  EXPECT_TRUE(ColorNear(118, 138, 0xFF0000FF, 0));
  EXPECT_TRUE(ColorNear(150, 128, 0xFF000000, 0));
  Device()->SetTexture(0, nullptr);
  pTexture->Release();
}

}  // namespace
}  // namespace DrawTest
