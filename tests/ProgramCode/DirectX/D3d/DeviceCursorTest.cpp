/*
 * Checks SetDeviceCursor by reading the device's cursor image, size and hot spot back through a
 * test hook. The fixture creates a 64 x 64 window and a device on it for each test, then releases
 * both and drains messages. The tests build monochrome cursors from 1-bit AND and XOR planes, or
 * colour cursors from a mask and a 32-bit bitmap, and compare single pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Direct3D9/D3D9.h"
#include "Platform/Direct3D9/D3D9TestHooks.h"
#include "Platform/Win32/Windows.h"
#include "ProgramCode/DirectX/D3d/DeviceCursor.h"
#include "tests/TestDevice.h"
#include "tests/WindowTestSupport.h"

namespace {

constexpr int kSide = 32;
// A 1-bit row of 32 pixels takes 4 bytes.
constexpr int kPlaneStride = kSide / 8;

// A device on a small window, and the device cursor's pixels after SetDeviceCursor.
class DeviceCursorTest : public testing::Test {
protected:
  void SetUp() override {
    m_hWnd = WindowTestSupport::CreateTestWindow("Cursor Window", DefWindowProcA, 64, 64);
    m_pD3D = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(m_pD3D, nullptr);
    D3DPRESENT_PARAMETERS Params = TestDevice::Parameters(m_hWnd, 64, 64);
    ASSERT_EQ(m_pD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, m_hWnd, 0x24, &Params, &m_pDevice), D3D_OK);
  }
  void TearDown() override {
    if (m_pDevice) m_pDevice->Release();
    if (m_pD3D) m_pD3D->Release();
    DestroyWindow(m_hWnd);
    WindowTestSupport::DrainMessages();
  }
  // Pixels are stored row by row, m_Size.cx per row.
  DWORD CursorPixel(int x, int y) const { return m_Pixels[static_cast<size_t>(y) * m_Size.cx + x]; }
  // Returns false when the device has no cursor, which the failure test depends on.
  bool ReadCursor() { return D3D9TestHooks::GetDeviceCursor(m_pDevice, &m_Pixels, &m_Size, &m_HotSpot); }

  HWND m_hWnd = nullptr;
  IDirect3D9* m_pD3D = nullptr;
  IDirect3DDevice9* m_pDevice = nullptr;
  std::vector<DWORD> m_Pixels;
  SIZE m_Size{0, 0};
  POINT m_HotSpot{0, 0};
};

// Planes of 1-bit rows: the AND plane is set (transparent) on the right half, the XOR plane
// (white) on the top 8 rows.
void MakePlanes(std::vector<BYTE>* pAnd, std::vector<BYTE>* pXor) {
  pAnd->assign(kPlaneStride * kSide, 0);
  pXor->assign(kPlaneStride * kSide, 0);
  // AND bytes 2 and 3 of each row cover columns 16..31.
  for (int y = 0; y < kSide; ++y) {
    (*pAnd)[y * kPlaneStride + 2] = 0xFF;
    (*pAnd)[y * kPlaneStride + 3] = 0xFF;
    if (y < 8) {
      for (int i = 0; i < kPlaneStride; ++i) (*pXor)[y * kPlaneStride + i] = 0xFF;
    }
  }
}

}  // namespace

// A monochrome cursor has one mask twice its height and no colour bitmap. The device image must
// still be 32 x 32 with hot spot (3, 4). A set AND bit makes a pixel transparent even where XOR is
// set, as at (20, 0).
TEST_F(DeviceCursorTest, BlackAndWhiteCursorHasHalfItsMaskHeight) {
  std::vector<BYTE> AndPlane;
  std::vector<BYTE> XorPlane;
  MakePlanes(&AndPlane, &XorPlane);
  const HCURSOR hCursor = CreateCursor(nullptr, 3, 4, kSide, kSide, AndPlane.data(), XorPlane.data());
  ICONINFO Info;
  ASSERT_TRUE(GetIconInfo(hCursor, &Info));
  BITMAP Mask;
  ASSERT_NE(GetObjectA(Info.hbmMask, sizeof(Mask), &Mask), 0);
  EXPECT_EQ(Mask.bmHeight, 2 * kSide);
  EXPECT_EQ(Info.hbmColor, nullptr);
  // GetIconInfo creates bitmaps the caller must delete; hbmColor is null here, so only the mask is
  // freed.
  DeleteObject(Info.hbmMask);

  ASSERT_EQ(SetDeviceCursor(m_pDevice, hCursor, FALSE), S_OK);
  ASSERT_TRUE(ReadCursor());
  EXPECT_EQ(m_Size.cx, kSide);
  EXPECT_EQ(m_Size.cy, kSide);
  EXPECT_EQ(m_HotSpot.x, 3);
  EXPECT_EQ(m_HotSpot.y, 4);
  EXPECT_EQ(CursorPixel(0, 0), 0xFFFFFFFFu) << "white where the XOR plane is set";
  EXPECT_EQ(CursorPixel(5, 20), 0xFF000000u) << "black where it is not";
  EXPECT_EQ(CursorPixel(20, 0), 0u) << "transparent where the AND plane is set";
  EXPECT_EQ(CursorPixel(31, 31), 0u);
  DestroyCursor(hCursor);
}

TEST_F(DeviceCursorTest, ColourCursorKeepsItsColoursAndWatermarkMarksTheCorner) {
  std::vector<DWORD> Colours(kSide * kSide, 0x00112233);
  std::vector<BYTE> MaskBits(kPlaneStride * kSide, 0);
  for (int y = 16; y < kSide; ++y) MaskBits[y * kPlaneStride] = 0xFF;  // bottom-left 8 x 16 masked
  // fIcon FALSE makes a cursor with hot spot (1, 2). Its mask is a single plane of the cursor's
  // height, since a colour bitmap is given.
  ICONINFO Info{FALSE, 1, 2, CreateBitmap(kSide, kSide, 1, 1, MaskBits.data()),
                CreateBitmap(kSide, kSide, 1, 32, Colours.data())};
  const HCURSOR hCursor = CreateIconIndirect(&Info);
  // CreateIconIndirect copies the bitmaps, so both can be deleted at once.
  DeleteObject(Info.hbmMask);
  DeleteObject(Info.hbmColor);
  ASSERT_NE(hCursor, nullptr);

  ASSERT_EQ(SetDeviceCursor(m_pDevice, hCursor, FALSE), S_OK);
  ASSERT_TRUE(ReadCursor());
  // The colour comes through opaque, 0x00112233 becoming 0xFF112233, and masked pixels such as (4,
  // 20) become 0.
  EXPECT_EQ(CursorPixel(0, 0), 0xFF112233u);
  EXPECT_EQ(CursorPixel(20, 20), 0xFF112233u);
  EXPECT_EQ(CursorPixel(4, 20), 0u);

  // With TRUE, 0xFF808080 is ORed into the marked pixels of the top-left 12 x 5 corner.
  ASSERT_EQ(SetDeviceCursor(m_pDevice, hCursor, TRUE), S_OK);
  ASSERT_TRUE(ReadCursor());
  // Row 0 of the pattern is 0xCCC0: columns 0, 1, 4, 5, 8, 9 are marked.
  EXPECT_EQ(CursorPixel(0, 0), 0xFF112233u | 0xFF808080u);
  EXPECT_EQ(CursorPixel(2, 0), 0xFF112233u);
  EXPECT_EQ(CursorPixel(9, 0), 0xFF112233u | 0xFF808080u);
  EXPECT_EQ(CursorPixel(12, 0), 0xFF112233u) << "only the first 12 columns";
  EXPECT_EQ(CursorPixel(2, 1), 0xFF112233u | 0xFF808080u) << "row 1 is 0xA2A0";
  EXPECT_EQ(CursorPixel(0, 5), 0xFF112233u) << "only the first 5 rows";
  DestroyCursor(hCursor);
}

// Cursors are refused for a null cursor, a null device, or a side that is not a power of two, and
// nothing is set, so reading back finds no cursor.
TEST_F(DeviceCursorTest, FailuresLeaveTheDeviceCursorUnchanged) {
  EXPECT_EQ(SetDeviceCursor(m_pDevice, nullptr, FALSE), E_FAIL);
  EXPECT_EQ(SetDeviceCursor(nullptr, nullptr, FALSE), E_FAIL);
  // The device takes only sides that are powers of two.
  std::vector<BYTE> Planes(4 * 24, 0);
  // CreateCursor rows are word-aligned, so 24 pixels take 4 bytes; one zeroed buffer serves as
  // both planes.
  const HCURSOR hOdd = CreateCursor(nullptr, 0, 0, 24, 24, Planes.data(), Planes.data());
  EXPECT_EQ(SetDeviceCursor(m_pDevice, hOdd, FALSE), E_FAIL);
  EXPECT_FALSE(ReadCursor());
  DestroyCursor(hOdd);
}
