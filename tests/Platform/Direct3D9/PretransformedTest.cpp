#include "tests/Platform/Direct3D9/DrawTestDevice.h"

namespace DrawTest {
namespace {

class PretransformedTest : public DeviceTest {};

TEST_F(PretransformedTest, QuadCoversExactlyItsPixels) {
  Device()->SetRenderState(D3DRS_LIGHTING, FALSE);
  DrawRhwQuad(10.0f, 20.0f, 50.0f, 60.0f, 0xFF20C040);
  // Pixel centres sit on integers: [10, 50) x [20, 60) is covered, nothing outside.
  EXPECT_TRUE(ColorNear(10, 20, 0xFF20C040, 0));
  EXPECT_TRUE(ColorNear(49, 59, 0xFF20C040, 0));
  EXPECT_TRUE(ColorNear(9, 30, 0xFF000000, 0));
  EXPECT_TRUE(ColorNear(50, 30, 0xFF000000, 0));
  EXPECT_TRUE(ColorNear(30, 19, 0xFF000000, 0));
  EXPECT_TRUE(ColorNear(30, 60, 0xFF000000, 0));
}

}  // namespace
}  // namespace DrawTest
