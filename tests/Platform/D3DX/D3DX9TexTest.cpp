/*
 * Tests D3DX image info, surface loading and saving, texture layout choice and filling, and
 * resampling. The image files are built in memory by the Bmp, Png, Tga and Dds fixture helpers,
 * and the memory-backed surfaces and textures report their lock state and ARGB pixels. Loads can
 * take source and destination rectangles, a filter and a colour key that becomes transparent
 * black. ChooseLayout picks a texture's size, level count and format, and decides whether DXT
 * blocks are copied as they are; FillTexture then writes every level from an ImageFile. Truncated
 * or inconsistent input must give an error and leave no surface locked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Platform/D3DX/D3DX9Tex.h"
#include "Platform/D3DX/D3DXImageTransfer.h"
#include "Platform/D3DX/ImageResample.h"
#include "tests/Platform/D3DX/D3DXTestObjects.h"
#include "tests/ImageFixtures.h"
#include "tests/TestDevice.h"
#include "tests/WindowTestSupport.h"
#include "tests/TestSupport.h"

using namespace ImageFixtures;
using D3DXTest::MemorySurface;
using D3DXTest::MemoryTexture;

namespace {

// 3 x 2, top row red, green (the key), blue; bottom row white, black, grey.
Bytes PrimaryColoursBmp24() {
  BmpSpec spec;
  spec.width = 3;
  spec.height = 2;
  // Rows are listed bottom row first, the order a BMP stores them.
  spec.rows = {Row24({0xFFFFFF, 0x000000, 0x808080}), Row24({0xFF0000, 0x00FF00, 0x0000FF})};
  return Bmp(spec);
}

TEST(D3DXImageInfo, TellsTheFilesOwnFormat) {
  BmpSpec spec16;
  spec16.bitCount = 16;
  spec16.rows = {Row16({0x7C00})};
  BmpSpec spec8;
  spec8.bitCount = 8;
  spec8.palette = {0xFF0000};
  spec8.colorsUsed = 1;
  spec8.rows = {{0}};
  DdsSpec dds;
  // 0x4 marks the fourCC field as valid, so the format is read from fourCC.
  dds.pixelFlags = 0x4;
  dds.fourCC = D3DFMT_DXT1;
  // One 8-byte DXT1 block covers a 4 x 4 picture, so the reported width is 4.
  dds.data = Bytes(8, 0);
  struct Case {
    const char* szName;
    Bytes File;
    D3DFORMAT Format;
    D3DXIMAGE_FILEFORMAT FileFormat;
    UINT uWidth;
  };
  const Case Cases[] = {
      {"24-bit bmp", PrimaryColoursBmp24(), D3DFMT_R8G8B8, D3DXIFF_BMP, 3},
      {"16-bit bmp", Bmp(spec16), D3DFMT_X1R5G5B5, D3DXIFF_BMP, 1},
      {"8-bit bmp", Bmp(spec8), D3DFMT_P8, D3DXIFF_BMP, 1},
      {"png with alpha", Png(2, 1, 4, Bytes(8, 0x80)), D3DFMT_A8R8G8B8, D3DXIFF_PNG, 2},
      {"tga 16 with alpha bit", Tga({2, 1, 1, 16, 1, Row16({0x8000})}), D3DFMT_A1R5G5B5, D3DXIFF_TGA, 1},
      {"dds dxt1", Dds(dds), D3DFMT_DXT1, D3DXIFF_DDS, 4},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.szName);
    D3DXIMAGE_INFO Info = {};
    ASSERT_EQ(D3DXGetImageInfoFromFileInMemory(c.File.data(), static_cast<UINT>(c.File.size()), &Info), D3D_OK);
    EXPECT_EQ(Info.Format, c.Format);
    EXPECT_EQ(Info.ImageFileFormat, c.FileFormat);
    EXPECT_EQ(Info.Width, c.uWidth);
    // All of these are plain 2D images, so each reports a texture resource.
    EXPECT_EQ(Info.ResourceType, D3DRTYPE_TEXTURE);
  }
}

TEST(D3DXImageInfo, RefusesBadInput) {
  const Bytes File = PrimaryColoursBmp24();
  D3DXIMAGE_INFO Info;
  // 20 bytes cuts off the header, which is bad data; a zero size, a null buffer or a null info
  // pointer is a bad call instead.
  EXPECT_EQ(D3DXGetImageInfoFromFileInMemory(File.data(), 20, &Info), D3DXERR_INVALIDDATA);
  EXPECT_EQ(D3DXGetImageInfoFromFileInMemory(File.data(), 0, &Info), D3DERR_INVALIDCALL);
  EXPECT_EQ(D3DXGetImageInfoFromFileInMemory(nullptr, 10, &Info), D3DERR_INVALIDCALL);
  EXPECT_EQ(D3DXGetImageInfoFromFileInMemory(File.data(), static_cast<UINT>(File.size()), nullptr), D3DERR_INVALIDCALL);
  Bytes Lying = File;
  // Byte 18 is the width field of the BMP info header, and a width of 1000000 claims more pixels
  // than the file holds.
  SetU32(Lying, 18, 1000000);  // width
  EXPECT_EQ(D3DXGetImageInfoFromFileInMemory(Lying.data(), static_cast<UINT>(Lying.size()), &Info), D3DXERR_INVALIDDATA);
}

TEST(D3DXLoadSurface, EveryCutOfAFileFailsCleanly) {
  DdsSpec dds;
  dds.fourCC = D3DFMT_DXT5;
  dds.data = Bytes(16, 0x5A);
  for (const Bytes& File : {PrimaryColoursBmp24(), Png(3, 2, 4, Bytes(24, 0x7F)), Dds(dds),
                            Tga({2, 2, 1, 16, 1, Row16({0x8000, 0x7FFF})})}) {
    // Every cut from 1 byte up to one byte short must either load or fail with
    // D3DXERR_INVALIDDATA; a load that succeeds requires the info call on the same bytes to
    // succeed too, and the surface must end unlocked.
    for (size_t nSize = 1; nSize < File.size(); ++nSize) {
      MemorySurface Surface(4, 4, D3DFMT_A8R8G8B8);
      D3DXIMAGE_INFO Info;
      const HRESULT hrInfo = D3DXGetImageInfoFromFileInMemory(File.data(), static_cast<UINT>(nSize), &Info);
      const HRESULT hrLoad = D3DXLoadSurfaceFromFileInMemory(&Surface, nullptr, nullptr, File.data(),
                                                             static_cast<UINT>(nSize), nullptr, D3DX_FILTER_NONE, 0, nullptr);
      EXPECT_TRUE(hrLoad == D3D_OK || hrLoad == D3DXERR_INVALIDDATA) << nSize;
      if (hrLoad == D3D_OK) {
        EXPECT_EQ(hrInfo, D3D_OK) << nSize;
      }
      EXPECT_FALSE(Surface.IsLocked());
    }
  }
}

TEST(D3DXLoadSurface, FileGoesToTheTopLeftWithTheKeyTransparent) {
  const Bytes File = PrimaryColoursBmp24();
  for (D3DFORMAT Format : {D3DFMT_A8R8G8B8, D3DFMT_A1R5G5B5}) {
    SCOPED_TRACE(Format);
    MemorySurface Surface(64, 64, Format);
    D3DXIMAGE_INFO Info = {};
    ASSERT_EQ(D3DXLoadSurfaceFromFileInMemory(&Surface, nullptr, nullptr, File.data(), static_cast<UINT>(File.size()),
                                              nullptr, D3DX_FILTER_NONE, kGreenKey, &Info),
              D3D_OK);
    EXPECT_EQ(Info.Width, 3u);
    EXPECT_FALSE(Surface.IsLocked());
    EXPECT_EQ(Surface.Argb(0, 0), 0xFFFF0000u);
    EXPECT_EQ(Surface.Argb(1, 0), 0u);  // the green key
    EXPECT_EQ(Surface.Argb(2, 0), 0xFF0000FFu);
    EXPECT_EQ(Surface.Argb(0, 1), 0xFFFFFFFFu);
    EXPECT_EQ(Surface.Argb(1, 1), 0xFF000000u);
    EXPECT_EQ(Surface.Argb(3, 0), 0u);   // beyond the picture: transparent black
    EXPECT_EQ(Surface.Argb(63, 63), 0u);
  }
}

TEST(D3DXLoadSurface, DeviceScratchSurfacesTakeFiles) {
  HWND hWnd = WindowTestSupport::CreateTestWindow("D3DX Window", DefWindowProcA, 64, 64);
  IDirect3D9* pD3D = Direct3DCreate9(D3D_SDK_VERSION);
  D3DPRESENT_PARAMETERS Params = TestDevice::Parameters(hWnd, 64, 64);
  IDirect3DDevice9* pDevice = nullptr;
  ASSERT_EQ(pD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hWnd, 0x24, &Params, &pDevice), D3D_OK);
  IDirect3DSurface9* pSurface = nullptr;
  ASSERT_EQ(pDevice->CreateOffscreenPlainSurface(64, 64, D3DFMT_A1R5G5B5, D3DPOOL_SCRATCH, &pSurface, nullptr), D3D_OK);
  const Bytes File = PrimaryColoursBmp24();
  ASSERT_EQ(D3DXLoadSurfaceFromFileInMemory(pSurface, nullptr, nullptr, File.data(), static_cast<UINT>(File.size()),
                                            nullptr, D3DX_FILTER_NONE, kGreenKey, nullptr),
            D3D_OK);
  D3DLOCKED_RECT Locked;
  ASSERT_EQ(pSurface->LockRect(&Locked, nullptr, 0), D3D_OK);
  const WORD* pRow = static_cast<const WORD*>(Locked.pBits);
  // In A1R5G5B5, opaque full red is 0x8000 | 0x7C00 = 0xFC00, the green key becomes 0, blue is
  // 0x801F, and column 3 lies beyond the 3-pixel-wide picture.
  EXPECT_EQ(pRow[0], 0xFC00);
  EXPECT_EQ(pRow[1], 0);
  EXPECT_EQ(pRow[2], 0x801F);
  EXPECT_EQ(pRow[3], 0);
  pSurface->UnlockRect();
  pSurface->Release();
  EXPECT_EQ(pDevice->Release(), 0u);
  pD3D->Release();
  DestroyWindow(hWnd);
  WindowTestSupport::DrainMessages();
}

TEST(D3DXLoadSurface, RectanglesAreCutAndScaled) {
  const Bytes File = PrimaryColoursBmp24();
  MemorySurface Surface(8, 8, D3DFMT_A8R8G8B8, 0x11111111);
  // The source column is 1 x 2 and the destination is 2 x 4, so the point filter doubles each
  // pixel both ways: blue fills (4..5, 4..5) and grey fills (4..5, 6..7).
  const RECT Source = {2, 0, 3, 2};  // the blue and grey column
  const RECT Dest = {4, 4, 6, 8};
  ASSERT_EQ(D3DXLoadSurfaceFromFileInMemory(&Surface, nullptr, &Dest, File.data(), static_cast<UINT>(File.size()),
                                            &Source, D3DX_FILTER_POINT, 0, nullptr),
            D3D_OK);
  EXPECT_EQ(Surface.Argb(4, 4), 0xFF0000FFu);
  EXPECT_EQ(Surface.Argb(5, 5), 0xFF0000FFu);
  EXPECT_EQ(Surface.Argb(4, 6), 0xFF808080u);
  EXPECT_EQ(Surface.Argb(5, 7), 0xFF808080u);
  // Pixels just outside Dest keep the surface's fill value.
  EXPECT_EQ(Surface.Argb(3, 4), 0x11111111u);
  EXPECT_EQ(Surface.Argb(6, 4), 0x11111111u);

  // A right edge of 4 goes past the picture's width of 3.
  const RECT Outside = {2, 0, 4, 2};
  EXPECT_EQ(D3DXLoadSurfaceFromFileInMemory(&Surface, nullptr, nullptr, File.data(), static_cast<UINT>(File.size()),
                                            &Outside, D3DX_FILTER_NONE, 0, nullptr),
            D3DERR_INVALIDCALL);
  EXPECT_EQ(D3DXLoadSurfaceFromFileInMemory(&Surface, nullptr, nullptr, File.data(), 30, nullptr, D3DX_FILTER_NONE, 0,
                                            nullptr),
            D3DXERR_INVALIDDATA);
  EXPECT_FALSE(Surface.IsLocked());
}

TEST(D3DXLoadSurface, FromSurfaceConvertsAndKeys) {
  MemorySurface Source(2, 2, D3DFMT_A8R8G8B8);
  D3DLOCKED_RECT Locked;
  Source.LockRect(&Locked, nullptr, 0);  // already locked by someone: refused
  MemorySurface Dest(2, 2, D3DFMT_A1R5G5B5);
  EXPECT_EQ(D3DXLoadSurfaceFromSurface(&Dest, nullptr, nullptr, &Source, nullptr, nullptr, D3DX_FILTER_NONE, 0),
            D3DERR_INVALIDCALL);
  Source.UnlockRect();
  Source.LockRect(&Locked, nullptr, 0);
  // The third pixel is white with alpha 0, and it must keep that alpha through the A1R5G5B5
  // conversion, while the green one matches the key and becomes 0.
  const DWORD Pixels[4] = {0xFFFF0000, 0xFF00FF00, 0x00FFFFFF, 0xFF0000FF};
  for (int i = 0; i < 4; ++i) reinterpret_cast<DWORD*>(Locked.pBits)[i] = Pixels[i];
  Source.UnlockRect();
  ASSERT_EQ(D3DXLoadSurfaceFromSurface(&Dest, nullptr, nullptr, &Source, nullptr, nullptr, D3DX_FILTER_NONE, kGreenKey),
            D3D_OK);
  EXPECT_EQ(Dest.Argb(0, 0), 0xFFFF0000u);
  EXPECT_EQ(Dest.Argb(1, 0), 0u);
  EXPECT_EQ(Dest.Argb(0, 1), 0x00FFFFFFu);
  EXPECT_EQ(Dest.Argb(1, 1), 0xFF0000FFu);
}

TEST(D3DXSaveSurface, BmpReadsBackTheSamePixels) {
  TestSupport::TempFolder Folder;
  for (D3DFORMAT Format : {D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8}) {
    SCOPED_TRACE(Format);
    MemorySurface Surface(3, 2, Format);
    const Bytes File = PrimaryColoursBmp24();
    ASSERT_EQ(D3DXLoadSurfaceFromFileInMemory(&Surface, nullptr, nullptr, File.data(), static_cast<UINT>(File.size()),
                                              nullptr, D3DX_FILTER_NONE, 0, nullptr),
              D3D_OK);
    LPD3DXBUFFER pBuffer = nullptr;
    ASSERT_EQ(D3DXSaveSurfaceToFileInMemory(&pBuffer, D3DXIFF_BMP, &Surface, nullptr, nullptr), D3D_OK);
    D3DXIMAGE_INFO Info;
    ASSERT_EQ(D3DXGetImageInfoFromFileInMemory(pBuffer->GetBufferPointer(), pBuffer->GetBufferSize(), &Info), D3D_OK);
    // An X8R8G8B8 surface is saved as a 24-bit BMP, while A8R8G8B8 keeps alpha in a 32-bit one.
    EXPECT_EQ(Info.Format, Format == D3DFMT_A8R8G8B8 ? D3DFMT_A8R8G8B8 : D3DFMT_R8G8B8);
    MemorySurface Copy(3, 2, D3DFMT_A8R8G8B8);
    ASSERT_EQ(D3DXLoadSurfaceFromFileInMemory(&Copy, nullptr, nullptr, pBuffer->GetBufferPointer(),
                                              pBuffer->GetBufferSize(), nullptr, D3DX_FILTER_NONE, 0, nullptr),
              D3D_OK);
    for (UINT y = 0; y < 2; ++y)
      for (UINT x = 0; x < 3; ++x) EXPECT_EQ(Copy.Argb(x, y), Surface.Argb(x, y)) << x << "," << y;
    EXPECT_EQ(pBuffer->Release(), 0u);

    const std::string strPath = Folder / "Shot.bmp";
    const RECT Part = {1, 0, 3, 1};
    // Only the Part rectangle is saved, so the file is 2 x 1.
    ASSERT_EQ(D3DXSaveSurfaceToFileA(strPath.c_str(), D3DXIFF_BMP, &Surface, nullptr, &Part), D3D_OK);
    const std::string strFile = TestSupport::ReadFile(strPath);
    ASSERT_EQ(D3DXGetImageInfoFromFileInMemory(strFile.data(), static_cast<UINT>(strFile.size()), &Info), D3D_OK);
    EXPECT_EQ(Info.Width, 2u);
    EXPECT_EQ(Info.Height, 1u);
  }
  MemorySurface Surface(2, 2, D3DFMT_A8R8G8B8);
  LPD3DXBUFFER pBuffer = nullptr;
  // Saving to PNG is refused, and the output buffer is left null.
  EXPECT_EQ(D3DXSaveSurfaceToFileInMemory(&pBuffer, D3DXIFF_PNG, &Surface, nullptr, nullptr), D3DERR_INVALIDCALL);
  EXPECT_EQ(pBuffer, nullptr);
}

TEST(D3DXTextureLayout, SizesLevelsAndFormatsFollowTheFile) {
  struct Case {
    const char* szName;
    ImageInfo File;
    UINT uWidth, uHeight, uMipLevels;
    D3DFORMAT Format;
    D3DXTextureLayout Expected;
  };
  const ImageInfo Bmp100x60 = {100, 60, 1, 1, D3DFMT_R8G8B8, 0};
  const ImageInfo Dxt64 = {64, 32, 1, 3, D3DFMT_DXT5, 4};
  const Case Cases[] = {
      {"rounded up, full chain", Bmp100x60, 0, 0, 0, D3DFMT_A8R8G8B8, {128, 64, 8, D3DFMT_A8R8G8B8, false}},
      {"own size", Bmp100x60, D3DX_DEFAULT_NONPOW2, D3DX_FROM_FILE, 1, D3DFMT_UNKNOWN, {100, 60, 1, D3DFMT_X8R8G8B8, false}},
      {"explicit", Bmp100x60, 16, 16, 3, D3DFMT_A1R5G5B5, {16, 16, 3, D3DFMT_A1R5G5B5, false}},
      {"too many levels", Bmp100x60, 4, 4, 9, D3DFMT_A8R8G8B8, {4, 4, 3, D3DFMT_A8R8G8B8, false}},
      {"palette", {8, 8, 1, 1, D3DFMT_P8, 0}, 0, 0, 1, D3DFMT_UNKNOWN, {8, 8, 1, D3DFMT_A8R8G8B8, false}},
      {"dxt blocks", Dxt64, 0, 0, 0, D3DFMT_UNKNOWN, {64, 32, 3, D3DFMT_DXT5, true}},
      {"dxt from file levels", Dxt64, D3DX_FROM_FILE, D3DX_FROM_FILE, D3DX_FROM_FILE, D3DFMT_FROM_FILE, {64, 32, 3, D3DFMT_DXT5, true}},
      {"dxt rescaled", Dxt64, 32, 32, 1, D3DFMT_UNKNOWN, {32, 32, 1, D3DFMT_A8R8G8B8, false}},
      {"dxt asked of a bmp", Bmp100x60, 0, 0, 1, D3DFMT_DXT1, {128, 64, 1, D3DFMT_A8R8G8B8, false}},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.szName);
    D3DXTextureLayout Layout;
    ASSERT_EQ(D3DXImageTransfer::ChooseLayout(c.File, c.uWidth, c.uHeight, c.uMipLevels, c.Format, Layout), D3D_OK);
    EXPECT_EQ(Layout.uWidth, c.Expected.uWidth);
    EXPECT_EQ(Layout.uHeight, c.Expected.uHeight);
    EXPECT_EQ(Layout.uLevels, c.Expected.uLevels);
    EXPECT_EQ(Layout.Format, c.Expected.Format);
    EXPECT_EQ(Layout.bCopyBlocks, c.Expected.bCopyBlocks);
  }
  D3DXTextureLayout Layout;
  // 100000 x 100000 is refused as too large, and the D24S8 depth format is refused for a texture.
  EXPECT_EQ(D3DXImageTransfer::ChooseLayout(Bmp100x60, 100000, 100000, 1, D3DFMT_A8R8G8B8, Layout), D3DERR_INVALIDCALL);
  EXPECT_EQ(D3DXImageTransfer::ChooseLayout(Bmp100x60, 0, 0, 1, D3DFMT_D24S8, Layout), D3DERR_INVALIDCALL);
}

TEST(D3DXTextureFill, PictureIsStretchedKeyedAndMipped) {
  // 2 x 2: red, green (the key) / blue, white.
  BmpSpec spec;
  spec.width = 2;
  spec.height = 2;
  spec.rows = {Row24({0x0000FF, 0xFFFFFF}), Row24({0xFF0000, 0x00FF00})};
  const Bytes Bytes24 = Bmp(spec);
  ImageFile File;
  ASSERT_TRUE(File.Load(Bytes24.data(), Bytes24.size()));
  D3DXTextureLayout Layout;
  ASSERT_EQ(D3DXImageTransfer::ChooseLayout(File.GetInfo(), 4, 4, 0, D3DFMT_A8R8G8B8, Layout), D3D_OK);
  ASSERT_EQ(Layout.uLevels, 3u);
  MemoryTexture Texture(4, 4, Layout.uLevels, D3DFMT_A8R8G8B8);
  // Level 0 is stretched with the point filter and the lower levels are made with the box filter.
  ASSERT_EQ(D3DXImageTransfer::FillTexture(&Texture, File, Layout, D3DX_FILTER_POINT, D3DX_FILTER_BOX, kGreenKey), D3D_OK);

  MemorySurface& Level0 = Texture.Level(0);
  EXPECT_EQ(Level0.Argb(0, 0), 0xFFFF0000u);
  // The 2 x 2 picture stretched to 4 x 4 with point sampling makes each source pixel a 2 x 2
  // block.
  EXPECT_EQ(Level0.Argb(1, 1), 0xFFFF0000u);
  EXPECT_EQ(Level0.Argb(2, 0), 0u);
  EXPECT_EQ(Level0.Argb(3, 1), 0u);
  EXPECT_EQ(Level0.Argb(0, 3), 0xFF0000FFu);
  EXPECT_EQ(Level0.Argb(3, 3), 0xFFFFFFFFu);
  // Each level below is the box average of the one above.
  EXPECT_EQ(Texture.Level(1).Argb(1, 0), 0u);
  EXPECT_EQ(Texture.Level(1).Argb(0, 1), 0xFF0000FFu);
  EXPECT_EQ(Texture.Level(1).Argb(0, 0), 0xFFFF0000u);
  EXPECT_EQ(Texture.Level(1).Argb(1, 1), 0xFFFFFFFFu);
  // The four level-1 pixels are red, keyed transparent, blue and white. A = (255 + 0 + 255 + 255)
  // / 4 = 191.25 gives 0xBF, R = 127.5 gives 0x80, G = 63.75 gives 0x40 and B = 127.5 gives 0x80,
  // so channels round to the nearest value.
  EXPECT_EQ(Texture.Level(2).Argb(0, 0), 0xBF804080u);
  for (UINT i = 0; i < 3; ++i) EXPECT_FALSE(Texture.Level(i).IsLocked());
}

TEST(D3DXTextureFill, DxtBlocksGoInAsTheyAre) {
  DdsSpec dds;
  dds.width = 8;
  dds.height = 4;
  dds.mipLevels = 2;
  dds.fourCC = D3DFMT_DXT1;
  // An 8 x 4 DXT1 level 0 is two 8-byte blocks, 16 bytes, and the 4 x 2 level 1 is one block, so
  // 24 bytes hold both levels.
  for (int i = 0; i < 24; ++i) dds.data.push_back(static_cast<BYTE>(i * 7 + 1));
  const Bytes FileBytes = Dds(dds);
  ImageFile File;
  ASSERT_TRUE(File.Load(FileBytes.data(), FileBytes.size()));
  D3DXTextureLayout Layout;
  ASSERT_EQ(D3DXImageTransfer::ChooseLayout(File.GetInfo(), 0, 0, 0, D3DFMT_UNKNOWN, Layout), D3D_OK);
  ASSERT_TRUE(Layout.bCopyBlocks);
  ASSERT_EQ(Layout.uLevels, 2u);
  MemoryTexture Texture(8, 4, 2, D3DFMT_DXT1);
  ASSERT_EQ(D3DXImageTransfer::FillTexture(&Texture, File, Layout, D3DX_FILTER_POINT, D3DX_FILTER_BOX, kGreenKey), D3D_OK);
  EXPECT_EQ(Texture.Level(0).Bits(), Bytes(dds.data.begin(), dds.data.begin() + 16));
  EXPECT_EQ(Texture.Level(1).Bits(), Bytes(dds.data.begin() + 16, dds.data.end()));
}

TEST(ImageResample, FiltersTable) {
  const DWORD Two[2] = {0xFF000000, 0xFFFFFFFF};
  DWORD Four[4];
  ImageResample::Resize(Two, 2, 1, Four, 4, 1, D3DX_FILTER_POINT);
  EXPECT_EQ(std::vector<DWORD>(Four, Four + 4), (std::vector<DWORD>{0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF}));
  // With pixel-centre sampling the four outputs read the source at -0.25, 0.25, 0.75 and 1.25,
  // clamped to 0, 0.25, 0.75 and 1; 0.25 * 255 = 63.75 rounds to 0x40 and 0.75 * 255 = 191.25
  // rounds to 0xBF.
  ImageResample::Resize(Two, 2, 1, Four, 4, 1, D3DX_FILTER_LINEAR);
  EXPECT_EQ(Four[0], 0xFF000000u);
  EXPECT_EQ(Four[1], 0xFF404040u);
  EXPECT_EQ(Four[2], 0xFFBFBFBFu);
  EXPECT_EQ(Four[3], 0xFFFFFFFFu);
  // With no filter the two pixels are copied unscaled, and the rest of the output is left zero.
  ImageResample::Resize(Two, 2, 1, Four, 4, 1, D3DX_FILTER_NONE);
  EXPECT_EQ(std::vector<DWORD>(Four, Four + 4), (std::vector<DWORD>{0xFF000000, 0xFFFFFFFF, 0, 0}));
  DWORD One;
  // The box average of black and white is 127.5, which rounds to 0x80.
  ImageResample::Resize(Two, 2, 1, &One, 1, 1, D3DX_FILTER_BOX);
  EXPECT_EQ(One, 0xFF808080u);
  const DWORD Three[3] = {0xFF000000, 0xFF000000, 0xFFFFFFFF};
  DWORD TwoOut[2];
  // Scaling 3 pixels down to 2 makes each output span 1.5 source pixels, so the second output is
  // 255 / 1.5 = 170, which is 0xAA.
  ImageResample::Resize(Three, 3, 1, TwoOut, 2, 1, D3DX_DEFAULT);
  EXPECT_EQ(TwoOut[0], 0xFF000000u);
  EXPECT_EQ(TwoOut[1], 0xFFAAAAAAu);  // half a black pixel and a white one
}

}  // namespace
